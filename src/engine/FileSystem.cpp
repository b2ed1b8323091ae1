/*
 * Reads and replaces whole files through POSIX calls, and leaves lookups and removals to
 * std::filesystem with error codes, so that those report failure without throwing. A replacement
 * is built beside its target in a fixed order: create, write, flush, close, rename, then sync the
 * folder. Copy is a full read followed by such a replacement, and the leftover sweep finds files
 * by the same suffix that the replacement gives them.
 */
#include "engine/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/Log.h"

namespace engine {

namespace {

// Temporary files of a replacement are named "<file>.tmp-" and six random characters.
constexpr const char* kTemporarySuffix = ".tmp-";

// The error number is a parameter because building the string could change errno.
std::string Describe(const std::filesystem::path& path, std::string_view what, int error) {
    std::string text = std::string(what) + " " + path.string();
    text += ": ";
    text += std::strerror(error);
    return text;
}

// A write may take fewer bytes than asked, so the loop goes on from where the last one stopped and
// repeats one interrupted by a signal. On false, errno still holds the cause for the caller.
bool WriteFully(int descriptor, std::span<const std::uint8_t> bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t result = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (result < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        written += static_cast<std::size_t>(result);
    }
    return true;
}

// Makes the rename itself survive a power cut; a folder that cannot be synced is no reason to fail.
void SyncFolder(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

}  // namespace

bool FileSystem::Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::optional<std::vector<std::uint8_t>> FileSystem::ReadAllBytes(const std::filesystem::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        if (errno != ENOENT) {
            Log::Warning(Describe(path, "Could not open", errno));
        }
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[64 * 1024];
    while (true) {
        const ssize_t result = ::read(descriptor, buffer, sizeof buffer);
        if (result < 0) {
            if (errno == EINTR) {
                continue;
            }
            Log::Warning(Describe(path, "Could not read", errno));
            ::close(descriptor);
            return std::nullopt;
        }
        // Zero means end of file, so an empty file gives an empty vector, not nullopt.
        if (result == 0) {
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + result);
    }
    ::close(descriptor);
    return bytes;
}

bool FileSystem::WriteAllBytesAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    // The temporary file shares the target's folder because rename cannot cross filesystems; a
    // bare file name has no parent and uses the current folder.
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::string temporary = (folder / (path.filename().string() + kTemporarySuffix + "XXXXXX")).string();
    // Replaces the six X characters in place, so temporary then holds the real name for rename and
    // unlink.
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) {
        Log::Error(Describe(path, "Could not create a temporary file to write", errno));
        return false;
    }

    // The first failure is the one reported: its errno is saved before close or unlink can
    // overwrite it.
    const char* failedStep = nullptr;
    int error = 0;
    if (!WriteFully(descriptor, bytes)) {
        failedStep = "Could not write";
        error = errno;
    } else if (::fsync(descriptor) != 0) {
        failedStep = "Could not flush";
        error = errno;
    }
    // Close runs after a failed write or flush too, so the descriptor is not leaked.
    if (::close(descriptor) != 0 && failedStep == nullptr) {
        failedStep = "Could not close";
        error = errno;
    }
    // Until this call, readers of path see the old file; flushing first keeps a power cut from
    // leaving the new name on unwritten data.
    if (failedStep == nullptr && ::rename(temporary.c_str(), path.c_str()) != 0) {
        failedStep = "Could not replace";
        error = errno;
    }
    if (failedStep != nullptr) {
        ::unlink(temporary.c_str());
        Log::Error(Describe(path, failedStep, error));
        return false;
    }
    SyncFolder(folder);
    return true;
}

bool FileSystem::Copy(const std::filesystem::path& from, const std::filesystem::path& to) {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadAllBytes(from);
    if (!bytes) {
        // ReadAllBytes is silent about a missing file, so this line is what reports it.
        Log::Error("Could not copy " + from.string() + " to " + to.string() + ": the source cannot be read");
        return false;
    }
    return WriteAllBytesAtomic(to, *bytes);
}

int FileSystem::RemoveLeftoverTemporaries(const std::filesystem::path& path) {
    const std::string prefix = path.filename().string() + kTemporarySuffix;
    std::error_code error;
    // A folder that cannot be opened sets error, which skips the loop and returns 0.
    std::filesystem::directory_iterator entries(path.parent_path().empty() ? "." : path.parent_path(), error);
    int removed = 0;
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::filesystem::path& found = entries->path();
        const std::string name = found.filename().string();
        std::error_code removeError;
        // For a file a.dat, a.dat.tmp-Ab12Cd matches, while a.dat itself does not.
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
            std::filesystem::remove(found, removeError)) {
            ++removed;
        }
    }
    return removed;
}

bool FileSystem::Delete(const std::filesystem::path& path) {
    std::error_code error;
    // A missing path makes remove return false without an error, so error decides, not the result.
    std::filesystem::remove(path, error);
    if (error) {
        Log::Error("Could not delete " + path.string() + ": " + error.message());
        return false;
    }
    return true;
}

std::filesystem::path FileSystem::Combine(const std::filesystem::path& folder,
                                          const std::filesystem::path& name) {
    return folder / name;
}

}  // namespace engine
