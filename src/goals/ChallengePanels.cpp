// The challenge windows of Challenge: the challenge button, the start window with its confirmation and
// double-prestige pages, the prize-detail overlay, the progress window with its end-early page and claim
// button and its refresh, and the star panel that reveals the ball kinds a badge pick reached.
#include <cstdio>
#include <string>

#include "core/Converter.h"
#include "core/Main.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/NumberFormat.h"
#include "engine/Text.h"
#include "goals/Challenge.h"
#include "playfield/BallData.h"
#include "playfield/SelectBallsSkin.h"
#include "progression/Prestige.h"
#include "ui/Sounds.h"
#include "ui/UIManager.h"
#include "ui/Window.h"
#include "ui/widgetstate.h"

namespace game {

namespace {

using widget_state::SetActive;
using widget_state::SetInteractable;
using widget_state::SetText;

// The key under which the refresh is started and stopped; opening and closing the progress window
// must use the same one.
constexpr const char* kRefreshRoutine = "ChallengeProgressPanelUpdateFunction";
constexpr const char* kTimesUp = "Times Up!";
constexpr double kWholePointsBelow = 1000.0;
constexpr double kRevealFirstWait = 0.4;
constexpr double kRevealTileWait = 0.3;

std::string Formatted(double value) {
    const Converter* converter = Converter::Instance();
    // Without a converter the value still prints, as a plain number with no decimals.
    return converter != nullptr ? converter->GetNumberIntoString(value, false, false)
                                : engine::NumberFormat::Format(value, "f0");
}

std::string Money(double value) {
    return "$ " + Formatted(value);
}

// Prestige points: whole numbers below 1000, the number formatter from there.
std::string Points(double value, double judgedBy) {
    // The form is chosen by judgedBy, not by the printed value, so a doubled amount keeps the form
    // of its single one: 600 points doubled print as a plain 1200, although 1200 itself is past
    // the limit.
    return judgedBy < kWholePointsBelow ? engine::NumberFormat::Format(value, "f0") : Formatted(value);
}

// Labels are components, so hiding one means switching off the object that carries it; a missing
// label is skipped.
void Show(engine::Text* label, bool shown) {
    if (label != nullptr) {
        label->GetGameObject().SetActive(shown);
    }
}

}  // namespace

void Challenge::PlayClick() {
    if (main != nullptr && main->sounds != nullptr) {
        main->sounds->Sound0();
    }
}

std::string Challenge::RemainingText(engine::TimeSpan remaining) {
    // Only zero or less counts as over. A remainder of half a second still reads 00:00:00, and 25
    // hours, 1 minute and 1 second read 25:01:01.
    if (remaining.Ticks() <= 0) {
        return kTimesUp;
    }
    // Whole hours rather than the hour of a day: a fresh challenge's full day reads 24:00:00, not 00:00:00.
    const auto hours = static_cast<long long>(remaining.Ticks() / engine::TimeSpan::kTicksPerHour);
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02d:%02d", hours, remaining.Minutes(), remaining.Seconds());
    return text;
}

void Challenge::ChallengeButtonTap() {
    // A waiting reward also leads to the progress window, because the claim button is there.
    if (challengeActiveBool || challengeRewardReady) {
        ChallengeProgressPanelOpen();
    } else {
        ChallengeStartPanelOpen();
    }
    // The dot goes off on any tap, but while a reward still waits the next availability check
    // switches it on again, at most about 5 seconds later.
    SetActive(challengeButtonDot, false);
}

void Challenge::ChallengeStartPanelOpen() {
    // The other windows are closed before this one opens, so that it isn't caught by the same
    // call.
    if (main != nullptr && main->uiManager != nullptr) {
        main->uiManager->CloseAll();
    }
    PlayClick();
    const engine::Localization& localization = GetEngine().GetLocalization();
    SetText(Title, localization.Get(kTitleTerm));
    SetText(Description,
            localization.Get(kDescriptionTerms[0]) + "\n\n" + localization.Get(kDescriptionTerms[1]));
    if (challengeStartPanel != nullptr) {
        challengeStartPanel->Open();
    }
    // The window opens on its first page with the single form chosen, whatever page or choice it
    // was left with. This reset matters because closing the window doesn't clear
    // doubleCreditsBool.
    challengeStartPanelOpen = true;
    challengeStartAreYouSureOpen = false;
    SetActive(challengeStartSpecificPanel, true);
    SetActive(challengeStartAreYouSurePanel, false);
    SetActive(doubleCreditsPanel, false);
    doubleCreditsBool = false;

    const bool enoughGems = main != nullptr && main->gems >= kDoublePrestigeGems;
    SetInteractable(challengeDoubleCreditsButton, enoughGems);
    if (prestige != nullptr) {
        // Works out the prestige points first; the three labels below, and later the double page,
        // read its results.
        prestige->CalculateGalaxyValue();
        SetText(baseRewardText, Points(prestige->prestigePointsBase, prestige->prestigePointsBase));
        SetText(bonusRewardText,
                Points(prestige->prestigePointsFromBadge, prestige->prestigePointsFromBadge));
        SetText(totalRewardText,
                Points(prestige->prestigePointsGalaxyCurrent, prestige->prestigePointsGalaxyCurrent));
    }
    SetText(worldValueText, Money(main != nullptr ? main->worldValue : 0.0));
    const bool blocked = TournamentBlocksStart();
    Show(challengeJoinErrorText, blocked);
    SetInteractable(challengeStartButton, !blocked);
    // Comes after the gem check so that a tournament overrides it: with 80 gems the double button
    // is switched on above and off again here.
    if (blocked) {
        SetInteractable(challengeDoubleCreditsButton, false);
    }
}

// Leaves doubleCreditsBool alone on purpose: StartChallenge closes this window before it reads the
// flag, so clearing it here would turn a double prestige into a single one. The prize overlay is
// closed along with the window, so it can't still be showing at the next opening.
void Challenge::ChallengeStartPanelClose() {
    PlayClick();
    if (challengeStartPanel != nullptr && challengeStartPanel->IsOpen()) {
        challengeStartPanel->Close();
    }
    challengeStartPanelOpen = false;
    challengeStartAreYouSureOpen = false;
    challengePrizeDetailsPanelOpen = false;
    SetActive(challengePrizeDetailPanel, false);
}

void Challenge::ChallengeStartAreYouSureOpen() {
    PlayClick();
    challengeStartAreYouSureOpen = true;
    SetActive(challengeStartAreYouSurePanel, true);
    SetActive(challengeStartSpecificPanel, false);
    // The run may have moved on since the window opened, so the value is worked out anew for the
    // confirmation.
    ChallengeSellGalaxyCalc();
}

// Returns to the first page from either the confirmation or the double page, hence both are
// hidden, and drops the double choice.
void Challenge::ChallengeStartAreYouSureClose() {
    PlayClick();
    challengeStartAreYouSureOpen = false;
    SetActive(challengeStartAreYouSurePanel, false);
    SetActive(doubleCreditsPanel, false);
    SetActive(challengeStartSpecificPanel, true);
    doubleCreditsBool = false;
}

void Challenge::DoubleCreditsPanelOpen() {
    PlayClick();
    // Opening the page is what makes the choice: a StartChallenge from here takes the double form
    // and its gem check. Going back, by either close method, clears the flag again.
    doubleCreditsBool = true;
    SetActive(doubleCreditsPanel, true);
    SetActive(challengeStartAreYouSurePanel, false);
    challengeEndEarlyAreYouSurePanelOpenBool = false;
    if (prestige != nullptr) {
        const double points = prestige->prestigePointsGalaxyCurrent;
        // Uses the points worked out when the start window opened; nothing is recalculated here.
        // The single amount is passed as the judge of the form.
        SetText(doubleCreditsAmountText, Points(2.0 * points, points));
    }
}

void Challenge::DoubleCreditsPanelClose() {
    PlayClick();
    doubleCreditsBool = false;
    SetActive(doubleCreditsPanel, false);
    SetActive(challengeStartAreYouSurePanel, true);
}

void Challenge::ChallengePrizeDetailPanelOpen() {
    PlayClick();
    challengePrizeDetailsPanelOpen = true;
    SetActive(challengePrizeDetailPanel, true);
}

void Challenge::ChallengePrizeDetailPanelClose() {
    PlayClick();
    challengePrizeDetailsPanelOpen = false;
    SetActive(challengePrizeDetailPanel, false);
}

void Challenge::ChallengeProgressPanelOpen() {
    if (main != nullptr && main->uiManager != nullptr) {
        main->uiManager->CloseAll();
    }
    PlayClick();
    if (challengeProgressPanel != nullptr) {
        challengeProgressPanel->Open();
    }
    challengeProgressPanelOpen = true;
    challengeEndEarlyAreYouSurePanelOpenBool = false;
    SetActive(challengeProgressSpecificPanel, true);
    SetActive(challengeEndEarlyAreYouSurePanel, false);
    // The window can be opened while it is already open, for example by another tap on the
    // challenge button. Stopping the old refresh first keeps just one running.
    StopRoutine(kRefreshRoutine);
    StartRoutine(kRefreshRoutine, ChallengeProgressPanelUpdateFunction());
}

void Challenge::ChallengeProgressPanelClose() {
    PlayClick();
    // RewardCollect relies on this stop: one more refresh after the reward flag is cleared would
    // replace the tier being paid with that of the live run value.
    StopRoutine(kRefreshRoutine);
    if (challengeProgressPanel != nullptr && challengeProgressPanel->IsOpen()) {
        challengeProgressPanel->Close();
    }
    // With this false, ChallengeEnd leaves the window's pages alone.
    challengeProgressPanelOpen = false;
    challengeEndEarlyAreYouSurePanelOpenBool = false;
}

// Only swaps the pages; the challenge and its clock go on behind the question. If the time runs
// out meanwhile, ChallengeEnd closes this page and shows the progress page with the claim button.
void Challenge::ChallengeEndEarlyAreYouSurePanelOpen() {
    PlayClick();
    challengeEndEarlyAreYouSurePanelOpenBool = true;
    SetActive(challengeEndEarlyAreYouSurePanel, true);
    SetActive(challengeProgressSpecificPanel, false);
}

void Challenge::ChallengeEndEarlyAreYouSurePanelClose() {
    PlayClick();
    challengeEndEarlyAreYouSurePanelOpenBool = false;
    SetActive(challengeEndEarlyAreYouSurePanel, false);
    SetActive(challengeProgressSpecificPanel, true);
}

void Challenge::StarPanelOpen() {
    if (starPanel != nullptr) {
        starPanel->Open();
    }
}

void Challenge::StarPanelClose() {
    PlayClick();
    if (starPanel != nullptr && starPanel->IsOpen()) {
        starPanel->Close();
    }
    // Raised even when the window was missing or already closed, so listeners hear of each call
    // and must cope with repeats.
    OnStarPanelClose.Raise();
}

void Challenge::ChallengeSellGalaxyCalc() {
    if (main == nullptr) {
        return;
    }
    // Brings main->worldValue up to date before it is printed; the label is shared with the start
    // window's first page.
    main->CalculateWorldValue();
    SetText(worldValueText, Money(main->worldValue));
}

engine::Routine Challenge::ChallengeProgressPanelUpdateFunction() {
    for (;;) {
        // Runs before the first wait, so a newly opened window doesn't show old texts for a
        // second.
        ChallengeProgressPanelUpdate();
        co_await engine::Wait(kClockSeconds);
    }
}

void Challenge::ChallengeProgressPanelUpdate() {
    // Has to come first: it fills the tier strings and counts printed below and brings the run
    // value up to date.
    CalculateChallengeReward();
    const engine::TimeSpan remaining = challengeEndTime - GetEngine().GetClock().Now();
    // The flag decides before the time does, because ending early leaves challengeEndTime in the
    // future: a challenge ended after 10 hours would otherwise go on counting down from 14:00:00.
    SetText(progressTimeRemainingText,
            challengeRewardReady ? std::string(kTimesUp) : RemainingText(remaining));
    SetText(progressCurrentGalaxyValueText, Money(main != nullptr ? main->worldValue : 0.0));
    SetText(currentTierGalaxyValueText, currentTierGalaxyValueString);
    SetText(nextTierGalaxyValueText, nextTierGalaxyString);
    SetText(currentTierDarkMatter, std::to_string(darkMatterRewardCount));
    SetText(nextTierDarkMatter, std::to_string(nextTierDarkMatterReward));
    SetText(currentTierBadges, std::to_string(badgeRewardCount));
    SetText(nextTierBadges, std::to_string(nextTierBadgeReward));
    // The two buttons take turns on the same flag, so ending and claiming are not offered
    // together.
    SetActive(endChallengeEarlyButtonObject, !challengeRewardReady);
    SetActive(challengeRewardClaimButtonObject, challengeRewardReady);
}

engine::Routine Challenge::BadgeAssign() {
    SetActive(starPanelNoResourceStarsTextObject, false);
    // Tiles from an earlier reveal stay on, so all are hidden first; a smaller pick would
    // otherwise show leftovers behind its own tiles.
    for (engine::GameObject* tile : starPanelTile) {
        SetActive(tile, false);
    }
    // BadgesPick returns before it resets the pick state when there are no badges, so the tile
    // list may still hold the previous pick and must not be read in this case.
    if (badgeRewardCount <= 0) {
        engine::Log::Info("Didn't earn any resource badges");
        SetActive(starPanelNoResourceStarsTextObject, true);
        co_return;
    }
    co_await engine::Wait(kRevealFirstWait);
    for (int i = 0; i < starResourcesChosen && i < static_cast<int>(kBadgeSlots); ++i) {
        const auto slot = static_cast<std::size_t>(i);
        // Two indexes are in use: the slot picks the tile and its widgets, the kind picks the
        // count, the skin and the name. With tiles {4, 7} and counts of 2 and 1, slot 0 shows kind
        // 4 with "x 2" and slot 1 shows kind 7 with "x 1".
        const int kind = starTileNumber[slot];
        const auto k = static_cast<std::size_t>(kind);
        SetActive(starPanelTile[slot], true);
        if (starPanelResourceImage[slot] != nullptr && main != nullptr && main->selectBallsSkin != nullptr) {
            starPanelResourceImage[slot]->sprite = main->selectBallsSkin->GetSkin(kind);
        }
        SetText(starPanelStarCountText[slot], "x " + std::to_string(badgePickInt[k]));
        // The badge arrays have 20 slots, but the name list has its own length, so a kind past its
        // end keeps the label's earlier text.
        if (main != nullptr && main->ballData != nullptr && k < main->ballData->ballName.size()) {
            SetText(rewardBallNameText[slot], main->ballData->ballName[k]);
        }
        // Waiting after each tile shows them one by one: three kinds appear at about 0.4, 0.7 and
        // 1.0 seconds.
        co_await engine::Wait(kRevealTileWait);
    }
}

}  // namespace game
