/*
 * Runs the season pass: it finds the season from a fixed calendar, moves the player into it,
 * collects points in tiers and pays the tier rewards. Start builds the calendar and reward tables,
 * checks once, then leaves two routines running, one repeating the season check and one refreshing
 * the open window. The check depends on the date from Missions and does not judge seasons until
 * server time has arrived. Points, claim flags and the premium flag belong to one season; on a
 * change, rewards still owed are paid before that state is cleared. Tier i has the same index in
 * the points, both claim arrays and both reward tables.
 */
#include "goals/Pass.h"

#include <cassert>
#include <string>

#include "collection/Tickets.h"
#include "core/Main.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TimeSpan.h"
#include "goals/Missions.h"
#include "online/TournamentManager.h"
#include "progression/PowerMap.h"
#include "progression/Prestige.h"
#include "ui/Sounds.h"
#include "ui/UIManager.h"
#include "ui/Window.h"

namespace game {

namespace {

// Has to match the array size in the signature of RewardsConfirmationPanel_Open, which is written
// there as a plain 9; with another value the calls would not compile.
constexpr std::size_t kTicketKinds = 9;

// A tier counts as reached from just above one point short of full, which absorbs fractions. If a
// full tier were 100, then 99.5 would pass and 99 would not.
bool Reached(double points) {
    return points > kPassTierPoints - 1.0;
}

// What a set of rewards pays, added up.
struct RewardTotals {
    int gems = 0;
    int skillPoints = 0;
    int powerMapPoints = 0;
    // The sum over ticketKinds. Add changes both together, which lets Any test this one number.
    int tickets = 0;
    std::array<int, kTicketKinds> ticketKinds{};

    void Add(const PassReward_Class& reward) {
        switch (reward.RewardType) {
            case RewardsType_Enum::Gems:
                gems += reward.Quantity;
                break;
            case RewardsType_Enum::SkillPoints:
                skillPoints += reward.Quantity;
                break;
            case RewardsType_Enum::PowerMapPoints:
                powerMapPoints += reward.Quantity;
                break;
            case RewardsType_Enum::Tickets: {
                const auto kind = static_cast<std::size_t>(reward.TicketType);
                // A kind outside the table is left out of both counts. A negative value turns into
                // a very large one in the cast, so this single test catches it too.
                if (kind < kTicketKinds) {
                    ticketKinds[kind] += reward.Quantity;
                    tickets += reward.Quantity;
                }
                break;
            }
        }
    }
    bool Any() const { return gems > 0 || skillPoints > 0 || powerMapPoints > 0 || tickets > 0; }
};

// Marks each tier as claimed in the same step that adds its reward, so a second call finds nothing
// and the caller has to pay the totals it receives. A track shorter than kTiers, even an empty
// one, simply ends the loop early.
void AddReached(const std::vector<PassReward_Class>& track, const std::array<double, Pass::kTiers>& points,
                std::array<bool, Pass::kTiers>& claimed, RewardTotals& totals) {
    for (std::size_t tier = 0; tier < Pass::kTiers && tier < track.size(); ++tier) {
        if (!claimed[tier] && Reached(points[tier])) {
            claimed[tier] = true;
            totals.Add(track[tier]);
        }
    }
}

}  // namespace

void Pass::Start() {
    assert(main != nullptr && missions != nullptr && tournamentManager != nullptr && prestige != nullptr &&
           tickets != nullptr && powerMap != nullptr && cards != nullptr && challenge != nullptr &&
           ballData != nullptr && "Pass needs its scene references");
    // The order matters: the search below reads the calendar's dates, and the first
    // CheckPassMethod may pay pending rewards, which needs the reward tables.
    BuildCalendar();
    const engine::DateTime now = RealDate();
    // Outside all seasons this stays 0, so the tables are chosen as for the first season.
    int variant = 0;
    for (std::size_t i = 0; i < kSeasons; ++i) {
        if (EventsStartDates[i] < now && EventsEndDates[i] > now) {
            variant = static_cast<int>(i);
        }
    }
    BuildRewardTables(variant >= kPassLaterRewardsSeason);
    PassPointsReward.fill(0);

    // Stops routines from an earlier Start, so that two season checks or two window refreshes do
    // not run side by side.
    StopAllRoutines();
    CheckPassMethod();
    CheckPass = StartRoutine(CheckPassStatus());
    PassWindowRoutine = StartRoutine(UpdatePassWindow());
}

// Seasons follow each other without a free day. If a season lasted 28 days, season 0 would run
// from day 0 to day 27 at 23:59:59, and season 1 would begin on day 28 at midnight.
void Pass::BuildCalendar() {
    const engine::DateTime first(kPassFirstSeasonYear, kPassFirstSeasonMonth, kPassFirstSeasonDay);
    for (std::size_t i = 0; i < kSeasons; ++i) {
        // The name identifies the season: CheckPassMethod compares it with CurrentEventName to
        // tell a running season from a new one. Changing the numbering would make a season in
        // progress look new and clear its points.
        EventsNames[i] = "Event " + std::to_string(static_cast<int>(i) + kPassFirstSeasonNumber);
        EventsStartDates[i] = first.AddDays(static_cast<double>(kPassSeasonDays * static_cast<int>(i)));
        EventsEndDates[i] =
            EventsStartDates[i].AddDays(kPassSeasonDays - 1) + engine::TimeSpan(0, 23, 59, 59);
    }
}

void Pass::BuildRewardTables(bool laterVariant) {
    // The tables are appended to below, so they are emptied first; otherwise a second Start would
    // leave the old rewards in front.
    FreeRewardsTypes.clear();
    PremiumRewardsTypes.clear();
    for (std::size_t tier = 0; tier < kTiers; ++tier) {
        FreeRewardsTypes.push_back(laterVariant ? kPassFreeRewards[tier].later
                                                : kPassFreeRewards[tier].earlier);
        PremiumRewardsTypes.push_back(laterVariant ? kPassPremiumRewards[tier].later
                                                   : kPassPremiumRewards[tier].earlier);
    }
}

// Uses the clock of Missions, so the pass and the weekly missions change day at the same moment.
engine::DateTime Pass::RealDate() const {
    return missions->RealDate();
}

bool Pass::ServerTimeArrived() const {
    return tournamentManager->serverTimeUpdated;
}

// Season ---------------------------------------------------------------------------------------------------

engine::Routine Pass::CheckPassStatus() {
    TimeToCheckMissions = kFirstCheckSeconds;
    for (;;) {
        // The member is read again on each turn. The loop begins with the first-check interval and
        // moves to kCheckSeconds at the wait after a check that found server time.
        co_await engine::Wait(TimeToCheckMissions);
        CheckPassMethod();
    }
}

void Pass::CheckPassMethod() {
    engine::Log::Info("CHECK PASS STATS!");
    // A remembered season name marks the event as active before server time is known, so the
    // button can appear while offline.
    if (CurrentEventName != std::string()) {
        EventActive = true;
    }
    if (OpenPassButton != nullptr && !OpenPassButton->ActiveSelf() && EventActive) {
        OpenPassButton->SetActive(true);
    }
    // Without server time the date cannot be relied on, so no season is entered or changed, and
    // the shorter or longer interval in use stays as it is.
    if (!ServerTimeArrived()) {
        return;
    }
    TimeToCheckMissions = kCheckSeconds;

    const engine::DateTime now = RealDate();
    for (std::size_t i = 0; i < kSeasons; ++i) {
        // Both ends of a season are inclusive. A player with too few prestiges is passed over as
        // if no season were running, so the season starts for them at the first check after they
        // qualify.
        if (now < EventsStartDates[i] || now > EventsEndDates[i] ||
            prestige->prestigeCount < kPrestigesToOpen) {
            continue;
        }
        const int season = static_cast<int>(i);
        CurrentEventIndex = season;
        EventActive = true;
        if (CurrentEventName == EventsNames[i]) {
            engine::Log::Info("IS IN CURRENT PASS!");
            CheckUnlockNewMissions(season);
        } else {
            engine::Log::Info("IS IN NEW PASS!");
            CurrentEventName = EventsNames[i];
            // Must run before the lines below: it reads the points, the claim flags and the
            // premium flag of the season being left, and those are about to be cleared.
            GetPendingRewards();
            TotalMissionsOfThisPass.clear();
            MissionsUnlocked.clear();
            PremiumPassUnlocked = false;
            PassPoints.fill(0.0);
            FreeRewardsClaimed.fill(false);
            PremiumRewardsClaimed.fill(false);
            GetTotalPeriodMissions();
            CheckUnlockNewMissions(season);
            PassPanel_Open();
        }
        // Placed after the season change, so the visit is credited once the new season's state is
        // set up. Storing the date first keeps later checks on the same day from crediting it
        // again.
        if (Pass_LastLoginDay.Date() < now.Date()) {
            Pass_LastLoginDay = now.Date();
            AddPassMissionProgress(kPassFirstVisitOfDay, 1.0);
        }
    }

    NotificationsUpdate(EventActive);
    if (!EventActive) {
        GetPendingRewards();
        if (Pass_Window != nullptr && Pass_Window->IsOpen()) {
            Pass_Window->Close();
        }
    }
}

// Tiers and rewards ----------------------------------------------------------------------------------------

void Pass::GetPendingRewards() {
    // Everything owed is added up before anything is paid, so several tiers give one grant per
    // kind of reward and a single confirmation window.
    RewardTotals totals;
    AddReached(FreeRewardsTypes, PassPoints, FreeRewardsClaimed, totals);
    // Without the premium pass its tiers are not looked at, so their claim flags stay unset.
    if (PremiumPassUnlocked) {
        AddReached(PremiumRewardsTypes, PassPoints, PremiumRewardsClaimed, totals);
    }
    if (totals.gems > 0) {
        PayGems(totals.gems);
    }
    if (totals.skillPoints > 0) {
        main->SkillPointsDouble += totals.skillPoints;
    }
    if (totals.powerMapPoints > 0) {
        powerMap->PowerMapPoints += totals.powerMapPoints;
    }
    // Kinds that were not won are skipped: a grant of nothing would only log its refusal.
    for (std::size_t kind = 0; kind < kTicketKinds; ++kind) {
        if (totals.ticketKinds[kind] > 0) {
            tickets->AddTickets(static_cast<int>(kind), totals.ticketKinds[kind]);
        }
    }
    if (totals.Any()) {
        RewardsConfirmationPanel_Open(totals.gems, totals.skillPoints, totals.tickets, totals.powerMapPoints,
                                      totals.ticketKinds);
    }
}

// Fills the tiers in order and carries the surplus on. If a full tier were 100 and the tiers held
// 100, 60 and 0, adding 70 would put 40 in the second and 30 in the third. What is left after the
// last tier is lost.
void Pass::AddPassPoints(double PassPointsValue) {
    constexpr std::size_t last = kTiers - 1;
    if (PassPoints[last] >= kPassTierPoints) {
        return;
    }
    // Once the tier before the last counts as reached, points go straight to the last one. A sum
    // within the tolerance of Reached, or above full, is stored as exactly full, so the test at
    // the top then ends further gains.
    if (Reached(PassPoints[last - 1])) {
        const double sum = PassPoints[last] + PassPointsValue;
        PassPoints[last] = Reached(sum) ? kPassTierPoints : sum;
        return;
    }
    double value = PassPointsValue;
    for (std::size_t tier = 0; tier < kTiers && value > 0.0; ++tier) {
        if (PassPoints[tier] >= kPassTierPoints) {
            continue;
        }
        // An exact fit also ends here, leaving the next tier untouched.
        if (PassPoints[tier] + value <= kPassTierPoints) {
            PassPoints[tier] += value;
            return;
        }
        value -= kPassTierPoints - PassPoints[tier];
        PassPoints[tier] = kPassTierPoints;
    }
}

void Pass::GetFreeReward(int RewardIndex) {
    ClaimReward(FreeRewardsTypes, FreeRewardsClaimed, RewardIndex);
}

void Pass::GetPremiumReward(int RewardIndex) {
    if (!PremiumPassUnlocked) {
        return;
    }
    ClaimReward(PremiumRewardsTypes, PremiumRewardsClaimed, RewardIndex);
}

void Pass::ClaimReward(const std::vector<PassReward_Class>& track, std::array<bool, kTiers>& claimed,
                       int RewardIndex) {
    // Both limits are needed: claimed has kTiers entries, while the reward table can be shorter
    // and is empty until Start has filled it.
    if (RewardIndex < 0 || static_cast<std::size_t>(RewardIndex) >= kTiers ||
        static_cast<std::size_t>(RewardIndex) >= track.size()) {
        engine::Log::Warning("Season pass: there is no tier " + std::to_string(RewardIndex) +
                             " to claim; nothing paid");
        return;
    }
    const auto tier = static_cast<std::size_t>(RewardIndex);
    claimed[tier] = true;
    const PassReward_Class& reward = track[tier];
    // These totals only feed the confirmation window; the switch below does the paying.
    RewardTotals totals;
    totals.Add(reward);
    switch (reward.RewardType) {
        case RewardsType_Enum::Gems:
            PayGems(reward.Quantity);
            break;
        case RewardsType_Enum::SkillPoints:
            main->SkillPointsDouble += reward.Quantity;
            break;
        case RewardsType_Enum::Tickets:
            tickets->AddTickets(static_cast<int>(reward.TicketType), reward.Quantity);
            break;
        case RewardsType_Enum::PowerMapPoints:
            powerMap->PowerMapPoints += reward.Quantity;
            break;
    }
    RewardsConfirmationPanel_Open(totals.gems, totals.skillPoints, totals.tickets, totals.powerMapPoints,
                                  totals.ticketKinds);
    UpdateRewards_SubPanel();
}

void Pass::PayGems(int gems) {
    main->gems += gems;
    if (uIManager != nullptr) {
        uIManager->GemUpdate();
    }
}

// The chosen tier is kept in RewardRelease while the confirmation window is open; AdvancePass
// takes it from there, having no parameter of its own.
void Pass::AdvancePass_Button(int RewardThatWillRelease) {
    RewardRelease = RewardThatWillRelease;
    AdvancePassWindow_Open();
}

void Pass::AdvancePass() {
    // The last tier cannot be chosen, because the tier after the chosen one is written too. With
    // 30 tiers, index 28 would be the highest accepted.
    if (RewardRelease < 0 || static_cast<std::size_t>(RewardRelease) + 1 >= kTiers) {
        engine::Log::Warning("Season pass: cannot advance to tier " + std::to_string(RewardRelease) +
                             "; nothing changed");
        return;
    }
    const auto chosen = static_cast<std::size_t>(RewardRelease);
    // All tiers up to the chosen one are filled, so no gap is left below it and AddPassPoints
    // carries on from the tier after.
    for (std::size_t tier = 0; tier <= chosen; ++tier) {
        PassPoints[tier] = kPassTierPoints;
    }
    PassPoints[chosen + 1] = kAdvanceNextTierPoints;
    main->gems -= kAdvanceGems;
    AdvancePassWindow_Close();
    if (uIManager != nullptr) {
        uIManager->GemUpdate();
    }
    UpdateRewards_SubPanel();
}

// Takes no payment itself. Points are left alone, so premium tiers already reached can be claimed
// at once, and GetPendingRewards includes them from now on.
void Pass::BuyPremuimPass() {
    PremiumPassUnlocked = true;
    ++main->PassPremiumPurchased;
    if (sounds != nullptr) {
        sounds->Sound0();
    }
    UpdatePassUI();
}

// Window hooks ---------------------------------------------------------------------------------------------

void Pass::PassPanel_Open() {
    if (Pass_Window != nullptr) {
        Pass_Window->Open();
    }
    if (sounds != nullptr) {
        sounds->Sound0();
    }
    UpdateRewards_SubPanel();
}

void Pass::NotificationsUpdate(bool eventActive) {
    if (OpenPassButton != nullptr) {
        OpenPassButton->SetActive(eventActive);
    }
}

void Pass::UpdatePassUI() {
    UpdateRewards_SubPanel();
    UpdateMissions_SubPanel();
}

void Pass::UpdateRewards_SubPanel() {
    engine::Log::Info("Update Rewards panel!");
}

void Pass::UpdateMissions_SubPanel() {
    engine::Log::Info("Update Missions panel!");
    for (std::size_t slot = 0; slot < kMissionsPerSeason; ++slot) {
        // Cleared first, so a slot without an unlocked mission, or with all its stages claimed,
        // ends at 0.
        PassPointsReward[slot] = 0;
        if (slot >= MissionsUnlocked.size()) {
            continue;
        }
        const PassMission& mission = MissionsUnlocked[slot];
        for (std::size_t stage = 0; stage < PassMission::kStages; ++stage) {
            // The first unclaimed stage decides the value: with stage 0 claimed and stage 1 not,
            // the slot gets kStagePassPoints[1].
            if (!mission.RewardClaimed[stage]) {
                PassPointsReward[slot] = kStagePassPoints[stage];
                break;
            }
        }
    }
}

// Reports a payment and makes none. The arguments run gems, skill points, tickets, power-map
// points; all are int, so swapping two would compile unnoticed. The log text names power-map
// points before tickets.
void Pass::RewardsConfirmationPanel_Open(int gemsValue, int skillpointsValue, int ticketsValue,
                                         int powerMapPointsValue, const std::array<int, 9>& ticketKinds) {
    if (sounds != nullptr) {
        sounds->Sound0();
    }
    std::string text = "Season pass paid " + std::to_string(gemsValue) + " gems, " +
                       std::to_string(skillpointsValue) + " skill points, " +
                       std::to_string(powerMapPointsValue) + " power-map points and " +
                       std::to_string(ticketsValue) + " tickets (by kind:";
    for (int count : ticketKinds) {
        text += " " + std::to_string(count);
    }
    engine::Log::Info(text + ")");
    if (RewardsConfirmation_Window != nullptr) {
        RewardsConfirmation_Window->Open();
    }
}

void Pass::AdvancePassWindow_Open() {
    if (sounds != nullptr) {
        sounds->Sound0();
    }
    if (AdvancePassConfirmationPanel_Window != nullptr) {
        AdvancePassConfirmationPanel_Window->Open();
    }
}

void Pass::AdvancePassWindow_Close() {
    if (sounds != nullptr) {
        sounds->Sound0();
    }
    if (AdvancePassConfirmationPanel_Window != nullptr) {
        AdvancePassConfirmationPanel_Window->Close();
    }
}

engine::Routine Pass::UpdatePassWindow() {
    for (;;) {
        // Waits before the first refresh. A closed window costs only this test, as the panels are
        // refreshed just while it is open.
        co_await engine::Wait(kWindowRefreshSeconds);
        if (Pass_Window != nullptr && Pass_Window->IsOpen()) {
            UpdatePassUI();
            NotificationsUpdate(EventActive);
        }
    }
}

}  // namespace game
