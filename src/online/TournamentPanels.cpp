// The tournament window's handlers and its refresh routines, the promotion window and the prestige
// sub-panels that come before a join. All on the main thread; the routines wait in game time.
#include <algorithm>
#include <cstddef>
#include <string>

#include "core/Converter.h"
#include "core/Main.h"
#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Localization.h"
#include "engine/NumberFormat.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "goals/Challenge.h"
#include "online/BackendMisc.h"
#include "online/PrizeListingEntry.h"
#include "online/TournamentManager.h"
#include "progression/Prestige.h"
#include "ui/Sounds.h"
#include "ui/UIManager.h"
#include "ui/Window.h"
#include "ui/widgetstate.h"

namespace game {
namespace {

using widget_state::IsOpen;
using widget_state::SetActive;
using widget_state::SetColor;
using widget_state::SetInteractable;
using widget_state::SetText;

constexpr int kPlayingLabelTerm = 259;
constexpr int kOpenLabelTerm = 258;
constexpr int kNextLabelTerm = 219;
constexpr int kPlayingDescriptionTerm = 228;
constexpr double kCountdownSeconds = 1.0;
// The pause before the first pass of TournamentGetInfoFunction; later passes are spaced by
// kInfoRefreshSeconds.
constexpr double kInfoFirstWaitSeconds = 2.0;
constexpr double kPrestigeRewardSeconds = 3.0;
// Room reserved for the row list up front, not a limit: an eleventh bracket still gets its row.
constexpr std::size_t kAllPrizesRows = 10;
// Below this a figure reads better whole than shortened.
constexpr int kShortFormFrom = 1000;

// A missing object counts as hidden, so the branches and loops that test it treat it as closed.
bool Showing(const engine::GameObject* object) {
    return object != nullptr && object->ActiveSelf();
}

// Passes null on, so callers can hand over an unset widget without testing it before reaching for
// its object.
engine::GameObject* ObjectOf(engine::Component* component) {
    return component != nullptr ? &component->GetGameObject() : nullptr;
}

std::string Whole(double value) {
    return engine::NumberFormat::Format(value, "F0");
}

// A whole number below 1000, the short form of the big-number formatter from there up.
std::string Points(int value) {
    // 999 is written out as "999", while 1000 already goes to the converter. Negative values also
    // take this branch and keep all their digits.
    if (value < kShortFormFrom) {
        return std::to_string(value);
    }
    const Converter* converter = Converter::Instance();
    return converter != nullptr ? converter->GetNumberIntoString(value, false, false) : std::to_string(value);
}

}  // namespace

// Opening and closing
// -------------------------------------------------------------------------------------------------------

void TournamentManager::TournamentPanelOpen() {
    // Subscribed on first need and kept. The check stops a second opening from adding another
    // handler, which would run OnJoinEnded twice for one join.
    if (!joinEndedSubscription_.IsConnected()) {
        joinEndedSubscription_ = OnJoinFinished.Subscribe([this] { OnJoinEnded(); });
    }
    // An unclaimed prize takes the place of the normal window. ShowTournamentFinished opens the
    // window itself, and the return means neither refresh routine is started on this path.
    if (prizeAvailableNotClaimed && myRank >= 1) {
        ShowTournamentFinished();
        return;
    }
    CheckTournamentButton();
    // The other windows are closed before this one opens; in the opposite order CloseAll could
    // shut the window just shown.
    if (uiManager != nullptr) {
        uiManager->CloseAll();
    }
    // The start and progress panels are alternatives, chosen by tournamentPlay. The other
    // sub-panels are switched off so that one left showing from an earlier visit does not come
    // back, and so that the close button does not mistake it for the current view.
    SetActive(tournamentStartPanel, !tournamentPlay);
    SetActive(tournamentProgressPanel, tournamentPlay);
    SetActive(prestigeConfirmPanel, false);
    SetActive(tournamentAllPrizesPanel, false);
    // ViewAllPrizes hides the icon and the league name, so they are switched on again here in case
    // the window was closed from that view.
    SetActive(ObjectOf(icon), true);
    SetActive(ObjectOf(leagueNameText), true);
    SetActive(retireConfirmPanel, false);
    SetActive(tournamentFinishedPanel, false);
    SetActive(doublePrestigePanel, false);
    SetActive(prestigeRewardPanel, false);
    if (tournamentPanel != nullptr) {
        tournamentPanel->Open();
    }
    // Started after Open, because the routine loops while the window is open and would end at its
    // first check if it ran before that.
    StartRoutine("TournamentPanelUpdateFunction", TournamentPanelUpdateFunction());
    if (sounds != nullptr) {
        sounds->Sound0();
    }
    const std::vector<TournamentPrizeEntry>& prizes = GetTournamentPrizeByLeagueID(leagueID);
    // The first entry is taken as the first prize. With an empty table the three labels keep the
    // text they had.
    if (!prizes.empty()) {
        SetText(firstPrizeTournamentPointText, std::to_string(prizes.front().badges));
        SetText(firstPrizeGemText, std::to_string(prizes.front().gems));
        SetText(firstPrizeSkillPointsText, std::to_string(prizes.front().skillPoints));
    }
    RefreshTournamentPanel();
    // The flag is set before the name window opens, so the player is not prompted again on the
    // next opening even after closing it without choosing a name. NameChange sets the same flag
    // after a successful change.
    if (!tournamentPlay && !nameChangedFirstTimeBool) {
        nameChangedFirstTimeBool = true;
        NameChangePanelOpen();
    }
    SetText(startTournamentPanelUserNameText, kUserNamePrefix + GetPlayerName());
    StartRoutine("TournamentGetInfoFunction", TournamentGetInfoFunction());
}

// Brings the join message and both join buttons in line with the current state. It reads
// joinMessage, joinAvailability and Joining(), so callers run it after changing any of these.
void TournamentManager::RefreshTournamentPanel() {
    const bool cheater = backendMisc != nullptr && backendMisc->cheaterBool == 1;
    SetActive(cheatTextObject, cheater);
    // The last join's message stays until the next attempt; otherwise the button rule's reason.
    const bool failedJoin = !joinMessage.empty();
    // With no failed join and joining available, the text is hidden, whatever string the next line
    // puts in it.
    SetActive(ObjectOf(joinTournamentErrorText), failedJoin || !joinAvailability);
    SetText(joinTournamentErrorText, failedJoin ? joinMessage : joinTournamentErrorString);
    // Both buttons are off while Joining() holds, so neither can start a second join during the
    // first.
    SetInteractable(tournamentJoinButton, joinAvailability && !cheater && !Joining());
    SetInteractable(tournamentPrestigeConfirmButton, joinAvailability && !Joining());
}

// The close button steps back one view at a time: from all prizes to the panel before it, from
// double prestige to the reward panel, from the reward panel to the start panel. From anywhere
// else it closes the whole window.
void TournamentManager::TournamentPanelCloseClicked() {
    if (Showing(tournamentAllPrizesPanel)) {
        tournamentAllPrizesPanel->SetActive(false);
        SetActive(ObjectOf(icon), true);
        SetActive(ObjectOf(leagueNameText), true);
        // Undoes ViewAllPrizes, which stored this panel and hid it.
        SetActive(previousPanel, true);
    } else if (Showing(prestigeRewardPanel)) {
        PrestigeRewardPanelClose();
    } else if (Showing(doublePrestigePanel)) {
        DoublePrestigePanelClose();
    } else {
        // The prize is collected while the finished panel is still showing, before any window
        // closes.
        if (Showing(tournamentFinishedPanel)) {
            CollectTournamentPrize(true);
        }
        if (uiManager != nullptr) {
            uiManager->CloseAll();
        }
        // Without the interface manager (or with a window CloseAll does not reach) the cross still closes.
        if (IsOpen(tournamentPanel)) {
            TournamentPanelClose();
        }
        // Leaves before the sound below, since TournamentPanelClose plays its own.
        return;
    }
    if (sounds != nullptr) {
        sounds->Sound0();
    }
}

// Does not stop the refresh routines; each ends by itself when it next tests the window at the top
// of its loop and finds it closed.
void TournamentManager::TournamentPanelClose() {
    if (sounds != nullptr) {
        sounds->Sound0();
    }
    if (tournamentPanel != nullptr) {
        tournamentPanel->Close();
    }
}

void TournamentManager::ShowTournamentFinished() {
    GetTournamentLeaderboard(true);
    // Turns the rank into a position in the league's prize table, used below to fill the reward
    // row.
    myPrizeIndex = GetCurrentPrizeIndex(myRank);
    if (uiManager != nullptr) {
        uiManager->CloseAll();
    }
    SetActive(tournamentStartPanel, false);
    SetActive(tournamentProgressPanel, false);
    SetActive(ObjectOf(icon), true);
    SetActive(ObjectOf(leagueNameText), true);
    SetActive(prestigeConfirmPanel, false);
    SetActive(tournamentAllPrizesPanel, false);
    SetActive(retireConfirmPanel, false);
    SetText(timeLeftText, "");
    // Without a rank there is no result to show: the sub-panels are already off and the window is
    // not opened.
    if (myRank <= 0) {
        return;
    }
    if (tournamentPanel != nullptr) {
        tournamentPanel->Open();
    }
    SetActive(tournamentFinishedPanel, true);
    // The row is filled once its view shows, so that it has found its labels.
    const std::vector<TournamentPrizeEntry>& prizes = GetTournamentPrizeByLeagueID(leagueID);
    // The index is checked against both ends of the table. If it falls outside, the row is left
    // unfilled, but the title and description still show the rank.
    if (rewardedPrize != nullptr && myPrizeIndex >= 0 &&
        static_cast<std::size_t>(myPrizeIndex) < prizes.size()) {
        rewardedPrize->Init(prizes[static_cast<std::size_t>(myPrizeIndex)]);
    }
    const std::string rank = std::to_string(myRank);
    SetText(tournamentFinishedTitleText, "You finished at rank " + rank + "!");
    SetText(tournamentFisnihedDescriptionText,
            "Your prize for reaching rank " + rank + " in the tournament!");
}

// Refresh routines
// -------------------------------------------------------------------------------------------------------

engine::Routine TournamentManager::TournamentPanelUpdateFunction() {
    const engine::Localization& terms = GetEngine().GetLocalization();
    while (IsOpen(tournamentPanel)) {
        // A running tournament comes first, whatever the other two tests say. Otherwise a player
        // who has retired gets the "next" label even while OpenToJoin() holds.
        const int term = tournamentPlay               ? kPlayingLabelTerm
                         : OpenToJoin() && !Retired() ? kOpenLabelTerm
                                                      : kNextLabelTerm;
        SetText(timeLeftText, terms.Get(term) + " " + GetTimeLeft());
        // A loop still running from an earlier opening writes the text again each second, so it
        // has to be hidden here while the finished panel shows.
        SetActive(ObjectOf(timeLeftText), !Showing(tournamentFinishedPanel));
        co_await engine::Wait(kCountdownSeconds);
    }
}

// Writes the description at once, then loops until the window closes. While a tournament is being
// played, each pass redraws the prize rows, but the leaderboard is requested only when the last
// update is old enough.
engine::Routine TournamentManager::TournamentGetInfoFunction() {
    ShowProgressDescription();
    co_await engine::Wait(kInfoFirstWaitSeconds);
    while (IsOpen(tournamentPanel)) {
        SetText(tournamentIDText, kTournamentIDPrefix + tournamentID);
        if (tournamentPlay) {
            const engine::DateTime now = GetEngine().GetClock().Now();
            // The comparison is strict: an update exactly kInfoRefreshSeconds old still counts as
            // fresh and waits for a later pass.
            if ((now - tournamentLastUpdatedDate).TotalSeconds() > kInfoRefreshSeconds) {
                // A retired player's level is no longer sent, but the leaderboard is still
                // refreshed.
                if (!Retired()) {
                    UpdateLevel(main != nullptr ? main->currentLevel : 0.0);
                    // Puts a frame between the level update and the leaderboard request. The
                    // window is not tested again in between, so the request goes out even if it
                    // closed during that frame.
                    co_await engine::NextFrame();
                }
                GetTournamentLeaderboard(false);
            }
            ShowPrizeRows(myRank);
            ShowProgressDescription();
        }
        co_await engine::Wait(kInfoRefreshSeconds);
    }
}

// Text, colour and retire button all follow a single reading of Retired(), so they cannot disagree
// with one another.
void TournamentManager::ShowProgressDescription() {
    const bool retired = Retired();
    SetText(tournamentProgressDescriptionText,
            GetEngine().GetLocalization().Get(retired ? kRetiredDescriptionTerm : kPlayingDescriptionTerm));
    SetColor(tournamentProgressDescriptionText, retired ? engine::Color::Red() : engine::Color::White());
    SetInteractable(retireButton, !retired);
}

// All prizes
// -------------------------------------------------------------------------------------------------------

void TournamentManager::ViewAllPrizes() {
    // Remembers which panel to bring back on closing. If neither is showing, the panel remembered
    // earlier is kept.
    if (Showing(tournamentStartPanel)) {
        previousPanel = tournamentStartPanel;
    } else if (Showing(tournamentProgressPanel)) {
        previousPanel = tournamentProgressPanel;
    }
    SetActive(previousPanel, false);
    // The view shows before it is filled: rows copied into it find their labels once they are active.
    SetActive(tournamentAllPrizesPanel, true);
    SetActive(ObjectOf(icon), false);
    SetActive(ObjectOf(leagueNameText), false);
    // A negative id means no league has been picked yet, so the first visit starts on the player's
    // own league. Later visits skip this block and keep the last selection with its rows.
    if (selectedLeagueID < 0) {
        selectedLeagueID = leagueID;
        // The position in this array is the league id, 0 for copper up to 3 for platinum.
        // SelectLeague relies on the same order.
        engine::Button* buttons[] = {copperLeagueButton, silverLeagueButton, goldLeagueButton,
                                     platinumLeagueButton};
        if (selectedLeagueID >= 0 && selectedLeagueID <= 3 && buttons[selectedLeagueID] != nullptr) {
            SetColor(buttons[selectedLeagueID]->GetGameObject().GetComponent<engine::Image>(), selectedColor);
        }
        UpdateSelectedPrizes();
    }
    if (sounds != nullptr) {
        sounds->Sound0();
    }
}

void TournamentManager::SelectCopperLeague() {
    SelectLeague(0);
}

void TournamentManager::SelectSilverLeague() {
    SelectLeague(1);
}

void TournamentManager::SelectGoldLeague() {
    SelectLeague(2);
}

void TournamentManager::SelectPlatinumLeague() {
    SelectLeague(3);
}

// Recolours all four buttons rather than just the new one, which clears the previous highlight
// without having to remember it.
void TournamentManager::SelectLeague(int league) {
    selectedLeagueID = league;
    engine::Button* buttons[] = {copperLeagueButton, silverLeagueButton, goldLeagueButton,
                                 platinumLeagueButton};
    for (int i = 0; i < 4; ++i) {
        if (buttons[i] != nullptr) {
            SetColor(buttons[i]->GetGameObject().GetComponent<engine::Image>(),
                     i == league ? selectedColor : engine::Color::White());
        }
    }
    UpdateSelectedPrizes();
    if (sounds != nullptr) {
        sounds->Sound0();
    }
}

// Rows are reused between leagues. Going from a table of 3 brackets to one of 5 adds two rows;
// going back to 3 hides those two and refills the first three.
void TournamentManager::UpdateSelectedPrizes() {
    const std::vector<TournamentPrizeEntry>& prizes = GetTournamentPrizeByLeagueID(selectedLeagueID);
    if (allPrizesList.empty()) {
        allPrizesList.reserve(kAllPrizesRows);
    }
    // One row per bracket: rows are added when a table has more brackets than rows, and rows beyond
    // the table are hidden, so no row keeps another league's bracket.
    while (allPrizesList.size() < prizes.size() && prizeListingTemplate != nullptr &&
           allPrizesContainer != nullptr) {
        engine::GameObject& copy = GetScene().Instantiate(prizeListingTemplate->GetGameObject(),
                                                          &allPrizesContainer->GetTransform());
        copy.SetActive(true);
        // Stored even if the lookup gives null, so the list grows with every copy and the loop
        // ends. The loop below skips such entries.
        allPrizesList.push_back(copy.GetComponent<PrizeListingEntry>());
    }
    for (std::size_t k = 0; k < allPrizesList.size(); ++k) {
        PrizeListingEntry* row = allPrizesList[k];
        if (row == nullptr) {
            continue;
        }
        // Shown before Init, because a row finds its labels once it is active.
        row->GetGameObject().SetActive(k < prizes.size());
        if (k < prizes.size()) {
            row->Init(prizes[k]);
        }
    }
}

// Prestige sub-panels before a join
// -------------------------------------------------------------------------------------------------------

void TournamentManager::StartTournament() {
    // Only asks for confirmation; the join itself begins in PrestigeForTournamentConfirmed.
    SetActive(prestigeConfirmPanel, true);
    if (sounds != nullptr) {
        sounds->Sound0();
    }
}

void TournamentManager::PrestigeForTournamentConfirmed() {
    // The subscription must exist before JoinTournament runs, or the end of the join could go
    // unnoticed. TournamentPanelOpen normally makes it already.
    if (!joinEndedSubscription_.IsConnected()) {
        joinEndedSubscription_ = OnJoinFinished.Subscribe([this] { OnJoinEnded(); });
    }
    SetActive(doublePrestigePanel, false);
    SetActive(prestigeConfirmPanel, false);
    SetActive(prestigeRewardPanel, false);
    SetActive(tournamentStartPanel, false);
    // The progress panel is shown before the outcome is known; OnJoinEnded switches back to the
    // start panel if the join fails.
    SetActive(tournamentProgressPanel, true);
    JoinTournament(doublePrestigeBool);
    // Run after JoinTournament so that the buttons reflect the attempt just made.
    RefreshTournamentPanel();
}

void TournamentManager::PrestigeForTournamentCancelled() {
    if (sounds != nullptr) {
        sounds->Sound0();
    }
    SetActive(prestigeConfirmPanel, false);
}

void TournamentManager::PrestigeRewardPanelOpen() {
    // The panel must be active before the routine starts, since the routine loops only while it is
    // showing.
    SetActive(prestigeRewardPanel, true);
    SetActive(tournamentStartPanel, false);
    StartRoutine("PrestigeRewardPanelUpdateFunction", PrestigeRewardPanelUpdateFunction());
    if (sounds != nullptr) {
        sounds->Sound0();
    }
}

void TournamentManager::PrestigeRewardPanelClose() {
    SetActive(prestigeRewardPanel, false);
    SetActive(tournamentStartPanel, true);
}

// Fills the panel without waiting first, then again every three seconds. After the panel is
// hidden, the loop ends at its next wake-up.
engine::Routine TournamentManager::PrestigeRewardPanelUpdateFunction() {
    while (Showing(prestigeRewardPanel)) {
        PrestigeRewardPanelUpdate();
        co_await engine::Wait(kPrestigeRewardSeconds);
    }
}

void TournamentManager::PrestigeRewardPanelUpdate() {
    // Tested again on each pass, so the button follows the gem count while the panel stays open.
    // Without main it is disabled.
    SetInteractable(prestigeRewardPanelDoublePrestigeButton,
                    main != nullptr && main->gems >= kDoublePrestigeGems);
    if (main == nullptr || prestige == nullptr) {
        return;
    }
    // Both values are recalculated before the labels below read them.
    main->CalculateWorldValue();
    prestige->CalculateGalaxyValue();
    const Converter* converter = Converter::Instance();
    SetText(prestigeRewardPanelWorldValueText,
            "$ " + (converter != nullptr ? converter->GetNumberIntoString(main->worldValue, false, false)
                                         : Whole(main->worldValue)));
    SetText(prestigeRewardPanelBaseRewardText, Points(prestige->prestigePointsBase));
    SetText(prestigeRewardPanelBonusText, Points(prestige->prestigePointsFromBadge));
    SetText(prestigeRewardPanelTotalRewardText, Points(prestige->prestigePointsGalaxyCurrent));
}

void TournamentManager::DoublePrestigePanelOpen() {
    SetActive(doublePrestigePanel, true);
    SetActive(prestigeRewardPanel, false);
    if (prestige != nullptr) {
        const int points = prestige->prestigePointsGalaxyCurrent;
        const int doubled = points * 2;
        const Converter* converter = Converter::Instance();
        // The threshold is applied to the points before doubling: 999 shows as "1998" in full,
        // while 1000 sends 2000 to the converter.
        SetText(doublePrestigeRewardText, points < kShortFormFrom || converter == nullptr
                                              ? std::to_string(doubled)
                                              : converter->GetNumberIntoString(doubled, false, false));
    }
    if (sounds != nullptr) {
        sounds->Sound0();
    }
}

void TournamentManager::DoublePrestige() {
    // Set before the call, which passes this flag on to JoinTournament.
    doublePrestigeBool = true;
    PrestigeForTournamentConfirmed();
}

void TournamentManager::DoublePrestigePanelClose() {
    SetActive(doublePrestigePanel, false);
    SetActive(prestigeRewardPanel, true);
    // Reopened through the full method because the update loop ends if it wakes while the reward
    // panel is hidden; this starts it again.
    PrestigeRewardPanelOpen();
}

// The end of a join
// -------------------------------------------------------------------------------------------------------

void TournamentManager::OnJoinEnded() {
    // Success needs both an active tournament and no message. The progress panel is already
    // showing by then, so only its contents are filled in.
    if (tournamentPlay && joinMessage.empty()) {
        SetText(tournamentIDText, kTournamentIDPrefix + tournamentID);
        ShowProgressDescription();
        GetTournamentLeaderboard(false);
        return;
    }
    // Refused, unanswered, failed or unreadable: nothing changed, so the player is back where the join
    // began, with the reason.
    SetActive(tournamentProgressPanel, false);
    SetActive(tournamentStartPanel, true);
    RefreshTournamentPanel();
}

// The promotion window
// -------------------------------------------------------------------------------------------------------

void TournamentManager::OpenPromotionOnChallengeRewardClose() {
    // Dropping the connection first makes this a one-time opening: the same wait cannot bring the
    // window up again.
    promotionWait_.Disconnect();
    if (promotionPanel != nullptr) {
        promotionPanel->Open();
    }
}

void TournamentManager::PromotionPanelClose() {
    if (sounds != nullptr) {
        sounds->Sound0();
    }
    if (promotionPanel != nullptr) {
        promotionPanel->Close();
    }
}

}  // namespace game
