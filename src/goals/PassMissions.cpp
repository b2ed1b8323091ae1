// The pass missions of Pass: the difficulty values, the draw, the daily unlocking, the event sink and the
// stage claim.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "collection/CardNumbers.h"
#include "collection/Cards.h"
#include "core/Main.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "goals/Challenge.h"
#include "goals/Pass.h"
#include "playfield/BallData.h"
#include "progression/Prestige.h"

namespace game {

namespace {

constexpr double kDamageMultiplierBase = 3'000'000.0;
constexpr double kAdRemovalFactor = AsSingle(1.3f);
constexpr double kStarterPackFactor = 2.0;
constexpr double kEpicPackFactor = 3.0;
// Weights apply to ball kinds 6 to 11 and fall by 0.05 a kind: 0.5 for kind 6, 0.45 for kind 7,
// down to about 0.25 for kind 11. Kinds 0 to 5 keep their full value.
constexpr float kFirstHighBallWeight = 0.5f;
constexpr float kBallWeightStep = 0.05f;
constexpr std::size_t kFirstWeightedBall = 6;
constexpr double kLevelCleaningBase = 2000.0;
constexpr double kCashFromAdsBase = 1'000'000.0;

}  // namespace

// Only overwrites the four difficulty members; missions already drawn keep the goals they were
// made with. NewMission reads these members, so this must run before any mission is built, as
// GetTotalPeriodMissions does. With 20 cards bought and no packs, Damage_Multiplier is (0.5 x 20 +
// 1) x 3,000,000 = 33,000,000.
void Pass::CalculateDifficulty() {
    const auto cardsBought = static_cast<float>(cards->cardsBoughtTotal);
    Damage_Multiplier = static_cast<double>(0.5f * cardsBought + 1.0f) * kDamageMultiplierBase;
    // The factor is applied twice, about x1.69 in total. With both packs as well, the multiplier
    // grows about 10.14 times.
    if (main->disableAdsUnlockedBool) {
        Damage_Multiplier *= kAdRemovalFactor;
        Damage_Multiplier *= kAdRemovalFactor;
    }
    if (main->starterPackUnlockedBool) {
        Damage_Multiplier *= kStarterPackFactor;
    }
    if (main->epicPackUnlockedBool) {
        Damage_Multiplier *= kEpicPackFactor;
    }
    const float prestigeFactor = 0.1f * static_cast<float>(prestige->prestigeCount) + 1.0f;
    // This loop assigns DamageBall afresh from the finished Damage_Multiplier, so it has to come
    // after the purchase factors and before the weighting loop, which scales the entries in place.
    // Two badges and 5 prestiges give 1.4 x 1.5 = 2.1 times the multiplier.
    for (std::size_t kind = 0; kind < DamageBall.size(); ++kind) {
        const float badgeFactor = 0.2f * static_cast<float>(challenge->resourceBadges[kind]) + 1.0f;
        DamageBall[kind] =
            Damage_Multiplier * static_cast<double>(badgeFactor) * static_cast<double>(prestigeFactor);
    }
    float weight = kFirstHighBallWeight;
    for (std::size_t kind = kFirstWeightedBall; kind < DamageBall.size(); ++kind) {
        DamageBall[kind] *= static_cast<double>(weight);
        weight -= kBallWeightStep;
    }
    // These two bases follow the cards bought alone; purchases, badges and prestiges do not raise
    // them. 20 cards give 7 x 2000 = 14,000 and 31 x 1,000,000 = 31,000,000.
    LevelCleaning = static_cast<double>(0.3f * cardsBought + 1.0f) * kLevelCleaningBase;
    CashFromAds = static_cast<double>(1.5f * cardsBought + 1.0f) * kCashFromAdsBase;
}

// The level is clamped to the columns of the benefit table, so a level beyond the last column
// reads the last one. The card number itself is not checked and must be a valid index.
float Pass::CardBenefit(int card) const {
    const auto index = static_cast<std::size_t>(card);
    const int level = std::clamp(cards->cardLevel[index], 0, static_cast<int>(Cards::kLevelColumns) - 1);
    return cards->cardBenefit[index][static_cast<std::size_t>(level)];
}

// conditionIndex is a card number or a ball kind depending on the condition, and is ignored for
// Always.
bool Pass::TakesPartInDraw(const PassMissionKind& kind) const {
    const auto index = static_cast<std::size_t>(kind.conditionIndex);
    switch (kind.condition) {
        case PassDrawCondition::Always:
            return true;
        case PassDrawCondition::CardUnlocked:
            return cards->cardUnlocked[index];
        case PassDrawCondition::BallUnlocked:
            return ballData->ballUnlocked[index];
    }
    return false;
}

// Progress and claim flags stay at their zero defaults. Kinds with a formula of their own return
// from the first switch; the rest multiply a base by their table factors.
PassMission Pass::NewMission(const PassMissionKind& kind) const {
    PassMission mission;
    mission.MissionNumber = kind.number;
    mission.TranslationID = kPassMissionTitleBaseTerm + kind.weeklyKind;
    const auto cardsBought = static_cast<double>(cards->cardsBoughtTotal);
    switch (kind.number) {
        case kPassCriticalExtraDamage:
            mission.Value = {Damage_Multiplier * 0.25, Damage_Multiplier / 3.0, Damage_Multiplier * 0.5};
            return mission;
        case kPassBrickCashCardExtra: {
            const double extra = static_cast<double>(CardBenefit(kCardBrickCash) + 1.0f);
            // With LevelCleaning 14,000 and a card benefit of 0.5, extra is 1.5 and the goals are
            // 10,500, 15,750 and about 19,950.
            mission.Value = {LevelCleaning * 0.5 * extra, LevelCleaning * 0.5 * extra * 1.5,
                             LevelCleaning * 0.5 * extra * AsSingle(1.9f)};
            return mission;
        }
        case kPassStageBonusRecomputedWithCard: {
            // Built from the cards bought instead of Damage_Multiplier, so purchases leave this
            // goal alone. 20 cards give 11, 33 and 66 million.
            const float bonus = (0.5f * static_cast<float>(cards->cardsBoughtTotal) + 1.0f) * 1'000'000.0f;
            mission.Value = {bonus, bonus * 3.0f, bonus * 6.0f};
            return mission;
        }
        case kPassStagesSkippedWithCard: {
            // The benefit is divided by 100 before scaling: a benefit of 5 gives 0.05 and goals of
            // about 15, 25 and 35.
            const double skips = CardBenefit(kCardStageSkip) / 100.0f;
            mission.Value = {skips * 300.0, skips * 500.0, skips * 700.0};
            return mission;
        }
        case kPassPassiveIncomePaid: {
            const double scale = 0.5 * cardsBought + 1.0;
            const double income = CardBenefit(kCardPassiveIncome);
            mission.Value = {scale * 1e7 * income * 10800.0, scale * 1e8 * income * 18000.0,
                             scale * 1e11 * income * 25200.0};
            return mission;
        }
        default:
            break;
    }
    // Fixed and Special leave the base at 1, so the two factors alone make the goal: factors 10
    // and 5 give 50.
    double base = 1.0;
    switch (kind.base) {
        case PassGoalBase::LC:
            base = LevelCleaning;
            break;
        case PassGoalBase::DM:
            base = Damage_Multiplier;
            break;
        case PassGoalBase::CA:
            base = CashFromAds;
            break;
        case PassGoalBase::DB:
            base = DamageBall[static_cast<std::size_t>(kind.ballKind)];
            break;
        case PassGoalBase::Fixed:
        case PassGoalBase::Special:
            break;
    }
    for (std::size_t stage = 0; stage < PassMission::kStages; ++stage) {
        double goal = base * kind.factors[stage][0] * kind.factors[stage][1];
        // A negative benefitCard means that no card scales the goal.
        if (kind.benefitCard >= 0) {
            goal *= static_cast<double>(CardBenefit(kind.benefitCard));
        }
        mission.Value[stage] = goal;
    }
    return mission;
}

// All candidates are built from one difficulty calculation, so the whole set shares the same
// progress snapshot. Anything still in the drawn list is discarded.
void Pass::GetTotalPeriodMissions() {
    CalculateDifficulty();
    std::vector<PassMission> candidates;
    candidates.reserve(kPassMissionCatalogue.size());
    for (const PassMissionKind& kind : kPassMissionCatalogue) {
        if (TakesPartInDraw(kind)) {
            candidates.push_back(NewMission(kind));
        }
    }
    engine::Random& random = GetEngine().GetRandom();
    TotalMissionsOfThisPass.clear();
    // Erasing each pick keeps a catalogue entry from being drawn twice in one set. With fewer than
    // 21 candidates the loop ends early and the set is shorter.
    for (std::size_t i = 0; i < kMissionsPerSeason && !candidates.empty(); ++i) {
        const auto pick = static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())));
        TotalMissionsOfThisPass.push_back(candidates[pick]);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    }
}

// Taking from the front keeps the draw order. It relies on a draw yielding at least one mission,
// since front() needs a non-empty list.
void Pass::UnlockNextMission() {
    if (TotalMissionsOfThisPass.empty()) {
        GetTotalPeriodMissions();
    }
    MissionsUnlocked.push_back(TotalMissionsOfThisPass.front());
    TotalMissionsOfThisPass.erase(TotalMissionsOfThisPass.begin());
}

// Works from the size of the unlocked list, so repeated calls add nothing until another day has
// passed, and one call after several days away catches up on them all.
void Pass::CheckUnlockNewMissions(int EventIndex) {
    if (!ServerTimeArrived()) {
        engine::Log::Info("TIME SERVER NOT UPDATE!");
        return;
    }
    if (EventIndex < 0 || static_cast<std::size_t>(EventIndex) >= kSeasons) {
        engine::Log::Warning("Season pass: there is no season " + std::to_string(EventIndex) +
                             "; no missions unlocked");
        return;
    }
    // The first nine refill from a fresh draw like the daily ones, so a saved state that kept fewer
    // drawn missions still gets its nine.
    if (MissionsUnlocked.size() < kFirstUnlock) {
        engine::Log::Info("It has no mission!");
        engine::Log::Info("Add first 9!");
        while (MissionsUnlocked.size() < kFirstUnlock) {
            UnlockNextMission();
        }
    }
    const engine::DateTime now = RealDate();
    const engine::DateTime start = EventsStartDates[static_cast<std::size_t>(EventIndex)];
    for (int day = 1; day <= kUnlockDays; ++day) {
        // A day counts only once its boundary is strictly past. At noon on the season's fourth
        // date, days 1 to 3 have passed and the last target reached is 9 + 2 x 3 = 15.
        if (now <= start.AddDays(day)) {
            continue;
        }
        const std::size_t due = kFirstUnlock + kMissionsPerDay * static_cast<std::size_t>(day);
        while (MissionsUnlocked.size() < due) {
            UnlockNextMission();
        }
    }
}

void Pass::AddPassMissionProgress(int MissionNumber, double ProgressValue) {
    // The report check stands first so that a faulty report is still logged while no season runs.
    if (!reportCheck_.Accept(MissionNumber, ProgressValue) || !EventActive) {
        return;
    }
    for (PassMission& mission : MissionsUnlocked) {
        if (mission.MissionNumber != MissionNumber) {
            continue;
        }
        double amount = ProgressValue;
        for (std::size_t stage = 0; stage < PassMission::kStages && amount > 0.0; ++stage) {
            // With goals 10, 30 and 60, progress 8 in stage 1 and an amount of 25, stage 1 takes 2
            // and stage 2 the other 23. An exact fit ends here too, and progress never passes the
            // goal.
            if (mission.Progress[stage] + amount <= mission.Value[stage]) {
                mission.Progress[stage] += amount;
                return;
            }
            amount -= mission.Value[stage] - mission.Progress[stage];
            mission.Progress[stage] = mission.Value[stage];
        }
        return;
    }
}

void Pass::GetPassPointsReward(int MissionIndex) {
    // Both limits matter: the first bounds the PassPointsReward array, the second the unlocked
    // list, which can be shorter.
    if (MissionIndex < 0 || static_cast<std::size_t>(MissionIndex) >= kMissionsPerSeason ||
        static_cast<std::size_t>(MissionIndex) >= MissionsUnlocked.size()) {
        engine::Log::Warning("Season pass: there is no mission in slot " + std::to_string(MissionIndex) +
                             "; nothing paid");
        return;
    }
    const auto slot = static_cast<std::size_t>(MissionIndex);
    for (std::size_t stage = 0; stage < PassMission::kStages; ++stage) {
        // The stage is recognised by the points in the slot, so the values in kStagePassPoints
        // must stay distinct and non-zero.
        if (PassPointsReward[slot] == kStagePassPoints[stage]) {
            AddPassPoints(kStagePassPoints[stage]);
            MissionsUnlocked[slot].RewardClaimed[stage] = true;
            break;
        }
    }
    // Refreshes the slot's offer after the claim flag is set. Without it the slot would keep the
    // old value, and another call would pay the same stage again.
    UpdateMissions_SubPanel();
}

}  // namespace game
