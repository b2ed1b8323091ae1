// SaveLoad: the save. The save field map's tables copy every owner's fields into a fresh record, which is
// encoded, written to the save file and handed to the cloud snapshot.

#include <exception>
#include <string>
#include <vector>

#include "core/Main.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "persistence/LocalDataManager.h"
#include "persistence/PlayCloudDataManager.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerDataCodec.h"
#include "persistence/SaveLoad.h"
#include "persistence/savefieldmap.h"

namespace game {
namespace {

bool Showing(const engine::GameObject* toast) {
    return toast != nullptr && toast->ActiveSelf();
}

}  // namespace

bool SaveLoad::ShouldSaveBackup() const {
    return main->cash > 1.0 && main->highestLevelEver > 30.0;
}

void SaveLoad::Save(bool IsManualSave) {
    if (!gameInitialized) {
        return;
    }
    if (IsManualSave && (Showing(SaveText_Object) || Showing(SaveInCloudText_Object))) {
        return;
    }
    // A failure until the save file holds the new save.
    const bool failedBefore = anySaveFailed_;
    lastSaveFailed_ = true;
    anySaveFailed_ = true;
    try {
        saveSuccessfullBool = false;
        // Play time is advanced only once the file holds it: a failed save leaves the timer running, and the
        // next save adds the whole time since the last good one exactly once.
        const double playTimeAfterSave = main->playTime + static_cast<double>(timeSinceLastSave);
        PlayerData data;
        CopyInto(data);
        data.playTime = playTimeAfterSave;
        data.versionNumber = VERSION_NUMBER;
        const std::vector<std::uint8_t> bytes = PlayerDataCodec::Encode(data);

        if (localDataManager == nullptr || !localDataManager->Save(bytes, ShouldSaveBackup())) {
            engine::Log::Info("Save Error! The save file was not written.");
            return;
        }
        main->playTime = playTimeAfterSave;
        lastSaveFailed_ = false;
        anySaveFailed_ = failedBefore;
        if (playCloudDataManager != nullptr) {
            // The cloud commit keeps its own copy of the bytes.
            playCloudDataManager->SaveToCloud(bytes, timeSinceLastSave, IsManualSave);
        }
        timeSinceLastSave = 0.0f;
        saveSuccessfullBool = true;
        engine::Log::Info("Saved");
        if (IsManualSave) {
            ShowSaveText();
        }
    } catch (const std::exception& error) {
        engine::Log::Info(std::string("Save Error! ") + error.what());
    }
}

void SaveLoad::CopyInto(PlayerData& data) const {
    savefieldmap::ForEachTable(*this, [&data](const auto& table, const auto& owner) {
        savefieldmap::SaveFields(table, owner, data);
    });
    // The record's count of unlocked prestige rewards is always stored as 0.
    data.prestigeRewardsUnlocked = 0;
}

void SaveLoad::ShowSaveText() {
    if (SaveText_Object == nullptr) {
        return;
    }
    SaveText_Object->SetActive(true);
    StopRoutine(HideSaveText_Routine);
    HideSaveText_Routine = StartRoutine(HideAfter(SaveText_Object));
}

void SaveLoad::ShowSaveCloudText() {
    if (SaveInCloudText_Object == nullptr) {
        return;
    }
    SaveInCloudText_Object->SetActive(true);
    StopRoutine(HideSaveCloudText_Routine);
    HideSaveCloudText_Routine = StartRoutine(HideAfter(SaveInCloudText_Object));
}

engine::Routine SaveLoad::HideAfter(engine::GameObject* toast) {
    co_await engine::Wait(kSaveTextSeconds);
    toast->SetActive(false);
}

engine::Routine SaveLoad::AutoSaveFunction() {
    for (;;) {
        co_await engine::Wait(kAutoSaveIntervalSeconds);
        Save(false);
    }
}

}  // namespace game
