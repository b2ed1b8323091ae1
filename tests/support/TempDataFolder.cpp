/*
 * Makes a uniquely named folder, hands it out as a data folder and deletes it on destruction. If
 * it cannot be made, path_ stays empty and the destructor leaves the disk alone.
 */
#include "support/TempDataFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <stdexcept>
#include <string>

namespace testsupport {

TempDataFolder::TempDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quarrex-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer.
    const char* made = ::mkdtemp(pattern.data());
    if (made == nullptr) {
        ADD_FAILURE() << "could not make a temporary folder from " << pattern;
        return;
    }
    path_ = made;
}

TempDataFolder::~TempDataFolder() {
    if (path_.empty()) {
        return;
    }
    std::error_code error;
    // Restore write access first in case a test made a folder read-only.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 error);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, error)) {
        // The iterator enters a folder only on its next step, so access restored here comes in
        // time.
        if (entry.is_directory(error)) {
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, error);
        }
    }
    std::filesystem::remove_all(path_, error);
}

engine::DataFolder TempDataFolder::Folder() const {
    std::optional<engine::DataFolder> folder = engine::DataFolder::Open(path_);
    if (!folder) {
        ADD_FAILURE() << "could not open " << path_ << " as a data folder";
        // ADD_FAILURE does not leave the function, and there is no folder to return.
        throw std::runtime_error("no data folder");
    }
    return *folder;
}

}  // namespace testsupport
