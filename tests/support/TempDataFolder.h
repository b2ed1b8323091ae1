// TempDataFolder: a fresh, empty folder under the system's temporary folder for one test, removed with
// everything in it when the object goes. Folder() gives it as the game's DataFolder.
#pragma once

#include <filesystem>

#include "engine/DataFolder.h"

namespace testsupport {

class TempDataFolder {
public:
    TempDataFolder();
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    engine::DataFolder Folder() const;

private:
    std::filesystem::path path_;
};

}  // namespace testsupport
