#include "online/TournamentManager.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "core/Utilities.h"
#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Color.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "online/BackendMisc.h"
#include "online/RealtimeDbManager.h"
#include "persistence/SaveLoad.h"
#include "ui/Sounds.h"

namespace game {

namespace {

std::string CurrentErrorText() {
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

void TournamentManager::Awake() {
    instance = this;
    loadSubscription_ = SaveLoad::Instance()->OnLoad.Subscribe([this] { AfterLoad(); });
    realtimeDb = RealtimeDbManager::Instance();
    if (realtimeDb) {
        startSubscription_ = realtimeDb->OnStart([this] { OnRealtimeDbStart(); });
    }
}

void TournamentManager::AfterLoad() {
    loadSubscription_.Disconnect();
    engine::Log::Info("initializing tournament");
    if (highestRankThisTournament == 0) {
        highestRankThisTournament = -1;
    }
}

void TournamentManager::Retire() {
    if (sounds != nullptr) {
        sounds->Sound0();
    }
    const std::string name = GetPlayerName();
    if (!tournamentPlay || name.empty() || !reference) {
        return;
    }
    if (retireConfirmPanel != nullptr) {
        retireConfirmPanel->SetActive(false);
    }
    if (tournamentProgressDescriptionText != nullptr) {
        tournamentProgressDescriptionText->text = GetEngine().GetLocalization().Get(kRetiredDescriptionTerm);
        tournamentProgressDescriptionText->color = engine::Color::Red();
    }
    retiredID = joinedGlobalID;
    if (retireButton != nullptr) {
        retireButton->interactable = false;
    }
}

std::string TournamentManager::GetPlayerName() const {
    if (username.has_value() && !bannedFromChangingName) {
        return *username;
    }
    if (backendMisc == nullptr || backendMisc->MyBackendID.empty()) {
        return {};
    }
    return backendMisc->MyBackendID;
}

}  // namespace game

namespace game {

// Server clock
// ------------------------------------------------------------------------------------------------

engine::DateTime TournamentManager::ServerTime() const {
    return GetEngine().GetClock().UtcNow() - serverTimeDiff;
}

void TournamentManager::OnRealtimeDbStart() {
    if (const sdk::DatabaseReference* root = realtimeDb ? realtimeDb->Reference() : nullptr) {
        reference = *root;
    }
    UpdateServerTime([this] { LoadLeaguesInfo(); }, nullptr);
}

void TournamentManager::LoadLeaguesInfo() {
    // The tournament schedule reads and watches the leagues information from here.
}

void TournamentManager::UpdateServerTime(std::function<void()> callback,
                                         std::function<void()> callbackIfFaulted) {
    if (!realtimeDb) {
        engine::Log::Info("Problem updating server time");
        ServerTimeFailed(callback, callbackIfFaulted);
        return;
    }
    realtimeDb->CallFunction(
        kServerTimeFunction,
        RealtimeDbManager::DataAction([this, callback, callbackIfFaulted](const sdk::DbValue& data) {
            OnServerTimeAnswer(data, callback, callbackIfFaulted);
        }),
        [this, callback, callbackIfFaulted] {
            engine::Log::Info("Problem updating server time");
            ServerTimeFailed(callback, callbackIfFaulted);
        });
}

void TournamentManager::OnServerTimeAnswer(const sdk::DbValue& data, const std::function<void()>& callback,
                                           const std::function<void()>& callbackIfFaulted) {
    try {
        const std::int64_t* milliseconds = data.AsInteger();
        if (milliseconds == nullptr) {
            throw std::invalid_argument(std::string("The server time is ") +
                                        sdk::DbValue::TypeName(data.Type()) + ", not a 64-bit integer.");
        }
        const engine::DateTime serverNow = Utilities::TimestampToDateTime(*milliseconds);
        const engine::DateTime deviceNow = GetEngine().GetClock().UtcNow();
        if (backendMisc != nullptr && backendMisc->cheaterBoolManual == 1) {
            serverTimeSnapshot = deviceNow;
            serverTimeDiff = engine::TimeSpan::Zero;
            deviceTimeCorrect = true;
        } else {
            serverTimeSnapshot = serverNow;
            serverTimeDiff = deviceNow - serverTimeSnapshot;
            engine::Log::Info("Server time diff: " + serverTimeDiff.ToString());
            deviceTimeCorrect = IsDeviceTimeCorrect();
        }
        serverTimeUpdated = true;
    } catch (...) {
        engine::Log::Error("Error updating server time. " + CurrentErrorText());
        ServerTimeFailed(callback, callbackIfFaulted);
        return;
    }
    // The clock stands; what follows it fails on its own, without a retry that would run it a second time.
    if (callback) {
        try {
            callback();
        } catch (...) {
            engine::Log::Error("Error after updating server time. " + CurrentErrorText());
        }
    }
}

void TournamentManager::ServerTimeFailed(const std::function<void()>& callback,
                                         const std::function<void()>& callbackIfFaulted) {
    serverTimeUpdated = false;
    serverTimeSnapshot = GetEngine().GetClock().UtcNow();
    serverTimeDiff = engine::TimeSpan::Zero;
    deviceTimeCorrect = true;
    if (callbackIfFaulted) {
        try {
            callbackIfFaulted();
        } catch (...) {
            engine::Log::Error("Error after failing to update server time. " + CurrentErrorText());
        }
    }
    StartRoutine("TryAgainUpdateServerTime", TryAgainUpdateServerTime(callback));
}

engine::Routine TournamentManager::TryAgainUpdateServerTime(std::function<void()> callback) {
    engine::Log::Info("Trying to update server time again in 3 seconds");
    co_await engine::Wait(kServerTimeRetrySeconds);
    UpdateServerTime(std::move(callback), nullptr);
}

bool TournamentManager::IsDeviceTimeCorrect() const {
    const engine::DateTime deviceNow = GetEngine().GetClock().UtcNow();
    const engine::TimeSpan difference =
        deviceNow > serverTimeSnapshot ? deviceNow - serverTimeSnapshot : serverTimeSnapshot - deviceNow;
    return difference.TotalMinutes() < kDeviceTimeToleranceMinutes;
}

}  // namespace game
