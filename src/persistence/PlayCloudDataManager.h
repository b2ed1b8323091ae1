// PlayCloudDataManager: the game's side of the platform game services: the player's sign-in and the one
// saved-game snapshot "QuarrexData" that mirrors the local save file in the cloud.
//
// A component on the save manager's object, made by the scene, which also sets `gameServices` (the
// service owner's client, which outlives every scene). Each save that reaches the cloud commits exactly
// the bytes of the local save file; the commit adds the seconds since the previous local save to the
// snapshot's played time, by which the platform settles conflicts between devices. Every commit keeps its
// own copy of its bytes and seconds, so a read answering meanwhile, or a second save, never changes what a
// pending commit sends. A read of the snapshot waits until no other snapshot operation is in flight.
//
// Clocks: the sign-in time-out and the read's waiting run on scaled game time (seconds); the platform's
// answers arrive at frame starts, on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "sdk/GameServicesClient.h"

namespace game {

class PlayCloudDataManager : public engine::ComponentOf<PlayCloudDataManager> {
public:
    using Bytes = std::vector<std::uint8_t>;
    using LoginCallback = std::function<void(bool)>;
    using LoadCallback = std::function<void(std::optional<Bytes>)>;

    // The name of the one snapshot.
    static constexpr std::string_view SAVE_FILENAME = "QuarrexData";
    // The automatic sign-in gives up after this many seconds of game time.
    static constexpr double kAutoLoginTimeoutSeconds = 10.0;
    // A read that finds another operation in flight checks again this often (seconds of game time).
    static constexpr double kProcessingPollSeconds = 1.0;

    PlayCloudDataManager() = default;
    // With its client already set, for a component added to an object that is awake.
    explicit PlayCloudDataManager(sdk::GameServicesClient& services) : gameServices(&services) {}

    // Creation handler: Init.
    void Awake() override;

    // Once per object: the platform's debug logging on, then the platform activated as the game's social
    // platform. Later calls do nothing.
    void Init();
    // Whether the platform's local user is signed in.
    bool IsAuthenticated() const;
    // Sign-in with a time-out of kAutoLoginTimeoutSeconds: calls back with false at the time-out, and with
    // the sign-in's own result when it answers (so twice when it answers after the time-out).
    void AutoLogin(LoginCallback afterLoginCallback);
    // The same sign-in without a time-out.
    void Login(LoginCallback afterLoginCallback);
    // Does nothing: the platform stays signed in until the program ends.
    void Logout();
    // Signed in only: commits the bytes as the snapshot's new content, its played time raised by
    // timeSinceLastSave seconds; a manual save shows the cloud toast at once. Takes its own copy.
    void SaveToCloud(Bytes dataToSave, float timeSinceLastSave, bool IsManualSave);
    // Reads the snapshot once no other operation is in flight and calls back with LoadedData: the
    // snapshot's bytes after a successful read, else what LoadedData held before (absent until a save was
    // sent or a read succeeded). The call-back gets its own copy.
    void LoadFromCloud(LoadCallback afterLoadAction);

    // True while an open, read or commit of the snapshot is in flight.
    bool IsProcessing() const { return operationsInFlight_ > 0; }
    // The bytes handed to the last save sent, or of the last snapshot read; absent until the first.
    const std::optional<Bytes>& LoadedData() const { return loadedData_; }

    // Scene reference: the platform game services.
    sdk::GameServicesClient* gameServices = nullptr;

    // The seconds the last save sent adds to the snapshot's played time.
    float _timeSinceLastSave = 0.0f;
    // The platform services are activated.
    bool initialized = false;

private:
    struct PendingCommit {
        Bytes content;
        float seconds = 0.0f;
    };

    void StartSignIn(LoginCallback afterLoginCallback, bool automatic);
    engine::Routine LoginTimeout(LoginCallback afterLoginCallback);
    engine::Routine WaitUntilNotProcessing(LoadCallback afterLoadAction);
    engine::Routine ReadFromCloud(LoadCallback afterLoadAction);

    // The platform's answers.
    void OnFileOpenToSave(sdk::SavedGameRequestStatus status, const sdk::SavedGameMetadata& metadata,
                          PendingCommit commit);
    void OnFileOpenToLoad(sdk::SavedGameRequestStatus status, const sdk::SavedGameMetadata& metadata);
    void OnGameLoad(sdk::SavedGameRequestStatus status, const Bytes& data);
    void OnGameSave(sdk::SavedGameRequestStatus status);

    void BeginOperation() { ++operationsInFlight_; }
    void EndOperation();

    // Snapshot operations started and not yet answered to their end. IsProcessing is "any".
    int operationsInFlight_ = 0;
    std::optional<Bytes> loadedData_;
};

}  // namespace game
