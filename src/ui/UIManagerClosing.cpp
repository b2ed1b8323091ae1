// CloseAll of UIManager: the closing tables. Each group is a list of entries in priority order; one call
// takes, in each group, the first entry whose window is open and closes its top layer: the first open of
// its sub-entries, or the window itself when none of them is open. So one call peels off at most one
// layer per group, and a window whose sub-panel was open stays open underneath.
#include <span>

#include "collection/Boosts.h"
#include "collection/Cards.h"
#include "collection/Perks.h"
#include "core/Main.h"
#include "engine/GameObject.h"
#include "goals/Challenge.h"
#include "goals/Missions.h"
#include "online/TournamentManager.h"
#include "progression/Prestige.h"
#include "ui/Sounds.h"
#include "ui/UIManager.h"
#include "ui/Window.h"
#include "ui/widgetstate.h"

namespace game {
namespace {

using widget_state::IsOpen;

// One row: the test that the window (or sub-panel) is open and the close to run when it is the one taken.
// A row's sub-entries are its sub-panels and dialogs, in their own priority order.
struct ClosingEntry {
    bool (*isOpen)(const UIManager&) = nullptr;
    void (*close)(UIManager&) = nullptr;
    std::span<const ClosingEntry> subEntries{};
};

void Click(const UIManager& ui) {
    if (ui.sounds != nullptr) {
        ui.sounds->Sound0();
    }
}

// Rows for the interface manager's own windows: the open test, the manager's close operation, a direct
// close with the click sound, and a direct close without it.
template <Window* UIManager::*window>
bool WindowOpen(const UIManager& ui) {
    return IsOpen(ui.*window);
}

template <void (UIManager::*close)()>
void Call(UIManager& ui) {
    (ui.*close)();
}

template <Window* UIManager::*window>
void ClickAndClose(UIManager& ui) {
    Click(ui);
    (ui.*window)->Close();
}

template <Window* UIManager::*window>
void CloseDirectly(UIManager& ui) {
    (ui.*window)->Close();
}

Boosts* BoostsOf(const UIManager& ui) {
    return ui.main != nullptr ? ui.main->boosts : nullptr;
}

bool AdBoostPanelOpen(const UIManager& ui) {
    const Boosts* boosts = BoostsOf(ui);
    return boosts != nullptr && IsOpen(boosts->adBoostPanel);
}

void AdBoostPanelClose(UIManager& ui) {
    BoostsOf(ui)->AdBoostPanelClose();
}

// A reward that waits to be claimed (its claim object shows) keeps its window: closing it would throw the
// watched video's reward away.
bool AdRewardPanelOpenWithoutClaim(const UIManager& ui) {
    const Boosts* boosts = BoostsOf(ui);
    if (boosts == nullptr || !IsOpen(boosts->adRewardPanel)) {
        return false;
    }
    return boosts->adRewardClaimObject == nullptr || !boosts->adRewardClaimObject->ActiveSelf();
}

void AdRewardPanelClose(UIManager& ui) {
    BoostsOf(ui)->AdRewardPanelClose();
}

bool BoostPanelOpen(const UIManager& ui) {
    const Boosts* boosts = BoostsOf(ui);
    return boosts != nullptr && IsOpen(boosts->boostPanel);
}

void BoostPanelClose(UIManager& ui) {
    BoostsOf(ui)->BoostPanelClose();
}

// The prestige window's rows: the window and each of its sub-panels, with the owner's close operation.
template <Window* Prestige::*window>
bool PrestigeWindowOpen(const UIManager& ui) {
    return ui.prestige != nullptr && IsOpen(ui.prestige->*window);
}

template <void (Prestige::*close)()>
void PrestigeCall(UIManager& ui) {
    (ui.prestige->*close)();
}

// The detail window goes with its two dialogs in one call: the are-you-sure dialog, the double-prestige
// dialog, then the window itself if it is still open.
void PrestigeDetailClose(UIManager& ui) {
    Prestige& prestige = *ui.prestige;
    if (IsOpen(prestige.prestigeAreYouSurePanel)) {
        prestige.PrestigeAreYouSurePanelClose();
    }
    if (IsOpen(prestige.doublePrestigePanel)) {
        prestige.DoublePrestigePanelClose();
    }
    if (IsOpen(prestige.prestigeDetailPanel)) {
        prestige.PrestigeDetailPanelClose();
    }
}

Cards* CardsOf(const UIManager& ui) {
    return ui.main != nullptr ? ui.main->cards : nullptr;
}

bool CardDetailPanelOpen(const UIManager& ui) {
    const Cards* cards = CardsOf(ui);
    return cards != nullptr && IsOpen(cards->cardDetailPanel);
}

void CardDetailPanelClose(UIManager& ui) {
    CardsOf(ui)->CardDetailPanelClose();
}

void CardPanelClose(UIManager& ui) {
    CardsOf(ui)->CardPanelClose();
}

bool PerkPanelOpen(const UIManager& ui) {
    return ui.perks != nullptr && IsOpen(ui.perks->perkPanel);
}

void PerkPanelClose(UIManager& ui) {
    ui.perks->PerkPanelClose();
}

bool MegaCashBallPanelShown(const UIManager& ui) {
    return ui.megaCashBallPanel != nullptr && ui.megaCashBallPanel->ActiveInHierarchy();
}

// The two challenge windows count as open by their owner's flags.
Challenge* ChallengeOf(const UIManager& ui) {
    return ui.main != nullptr ? ui.main->challenge : nullptr;
}

bool ChallengeStartPanelOpen(const UIManager& ui) {
    const Challenge* challenge = ChallengeOf(ui);
    return challenge != nullptr && challenge->challengeStartPanelOpen;
}

void ChallengeStartPanelClose(UIManager& ui) {
    ChallengeOf(ui)->ChallengeStartPanelClose();
}

bool ChallengeProgressPanelOpen(const UIManager& ui) {
    const Challenge* challenge = ChallengeOf(ui);
    return challenge != nullptr && challenge->challengeProgressPanelOpen;
}

void ChallengeProgressPanelClose(UIManager& ui) {
    ChallengeOf(ui)->ChallengeProgressPanelClose();
}

constexpr ClosingEntry kBallUpgradeSubPanels[] = {
    {WindowOpen<&UIManager::ballDetailPanel>, Call<&UIManager::BallDetailPanelClose>},
    {AdBoostPanelOpen, AdBoostPanelClose},
    {AdRewardPanelOpenWithoutClaim, AdRewardPanelClose},
    {WindowOpen<&UIManager::chooseBallPanel>, Call<&UIManager::ChooseBallPanelClose>},
};

constexpr ClosingEntry kCardSubPanels[] = {
    {WindowOpen<&UIManager::MasteryMoreInfo>, ClickAndClose<&UIManager::MasteryMoreInfo>},
    {CardDetailPanelOpen, CardDetailPanelClose},
    {WindowOpen<&UIManager::notEnoughGemsPanel>, Call<&UIManager::NotEnoughGemsPanelClose>},
};

constexpr ClosingEntry kPrestigeSubPanels[] = {
    {PrestigeWindowOpen<&Prestige::prestigeRewardPanel>, PrestigeCall<&Prestige::PrestigeRewardPanelClose>},
    {PrestigeWindowOpen<&Prestige::prestigeDetailPanel>, PrestigeDetailClose},
    {PrestigeWindowOpen<&Prestige::prestigeBadgeInfoPanel>,
     PrestigeCall<&Prestige::PrestigeBadgeInfoPanelClose>},
};

constexpr ClosingEntry kGroup1[] = {
    {WindowOpen<&UIManager::ballUpgradePanel>, Call<&UIManager::BallUpgradePanelClose>,
     kBallUpgradeSubPanels},
    {MegaCashBallPanelShown, Call<&UIManager::MegaCashBallPanelClose>},
    {AdBoostPanelOpen, AdBoostPanelClose},
    {AdRewardPanelOpenWithoutClaim, AdRewardPanelClose},
    {WindowOpen<&UIManager::cardPanel>, CardPanelClose, kCardSubPanels},
};

bool TournamentPanelOpen(const UIManager& ui) {
    return ui.main != nullptr && ui.main->tournamentManager != nullptr &&
           IsOpen(ui.main->tournamentManager->tournamentPanel);
}

void TournamentPanelClose(UIManager& ui) {
    ui.main->tournamentManager->TournamentPanelClose();
}

constexpr ClosingEntry kGroup2[] = {
    {BoostPanelOpen, BoostPanelClose},
    {WindowOpen<&UIManager::skillTree>, CloseDirectly<&UIManager::skillTree>},
    {PrestigeWindowOpen<&Prestige::prestigePanel>, PrestigeCall<&Prestige::PrestigePanelClose>,
     kPrestigeSubPanels},
    {PerkPanelOpen, PerkPanelClose},
    {ChallengeStartPanelOpen, ChallengeStartPanelClose},
    {ChallengeProgressPanelOpen, ChallengeProgressPanelClose},
    {WindowOpen<&UIManager::storePanel>, ClickAndClose<&UIManager::storePanel>},
    {WindowOpen<&UIManager::starterPackAdPanel>, Call<&UIManager::StarterPackAdPanelClose>},
    {WindowOpen<&UIManager::epicPackAdPanel>, ClickAndClose<&UIManager::epicPackAdPanel>},
    {WindowOpen<&UIManager::notEnoughGemsPanel>, Call<&UIManager::NotEnoughGemsPanelClose>},
    {WindowOpen<&UIManager::prestigePackAdPanel>, CloseDirectly<&UIManager::prestigePackAdPanel>},
    {TournamentPanelOpen, TournamentPanelClose},
};

bool MissionsPanelOpen(const UIManager& ui) {
    return ui.main != nullptr && ui.main->missions != nullptr && IsOpen(ui.main->missions->MissionsPanel);
}

void MissionsPanelClose(UIManager& ui) {
    ui.main->missions->MissionsPanel->Close();
}

constexpr ClosingEntry kGroup3[] = {
    {MissionsPanelOpen, MissionsPanelClose},
};

constexpr std::span<const ClosingEntry> kClosingGroups[] = {kGroup1, kGroup2, kGroup3};

void CloseTopLayer(UIManager& ui, const ClosingEntry& entry) {
    for (const ClosingEntry& sub : entry.subEntries) {
        if (sub.isOpen(ui)) {
            sub.close(ui);
            return;
        }
    }
    entry.close(ui);
}

}  // namespace

void UIManager::CloseAll() {
    for (std::span<const ClosingEntry> group : kClosingGroups) {
        for (const ClosingEntry& entry : group) {
            if (entry.isOpen(*this)) {
                CloseTopLayer(*this, entry);
                break;
            }
        }
    }
}

}  // namespace game
