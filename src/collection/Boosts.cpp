/*
 * Runs the timed and instant boosts of the boost window, paid for with gems or tickets, and keeps
 * the labels, buttons and ad boost button in step with them. A timed boost goes through one path
 * whichever way it is paid: the old countdown is stopped, the price is taken, a shared start
 * method sets the flag and the minutes, and a routine counts down until its end method clears
 * them. The ball stats are recalculated after each flag change on that path, since the flags are
 * set directly. The cash boost has no countdown; it pays an amount that the window's refresh keeps
 * up to date. Initialization resumes whatever countdowns the fields still hold.
 */
#include "collection/Boosts.h"

#include <string>

#include "collection/Tickets.h"
#include "collection/TicketsType_Enum.h"
#include "core/Converter.h"
#include "core/Main.h"
#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/NumberFormat.h"
#include "engine/Text.h"
#include "goals/GameEventNumbers.h"
#include "goals/Missions.h"
#include "progression/Prestige.h"
#include "ui/Sounds.h"
#include "ui/UIManager.h"
#include "ui/Window.h"
#include "ui/widgetstate.h"

namespace game {

namespace {

using widget_state::CloseIfOpen;
using widget_state::IsOpen;
using widget_state::SetActive;
using widget_state::SetText;

// How far ahead of the clock lastAdDate may lie before Initialization resets it. With the clock at
// 12:00, a date of 12:04 is kept and one of 12:06 becomes 12:00.
constexpr double kLastAdDateSlackMinutes = 5.0;
constexpr float kAdBoostFactor = 1.5f;
// The ticket enum values serve as indices into the tickets' QuantityValue. They are separate from
// the boost entries such as kPowerHungry, which index boostCost, boostActive and boostButton.
constexpr int kPowerHungryTicket = static_cast<int>(TicketsType_Enum::PowerHungry);
constexpr int kLeadershipTicket = static_cast<int>(TicketsType_Enum::Leadership);
constexpr int kCashWindfallTicket = static_cast<int>(TicketsType_Enum::CashWindfall);

// The minutes of a running boost as its labels show them.
std::string MinutesText(int minutes) {
    // The trailing space is part of the label, so 5 gives "5m " with the space kept.
    return std::to_string(minutes) + "m ";
}

}  // namespace

void Boosts::PlayClick() {
    if (sounds != nullptr) {
        sounds->Sound0();
    }
}

// Sets both the clickability and the tint, so the two can't disagree. The entry isn't
// range-checked and must be a valid index of boostButton; an entry without a button is skipped.
void Boosts::SetBoostButton(std::size_t entry, bool enabled) {
    engine::Button* button = boostButton[entry];
    if (button == nullptr) {
        return;
    }
    button->interactable = enabled;
    if (auto* face = button->GetGameObject().GetComponent<engine::Image>()) {
        face->color = enabled ? boostButtonActiveColor : boostButtonInactiveColor;
    }
}

void Boosts::Initialization() {
    // Clears the running routines first, so that calling this again doesn't leave two countdowns
    // lowering the same minutes.
    StopAllRoutines();
    boostCost[kPowerHungry] = kPowerHungryCost;
    boostCost[kCashWindfall] = kCashWindfallCost;

    // With ad removal the ad cash boost runs for good.
    if (main != nullptr && main->disableAdsUnlockedBool) {
        if (adBoostMainButtonImage != nullptr && uiManager != nullptr &&
            !uiManager->mainButtonSpriteArray.empty()) {
            adBoostMainButtonImage->sprite = uiManager->mainButtonSpriteArray.front();
        }
        boostActive[kAdCashBoost] = true;
        SetText(adBoostMainBottomText, GetEngine().GetLocalization().Get(kAdBoostPermanentTerm));
        adBoostBonus = kAdBoostFactor;
    }

    // Either sign of a running boost is enough to start the routine. A set flag with 0 or 1
    // minutes left skips the countdown loop and goes straight to SpawnRateEnd, which clears the
    // flag instead of leaving the boost on for good.
    if (boostActive[kPowerHungry] || PowerHungryCooldown > 0) {
        StartRoutine(kSpawnRateRoutine, SpawnRateFunction());
    }
    if (LeadershipActive || LeadershipCooldown > 0) {
        StartRoutine(kLeadershipRoutine, LeadershipVerification());
    }

    const engine::DateTime now = GetEngine().GetClock().Now();
    const engine::DateTime earliest(2018, 1, 1);
    if (lastAdDate < earliest) {
        engine::Log::Info("Super early lastAd dateTime detected, resetting to now");
        lastAdDate = now;
    } else if (lastAdDate > now.AddMinutes(kLastAdDateSlackMinutes)) {
        lastAdDate = now;
    }

    // Only ever shows the button; if none of the conditions holds, its state stays as it was.
    if (main != nullptr && adBoostMainButtonObject != nullptr) {
        const bool prestiged = prestige != nullptr && prestige->prestigeCount > 0;
        if (prestiged || main->ballSpeedLevel[1] > 1 || main->tipBool[0]) {
            adBoostMainButtonObject->SetActive(true);
        }
    }
    // Has to come last: it does nothing while the button object is inactive, and its label uses
    // the adBoostBonus set above.
    AdBoostButtonUpdate();
}

// The boost window
// ----------------------------------------------------------------------------------------------------

void Boosts::BoostPanelOpen() {
    // Acts as a toggle: an open window is closed together with the ticket panels, a closed one is
    // opened.
    PlayClick();
    if (IsOpen(boostPanel)) {
        boostPanel->Close();
        if (tickets != nullptr) {
            CloseIfOpen(tickets->confirmationPanel);
            CloseIfOpen(tickets->ticketsPanel);
        }
    } else {
        if (uiManager != nullptr) {
            // Runs before Open, as closing everything afterwards could take this window down too.
            uiManager->CloseAll();
        }
        if (boostPanel != nullptr) {
            boostPanel->Open();
        }
    }
    SetActive(ticketsButtonPanel, tickets != nullptr && tickets->TicketsPanelUnlock);
    if (uiManager != nullptr) {
        uiManager->BottomButtonsUpdate();
    }
    // Stopping first keeps a single refresh loop however often the window is toggled. After the
    // closing branch the new loop refreshes once, finds the window closed after its first wait and
    // ends.
    StopRoutine(kBoostPanelUpdateRoutine);
    StartRoutine(kBoostPanelUpdateRoutine, BoostPanelUpdateFunction());
}

void Boosts::BoostPanelClose() {
    PlayClick();
    if (tickets != nullptr) {
        CloseIfOpen(tickets->confirmationPanel);
        CloseIfOpen(tickets->ticketsPanel);
    }
    CloseIfOpen(boostPanel);
}

engine::Routine Boosts::BoostPanelUpdateFunction() {
    BoostPanelUpdate();
    for (;;) {
        co_await engine::Wait(kBoostPanelRefreshSeconds);
        if (!IsOpen(boostPanel)) {
            co_return;
        }
        BoostPanelUpdate();
    }
}

void Boosts::BoostPanelUpdate() {
    // This check also covers CalculateCashWindfallAmount below, which uses main without testing
    // it.
    if (main == nullptr) {
        return;
    }
    const int gems = main->gems;
    SetText(boostPanelGemText, engine::NumberFormat::Format(gems, "f0"));
    // Having exactly the cost is enough. The buttons are first set by price alone; the branches
    // below then disable those whose boost is running.
    SetBoostButton(kPowerHungry, gems >= boostCost[kPowerHungry]);
    SetBoostButton(kCashWindfall, gems >= boostCost[kCashWindfall]);
    SetBoostButton(kLeadershipButton, gems >= kLeadershipCost);
    const engine::Localization& localization = GetEngine().GetLocalization();
    SetText(leadershipTitleText, localization.Get(kLeadershipTitleTerm));
    SetText(leadershipDescriptionText, localization.Get(kLeadershipDescriptionTerm));

    if (boostActive[kPowerHungry]) {
        SetBoostButton(kPowerHungry, false);
        SetActive(powerHungryTimeLeftObject, true);
        SetActive(powerHungryCostObject, false);
        SetText(powerHungryTimeLeftText, MinutesText(PowerHungryCooldown));
    } else {
        SetActive(powerHungryTimeLeftObject, false);
        SetActive(powerHungryCostObject, true);
        if (tickets != nullptr) {
            tickets->ShowTicketReady(kPowerHungryTicket);
        }
    }
    if (LeadershipActive) {
        SetBoostButton(kLeadershipButton, false);
        SetActive(leadershipTimeLeftObject, true);
        SetActive(leadershipCostObject, false);
        SetText(leadershipTimeLeftText, MinutesText(LeadershipCooldown));
    } else {
        SetActive(leadershipTimeLeftObject, false);
        SetActive(leadershipCostObject, true);
    }

    CalculateCashWindfallAmount();
    const Converter* converter = Converter::Instance();
    SetText(
        cashWindfallDescriptionText,
        localization.Get(kCashWindfallDescriptionTerm) + " $" +
            (converter != nullptr ? converter->GetNumberIntoString(cashWindfallAmount, false, false) : ""));
}

// Power Hungry
// ----------------------------------------------------------------------------------------------------

void Boosts::BallPowerBoostStart() {
    // Drops the old countdown before the new one starts, so buying during a running boost starts
    // again at kBoostMinutes and doesn't add to the remaining time. The gem balance isn't tested
    // here; the button state set in BoostPanelUpdate reflects it.
    SpawnRateStop();
    main->gems -= boostCost[kPowerHungry];
    uiManager->GemUpdate();
    PowerHungryStarted();
}

void Boosts::TicketBallPowerBoostStart() {
    SpawnRateStop();
    --tickets->QuantityValue[kPowerHungryTicket];
    tickets->TicketsUpdate();
    PowerHungryStarted();
}

void Boosts::PowerHungryStarted() {
    if (missions != nullptr) {
        missions->AddMissionProgress(kMissionBoostUsed, 1.0);
    }
    // The flag must be set before the two calls below, which read the boost state. The minutes are
    // still 0 from SpawnRateStop at this point, so the label is written again once they are set.
    boostActive[kPowerHungry] = true;
    BoostPanelUpdate();
    main->BallsStatCalc();
    PlayClick();
    PowerHungryCooldown = kBoostMinutes;
    SetText(powerHungryTimeLeftText, MinutesText(PowerHungryCooldown));
    StartRoutine(kSpawnRateRoutine, SpawnRateFunction());
}

void Boosts::SpawnRateStop() {
    StopRoutine(kSpawnRateRoutine);
    PowerHungryCooldown = 0;
}

// Waits one step for each minute. From 3 it shows 3, 2 and 1, waiting after each, and then ends:
// the test for less than 2 comes before the decrement, so the last minute is waited out in full.
// Starting at 1 or 0 ends at once.
engine::Routine Boosts::SpawnRateFunction() {
    if (PowerHungryCooldown >= 2) {
        for (;;) {
            boostActive[kPowerHungry] = true;
            main->BallsStatCalc();
            if (tickets != nullptr) {
                tickets->ShowTicketRunning(kPowerHungryTicket, MinutesText(PowerHungryCooldown));
            }
            co_await engine::Wait(kBoostStepSeconds);
            if (PowerHungryCooldown < 2) {
                break;
            }
            --PowerHungryCooldown;
        }
    }
    SpawnRateEnd();
}

// The end runs inside the routine, which then returns: it is not stopped from within.
void Boosts::SpawnRateEnd() {
    // Cleared before BallsStatCalc so that the stats are worked out without the boost.
    boostActive[kPowerHungry] = false;
    main->BallsStatCalc();
    if (tickets != nullptr) {
        tickets->ShowTicketReady(kPowerHungryTicket);
    }
    PowerHungryCooldown = 0;
}

// Leadership
// ----------------------------------------------------------------------------------------------------

void Boosts::LeadershipBoostStart() {
    LeadershipStop();
    main->gems -= kLeadershipCost;
    uiManager->GemUpdate();
    LeadershipStarted();
}

void Boosts::TicketLeadershipBoostStart() {
    LeadershipStop();
    --tickets->QuantityValue[kLeadershipTicket];
    tickets->TicketsUpdate();
    LeadershipStarted();
}

void Boosts::LeadershipStarted() {
    if (missions != nullptr) {
        missions->AddMissionProgress(kMissionBoostUsed, 1.0);
    }
    LeadershipStartDate = GetEngine().GetClock().Now();
    LeadershipActive = true;
    BoostPanelUpdate();
    main->BallsStatCalc();
    PlayClick();
    LeadershipCooldown = kBoostMinutes;
    SetText(leadershipTimeLeftText, MinutesText(LeadershipCooldown));
    StartRoutine(kLeadershipRoutine, LeadershipVerification());
}

void Boosts::LeadershipStop() {
    StopRoutine(kLeadershipRoutine);
    LeadershipCooldown = 0;
}

// Same countdown as SpawnRateFunction, but the flag and the stats are left to LeadershipStarted,
// and the window's label is rewritten at each step.
engine::Routine Boosts::LeadershipVerification() {
    if (LeadershipCooldown >= 2) {
        for (;;) {
            const std::string left = MinutesText(LeadershipCooldown);
            SetText(leadershipTimeLeftText, left);
            if (tickets != nullptr) {
                tickets->ShowTicketRunning(kLeadershipTicket, left);
            }
            co_await engine::Wait(kBoostStepSeconds);
            if (LeadershipCooldown < 2) {
                break;
            }
            --LeadershipCooldown;
        }
    }
    LeadershipEnd();
}

void Boosts::LeadershipEnd() {
    LeadershipActive = false;
    if (uiManager != nullptr) {
        uiManager->HideAllLeadershipMarks();
    }
    main->BallsStatCalc();
    if (tickets != nullptr) {
        tickets->ShowTicketReady(kLeadershipTicket);
    }
    LeadershipCooldown = 0;
}

// Cash Windfall
// ----------------------------------------------------------------------------------------------------

void Boosts::CashWindfall() {
    PlayClick();
    main->gems -= boostCost[kCashWindfall];
    // Pays before BoostPanelUpdate recomputes the amount, so the player gets the figure from the
    // last computation and the window then shows the next one.
    CashWindfallPaid();
    uiManager->GemUpdate();
    BoostPanelUpdate();
}

void Boosts::TicketCashWindfall() {
    PlayClick();
    --tickets->QuantityValue[kCashWindfallTicket];
    tickets->TicketsUpdate();
    CashWindfallPaid();
    BoostPanelUpdate();
}

// Pays the amount last computed (by the window's refresh or the ticket's confirmation), not one computed
// now.
void Boosts::CashWindfallPaid() {
    if (missions != nullptr) {
        missions->AddMissionProgress(kMissionBoostUsed, 1.0);
    }
    main->AddCash(cashWindfallAmount);
    uiManager->CashUpdate();
}

void Boosts::CalculateCashWindfallAmount() {
    // Brings worldValue up to date before the share is taken from it. Needs main to be set.
    main->CalculateWorldValue();
    cashWindfallAmount = main->worldValue * static_cast<double>(kCashWindfallShare);
}

// The ad part
// ----------------------------------------------------------------------------------------------------

void Boosts::AdBoostButtonUpdate() {
    if (adBoostMainButtonObject == nullptr || !adBoostMainButtonObject->ActiveSelf() || main == nullptr) {
        return;
    }
    main->CashIAPBonusCalc();
    if (adBoostMainTopText == nullptr) {
        return;
    }
    // With either pack the label shows the combined multiplier without decimals: a cashIAPBonus of
    // 2 and an adBoostBonus of 1.5 give "Cash x3". Without a pack it shows the ad factor alone
    // with one decimal, "Cash x1.5".
    if (main->starterPackUnlockedBool || main->epicPackUnlockedBool) {
        adBoostMainTopText->text =
            "Cash x" +
            engine::NumberFormat::Format(main->cashIAPBonus * static_cast<double>(adBoostBonus), "f0");
    } else {
        adBoostMainTopText->text = "Cash x" + engine::NumberFormat::Format(adBoostBonus, "f1");
    }
}

void Boosts::BallValueBoostStop() {
    StopRoutine(kBallValueBoostRoutine);
}

// The panel follows with the ad panels.
void Boosts::AdBoostPanelOpen() {}

void Boosts::AdBoostPanelClose() {
    PlayClick();
    CloseIfOpen(adBoostPanel);
}

void Boosts::AdRewardPanelClose() {
    PlayClick();
    CloseIfOpen(adRewardPanel);
    // The date is stamped when the reward panel is closed, not when it was opened.
    lastAdDate = GetEngine().GetClock().Now();
}

}  // namespace game
