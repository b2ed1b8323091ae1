// DataFolder: the folder that holds the game's files (save files, settings, log, services database).
// Chosen once at start-up by the runner: the --data-dir value when given, else $XDG_DATA_HOME/quarrex,
// else ~/.local/share/quarrex; with no HOME either, ./quarrex-data with a warning. The folder is created
// when missing. Path() turns a plain file name into a path inside the folder and refuses anything that
// could lead out of it, since some names come from outside data. Lock() keeps a second game off the folder
// while this one runs.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace engine {

class DataFolder {
public:
    // Uses this folder, creating it (and its parents) when missing; nullopt with an error line when it
    // cannot be created or is not a folder.
    static std::optional<DataFolder> Open(const std::filesystem::path& root);
    // Chooses the folder from the --data-dir value (nullopt when not given) and the environment, then
    // opens it.
    static std::optional<DataFolder> Resolve(std::optional<std::string_view> dataDirArgument);
    // The choice alone, from explicit values (null for an unset variable). A relative or empty
    // XDG_DATA_HOME is ignored, as the base-directory rules say.
    static std::filesystem::path ChooseRoot(std::optional<std::string_view> dataDirArgument,
                                            const char* xdgDataHome, const char* home);

    const std::filesystem::path& Root() const { return root_; }

    // root / fileName for a plain file name; nullopt with an error line for an empty name, ".", "..",
    // or a name with "/" or a NUL character in it.
    std::optional<std::filesystem::path> Path(std::string_view fileName) const;
    static bool IsPlainFileName(std::string_view fileName);

    // Takes the folder's lock: an exclusive advisory lock (flock) on kLockFileName in the folder, held
    // while this object or a copy of it lives, and released by the system when the process ends in any
    // way. False with an error line when another process (or another DataFolder of this one) holds it,
    // or when the lock file cannot be made. Taking it again on the same object is a no-op.
    bool Lock();
    bool Locked() const { return lock_ != nullptr; }
    static constexpr std::string_view kLockFileName = "quarrex.lock";

private:
    explicit DataFolder(std::filesystem::path root) : root_(std::move(root)) {}

    std::filesystem::path root_;
    // The open lock file; closing it (when the last copy goes) releases the lock.
    std::shared_ptr<const int> lock_;
};

}  // namespace engine
