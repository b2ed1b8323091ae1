// The tournament standings, prizes and leagues of TournamentManager: reading the tournament's players
// ordered by level, the rows with their promotion and demotion dividers, the prize brackets, settling the
// final rank once the tournament has ended, collecting the prize and moving the player between leagues.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "core/Main.h"
#include "core/Utilities.h"
#include "engine/Clock.h"
#include "engine/Color.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "goals/Challenge.h"
#include "online/BackendMisc.h"
#include "online/LeaderboardListing.h"
#include "online/PrizeListingEntry.h"
#include "online/PromotionBar.h"
#include "online/RealtimeDbManager.h"
#include "online/TournamentManager.h"
#include "online/TournamentPrizeTables.h"
#include "online/errortext.h"
#include "persistence/SaveLoad.h"
#include "progression/SkillsManager.h"
#include "sdk/DataSnapshot.h"
#include "sdk/DatabaseReference.h"
#include "ui/Sounds.h"
#include "ui/UIManager.h"
#include "ui/Window.h"

namespace game {

namespace {

constexpr const char* kLevelKey = "level";
constexpr const char* kNameKey = "name";
constexpr const char* kPlayersKey = "Players";
constexpr const char* kSupportAddressSetting = "SupportEmail";
constexpr const char* kDefaultSupportAddress = "support@quarrex.local";
constexpr int kRankFoundFromBestTerm = 244;
constexpr int kRankNotFoundTerm = 247;
constexpr int kPromotionTerm = 268;
constexpr int kDemotionTerm = 270;
constexpr int kRankWhenNoneFound = 30;
constexpr int kRankWaits = 6;
constexpr double kRankWaitSeconds = 3.0;
constexpr double kFinishFirstWaitSeconds = 5.0;
constexpr double kFinishCheckSeconds = 4.0;
constexpr double kLeaderboardFirstWaitSeconds = 2.0;
// Levels are still pushed for this many days after the tournament's end; UpdateLevelRoutine gives
// up beyond that.
constexpr double kLevelPushDays = 2.0;

// Folds any league outside 1 to 3 to 0, so the result can index the four-entry tables directly: 2
// stays 2, while -1 and 7 both become 0.
int LeagueIndex(int league) {
    return league >= 1 && league <= 3 ? league : 0;
}

// A whole level from a double: fractions are dropped; what is not a number or lies beyond 64 bits is
// refused.
std::int64_t LevelFromDouble(double value) {
    // 2^63 is the first double beyond the 64-bit range.
    constexpr double kLimit = 9223372036854775808.0;
    // The range is checked before the cast because converting a double that does not fit is
    // undefined behaviour in C++. The lower test is strict because -2^63 itself is a valid 64-bit
    // value, while 2^63 is not.
    if (!std::isfinite(value) || value >= kLimit || value < -kLimit) {
        throw std::invalid_argument("level " + std::to_string(value) + " is not a 64-bit number");
    }
    // The cast truncates toward zero, so 41.9 becomes 41.
    return static_cast<std::int64_t>(value);
}

// The "level" of a player's node: written as a double, but an integer or a numeric text reads too.
std::int64_t ReadLevel(const sdk::DbValue& value) {
    // The integer form is tried first because it keeps all 64 bits; a double holds whole numbers
    // exactly only up to 2^53.
    if (const std::int64_t* integer = value.AsInteger()) {
        return *integer;
    }
    if (const double* number = value.AsDouble()) {
        return LevelFromDouble(*number);
    }
    if (const std::string* text = value.AsString()) {
        const char* first = text->data();
        const char* last = first + text->size();
        std::int64_t whole = 0;
        // Requiring end == last means the whole text must be a number, so "12abc" is refused.
        // "42.7" stops at the dot here and falls through to the double parse below, which gives
        // 42.
        if (auto [end, error] = std::from_chars(first, last, whole); error == std::errc() && end == last) {
            return whole;
        }
        double number = 0.0;
        if (auto [end, error] = std::from_chars(first, last, number); error == std::errc() && end == last) {
            return LevelFromDouble(number);
        }
        throw std::invalid_argument("level \"" + *text + "\" is not a number");
    }
    // A missing level gets its own message, apart from a level of the wrong type. Each throw in
    // this function ends in the per-entry catch of ApplyLeaderboard, so it costs one row and not
    // the whole list.
    if (value.IsNull()) {
        throw std::invalid_argument("the entry has no level");
    }
    throw std::invalid_argument(std::string("level is ") + sdk::DbValue::TypeName(value.Type()) +
                                ", not a number");
}

// A positive span, or zero for a moment already past.
engine::TimeSpan Until(engine::DateTime target, engine::DateTime now) {
    return target > now ? target - now : engine::TimeSpan::Zero;
}

}  // namespace

// Prize tables and leagues
// ---------------------------------------------------------------------------------------------------

void TournamentManager::InitTournamentPrizes() {
    // assign replaces the old contents, so running this again after another load does not pile up
    // brackets.
    copperTournamentPrizes.assign(TournamentPrizeTables::kCopper.begin(),
                                  TournamentPrizeTables::kCopper.end());
    silverTournamentPrizes.assign(TournamentPrizeTables::kSilver.begin(),
                                  TournamentPrizeTables::kSilver.end());
    goldTournamentPrizes.assign(TournamentPrizeTables::kGold.begin(), TournamentPrizeTables::kGold.end());
    platinumTournamentPrizes.assign(TournamentPrizeTables::kPlatinum.begin(),
                                    TournamentPrizeTables::kPlatinum.end());
}

// Returns a reference to the member table, not a copy. Any unknown league gets the Copper table,
// which agrees with LeagueIndex.
const std::vector<TournamentPrizeEntry>& TournamentManager::GetTournamentPrizeByLeagueID(int league) const {
    switch (league) {
        case 1:
            return silverTournamentPrizes;
        case 2:
            return goldTournamentPrizes;
        case 3:
            return platinumTournamentPrizes;
        default:
            return copperTournamentPrizes;
    }
}

// Finds the bracket of the current league that holds the rank, or -1 if none does. In Gold, rank 8
// lies in 8 to 10 and gives index 4, while rank 45 is past the last bracket and gives -1. Rank 0
// also gives -1, since the brackets start at 1.
int TournamentManager::GetCurrentPrizeIndex(int rank) const {
    const std::vector<TournamentPrizeEntry>& table = GetTournamentPrizeByLeagueID(leagueID);
    if (rank < 0) {
        return -1;
    }
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Both ends count, and the brackets of a table do not overlap, so the first match is the
        // only one.
        if (table[i].startRank <= rank && rank <= table[i].endRank) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int TournamentManager::GetPromotionRank(int league) {
    return TournamentPrizeTables::kLeagueMoves[static_cast<std::size_t>(LeagueIndex(league))].promotion;
}

// The number returned is the last rank that keeps its league: in Silver it is 75, so 75 stays and
// 76 moves down.
int TournamentManager::GetDemotionRank(int league) {
    return TournamentPrizeTables::kLeagueMoves[static_cast<std::size_t>(LeagueIndex(league))].demotion;
}

// Returns the step to add to the league: 1 up, -1 down, 0 to stay. In Gold, with limits 10 and 30,
// rank 10 gives 1, ranks 11 to 30 give 0 and rank 31 gives -1. It does not know the top and bottom
// leagues; CalculateNewLeague handles those.
int TournamentManager::GetLeaguePromotion(int rank, int league) {
    // A rank below 1 is no standing at all and moves nobody.
    if (rank < 1) {
        return 0;
    }
    if (rank <= GetPromotionRank(league)) {
        return 1;
    }
    return rank > GetDemotionRank(league) ? -1 : 0;
}

int TournamentManager::CalculateNewLeague(int rank) const {
    // The clamp keeps the ends of the ladder in place: rank 3 in Platinum would give 3 + 1 = 4 and
    // stays 3, and rank 80 in Copper would give -1 and stays 0.
    return std::clamp(leagueID + GetLeaguePromotion(rank, leagueID), 0, TournamentPrizeTables::kLeagues - 1);
}

// Applies the league change a final rank earns and prepares the promotion window. It overwrites
// leagueID, which also selects the prize table and the database path, so whatever needs the old
// league must run before it.
void TournamentManager::LeaguePromotion(int rank) {
    const int newLeague = CalculateNewLeague(rank);
    // With no change of league the window's texts stay as they are and no wait is set up.
    if (newLeague == leagueID) {
        return;
    }
    const bool promoted = newLeague > leagueID;
    if (promotionTitle != nullptr) {
        promotionTitle->text = promoted ? "PROMOTION" : "DEMOTION";
    }
    if (promotionText != nullptr) {
        promotionText->text = GetEngine().GetLocalization().Get(promoted ? kPromotionTerm : kDemotionTerm);
    }
    if (promotionIcon != nullptr) {
        promotionIcon->sprite = GetLeagueIcon(newLeague);
    }
    if (promotionLeagueNameText != nullptr) {
        promotionLeagueNameText->text = GetLeagueName(newLeague);
    }
    leagueID = newLeague;
    SetCurrentLeague(newLeague);
    // The promotion window waits for the badge star panel to close; a later change replaces the wait, so
    // the window opens once.
    if (challenge != nullptr) {
        // The handler disconnects itself before opening the window, which makes it fire once;
        // otherwise each later closing of the star panel would open the promotion window again.
        promotionWait_ = challenge->OnStarPanelClose.Subscribe([this] {
            promotionWait_.Disconnect();
            OpenPromotionOnChallengeRewardClose();
        });
    }
}

void TournamentManager::SetCurrentLeague(int league) {
    if (icon != nullptr) {
        icon->sprite = GetLeagueIcon(league);
    }
    if (leagueNameText != nullptr) {
        leagueNameText->text = GetLeagueName(league);
    }
}

std::string TournamentManager::GetLeagueIcon(int league) {
    static constexpr const char* kIcons[] = {"icon/league-copper", "icon/league-silver", "icon/league-gold",
                                             "icon/league-platinum"};
    // Going through LeagueIndex keeps the subscript inside the four icons; an unknown league shows
    // Copper's.
    return kIcons[LeagueIndex(league)];
}

// Collecting the prize
// ---------------------------------------------------------------------------------------------------

void TournamentManager::CollectTournamentPrize(bool updateGemUI) {
    // Pays the bracket at myPrizeIndex, then applies the league change for myRank, then clears the
    // prize state. The payment comes first because both steps look at leagueID and the second one
    // changes it.
    engine::Log::Info("Collecting tournament prize");
    const std::vector<TournamentPrizeEntry>& table = GetTournamentPrizeByLeagueID(leagueID);
    const bool bracketKnown = myPrizeIndex >= 0 && static_cast<std::size_t>(myPrizeIndex) < table.size();
    if (!bracketKnown) {
        // A final rank that no bracket of the league holds earns nothing, but its league change still
        // applies and the prize stops waiting; otherwise it would wait, unpaid, for ever.
        const bool rankOutsideTable = myRank >= 1 && !table.empty() && GetCurrentPrizeIndex(myRank) < 0;
        // A rank that does have a bracket, or no rank at all, only means that myPrizeIndex is not
        // set yet. Returning here leaves prizeAvailableNotClaimed untouched, so the prize can
        // still be collected later.
        if (!rankOutsideTable) {
            engine::Log::Info("Prize index not updated");
            return;
        }
        engine::Log::Info("Rank " + std::to_string(myRank) + " earns no prize in the " +
                          GetLeagueName(leagueID));
        // LeaguePromotion returns nothing, so the league is remembered to see whether it moved.
        // Rank 45 in Gold, for example, has no bracket but is past 30, so the player drops to
        // Silver unpaid.
        const int leagueBefore = leagueID;
        LeaguePromotion(myRank);
        if (leagueID != leagueBefore) {
            // No badge star panel opens to wait for.
            promotionWait_.Disconnect();
            OpenPromotionOnChallengeRewardClose();
        }
    } else {
        const TournamentPrizeEntry& bracket = table[static_cast<std::size_t>(myPrizeIndex)];
        if (main != nullptr) {
            main->gems += bracket.gems;
            const bool firstSkillBought =
                skillsManager != nullptr && skillsManager->FirstSkillAlreadyPurchased();
            // This test must come before the points are added below, since it looks for a balance
            // of exactly zero. The arrow therefore lights only for a player who had no points, has
            // not bought a first skill and now receives some.
            if (main->SkillPointsDouble == 0.0 && !firstSkillBought && bracket.skillPoints > 0 &&
                main->prestigeArrow != nullptr) {
                main->prestigeArrow->SetActive(true);
            }
            main->SkillPointsDouble += bracket.skillPoints;
        }
        // The badges must be given before the league changes, because ChallengeBadgeReward looks
        // up the table by leagueID again. Rank 1 in Copper pays 20 badges; after the promotion the
        // same index would read Silver's 30.
        ChallengeBadgeReward();
        LeaguePromotion(myRank);
    }
    if (updateGemUI && main != nullptr && main->uiManager != nullptr) {
        main->uiManager->GemUpdate();
    }
    // With the index back at -1 the same bracket is not paid again by a second call. A best rank
    // of -1 means none yet, so ApplyLeaderboard starts afresh with the next standings.
    prizeAvailableNotClaimed = false;
    myPrizeIndex = -1;
    highestRankThisTournament = -1;
}

void TournamentManager::ChallengeBadgeReward() {
    const std::vector<TournamentPrizeEntry>& table = GetTournamentPrizeByLeagueID(leagueID);
    // The index is checked here again, although CollectTournamentPrize has done so, because this
    // method subscripts the table on its own.
    if (challenge == nullptr || myPrizeIndex < 0 || static_cast<std::size_t>(myPrizeIndex) >= table.size()) {
        return;
    }
    // The count is stored before the panel opens and the badges are picked, since neither call
    // receives it as an argument.
    challenge->badgeRewardCount = table[static_cast<std::size_t>(myPrizeIndex)].badges;
    challenge->StarPanelOpen();
    challenge->BadgesPick();
    if (main != nullptr) {
        main->BallsStatCalc();
    }
}

// Countdown
// ---------------------------------------------------------------------------------------------------

std::string TournamentManager::GetTimeLeft() const {
    const engine::DateTime now = ServerTime();
    using Type = Utilities::FormatTimeType;
    // Three cases share one label: during play it counts to the end of the tournament; when
    // joining is closed or the player has withdrawn, to the next tournament; otherwise to the
    // moment joining closes.
    if (tournamentPlay) {
        return Utilities::FormatTime(Until(tournamentEndTime, now), Type::DaysAsHoursWithSeconds);
    }
    if (!OpenToJoin() || Retired()) {
        return Utilities::FormatTime(Until(NextTournamentTime(), now), Type::ShowAtLeastMinutes);
    }
    // The largest date stands in when adding a day to lastOpenTime would overflow and throw, so
    // the label still gets a time.
    engine::DateTime closes = engine::DateTime::MaxValue;
    try {
        // Joining closes 24 hours after the last opening: opened at 08:00, it shows 12 hours left
        // at 20:00.
        closes = lastOpenTime.AddHours(24.0);
    } catch (const std::out_of_range&) {
    }
    return Utilities::FormatTime(Until(closes, now), Type::ShowAtLeastMinutes);
}

// Level pushes
// ---------------------------------------------------------------------------------------------------

void TournamentManager::UpdateLevel(double level) {
    // Starts the push and returns at once; the caller does not learn when or whether the level was
    // written.
    StartRoutine(UpdateLevelRoutine(level));
}

engine::Routine TournamentManager::UpdateLevelRoutine(double level) {
    const engine::DateTime now = GetEngine().GetClock().UtcNow();
    bool tooLate = false;
    try {
        // If the end date is so late that adding two days overflows, tooLate stays false, which is
        // the right answer for an end that far off.
        tooLate = now > tournamentEndTime.AddDays(kLevelPushDays);
    } catch (const std::out_of_range&) {
    }
    if (tooLate) {
        engine::Log::Info("Tournament ended too long ago to claim update level");
        co_return;
    }
    const std::string name = GetPlayerName();
    // The text "Uninitialized" counts as having no name. Nothing is written then, so no row
    // appears under that text.
    if (name.empty() || name == "Uninitialized" || !reference || !realtimeDb) {
        co_return;
    }
    const std::optional<std::string> path = PlayerNodePath();
    if (!path) {
        co_return;
    }
    auto written = std::make_shared<bool>(false);
    // Name and level go out together because ApplyLeaderboard needs both to make a row. The
    // handler ignores the result and sets the flag on failure too, so a refused write also ends
    // the wait below.
    realtimeDb->GetReference(*path).UpdateChildren({{kNameKey, name}, {kLevelKey, level}},
                                                   [written](const sdk::ServiceResult&) { *written = true; });
    // The answer's handler keeps the flag alive; the wait reads it through a plain pointer.
    const bool* done = written.get();
    co_await engine::WaitUntil([done] { return *done; });
}

// Gives the path of the player's own node, the players' path followed by the account id, or
// nothing when either part is unusable. Callers must then skip the write.
std::optional<std::string> TournamentManager::PlayerNodePath() const {
    const std::optional<std::string> players = PlayersPath();
    const std::string id = backendMisc != nullptr ? backendMisc->MyBackendID : std::string();
    if (!players) {
        return std::nullopt;
    }
    // The id is joined in as a single path segment, so one containing a slash would point at a
    // different node.
    if (const std::optional<std::string> error = sdk::DatabaseReference::KeyError(id)) {
        engine::Log::Warning("The backend account id cannot name a player's node: " + *error);
        return std::nullopt;
    }
    return *players + "/" + id;
}

// The path is built from the current leagueID on each call; a stored copy would go stale once
// LeaguePromotion has moved the player.
std::optional<std::string> TournamentManager::PlayersPath() const {
    if (tournamentID.empty()) {
        return std::nullopt;
    }
    // The id comes from the server: one that is not a single key would reach another node.
    if (const std::optional<std::string> error = sdk::DatabaseReference::KeyError(tournamentID)) {
        engine::Log::Warning("The tournament id \"" + tournamentID + "\" cannot name a node: " + *error);
        return std::nullopt;
    }
    return GetLeaguePath(leagueID) + "/" + tournamentID + "/" + kPlayersKey;
}

// Standings
// ---------------------------------------------------------------------------------------------------

void TournamentManager::GetTournamentLeaderboard(bool forResult) {
    // This overload draws the rows itself. The lambda may hold a bare this because the overload
    // below calls the action only after checking that the manager still exists.
    GetTournamentLeaderboard([this](const std::vector<TournamentLeaderboardEntry>& list,
                                    bool result) { OnLeaderboardUpdated(list, result); },
                             forResult);
}

void TournamentManager::GetTournamentLeaderboard(LeaderboardAction action, bool forResult) {
    if (!reference || !realtimeDb || tournamentID.empty()) {
        engine::Log::Info(
            "Cannot read the tournament standings: the database reference is missing or the "
            "tournament id is empty");
        return;
    }
    const std::optional<std::string> path = PlayersPath();
    if (!path) {
        return;
    }
    // The answer may arrive after the manager is gone. The Ref then tests false and the result is
    // dropped, where a bare this would dangle.
    engine::Ref<TournamentManager> self(this);
    // Ordering by level puts the lowest first and the best player last; ApplyLeaderboard and
    // UpdateLeaderboard both depend on that order.
    realtimeDb->GetReference(*path).GetValueOrderedByChild(
        kLevelKey, [self, action = std::move(action), forResult](const sdk::ReadResult& result) {
            if (self) {
                self->ApplyLeaderboard(result, action, forResult);
            }
        });
}

void TournamentManager::ApplyLeaderboard(const sdk::ReadResult& result, const LeaderboardAction& action,
                                         bool forResult) {
    // On failure the old rows and rank stay. The update time is not touched either, so the refresh
    // routine tries again on its next pass instead of waiting out the minimum interval.
    if (!result.success) {
        engine::Log::Error("Failed to get leaderboard");
        return;
    }
    const std::string myId = backendMisc != nullptr ? backendMisc->MyBackendID : std::string();
    const std::vector<sdk::DataSnapshot> children = result.snapshot.Children();
    const int count = static_cast<int>(children.size());
    std::vector<TournamentLeaderboardEntry> list;
    list.reserve(children.size());
    for (int index = 0; index < count; ++index) {
        const sdk::DataSnapshot& child = children[static_cast<std::size_t>(index)];
        try {
            // The value is kept in a local because nameText points into it.
            const sdk::DbValue name = child.Value().Child(kNameKey);
            const std::string* nameText = name.AsString();
            if (!name.IsNull() && nameText == nullptr) {
                throw std::invalid_argument(std::string("name is ") + sdk::DbValue::TypeName(name.Type()) +
                                            ", not text");
            }
            const std::int64_t level = ReadLevel(child.Value().Child(kLevelKey));
            // The last child is the best, so positions count backwards: of 5 children, index 4
            // gets position 1 and index 0 gets 5. An entry that is skipped or refused still uses
            // up its position, so the list can have gaps in its numbers.
            const int position = count - index;
            if (nameText == nullptr) {
                continue;
            }
            list.push_back({child.Key(), position, *nameText, level});
            if (!myId.empty() && child.Key() == myId) {
                // Set before the action runs, so the prize rows drawn by it use the new rank. If
                // the player is not among the entries, myRank keeps its former value.
                myRank = position;
            }
        } catch (...) {
            // One unreadable entry is logged and left out; the loop goes on with the rest.
            engine::Log::Error("Error getting leaderboard entry. " + CurrentErrorText());
        }
    }
    if (action) {
        action(list, forResult);
    }
    // Taken from Now(), the same clock RefreshLeaderboardRoutine subtracts it from; mixing it with
    // UtcNow() would shift the interval by the time zone.
    tournamentLastUpdatedDate = GetEngine().GetClock().Now();
    // A smaller number is a better rank, and -1 means none recorded. From 12, a rank of 9 is taken
    // and a later 15 is not. CheckTournamentFinish falls back on this value when the final rank is
    // missing.
    if (highestRankThisTournament == -1 || (myRank < highestRankThisTournament && myRank >= 1)) {
        highestRankThisTournament = myRank;
    }
}

void TournamentManager::OnLeaderboardUpdated(const std::vector<TournamentLeaderboardEntry>& list,
                                             bool forResult) {
    UpdateLeaderboard(forResult ? tournamentResultLeaderboardContainer : tournamentLeaderboardContainer,
                      list);
}

void TournamentManager::UpdateLeaderboard(engine::GameObject* container,
                                          const std::vector<TournamentLeaderboardEntry>& list) {
    if (container == nullptr || listingTemplate == nullptr) {
        return;
    }
    engine::Log::Info("Updating leaderboard. Count of entries: " + std::to_string(list.size()));
    engine::Log::Info("Clearing old leaderboard");
    engine::Scene& scene = GetScene();
    // The children are gathered into a vector before the first one is destroyed, so removing rows
    // cannot disturb the loop.
    const std::vector<engine::Transform*> oldRows = container->GetTransform().Children();
    for (engine::Transform* row : oldRows) {
        scene.Destroy(row->GetGameObject());
    }
    engine::Log::Info("Starting entries");

    // Platinum has no league above it and Copper none below, so each lacks the matching divider.
    const bool hasPromotion = leagueID >= 0 && leagueID <= 2;
    const bool hasDemotion = leagueID > 0;
    const auto addDivider = [&](PromotionBar::Type type) {
        if (promotionBarTemplate == nullptr) {
            return;
        }
        engine::GameObject& copy =
            scene.Instantiate(promotionBarTemplate->GetGameObject(), &container->GetTransform());
        copy.SetActive(true);
        if (PromotionBar* bar = copy.GetComponent<PromotionBar>()) {
            bar->Set(leagueID, type);
        }
    };
    const std::string playerName = GetPlayerName();
    int toPromotion = GetPromotionRank(leagueID);
    int toDemotion = GetDemotionRank(leagueID);
    bool promotionPlaced = false;
    // The list runs from worst to best, so it is walked backwards to put the first rank on top.
    for (auto entry = list.rbegin(); entry != list.rend(); ++entry) {
        // Both counters drop by one per row and reach zero once, which places each divider once.
        // In Gold they start at 10 and 30, so the promotion divider comes before the eleventh row
        // and the demotion divider before the thirty-first. The two limits differ, so both never
        // fall on the same row.
        if (toPromotion == 0) {
            if (hasPromotion) {
                addDivider(PromotionBar::Type::Promotion);
                promotionPlaced = true;
            }
        } else if (toDemotion == 0 && hasDemotion) {
            addDivider(PromotionBar::Type::Demotion);
        }
        engine::GameObject& copy =
            scene.Instantiate(listingTemplate->GetGameObject(), &container->GetTransform());
        copy.SetActive(true);
        if (LeaderboardListing* row = copy.GetComponent<LeaderboardListing>()) {
            if (row->playerNameText != nullptr) {
                row->playerNameText->text = entry->playerName;
                row->playerNameText->color =
                    entry->playerName == playerName ? engine::Color::Green() : engine::Color::White();
            }
            if (row->playerScoreText != nullptr) {
                row->playerScoreText->text = std::to_string(entry->level);
            }
            if (row->playerPositionText != nullptr) {
                row->playerPositionText->text = std::to_string(entry->position);
            }
        }
        --toPromotion;
        --toDemotion;
    }
    // With too few rows the counter never reaches zero inside the loop: ten entries in Gold end
    // just before it would be seen. The divider then goes below the last row, even for an empty
    // list.
    if (!promotionPlaced && hasPromotion) {
        addDivider(PromotionBar::Type::Promotion);
    }

    ShowPrizeRows(myRank);
    ShowProgressNote();

    // An end this far ahead is no tournament this game joined: the player is withdrawn from it.
    const engine::DateTime now = GetEngine().GetClock().UtcNow();
    if (tournamentPlay && !Retired() &&
        tournamentEndTime - now > engine::TimeSpan::FromHours(kLongestTimeToEndHours)) {
        Retire();
        // Saved after Retire so that the save is made with the withdrawal already applied.
        if (saveLoad != nullptr) {
            saveLoad->Save(false);
        }
        engine::Log::Info("Error: Tournament end time was more than 36 hours in the future, retiring");
    }
}

// Shows the bracket the rank earns now and the next better one. In Gold, rank 8 shows 8 to 10 and,
// as the goal, 5 to 7. Rank 1 has nothing better, so only the current row shows; a rank outside
// the table hides both.
void TournamentManager::ShowPrizeRows(int rank) {
    const std::vector<TournamentPrizeEntry>& prizes = GetTournamentPrizeByLeagueID(leagueID);
    const int index = GetCurrentPrizeIndex(rank);
    const bool hasCurrent = index >= 0 && static_cast<std::size_t>(index) < prizes.size();
    // Each row shows before it is filled: a row that has never been active finds its labels as it wakes.
    const auto show = [&prizes](PrizeListingEntry* row, bool shown, int bracket) {
        if (row == nullptr) {
            return;
        }
        row->GetGameObject().SetActive(shown);
        // A hidden row may come with bracket -1, so the table is subscripted only when the row is
        // shown.
        if (shown) {
            row->Init(prizes[static_cast<std::size_t>(bracket)]);
        }
    };
    show(currentPrize, hasCurrent, index);
    show(nextPrize, hasCurrent && index > 0, index - 1);
}

void TournamentManager::ShowProgressNote() {
    const std::string address =
        GetEngine().GetSettings().GetString(kSupportAddressSetting, kDefaultSupportAddress);
    if (deviceTimeCorrect) {
        tournamentProgressNoteString =
            "Note: tournaments are new and may be buggy. Please email " + address + " for any issues";
    } else {
        tournamentProgressNoteString = "Warning: Device time is wrong. If error, email " + address;
    }
    // The string is stored in the member even without a label to show it in.
    if (tournamentProgressNoteText != nullptr) {
        tournamentProgressNoteText->text = tournamentProgressNoteString;
        tournamentProgressNoteText->color = deviceTimeCorrect ? engine::Color::White() : engine::Color::Red();
    }
}

// Routines
// ---------------------------------------------------------------------------------------------------

engine::Routine TournamentManager::RefreshLeaderboardRoutine() {
    co_await engine::Wait(kLeaderboardFirstWaitSeconds);
    for (;;) {
        if (tournamentPlay) {
            timeSinceLastTournamentUpdate = GetEngine().GetClock().Now() - tournamentLastUpdatedDate;
            // The time runs from the last successful read, so standings fetched elsewhere also
            // postpone this one.
            if (timeSinceLastTournamentUpdate.TotalSeconds() > kMinTournamentRefreshSeconds) {
                // A withdrawn player stops sending levels but still sees the standings.
                if (!Retired()) {
                    UpdateLevel(main != nullptr ? main->currentLevel : 0.0);
                    // The push gets one frame's head start on the read. Its answer is not awaited,
                    // so the standings may still show the previous level.
                    co_await engine::NextFrame();
                }
                GetTournamentLeaderboard(false);
            }
            // A nonzero cheaterBoolManual overrides the flag and keeps the player in the
            // tournament.
            if (backendMisc != nullptr && backendMisc->cheaterBool == 1 &&
                backendMisc->cheaterBoolManual == 0) {
                Retire();
                tournamentPlay = false;
            }
        }
        co_await engine::Wait(refreshLeaderboardInterval);
    }
}

// Watches for the end of the tournament and settles the final rank once. Clearing tournamentPlay
// is what keeps the next pass from settling it again.
engine::Routine TournamentManager::CheckTournamentFinish() {
    co_await engine::Wait(kFinishFirstWaitSeconds);
    for (;;) {
        // Hides a rank message left from an earlier finish while a tournament is running.
        if (tournamentPlay && tournamentRewardErrorText != nullptr) {
            tournamentRewardErrorText->GetGameObject().SetActive(false);
        }
        if (tournamentPlay && TournamentFinishedTime()) {
            // Waits up to 6 times 3 seconds, 18 in all, for a rank. ApplyLeaderboard can set
            // myRank during these waits, which ends the loop early.
            for (int wait = 0; wait < kRankWaits && myRank < 0; ++wait) {
                co_await engine::Wait(kRankWaitSeconds);
            }
            if (myRank < 0) {
                const bool bestSeen = highestRankThisTournament >= 1;
                // The best rank seen stands in for a missing final one; without that, 30 is used.
                // In Copper, Silver and Gold, 30 falls in the bracket 21 to 30 and keeps the
                // league; in Platinum it lies past the last bracket, 16 to 20, and past the
                // demotion limit of 15.
                myRank = bestSeen ? highestRankThisTournament : kRankWhenNoneFound;
                if (tournamentRewardErrorText != nullptr) {
                    tournamentRewardErrorText->text = GetEngine().GetLocalization().Get(
                        bestSeen ? kRankFoundFromBestTerm : kRankNotFoundTerm);
                    tournamentRewardErrorText->GetGameObject().SetActive(true);
                }
                engine::Log::Info(bestSeen ? "Failed to find rank at finish, using highestRankThisTournament"
                                           : "Failed to find rank at finish, and highestRankThisTournament, "
                                             "myRank = 30");
            }
            // Both flags change before the save, so it records a finished tournament with its
            // prize waiting.
            prizeAvailableNotClaimed = true;
            tournamentPlay = false;
            if (saveLoad != nullptr) {
                saveLoad->Save(false);
            }
            if (TournamentInTimeToClaim()) {
                ShowTournamentFinished();
                // Here 0 means no best rank yet, unlike the -1 of highestRankThisTournament. Only
                // a tournament still within its claim time counts toward the record.
                if (bestTournamentRank == 0 || (myRank < bestTournamentRank && myRank >= 1)) {
                    bestTournamentRank = myRank;
                }
            } else {
                prizeAvailableNotClaimed = false;
            }
        }
        co_await engine::Wait(kFinishCheckSeconds);
    }
}

// Withdrawing
// ---------------------------------------------------------------------------------------------------

void TournamentManager::OnRetireClicked() {
    if (sounds != nullptr) {
        sounds->Sound0();
    }
    if (retireConfirmPanel != nullptr) {
        retireConfirmPanel->SetActive(true);
    }
}

void TournamentManager::RetireConfirmed() {
    if (sounds != nullptr) {
        sounds->Sound0();
    }
    if (retireConfirmPanel != nullptr) {
        retireConfirmPanel->SetActive(false);
    }
    Retire();
}

// Closes the panel and leaves the player in the tournament.
void TournamentManager::RetireCancelled() {
    if (sounds != nullptr) {
        sounds->Sound0();
    }
    if (retireConfirmPanel != nullptr) {
        retireConfirmPanel->SetActive(false);
    }
}

}  // namespace game
