// The prestige panels: the badge panel, the badge choice, the badge information, the prestige detail panel
// with its refresh routine and the two confirmations.
#include <string>

#include "core/Converter.h"
#include "core/Main.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/NumberFormat.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "goals/Challenge.h"
#include "online/TournamentManager.h"
#include "progression/Prestige.h"
#include "ui/InGameNotifications.h"
#include "ui/IntSelect.h"
#include "ui/UIManager.h"
#include "ui/Window.h"
#include "ui/widgetstate.h"

namespace game {

namespace {

using widget_state::CloseIfOpen;
using widget_state::IsOpen;
using widget_state::SetActive;
using widget_state::SetInteractable;
using widget_state::SetText;

// Opens, closes and fills the prestige panels. Opening a panel prepares the values it shows, and
// PrestigePanelUpdate recalculates all badge data before painting the tiles, so it also serves as
// the refresh after a purchase. The badge choice fixes the offers and the price that NewReward
// later uses. The detail panel is repainted by a routine for as long as it stays open, while the
// information panel and the double prestige confirmation are filled once on opening.
constexpr const char* kWholeNumber = "f0";
constexpr const char* kLevelPrefix = "Lv. ";
constexpr const char* kMaxLevelText = "Max";

std::string Whole(double value) {
    return engine::NumberFormat::Format(value, kWholeNumber);
}

}  // namespace

// A running challenge or a tournament still being played blocks a prestige; a tournament stops
// counting once the player has retired from it. A missing challenge or tournament manager doesn't
// block.
bool Prestige::PrestigeBlocked() const {
    const bool challengeRunning = challenge != nullptr && challenge->challengeActiveBool;
    const bool tournamentPlaying =
        tournamentManager != nullptr && tournamentManager->tournamentPlay && !tournamentManager->Retired();
    return challengeRunning || tournamentPlaying;
}

// Works as a toggle: calling it while the badge panel is open closes that panel instead. The
// detail panel and the badge choice are closed in either case.
void Prestige::PrestigePanelOpen() {
    CloseIfOpen(prestigeDetailPanel);
    CloseIfOpen(prestigeRewardPanel);
    PlayClick();
    if (kPrestigeTipArrow < main->tipArrow.size()) {
        SetActive(main->tipArrow[kPrestigeTipArrow], false);
    }
    if (IsOpen(prestigePanel)) {
        PrestigePanelClose();
    } else {
        uIManager->CloseAll();
        prestigePanel->Open();
        uIManager->UpdatePrestigePanel();
        CalculateNewRewardCost();
        PrestigePanelUpdate();
    }
    if (InGameNotifications* notifications = InGameNotifications::Instance()) {
        notifications->CheckAchievementsPendingRewardsNotifications();
    }
    uIManager->BottomButtonsUpdate();
}

void Prestige::PrestigePanelClose() {
    PlayClick();
    CloseIfOpen(prestigePanel);
    uIManager->BottomButtonsUpdate();
}

void Prestige::PrestigePanelUpdate() {
    // Benefits come first because CalculateGalaxyValue multiplies by the prestige points badge's
    // benefit. Texts and upgrade prices must also be current before the tiles below read them. The
    // price pass changes tempInt, so callers can't rely on it afterwards.
    CalculateRewardBenefits();
    RewardsUnlockedCalc();
    RewardUpgradeCostCalcAll();
    main->CalculateWorldValue();
    CalculateGalaxyValue();

    SetText(prestigeCurrencyText, Whole(main->PrestigeCurrencyDouble));
    // Counts the tiles placed so far rather than badge indices, so locked badges leave no gaps in
    // the grid.
    int shown = 0;
    for (std::size_t badge = 0; badge < kBadgeCount; ++badge) {
        engine::GameObject* tile = prestigeTileObject[badge];
        if (tile == nullptr) {
            continue;
        }
        if (!prestigeRewardUnlockedBool[badge]) {
            tile->SetActive(false);
            continue;
        }
        tile->SetActive(true);
        if (auto* rect = tile->GetComponent<engine::RectTransform>()) {
            // Falls back to one column, since a column count of zero would divide by zero below.
            const int columns = prestigeTileColumns > 0 ? prestigeTileColumns : 1;
            // Fills row by row, with y falling for each new row. With 3 columns, the fifth tile
            // has shown = 4 and lands in column 4 % 3 = 1, row 4 / 3 = 1, both counted from zero.
            rect->anchoredPosition = {
                prestigeTileFirstPosition.x + static_cast<float>(shown % columns) * prestigeTilePitch.x,
                prestigeTileFirstPosition.y - static_cast<float>(shown / columns) * prestigeTilePitch.y};
        }
        ++shown;
        const int level = prestigeRewardLevel[badge];
        // At the maximum level the price gives way to the fixed text and the button stays off,
        // whatever the balance.
        const bool atMost = level >= prestigeRewardMaxLevel[badge];
        const int cost = prestigeRewardUpgradeCost[badge];
        SetText(prestigeBonusUpgradeLevelText[badge], kLevelPrefix + std::to_string(level));
        SetText(prestigeBonusBenefitText[badge], prestigeRewardBenefitString[badge]);
        SetText(prestigeBonusUpgradeCostText[badge], atMost ? kMaxLevelText : Whole(cost));
        SetInteractable(prestigeBonusUpgradeButton[badge],
                        !atMost && main->PrestigeCurrencyDouble >= static_cast<double>(cost));
    }
    SetActive(noBadgesTextObject, shown == 0);
}

void Prestige::PrestigeRewardPanelOpen() {
    PlayClick();
    // New badges are available only after a first prestige; until then the player gets a notice
    // and the panel stays shut.
    if (prestigeCount <= 0) {
        if (InGameNotifications* notifications = InGameNotifications::Instance()) {
            notifications->OpenUnlockNotification(std::string(kPrestigeOnceNotice));
        }
        return;
    }
    prestigeRewardPanel->Open();
    // The price has to be current before the balance is compared with it. Both offers cost the
    // same, so one comparison serves every button.
    CalculateNewRewardCost();
    const bool affordable = main->PrestigeCurrencyDouble >= static_cast<double>(prestigeNewRewardCost);
    for (engine::Button* button : prestigeRewardButtons) {
        SetInteractable(button, affordable);
    }

    // Refreshes badgesUnlocked, which decides below between the price and the text for a full
    // collection.
    RoomsBuiltCalc();
    ChooseOffers();
    const bool anyLocked = badgesUnlocked < static_cast<int>(kBadgeCount);
    SetActive(allRoomsUnlockedTextObject, !anyLocked);
    // Passes null on when the text is missing, instead of dereferencing it to reach its game
    // object.
    SetActive(prestigeRewardCostText != nullptr ? &prestigeRewardCostText->GetGameObject() : nullptr,
              anyLocked);
    for (std::size_t tile = 0; tile < kOffers; ++tile) {
        // With a single locked badge left, the second offer is -1 and its tile is hidden; with
        // none left, both are.
        SetActive(prestigeRewardTileObject[tile], prestigeConstructRoomInt[tile] >= 0);
    }

    // Also rebuilds the texts of locked badges from their base benefit, which is what the offer
    // tiles show.
    CalculateRewardBenefits();
    RewardUpgradeCostCalc();
    for (std::size_t tile = 0; tile < kOffers; ++tile) {
        const int offered = prestigeConstructRoomInt[tile];
        if (offered < 0) {
            continue;
        }
        const std::size_t badge = static_cast<std::size_t>(offered);
        if (prestigeRewardImage[tile] != nullptr) {
            prestigeRewardImage[tile]->sprite = badgeSprite[badge];
        }
        SetText(prestigeRewardBenefitText[tile], prestigeRewardBenefitString[badge]);
        SetText(prestigeRewardNameText[tile], prestigeRewardName[badge]);
    }
    SetText(prestigeRewardCostText, Whole(prestigeNewRewardCost));
}

// Repaints the badge panel after closing. NewReward closes through here too, so a badge just
// bought shows up at once.
void Prestige::PrestigeRewardPanelClose() {
    PlayClick();
    CloseIfOpen(prestigeRewardPanel);
    PrestigePanelUpdate();
}

void Prestige::PrestigeBadgeInfoPanelOpen() {
    // The selection is a badge index here, not an offer tile as in NewReward, hence the check
    // against the full badge count.
    const int selected = IntSelect::prestigeRewardSelectInt;
    if (selected < 0 || selected >= static_cast<int>(kBadgeCount)) {
        engine::Log::Warning("No badge " + std::to_string(selected) + " to show");
        return;
    }
    const std::size_t badge = static_cast<std::size_t>(selected);
    PlayClick();
    prestigeBadgeInfoPanel->Open();
    if (prestigeBadgeInfoImage != nullptr) {
        prestigeBadgeInfoImage->sprite = badgeSprite[badge];
    }
    SetText(prestigeBadgeInfoNameText, prestigeRewardName[badge]);
    // Shows the level against its maximum, such as 3/10.
    SetText(prestigeBadgeInfoLevelText,
            std::to_string(prestigeRewardLevel[badge]) + "/" + std::to_string(prestigeRewardMaxLevel[badge]));
    SetText(prestigeBadgeInfoBenefitPerLevelText, prestigeBadgeInfoBenefitPerLevelString[badge]);
    SetText(prestigeBadgeInfoCurrentBenefitText, prestigeRewardBenefitString[badge]);
}

void Prestige::PrestigeBadgeInfoPanelClose() {
    PlayClick();
    CloseIfOpen(prestigeBadgeInfoPanel);
}

void Prestige::PrestigeDetailPanelOpen() {
    PlayClick();
    prestigeDetailPanel->Open();
    // The panel must already be open at this point, because the routine's loop ends as soon as it
    // finds the panel closed.
    StartRoutine(kDetailPanelRoutine, PrestigeDetailPanelFunction());
    // The challenge and tournament notes are set on opening, whereas the buttons are decided anew
    // at each refresh.
    SetActive(prestigeDetailChallengeActiveTextObject,
              challenge != nullptr && challenge->challengeActiveBool);
    SetActive(prestigeDetailTournamentActiveTextObject, tournamentManager != nullptr &&
                                                            tournamentManager->tournamentPlay &&
                                                            !tournamentManager->Retired());
    if (main->prestigePackUnlockedBool) {
        if (prestigeDetailBonusText != nullptr) {
            prestigeDetailBonusText->color = greenTextColor;
        }
        SetActive(prestigePackIconObject, true);
    } else {
        SetActive(prestigePackIconObject, false);
    }
}

void Prestige::PrestigeDetailPanelClose() {
    PlayClick();
    CloseIfOpen(prestigeDetailPanel);
}

// Needs no explicit stop: after the panel closes, the loop condition fails the next time the wait
// is over.
engine::Routine Prestige::PrestigeDetailPanelFunction() {
    while (IsOpen(prestigeDetailPanel)) {
        PrestigeDetailPanelUpdate();
        co_await engine::Wait(kDetailPanelRefreshSeconds);
    }
}

void Prestige::PrestigeDetailPanelUpdate() {
    main->CalculateWorldValue();
    CalculateGalaxyValue();
    const double worldValue = main->worldValue;
    // Written as a negated comparison so that a world value that is not a number also counts as
    // below the requirement.
    if (!(worldValue >= kPrestigeWorldValue)) {
        SetInteractable(prestigeDetailPrestigeButton, false);
        SetInteractable(prestigeDetailDoublePrestigeButton, false);
        SetActive(prestigeDetailWorldRequirementTextObject, true);
    } else {
        SetActive(prestigeDetailWorldRequirementTextObject, false);
        const bool offered = !PrestigeBlocked();
        SetInteractable(prestigeDetailPrestigeButton, offered);
        // The double prestige needs the gems on top of everything the ordinary one needs.
        SetInteractable(prestigeDetailDoublePrestigeButton, offered && main->gems >= kDoublePrestigeGems);
    }
    // Without a converter the world value is still shown, in the engine's plain number format.
    const Converter* converter = Converter::Instance();
    SetText(prestigeDetailWorldValueText,
            "$" + (converter != nullptr ? converter->GetNumberIntoString(worldValue, false, false)
                                        : engine::NumberFormat::ToString(worldValue)));
    // These three values were set by CalculateGalaxyValue above; the total is the base plus the
    // bonus, rounded.
    SetText(prestigeDetailBaseRewardText, Whole(prestigePointsBase));
    SetText(prestigeDetailBonusText, Whole(prestigePointsFromBadge));
    SetText(prestigeDetailTotalRewardText, Whole(prestigePointsGalaxyCurrent));
}

void Prestige::PrestigeAreYouSurePanelOpen() {
    PlayClick();
    prestigeAreYouSurePanel->Open();
}

void Prestige::PrestigeAreYouSurePanelClose() {
    PlayClick();
    CloseIfOpen(prestigeAreYouSurePanel);
}

void Prestige::DoublePrestigePanelOpen() {
    doublePrestigePanel->Open();
    SetInteractable(doublePrestigePanelYesButton, main->gems >= kDoublePrestigeGems);
    // Takes the points from the last CalculateGalaxyValue call. Doubling in double precision lets
    // 1,500,000,000 points show as 3,000,000,000, more than a 32-bit integer holds.
    SetText(doublePrestigeBonusText, Whole(2.0 * static_cast<double>(prestigePointsGalaxyCurrent)));
}

void Prestige::DoublePrestigePanelClose() {
    CloseIfOpen(doublePrestigePanel);
}

}  // namespace game
