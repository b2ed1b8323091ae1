// GameServicesClient: the platform game services as the game calls them: activation, the player's
// sign-in, and the saved-game client that keeps named snapshots of the player's progress in the cloud.
//
// The game's cloud manager holds a reference to one client, which the scene's service owner owns. Every
// answer arrives later through its callback, on the main thread at the start of a frame, never inside the
// call; a request the services never answer runs no callback. Snapshots are opened by name with the
// platform's automatic conflict rule, which keeps the version with the longest played time, reading from
// the device's cache or else the network. Played times are engine time spans.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/TimeSpan.h"

namespace sdk {

// The answer to a sign-in.
enum class SignInStatus { Success, InternalError, Canceled };

// The answer status of every saved-game request.
enum class SavedGameRequestStatus {
    Success,
    TimeoutError,
    InternalError,
    AuthenticationError,
    BadInputError
};

// The name the platform gives a status ("Success", "TimeoutError", ...); the game's log lines end with it.
std::string_view SavedGameRequestStatusName(SavedGameRequestStatus status);

// What the platform tells about one snapshot. An opened snapshot carries the revision it was opened at,
// which its commit is checked against.
struct SavedGameMetadata {
    std::string filename;
    bool isOpen = false;
    engine::TimeSpan totalTimePlayed = engine::TimeSpan::Zero;
    std::int64_t revision = 0;  // 0: never written
};

// The changes a commit makes to a snapshot's metadata besides its content.
struct SavedGameMetadataUpdate {
    engine::TimeSpan playedTime = engine::TimeSpan::Zero;
};

class GameServicesClient {
public:
    using SignInCallback = std::function<void(SignInStatus)>;
    using OpenCallback = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;
    using ReadCallback = std::function<void(SavedGameRequestStatus, const std::vector<std::uint8_t>&)>;
    using CommitCallback = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;

    virtual ~GameServicesClient() = default;

    // Activation --------------------------------------------------------------------------------------
    // Logs every request of the services at info level from now on.
    virtual void SetDebugLogEnabled(bool enabled) = 0;
    // Makes the services the game's social platform; sign-in and snapshots need it.
    virtual void Activate() = 0;

    // Sign-in -----------------------------------------------------------------------------------------
    virtual void Authenticate(SignInCallback callback) = 0;
    // Whether the platform's local user is signed in. Stays true until the program ends.
    virtual bool IsAuthenticated() const = 0;

    // Saved games -------------------------------------------------------------------------------------
    // Opens the snapshot of that name (an empty one when it was never written).
    virtual void OpenWithAutomaticConflictResolution(const std::string& filename, OpenCallback callback) = 0;
    // The stored content of an opened snapshot.
    virtual void ReadBinaryData(const SavedGameMetadata& metadata, ReadCallback callback) = 0;
    // Replaces an opened snapshot's content and played time. When another device committed after this
    // open, the version with the longer played time is kept; the answer's metadata is the kept version.
    virtual void CommitUpdate(const SavedGameMetadata& metadata, const SavedGameMetadataUpdate& update,
                              std::vector<std::uint8_t> content, CommitCallback callback) = 0;
};

}  // namespace sdk
