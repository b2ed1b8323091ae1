/*
 * Settles which folder holds the game's files, builds paths inside it and takes its lock. Resolve
 * passes the argument and two environment variables to ChooseRoot, which touches no disk, and
 * hands the choice to Open, which creates the folder and makes the object. Path and Lock then work
 * from the stored root. Failures are logged where they are found and reported as nullopt or false.
 */
#include "engine/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/Log.h"

namespace engine {

namespace {

constexpr std::string_view kFolderName = "quarrex";
constexpr std::string_view kFallbackFolder = "quarrex-data";

}  // namespace

std::filesystem::path DataFolder::ChooseRoot(std::optional<std::string_view> dataDirArgument,
                                             const char* xdgDataHome, const char* home) {
    // A given argument wins even when it is empty; Open then refuses the empty path instead of
    // falling back to the environment.
    if (dataDirArgument) {
        return std::filesystem::path(*dataDirArgument);
    }
    if (xdgDataHome != nullptr && std::filesystem::path(xdgDataHome).is_absolute()) {
        return std::filesystem::path(xdgDataHome) / kFolderName;
    }
    if (home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / kFolderName;
    }
    Log::Warning("HOME is not set; using ./quarrex-data in the current folder as the data folder");
    return std::filesystem::path(".") / kFallbackFolder;
}

std::optional<DataFolder> DataFolder::Resolve(std::optional<std::string_view> dataDirArgument) {
    return Open(ChooseRoot(dataDirArgument, std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
}

std::optional<DataFolder> DataFolder::Open(const std::filesystem::path& root) {
    if (root.empty()) {
        Log::Error("The data folder path is empty");
        return std::nullopt;
    }
    std::error_code error;
    std::filesystem::create_directories(root, error);
    if (error || !std::filesystem::is_directory(root, error)) {
        Log::Error("Could not create the data folder " + root.string() +
                   (error ? ": " + error.message() : ": it is not a folder"));
        return std::nullopt;
    }
    // An absolute root keeps pointing at the same folder if the working directory changes later.
    std::filesystem::path absolute = std::filesystem::absolute(root, error);
    return DataFolder(error ? root : absolute.lexically_normal());
}

bool DataFolder::IsPlainFileName(std::string_view fileName) {
    // The length 2 keeps the NUL in the search set; a view made from the bare literal would end
    // before it.
    return !fileName.empty() && fileName != "." && fileName != ".." &&
           fileName.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

std::optional<std::filesystem::path> DataFolder::Path(std::string_view fileName) const {
    if (!IsPlainFileName(fileName)) {
        Log::Error("Refused the file name \"" + std::string(fileName) +
                   "\": not a plain name inside the data folder");
        return std::nullopt;
    }
    return root_ / fileName;
}

bool DataFolder::Lock() {
    if (lock_ != nullptr) {
        return true;
    }
    const std::filesystem::path path = root_ / kLockFileName;
    // O_CLOEXEC keeps the descriptor out of programs started by exec, which would otherwise go on
    // holding the lock after this process ends.
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        Log::Error("Could not open the lock file " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close may overwrite errno.
        const int error = errno;
        ::close(descriptor);
        if (error == EWOULDBLOCK) {
            Log::Error("Another Quarrex game is already running on the data folder " + root_.string() +
                       "; close it first, or start this one with another --data-dir.");
        } else {
            Log::Error("Could not lock the data folder " + root_.string() + ": " + std::strerror(error));
        }
        return false;
    }
    // Copies of the object share this descriptor, and the deleter closes it with the last of them.
    lock_ = std::shared_ptr<const int>(new int(descriptor), [](const int* held) {
        ::close(*held);
        delete held;
    });
    return true;
}

}  // namespace engine
