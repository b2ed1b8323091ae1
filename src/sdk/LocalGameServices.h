// LocalGameServices: the platform game-services stand-in: a player's sign-in and the saved-game snapshots,
// kept on this machine.
//
// Owned by the scene's service owner; the ServiceQueue and the ServicesDatabase it is given must outlive
// it. One object is one device of the player `playerId`: its sign-in lasts for the life of the object,
// while the snapshots live in the table game_services_snapshots, shared by every object of that player on
// the same database, as the cloud is shared by the player's devices. Each snapshot carries its content,
// its total played time and a revision that every stored commit raises by one. A commit made on an older
// revision than the stored one (another device committed after this open) is a conflict, settled as the
// game asks: the version with the longer played time is kept (the stored one on a tie). The work of a
// request is done when its answer is delivered, as a server would do it.
//
// Its ServiceControl decides at each request: Fail answers a sign-in and every saved-game request with an
// internal error; Offline answers a sign-in with an internal error and saved-game requests with a time-out
// error; TimeOut never answers. Saved-game requests need activation and a signed-in player
// (authentication error otherwise); a bad file name or a request on a snapshot that was not opened is a
// bad-input error. Clock: the queue's deliveries; played times are stored as engine time-span ticks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/GameServicesClient.h"
#include "sdk/ServiceControl.h"
#include "sdk/ServiceQueue.h"
#include "sdk/ServicesDatabase.h"

namespace sdk {

class LocalGameServices final : public GameServicesClient {
public:
    static constexpr const char* kDefaultPlayerId = "local-player";
    // The platform's limits on a snapshot: its name (letters, digits and "-._~") and its content.
    static constexpr std::size_t kMaxFilenameLength = 100;
    static constexpr std::size_t kMaxContentBytes = 3u * 1024u * 1024u;

    LocalGameServices(ServiceQueue& queue, ServicesDatabase& database,
                      std::string playerId = kDefaultPlayerId);

    // GameServicesClient ------------------------------------------------------------------------------
    void SetDebugLogEnabled(bool enabled) override { debugLog_ = enabled; }
    void Activate() override;
    void Authenticate(SignInCallback callback) override;
    bool IsAuthenticated() const override { return signedIn_; }
    void OpenWithAutomaticConflictResolution(const std::string& filename, OpenCallback callback) override;
    void ReadBinaryData(const SavedGameMetadata& metadata, ReadCallback callback) override;
    void CommitUpdate(const SavedGameMetadata& metadata, const SavedGameMetadataUpdate& update,
                      std::vector<std::uint8_t> content, CommitCallback callback) override;

    // Stand-in controls -------------------------------------------------------------------------------
    ServiceControl& Control() { return control_; }
    // While set, a sign-in that would succeed answers as cancelled by the player.
    void SetSignInCanceled(bool canceled) { signInCanceled_ = canceled; }
    bool Activated() const { return activated_; }
    bool DebugLogEnabled() const { return debugLog_; }

private:
    struct StoredSnapshot {
        std::vector<std::uint8_t> content;
        std::int64_t playedTimeTicks = 0;
        std::int64_t revision = 0;
    };

    // The status a saved-game request made now is answered with when it cannot do its work; none when
    // it can. nullopt with `answers` false: never answered.
    std::optional<SavedGameRequestStatus> RequestFailure() const;
    void DebugLog(const std::string& line) const;

    SavedGameRequestStatus Open(const std::string& filename, SavedGameMetadata& metadata) const;
    SavedGameRequestStatus Read(const SavedGameMetadata& metadata, std::vector<std::uint8_t>& content) const;
    SavedGameRequestStatus Commit(const SavedGameMetadata& metadata, const SavedGameMetadataUpdate& update,
                                  const std::vector<std::uint8_t>& content, SavedGameMetadata& kept);
    // The stored snapshot, nothing when it was never written; false when the store could not be read.
    bool Find(const std::string& filename, std::optional<StoredSnapshot>& snapshot) const;
    bool Store(const std::string& filename, const std::vector<std::uint8_t>& content,
               std::int64_t playedTicks, std::int64_t revision);
    static bool ValidFilename(const std::string& filename);

    ServiceQueue& queue_;
    ServicesDatabase& database_;
    std::string playerId_;
    ServiceControl control_;
    std::shared_ptr<char> lifeToken_ = std::make_shared<char>();

    bool storeReady_ = false;
    bool activated_ = false;
    bool debugLog_ = false;
    bool signedIn_ = false;
    bool signInCanceled_ = false;
};

}  // namespace sdk
