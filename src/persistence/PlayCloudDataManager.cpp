/*
 * Signs the player in to the platform's game services and keeps one save snapshot in the cloud,
 * written and read through chains of asynchronous calls. A save opens the snapshot, then commits
 * its own copy of the bytes; a load opens it, reads it into loadedData_ and hands that to the
 * caller's callback. Saves and loads share loadedData_ and the count operationsInFlight_, which
 * each step of a chain must leave raised until the chain ends. Init must run before a sign-in, and
 * a save needs a signed-in player.
 */
#include "persistence/PlayCloudDataManager.h"

#include <cassert>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/TimeSpan.h"
#include "persistence/SaveLoad.h"

namespace game {
namespace {

// Gives an owning string, so that log texts can be joined to it with +.
std::string StatusName(sdk::SavedGameRequestStatus status) {
    return std::string(sdk::SavedGameRequestStatusName(status));
}

// The snapshot's played time after a commit: what it held plus the seconds since the previous local save.
// Negative or not-a-number seconds add nothing, and a sum beyond the longest time span keeps the stored
// value, so the played time never goes back.
engine::TimeSpan RaisedPlayedTime(engine::TimeSpan stored, float seconds) {
    // Written as a negated comparison because every comparison with not-a-number is false: a test
    // for seconds <= 0 would let it through. With 100 seconds stored, 30 gives 130, while -5
    // leaves 100.
    if (!(seconds > 0.0f)) {
        return stored;
    }
    try {
        return stored + engine::TimeSpan::FromSeconds(static_cast<double>(seconds));
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("Cloud played time kept as it was: ") + error.what());
        return stored;
    }
}

}  // namespace

void PlayCloudDataManager::Awake() {
    Init();
}

// The flag makes a second call do nothing, so the services are activated once for this object.
void PlayCloudDataManager::Init() {
    if (initialized) {
        return;
    }
    assert(gameServices != nullptr && "the scene sets the game services before the object wakes");
    initialized = true;
    gameServices->SetDebugLogEnabled(true);
    gameServices->Activate();
}

bool PlayCloudDataManager::IsAuthenticated() const {
    return gameServices != nullptr && gameServices->IsAuthenticated();
}

void PlayCloudDataManager::AutoLogin(LoginCallback afterLoginCallback) {
    StartSignIn(std::move(afterLoginCallback), true);
}

void PlayCloudDataManager::Login(LoginCallback afterLoginCallback) {
    StartSignIn(std::move(afterLoginCallback), false);
}

// Shared by both kinds of login; only the automatic one races a timer. The timer takes its own
// copy of the callback, because the original is moved into the answer's lambda further down.
void PlayCloudDataManager::StartSignIn(LoginCallback afterLoginCallback, bool automatic) {
    assert(gameServices != nullptr && "the scene sets the game services");
    // Shared, because routine handles do not copy and answers are copied on their way.
    auto timeout = std::make_shared<engine::RoutineHandle>();
    // Started before Authenticate, so that an answer arriving during that call already finds a
    // handle to stop.
    if (automatic) {
        *timeout = StartRoutine(LoginTimeout(afterLoginCallback));
    }
    const engine::Ref<PlayCloudDataManager> self(this);
    gameServices->Authenticate([self, timeout, automatic, afterLoginCallback = std::move(afterLoginCallback)](
                                   sdk::SignInStatus status) {
        PlayCloudDataManager* manager = self.Get();
        if (manager == nullptr) {
            return;
        }
        // The handle is empty for a manual login, which has no timer to stop.
        if (!timeout->IsEmpty()) {
            manager->StopRoutine(*timeout);
        }
        const bool success = status == sdk::SignInStatus::Success;
        const std::string kind = automatic ? "auto login" : "login";
        engine::Log::Info("Google Play Cloud " + kind + (success ? " with Success" : " Failed"));
        if (afterLoginCallback) {
            afterLoginCallback(success);
        }
    });
}

// Reports false when the wait runs out, but does not cancel the sign-in request: an answer that
// comes later still reaches the callback with its own result. The callback is taken by value so
// that it lives in the coroutine across the wait.
engine::Routine PlayCloudDataManager::LoginTimeout(LoginCallback afterLoginCallback) {
    co_await engine::Wait(kAutoLoginTimeoutSeconds);
    engine::Log::Info("Google Play Cloud Login Timeout");
    if (afterLoginCallback) {
        afterLoginCallback(false);
    }
}

void PlayCloudDataManager::Logout() {}

void PlayCloudDataManager::SaveToCloud(Bytes dataToSave, float timeSinceLastSave, bool IsManualSave) {
    if (!IsAuthenticated()) {
        engine::Log::Info("Not able to save to cloud because not authenticated");
        return;
    }
    engine::Log::Info("Saving to cloud.");
    _timeSinceLastSave = timeSinceLastSave;
    // Copied before dataToSave is moved into the commit below. A later load whose read fails hands
    // back these bytes.
    loadedData_ = dataToSave;
    BeginOperation();
    // The commit sends the copy it carries: neither a read that answers before it nor a later save can
    // change the bytes or the seconds of this one.
    const engine::Ref<PlayCloudDataManager> self(this);
    gameServices->OpenWithAutomaticConflictResolution(
        std::string(SAVE_FILENAME),
        [self, commit = PendingCommit{std::move(dataToSave), timeSinceLastSave}](
            sdk::SavedGameRequestStatus status, const sdk::SavedGameMetadata& metadata) mutable {
            if (PlayCloudDataManager* manager = self.Get()) {
                manager->OnFileOpenToSave(status, metadata, std::move(commit));
            }
        });
    // Reached only when signed in. The text marks the request, not the outcome, which OnGameSave
    // learns later.
    if (IsManualSave) {
        if (SaveLoad* saveLoad = SaveLoad::Instance()) {
            saveLoad->ShowSaveCloudText();
        }
    }
}

// Second step of a save. A failed open ends the operation here; otherwise it stays open until
// OnGameSave gets the commit's answer.
void PlayCloudDataManager::OnFileOpenToSave(sdk::SavedGameRequestStatus status,
                                            const sdk::SavedGameMetadata& metadata, PendingCommit commit) {
    if (status != sdk::SavedGameRequestStatus::Success) {
        engine::Log::Warning("Error opening Cloud Saved Game " + StatusName(status));
        EndOperation();
        return;
    }
    sdk::SavedGameMetadataUpdate update;
    update.playedTime = RaisedPlayedTime(metadata.totalTimePlayed, commit.seconds);
    const engine::Ref<PlayCloudDataManager> self(this);
    gameServices->CommitUpdate(metadata, update, std::move(commit.content),
                               [self](sdk::SavedGameRequestStatus answer, const sdk::SavedGameMetadata&) {
                                   if (PlayCloudDataManager* manager = self.Get()) {
                                       manager->OnGameSave(answer);
                                   }
                               });
}

// Last step of a save: success and failure both end the operation, or waiting loads would never go
// on.
void PlayCloudDataManager::OnGameSave(sdk::SavedGameRequestStatus status) {
    if (status != sdk::SavedGameRequestStatus::Success) {
        engine::Log::Warning("Error Saving " + StatusName(status));
    }
    EndOperation();
}

void PlayCloudDataManager::LoadFromCloud(LoadCallback afterLoadAction) {
    engine::Log::Info("Starting loading from cloud");
    if (!IsProcessing()) {
        StartRoutine(ReadFromCloud(std::move(afterLoadAction)));
        return;
    }
    engine::Log::Info("Is processing. Waiting it finishes");
    StartRoutine(WaitUntilNotProcessing(std::move(afterLoadAction)));
}

// Holds the read back until running operations have ended, so a load asked for during a save opens
// the snapshot after that save's commit was answered.
engine::Routine PlayCloudDataManager::WaitUntilNotProcessing(LoadCallback afterLoadAction) {
    while (IsProcessing()) {
        co_await engine::Wait(kProcessingPollSeconds);
    }
    co_await ReadFromCloud(std::move(afterLoadAction));
}

engine::Routine PlayCloudDataManager::ReadFromCloud(LoadCallback afterLoadAction) {
    assert(gameServices != nullptr && "the scene sets the game services");
    BeginOperation();
    engine::Log::Info("Loading game progress from the cloud.");
    const engine::Ref<PlayCloudDataManager> self(this);
    try {
        gameServices->OpenWithAutomaticConflictResolution(
            std::string(SAVE_FILENAME),
            [self](sdk::SavedGameRequestStatus status, const sdk::SavedGameMetadata& metadata) {
                if (PlayCloudDataManager* manager = self.Get()) {
                    manager->OnFileOpenToLoad(status, metadata);
                }
            });
    } catch (const std::exception& error) {
        // No answer will come after a throw, so the operation is ended here; otherwise the loop
        // below would wait for ever.
        engine::Log::Error(std::string("Error loading save from cloud. ") + error.what());
        EndOperation();
    }
    // Waits for every operation in flight, not just this read: a save begun meanwhile prolongs the
    // wait and also replaces loadedData_.
    while (IsProcessing()) {
        co_await engine::NextFrame();
    }
    // Runs after failures too, with whatever loadedData_ held before, so the callback cannot tell
    // a failed read from a good one by being called.
    if (afterLoadAction) {
        afterLoadAction(loadedData_);
    }
}

// Second step of a load. A failed open ends the operation and leaves loadedData_ untouched; a good
// one passes the duty to end it to OnGameLoad.
void PlayCloudDataManager::OnFileOpenToLoad(sdk::SavedGameRequestStatus status,
                                            const sdk::SavedGameMetadata& metadata) {
    if (status != sdk::SavedGameRequestStatus::Success) {
        engine::Log::Warning("Error opening Cloud Saved Game" + StatusName(status));
        EndOperation();
        return;
    }
    engine::Log::Info("File from cloud open. Starting to read binary data");
    const engine::Ref<PlayCloudDataManager> self(this);
    gameServices->ReadBinaryData(metadata, [self](sdk::SavedGameRequestStatus answer, const Bytes& data) {
        if (PlayCloudDataManager* manager = self.Get()) {
            manager->OnGameLoad(answer, data);
        }
    });
}

void PlayCloudDataManager::OnGameLoad(sdk::SavedGameRequestStatus status, const Bytes& data) {
    if (status == sdk::SavedGameRequestStatus::Success) {
        loadedData_ = data;
    } else {
        engine::Log::Warning("Error Loading " + StatusName(status));
    }
    EndOperation();
}

// Must run exactly once for each BeginOperation, on whichever path a chain stops. A count rather
// than a flag lets operations overlap: with a save and a load both open it goes from 2 to 1 when
// the first ends, and waiting continues until 0.
void PlayCloudDataManager::EndOperation() {
    assert(operationsInFlight_ > 0 && "every snapshot answer ends an operation that was begun");
    --operationsInFlight_;
}

}  // namespace game
