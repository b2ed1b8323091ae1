/*
 * Holds a count of tickets per kind, lists the owned ones as buttons and carries out the effect of
 * the one the player confirms. A button opens the confirmation panel, which remembers the kind in
 * ActualTicketInConfirmationPanel and enables Yes if the requirement is met; ActiveTicket then
 * acts on that remembered kind. Effects go to the boosts, the ball offers, the perk choices or a
 * timed ticket run here. A timed ticket lives in ActiveDuration and TicketActive, which its own
 * routine counts down and a second routine reads to show the status icons. Start resumes both from
 * the stored durations.
 */
#include "collection/Tickets.h"

#include <algorithm>
#include <string>
#include <vector>

#include "collection/Boosts.h"
#include "collection/Perks.h"
#include "collection/TicketsType_Enum.h"
#include "core/Converter.h"
#include "core/Main.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/NumberFormat.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "playfield/BallData.h"
#include "playfield/SelectBallsSkin.h"
#include "ui/IntSelect.h"
#include "ui/Sounds.h"
#include "ui/Window.h"
#include "ui/widgetstate.h"

namespace game {

namespace {

using widget_state::SetActive;
using widget_state::SetColor;
using widget_state::SetText;

using Kind = TicketsType_Enum;

constexpr std::size_t Index(Kind kind) {
    return static_cast<std::size_t>(kind);
}

// The kinds whose button carries a time-left text: the two timed boosts and the two timed tickets.
bool HasTimeText(int kind) {
    return kind == static_cast<int>(Kind::Leadership) || kind == static_cast<int>(Kind::PowerHungry) ||
           kind == static_cast<int>(Kind::NoShields) || kind == static_cast<int>(Kind::AdsX2);
}

// Switches the whole object that carries the text on or off and leaves its wording alone. A
// missing widget is skipped.
void SetTextShown(engine::Text* text, bool shown) {
    if (text != nullptr) {
        text->GetGameObject().SetActive(shown);
    }
}

void SetInteractable(engine::Button* button, bool interactable) {
    if (button != nullptr) {
        button->interactable = interactable;
    }
}

// A timed ticket's minutes as its labels show them.
std::string MinutesText(float minutes) {
    // Formats without decimals, so 29 minutes read "29m".
    return engine::NumberFormat::Format(minutes, "f0") + "m";
}

}  // namespace

void Tickets::AddTickets(int TicketType, int Quantity) {
    if (Quantity <= 0) {
        engine::Log::Warning("A grant of " + std::to_string(Quantity) + " tickets of kind " +
                             std::to_string(TicketType) + " was ignored: the quantity must be above 0");
        return;
    }
    // Set before the kind is checked, so a positive grant of an unknown kind still unlocks the
    // panel although it adds no ticket. A grant of 0 or less returns earlier and unlocks nothing.
    TicketsPanelUnlock = true;
    if (TicketType < 0 || TicketType >= kKindCount) {
        engine::Log::Warning("A grant of tickets of the unknown kind " + std::to_string(TicketType) +
                             " added nothing");
        return;
    }
    // The window is not refreshed here; the new quantity shows at the next TicketsUpdate, for
    // example when the window opens.
    QuantityValue[static_cast<std::size_t>(TicketType)] += Quantity;
}

void Tickets::PlayClick() {
    if (sounds != nullptr) {
        sounds->Sound0();
    }
}

void Tickets::Start() {
    // Clears earlier timers and the icon routine first, so that calling Start again does not leave
    // two routines counting down the same ticket.
    StopAllRoutines();
    for (const Kind timed : {Kind::NoShields, Kind::AdsX2}) {
        const std::size_t kind = Index(timed);
        // The flag is derived from the stored minutes. A ticket that ran out keeps 1 minute and so
        // passes this test too; TimedTicketFunction then ends without waiting and clears the flag
        // again.
        TicketActive[kind] = ActiveDuration[kind] > 0.0f;
        if (TicketActive[kind]) {
            StartTimedTicket(kind);
        }
    }
    StartRoutine(UpdateBoostsIcons());
}

// The tickets window
// ----------------------------------------------------------------------------------------------------

void Tickets::TicketsPanelOpen() {
    PlayClick();
    if (ticketsPanel != nullptr) {
        ticketsPanel->Open();
    }
    // Fills the window on opening, so tickets granted while it was closed appear.
    TicketsUpdate();
}

void Tickets::TicketsPanelClose() {
    PlayClick();
    if (ticketsPanel != nullptr) {
        ticketsPanel->Close();
    }
}

void Tickets::TicketsUpdate() {
    const engine::Localization& localization = GetEngine().GetLocalization();
    SetText(ticketsPanelTitleText, localization.Get(kTicketsTitleTerm));
    int shownCount = 0;
    // At least one column, because the layout below divides by this number.
    const int columns = std::max(ticketButtonColumns, 1);
    for (std::size_t kind = 0; kind < kKinds; ++kind) {
        const bool shown = QuantityValue[kind] > 0;
        if (ticketButton[kind] != nullptr) {
            engine::GameObject& button = ticketButton[kind]->GetGameObject();
            button.SetActive(shown);
            if (auto* rect = button.GetComponent<engine::RectTransform>(); rect != nullptr && shown) {
                // Fills the grid row by row in kind order, without gaps for kinds that are not
                // owned. With 3 columns the fifth shown button has shownCount 4, so it goes to
                // column 4 % 3 = 1 and row 4 / 3 = 1. The vertical pitch is subtracted, so a
                // positive pitch lowers each further row.
                rect->anchoredPosition = {ticketButtonFirstPosition.x +
                                              ticketButtonPitch.x * static_cast<float>(shownCount % columns),
                                          ticketButtonFirstPosition.y -
                                              ticketButtonPitch.y * static_cast<float>(shownCount / columns)};
            }
        }
        shownCount += shown ? 1 : 0;
        SetText(ticketNameText[kind], localization.Get(TitleTranslateID[kind]));
        SetText(ticketQuantityText[kind], std::to_string(QuantityValue[kind]));
    }
    // Switched in both directions, so the message disappears again once a ticket is owned.
    SetTextShown(emptyInventoryText, shownCount == 0);
    if (shownCount == 0) {
        SetText(emptyInventoryText, localization.Get(kEmptyInventoryTerm));
    }
}

void Tickets::ShowTicketRunning(int kind, const std::string& timeText) {
    // Takes a plain int and ignores one outside the kinds, since it is used as an array index.
    if (kind >= 0 && kind < kKindCount) {
        SetText(ticketRemainingTimeText[static_cast<std::size_t>(kind)], timeText);
        SetButtonLook(static_cast<std::size_t>(kind), true);
    }
}

void Tickets::ShowTicketReady(int kind) {
    if (kind >= 0 && kind < kKindCount) {
        SetButtonLook(static_cast<std::size_t>(kind), false);
    }
}

// Running: disabled, the name and pictures in the inactive colours, the time text shown; ready: the
// opposite.
void Tickets::SetButtonLook(std::size_t kind, bool running) {
    SetInteractable(ticketButton[kind], !running);
    SetColor(ticketNameText[kind], running ? titleInactiveColor : titleActiveColor);
    const engine::Color icon = running ? iconInactiveColor : iconActiveColor;
    SetColor(ticketImage[kind], icon);
    SetColor(ticketQuantityImage[kind], icon);
    SetColor(ticketQuantityText[kind], icon);
    SetTextShown(ticketRemainingTimeText[kind], running);
}

// The confirmation panel
// ----------------------------------------------------------------------------------------------------

void Tickets::ActiveTicket_0() {
    // The nine handlers take no argument and each passes its own number as the kind, so the
    // numbering has to stay in step with TicketsType_Enum.
    ActiveTicketConfirmationPanel_Open(0);
}
void Tickets::ActiveTicket_1() {
    ActiveTicketConfirmationPanel_Open(1);
}
void Tickets::ActiveTicket_2() {
    ActiveTicketConfirmationPanel_Open(2);
}
void Tickets::ActiveTicket_3() {
    ActiveTicketConfirmationPanel_Open(3);
}
void Tickets::ActiveTicket_4() {
    ActiveTicketConfirmationPanel_Open(4);
}
void Tickets::ActiveTicket_5() {
    ActiveTicketConfirmationPanel_Open(5);
}
void Tickets::ActiveTicket_6() {
    ActiveTicketConfirmationPanel_Open(6);
}
void Tickets::ActiveTicket_7() {
    ActiveTicketConfirmationPanel_Open(7);
}
void Tickets::ActiveTicket_8() {
    ActiveTicketConfirmationPanel_Open(8);
}

void Tickets::ActiveTicketConfirmationPanel_Open(int kind) {
    if (kind < 0 || kind >= kKindCount) {
        engine::Log::Warning("No ticket kind " + std::to_string(kind) + " to confirm");
        return;
    }
    const auto k = static_cast<std::size_t>(kind);
    // Remembered for ActiveTicket, which takes no argument and acts on whichever kind was opened
    // last.
    ActualTicketInConfirmationPanel = kind;
    const engine::Localization& localization = GetEngine().GetLocalization();
    if (kind == static_cast<int>(Kind::CashWindfall) && boosts != nullptr) {
        // The amount has to be calculated before the text below reads cashWindfallAmount, or the
        // panel would show an earlier figure.
        boosts->CalculateCashWindfallAmount();
        const Converter* converter = Converter::Instance();
        SetText(confirmationDescriptionText,
                localization.Get(kDescriptionTerm[k]) + " $" +
                    (converter != nullptr
                         ? converter->GetNumberIntoString(boosts->cashWindfallAmount, false, false)
                         : ""));
    } else {
        SetText(confirmationDescriptionText, localization.Get(kDescriptionTerm[k]));
    }
    PlayClick();
    SetText(confirmationQuestionText, localization.Get(kQuestionTerm));
    SetText(confirmationYesText, localization.Get(kYesTerm));
    SetText(confirmationNoText, localization.Get(kNoTerm));
    if (confirmationPanel != nullptr) {
        confirmationPanel->Open();
    }

    const bool met = RequirementMet(kind);
    SetTextShown(requirementText, !met);
    if (!met) {
        // The default serves ChangePerks. Kinds that have no requirement are reported as met by
        // RequirementMet and don't get here.
        int term = kChangePerksRequirementTerm;
        if (kind == static_cast<int>(Kind::NoShields) || kind == static_cast<int>(Kind::ChangeOptions)) {
            term = RequirementsTranslateID[k];
        } else if (kind == static_cast<int>(Kind::UnlockBall1) ||
                   kind == static_cast<int>(Kind::UnlockBall2)) {
            // Both unlock tickets share the message stored for UnlockBall1.
            term = RequirementsTranslateID[Index(Kind::UnlockBall1)];
        }
        SetText(requirementText, localization.Get(term));
    }
    // This button is where the requirement takes effect: ActiveTicket does not ask RequirementMet
    // again, so Yes has to stay disabled while it is unmet.
    SetInteractable(confirmationYesButton, met);
    SetColor(confirmationYesImage, met ? iconActiveColor : iconInactiveColor);

    // The panel is reused for all kinds, so both offer rows and the perk choices are hidden first;
    // otherwise those of the kind shown before would stay visible.
    ShowOfferRow(0, -1);
    ShowOfferRow(1, -1);
    SetActive(perkChoicesObject, false);
    if (ballData != nullptr) {
        // The unlock tickets show their offered ball even when the requirement is unmet, while
        // ChangeOptions shows both offers only when it is met.
        if (kind == static_cast<int>(Kind::UnlockBall1)) {
            ShowOfferRow(0, ballData->ballCurrentlyAvailableInt1);
        } else if (kind == static_cast<int>(Kind::UnlockBall2)) {
            ShowOfferRow(1, ballData->ballCurrentlyAvailableInt2);
        } else if (kind == static_cast<int>(Kind::ChangeOptions) && met) {
            ShowOfferRow(0, ballData->ballCurrentlyAvailableInt1);
            ShowOfferRow(1, ballData->ballCurrentlyAvailableInt2);
        }
    }
    if (kind == static_cast<int>(Kind::ChangePerks) && met && perks != nullptr) {
        SetActive(perkChoicesObject, true);
        for (std::size_t slot = 0; slot < kPerkIcons; ++slot) {
            if (perkChoiceImage[slot] == nullptr) {
                continue;
            }
            // Slots without a perk hold kNoPerk, which fails the range test, so their picture is
            // hidden instead of being used as an index.
            const int perk = perks->perksAvailableInt[slot];
            const bool offered = perk >= 0 && static_cast<std::size_t>(perk) < Perks::kPerkCount;
            perkChoiceImage[slot]->GetGameObject().SetActive(offered);
            if (offered) {
                perkChoiceImage[slot]->sprite = perks->perkSprite[static_cast<std::size_t>(perk)];
            }
        }
    }
}

// One offered-ball row shows a ball kind 0-11 (its name and chosen picture); any other value hides it.
void Tickets::ShowOfferRow(std::size_t row, int ballKind) {
    // The range test also covers the -1 passed to clear a row, so the name lookup below gets valid
    // kinds only.
    const bool shown = ballData != nullptr && ballKind >= 0 && ballKind < static_cast<int>(BallData::kKinds);
    SetActive(offerBallObject[row], shown);
    if (!shown) {
        return;
    }
    SetText(offerBallNameText[row], ballData->ballName[static_cast<std::size_t>(ballKind)]);
    if (offerBallImage[row] != nullptr && selectBallsSkin != nullptr) {
        offerBallImage[row]->sprite = selectBallsSkin->GetSkin(ballKind);
    }
}

bool Tickets::RequirementMet(int kind) const {
    // Counts the ball kinds still locked. Without ball data the count is 0, which leaves all three
    // ball tickets unmet.
    const auto locked = [this] {
        return ballData == nullptr ? 0
                                   : static_cast<int>(std::count(ballData->ballUnlocked.begin(),
                                                                 ballData->ballUnlocked.end(), false));
    };
    const auto ballFits = [this] { return main != nullptr && main->ballCount < main->ballCountMax; };
    switch (static_cast<Kind>(kind)) {
        case Kind::NoShields:
            return main != nullptr && main->currentLevel >= kNoShieldsLevel;
        case Kind::UnlockBall1:
            return locked() >= 1 && ballFits();
        case Kind::UnlockBall2:
            // Two locked kinds are needed because the second offer has to be a different ball from
            // the first.
            return locked() >= 2 && ballFits();
        case Kind::ChangeOptions:
            // With two locked kinds on offer, a third is the least that leaves ChangeBallOptions
            // something new to put there. Room for another ball is not asked for, since this
            // ticket adds none.
            return locked() >= 3;
        case Kind::ChangePerks:
            return perks != nullptr && perks->perkRewardsAvailable > 0;
        default:
            return true;
    }
}

void Tickets::TakeTicket(int kind) {
    // Expects a valid kind with at least one ticket; TicketsUpdate hides the button of a kind that
    // has none.
    --QuantityValue[static_cast<std::size_t>(kind)];
}

void Tickets::ActiveTicket() {
    const int kind = ActualTicketInConfirmationPanel;
    if (kind < 0 || kind >= kKindCount) {
        return;
    }
    const auto k = static_cast<std::size_t>(kind);
    switch (static_cast<Kind>(kind)) {
        // The three boost kinds are handed over to boosts whole. TakeTicket is not called for them
        // here, unlike for the kinds below.
        case Kind::Leadership:
            boosts->TicketLeadershipBoostStart();
            break;
        case Kind::PowerHungry:
            boosts->TicketBallPowerBoostStart();
            break;
        case Kind::CashWindfall:
            boosts->TicketCashWindfall();
            break;
        case Kind::NoShields:
        case Kind::AdsX2:
            TakeTicket(kind);
            // Set before the routine starts, because TimedTicketFunction ends at once if it finds
            // 1 minute or less. The time is assigned, not added to what was left.
            ActiveDuration[k] = kTicketMinutes;
            StartTimedTicket(k);
            SetText(ticketRemainingTimeText[k], MinutesText(kTicketMinutes));
            TicketsUpdate();
            break;
        case Kind::UnlockBall1:
        case Kind::UnlockBall2:
            TakeTicket(kind);
            // Tells ChooseNewBallTicket which of the two offers to take, 0 for the first and 1 for
            // the second, so it must be set before the call.
            IntSelect::ballUpgradeSelect = kind == static_cast<int>(Kind::UnlockBall1) ? 0 : 1;
            main->ChooseNewBallTicket();
            break;
        case Kind::ChangeOptions:
            TakeTicket(kind);
            ChangeBallOptions();
            break;
        case Kind::ChangePerks:
            TakeTicket(kind);
            // Replaces the perks on offer and leaves the number of waiting rewards as it is.
            perks->GeneratePerkChoices();
            break;
    }
    PlayClick();
    // The timed boosts also get the running look here, straight away, as their countdown is not
    // run by this class.
    if (HasTimeText(kind)) {
        SetButtonLook(k, true);
    }
    TicketsUpdate();
    if (confirmationPanel != nullptr) {
        confirmationPanel->Close();
    }
}

void Tickets::ActiveTicketConfirmationPanel_Close() {
    PlayClick();
    if (confirmationPanel != nullptr) {
        confirmationPanel->Close();
    }
}

// The new draw of the offered ball kinds: the lowest locked kinds that are on neither offer, at most five.
void Tickets::ChangeBallOptions() {
    std::vector<int> candidates;
    // Limited to kKinds because the loop indexes ballUnlocked, whatever number ballsCoded holds.
    const int coded = std::min(ballData->ballsCoded, static_cast<int>(BallData::kKinds));
    for (int kind = 0; kind < coded && candidates.size() < kChangeOptionsCandidates; ++kind) {
        if (!ballData->ballUnlocked[static_cast<std::size_t>(kind)] &&
            kind != ballData->ballCurrentlyAvailableInt1 && kind != ballData->ballCurrentlyAvailableInt2) {
            candidates.push_back(kind);
        }
    }
    // A single candidate replaces only the first offer and the second stays. With three locked
    // kinds 4, 7 and 9 and offers 4 and 7, the result is 9 and 7. With no candidate both offers
    // stay.
    if (candidates.size() == 1) {
        ballData->ballCurrentlyAvailableInt1 = candidates[0];
    } else if (candidates.size() == 2) {
        ballData->ballCurrentlyAvailableInt1 = candidates[0];
        ballData->ballCurrentlyAvailableInt2 = candidates[1];
    } else if (candidates.size() >= 3) {
        engine::Random& random = GetEngine().GetRandom();
        const auto first = static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())));
        ballData->ballCurrentlyAvailableInt1 = candidates[first];
        // Removing the first pick keeps the same ball from landing on both offers. From 4, 5, 6,
        // 7, 8, index 2 picks 6; index 2 of the remaining 4, 5, 7, 8 then picks 7.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(first));
        const auto second = static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())));
        ballData->ballCurrentlyAvailableInt2 = candidates[second];
    }
}

// The timed tickets
// ----------------------------------------------------------------------------------------------------

void Tickets::StartTimedTicket(std::size_t kind) {
    // Ends a timer still running for this kind, since two of them would take off two minutes per
    // step.
    StopRoutine(timedTicketRoutine_[kind]);
    timedTicketRoutine_[kind] = StartRoutine(TimedTicketFunction(kind));
}

// Shows 30 down to 1 before the "m", one minute each; the minutes stay at 1 when it ends.
engine::Routine Tickets::TimedTicketFunction(std::size_t kind) {
    const int ticket = static_cast<int>(kind);
    if (ActiveDuration[kind] > 1.0f) {
        for (;;) {
            TicketActive[kind] = true;
            ShowTicketRunning(ticket, MinutesText(ActiveDuration[kind]));
            co_await engine::Wait(kTicketStepSeconds);
            // Tested after the wait, so the last minute is shown in full before the loop ends.
            // Starting from 3, the labels are "3m", "2m" and "1m" with three waits, and the value
            // stays 1.
            if (!(ActiveDuration[kind] > 1.0f)) {
                break;
            }
            ActiveDuration[kind] -= 1.0f;
        }
    }
    // Reached without the loop as well, which clears the flag that Start sets for a ticket with no
    // more than 1 minute stored.
    TicketActive[kind] = false;
    ShowTicketReady(ticket);
}

engine::Routine Tickets::UpdateBoostsIcons() {
    // Polls instead of being notified, so an icon can lag behind a change by up to kIconsSeconds.
    // The text is written only while its icon is shown.
    for (;;) {
        const auto show = [](engine::GameObject* icon, engine::Text* text, bool running,
                             const std::string& left) {
            SetActive(icon, running);
            if (running) {
                SetText(text, left);
            }
        };
        const std::size_t adsX2 = Index(Kind::AdsX2);
        const std::size_t noShields = Index(Kind::NoShields);
        show(adsX2IconObject, adsX2IconText, TicketActive[adsX2], MinutesText(ActiveDuration[adsX2]));
        // Without boosts their two icons are left as they are, while the two ticket icons are
        // still updated.
        if (boosts != nullptr) {
            show(powerHungryIconObject, powerHungryIconText, boosts->boostActive[Boosts::kPowerHungry],
                 std::to_string(boosts->PowerHungryCooldown) + "m");
            show(leadershipIconObject, leadershipIconText, boosts->LeadershipActive,
                 std::to_string(boosts->LeadershipCooldown) + "m");
        }
        show(noShieldsIconObject, noShieldsIconText, TicketActive[noShields],
             MinutesText(ActiveDuration[noShields]));
        co_await engine::Wait(kIconsSeconds);
    }
}

}  // namespace game
