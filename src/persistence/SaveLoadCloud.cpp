// SaveLoad: the cloud snapshot's side of the save manager: the platform sign-in after the backend login,
// the sign-in controls of the settings panel, and the cloud check that offers a further-on cloud save.
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "core/Main.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/NumberFormat.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "persistence/LocalDataManager.h"
#include "persistence/PlayCloudDataManager.h"
#include "persistence/PlayerData.h"
#include "persistence/SaveLoad.h"
#include "ui/UIManager.h"

namespace game {
namespace {

// Waited after the snapshot was read before it is compared (seconds of game time).
constexpr double kCloudCompareDelaySeconds = 2.0;

}  // namespace

bool SaveLoad::LoggedInPlatform() const {
    return playCloudDataManager != nullptr && playCloudDataManager->IsAuthenticated();
}

void SaveLoad::AfterBackendLogin() {
    if (playCloudDataManager == nullptr) {
        // A scene built without the platform game services: nobody can sign in.
        return;
    }
    if (playCloudDataManager->IsAuthenticated()) {
        engine::Log::Info("Already Authenticated on Google Play, start loading");
        CheckSaveFromCloud();
        return;
    }
    if (GetEngine().GetSettings().GetInt(GOOGLE_PLAY, 1) != 1) {
        engine::Log::Info("Player logged out of Google Play, skipping auto login");
        return;
    }
    engine::Log::Info("Not Authenticated on Google Play, trying to authenticate");
    const engine::Ref<SaveLoad> self(this);
    playCloudDataManager->AutoLogin([self](bool success) {
        SaveLoad* saveLoad = self.Get();
        if (saveLoad == nullptr) {
            return;
        }
        engine::Log::Info(std::string("Auto login in google play ") +
                          (success ? "with success." : "failed."));
        saveLoad->CheckSaveFromCloud();
    });
}

void SaveLoad::ToggleLogin() {
    if (LoggedInPlatform()) {
        uIManager->GooglePlayDisconnectConfirmationOpen();
    } else {
        Login();
    }
}

void SaveLoad::Login() {
    engine::Log::Info("Logging into google play.");
    if (playCloudDataManager == nullptr) {
        return;
    }
    const engine::Ref<SaveLoad> self(this);
    playCloudDataManager->Login([self](bool) {
        if (SaveLoad* saveLoad = self.Get()) {
            saveLoad->CheckSaveFromCloud();
        }
    });
}

void SaveLoad::Logout() {
    engine::Log::Info("Logging out of google play.");
    if (playCloudDataManager != nullptr) {
        playCloudDataManager->Logout();
    }
    GetEngine().GetSettings().SetInt(GOOGLE_PLAY, 0);
}

void SaveLoad::CheckSaveFromCloud() {
    if (!LoggedInPlatform()) {
        return;
    }
    GetEngine().GetSettings().SetInt(GOOGLE_PLAY, 1);
    engine::Log::Info("Loading cloud save to check it state");
    const engine::Ref<SaveLoad> self(this);
    playCloudDataManager->LoadFromCloud([self](std::optional<std::vector<std::uint8_t>> bytes) {
        SaveLoad* saveLoad = self.Get();
        if (saveLoad == nullptr || !bytes || bytes->empty()) {
            return;
        }
        // The snapshot is outside input: only a record that decodes whole, with every member its version
        // stores, is compared.
        DecodedSave decoded = saveLoad->DecodeSave(std::span<const std::uint8_t>(*bytes));
        if (decoded.record != nullptr && !decoded.lackingMembers.empty()) {
            engine::Log::Warning("The cloud save lacks " + std::to_string(decoded.lackingMembers.size()) +
                                 " members that every save of its version holds; it is not offered");
            decoded.record.reset();
        }
        saveLoad->StartRoutine(
            saveLoad->CheckIfShouldUseCloudOrLocalSave(std::move(decoded.record), std::move(*bytes)));
    });
}

engine::Routine SaveLoad::CheckIfShouldUseCloudOrLocalSave(std::unique_ptr<PlayerData> cloudData,
                                                           std::vector<std::uint8_t> dataArray) {
    co_await engine::Wait(kCloudCompareDelaySeconds);
    engine::Log::Info("Checking cloud save");
    if (cloudData == nullptr) {
        engine::Log::Info("Cloud data is null");
        co_return;
    }
    if (cloudData->playTime > main->playTime && cloudData->highestLevelEver >= main->highestLevelEver) {
        engine::Log::Info("Cloud save in a better state. Asking if the player want to use it");
        const engine::Ref<SaveLoad> self(this);
        uIManager->ConfirmCloudSaveOpen([self, bytes = std::move(dataArray)] {
            if (SaveLoad* saveLoad = self.Get()) {
                saveLoad->RestoreCloudSave(bytes);
            }
        });
        co_return;
    }
    engine::Log::Info("cloud data playtime: " + engine::NumberFormat::ToString(cloudData->playTime));
    engine::Log::Info("cloud data highest level ever: " +
                      engine::NumberFormat::ToString(cloudData->highestLevelEver));
}

void SaveLoad::RestoreCloudSave(const std::vector<std::uint8_t>& dataArray) {
    if (!localDataManager->Save(std::span<const std::uint8_t>(dataArray), ShouldSaveBackup())) {
        // Nothing was restored; the running game goes on as it was.
        engine::Log::Warning("The cloud save could not be written; the game goes on with the local save");
        return;
    }
    // No save of the running game may replace the restored file before the reload loads it.
    gameInitialized = false;
    GetScene().Reload();
}

}  // namespace game
