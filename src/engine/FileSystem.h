// FileSystem: file access for the game's data folder, as static functions over std::filesystem and
// POSIX. Failures never throw: they return false or nullopt and write a log line (a missing file that
// is only read is not a failure worth a line). Paths are whatever the caller built, normally through
// DataFolder::Path, which keeps outside names inside the folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class FileSystem {
public:
    // A regular file (or a link to one) is there.
    static bool Exists(const std::filesystem::path& path);
    // The whole file; nullopt when it is missing or cannot be read (the latter with a warning).
    static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::filesystem::path& path);
    // Replaces the file in one step: the bytes go to a new temporary file in the same folder, which is
    // flushed to the disk and then renamed over the old file. On any failure the old file is untouched,
    // the temporary file is removed, an error is logged and the result is false. New files are private
    // to the user (mode 0600).
    static bool WriteAllBytesAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    // Copies a file, replacing the target in one step as WriteAllBytesAtomic does.
    static bool Copy(const std::filesystem::path& from, const std::filesystem::path& to);
    // Removes the temporary files that replacements of this file left behind when the process was killed
    // mid-write (the file itself is untouched); returns how many went. Call it before this process writes
    // the file: a temporary file of a write in progress looks the same.
    static int RemoveLeftoverTemporaries(const std::filesystem::path& path);
    // Removes the file; true when it is gone afterwards (also when it was never there).
    static bool Delete(const std::filesystem::path& path);
    // folder / name (an absolute name replaces the folder, as path joining does).
    static std::filesystem::path Combine(const std::filesystem::path& folder,
                                         const std::filesystem::path& name);
};

}  // namespace engine
