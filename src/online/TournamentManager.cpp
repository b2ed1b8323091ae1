#include "online/TournamentManager.h"

#include "engine/Button.h"
#include "engine/Color.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "online/BackendMisc.h"
#include "persistence/SaveLoad.h"
#include "ui/Sounds.h"

namespace game {

void TournamentManager::Awake() {
    instance = this;
    loadSubscription_ = SaveLoad::Instance()->OnLoad.Subscribe([this] { AfterLoad(); });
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
    if (!tournamentPlay || name.empty() || reference == nullptr) {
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
