// The weekly mission board of Missions: the catalogue build from the player's progress and the draw for
// the week's slots that have come due.
#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <numeric>
#include <string>

#include "collection/Cards.h"
#include "core/BallTypes.h"
#include "core/Converter.h"
#include "core/Main.h"
#include "engine/Engine.h"
#include "engine/NumberFormat.h"
#include "engine/Random.h"
#include "engine/Rounding.h"
#include "goals/Challenge.h"
#include "goals/DailyGift.h"
#include "goals/Missions.h"
#include "goals/missioncatalogue.h"
#include "playfield/BallData.h"
#include "progression/Prestige.h"

namespace game {

namespace {

namespace catalogue = mission_catalogue;
using catalogue::Goal;
using catalogue::MissionKind;
using catalogue::Offer;
using catalogue::TitleNumber;

// The values a build derives the goals from; named as in missioncatalogue.h.
struct BaseValues {
    // Depends on the total of cards bought alone; the purchased packs do not raise it.
    double d = 0.0;
    // Starts from the same card total, then is multiplied for each purchase the player owns.
    double V = 0.0;
    // V scaled per ball kind by prestiges and that kind's challenge badges; the goal of a
    // TimesDamage kind reads the entry at its param.
    std::array<double, kBallKindCount> D{};
    // World value the run must exceed before a ball unlock mission is offered.
    double U = 0.0;
};

// Builds the title from the same goal that becomes RequirementValue. Without a converter the
// formatted style falls back to the plain number text.
std::string GoalText(const MissionKind& kind, double goal) {
    switch (kind.titleNumber) {
        case TitleNumber::None:
            return kind.titleBefore;
        case TitleNumber::Formatted: {
            const Converter* converter = Converter::Instance();
            const std::string number = converter != nullptr
                                           ? converter->GetNumberIntoString(goal, false, false)
                                           : engine::NumberFormat::ToString(goal);
            return kind.titleBefore + number + kind.titleAfter;
        }
        case TitleNumber::DefaultText:
            return kind.titleBefore + engine::NumberFormat::ToString(goal) + kind.titleAfter;
        case TitleNumber::Integer:
            // The cast drops the fraction, so a goal of 7.9 reads 7 in the title while
            // RequirementValue stays 7.9.
            return kind.titleBefore + std::to_string(static_cast<int>(goal)) + kind.titleAfter;
    }
    return kind.titleBefore;
}

}  // namespace

// Looks only at the history, not at the board, so once the history is cleared a kind still on the
// board can be offered again.
bool Missions::MissionIsNotRepeated(const Mission& mission) const {
    return std::find(ReceivedMissions.begin(), ReceivedMissions.end(), mission.MissionNumber) ==
           ReceivedMissions.end();
}

int Missions::GetBallUpgradeRequeriment(std::string_view Speed_or_Power, int BallIndex) const {
    const Main* main = Main::Instance();
    if (main == nullptr || BallIndex < 0 || BallIndex >= static_cast<int>(kBallKindCount)) {
        return 0;
    }
    const auto kind = static_cast<std::size_t>(BallIndex);
    int levels = 0;
    if (Speed_or_Power == "Speed") {
        levels = main->ballSpeedLevel[kind];
    } else if (Speed_or_Power == "Power") {
        levels = main->ballPowerLevel[kind];
    } else {
        return 0;
    }
    // The first band whose bound lies above the level wins, so the bands must stay in ascending
    // order. Level 4 is below 5 and gives 15, level 5 moves on to the next band, and level 96
    // passes them all and gives 0.
    for (const catalogue::UpgradeBand& band : catalogue::kUpgradeBands) {
        if (levels < band.below) {
            return band.goal;
        }
    }
    return 0;
}

void Missions::AddPossibleMissions() {
    assert(cards != nullptr && prestige != nullptr && ballData != nullptr && challenge != nullptr &&
           "Missions needs its catalogue references");
    const Main* main = Main::Instance();
    assert(main != nullptr && "the catalogue reads the game state");

    // At most two builds: the second runs only when the first pool was too small, this time
    // against an empty history.
    for (int build = 0; build < 2; ++build) {
        // Base values.
        BaseValues base;
        // With no cards bought s is 1, so d and V start at exactly their per-s constants.
        const float s = static_cast<float>(cards->cardsBoughtTotal) * catalogue::kCardStep + 1.0f;
        base.d = static_cast<double>(s) * catalogue::kDPerS;
        base.V = static_cast<double>(s) * catalogue::kVPerS;
        // The factor is applied twice, so owning the ad remover raises V by its square.
        if (main->disableAdsUnlockedBool) {
            base.V *= static_cast<double>(catalogue::kAdRemoverFactor);
            base.V *= static_cast<double>(catalogue::kAdRemoverFactor);
        }
        if (main->starterPackUnlockedBool) {
            base.V *= catalogue::kStarterPackFactor;
        }
        if (main->epicPackUnlockedBool) {
            base.V *= catalogue::kEpicPackFactor;
        }
        const int P = prestige->prestigeCount;
        const float q = static_cast<float>(P) * catalogue::kPrestigeStep + 1.0f;
        float falling = catalogue::kFallingStart;
        for (std::size_t t = 0; t < kBallKindCount; ++t) {
            // The prestige and badge parts are added, not multiplied, and each is at least 1. With
            // no prestiges and no badges the bracket is 1 + 1 = 2, so D is twice V.
            const float bracket =
                q +
                (static_cast<float>(challenge->resourceBadges[t]) * catalogue::kChallengeBadgeStep + 1.0f);
            base.D[t] = base.V * static_cast<double>(bracket);
            // The first falling kind takes the start factor unchanged; each later kind gets one
            // step less than the kind before it, so the loop must visit the kinds in order.
            if (t >= static_cast<std::size_t>(catalogue::kFirstFallingKind)) {
                base.D[t] *= static_cast<double>(falling);
                falling -= catalogue::kFallingStep;
            }
        }
        const auto unlockedKinds = std::count(
            ballData->ballUnlocked.begin(), ballData->ballUnlocked.begin() + catalogue::kCountedKinds, true);
        // Signed on purpose of the test below: with fewer unlocked kinds than the first threshold
        // needs, the index is negative and, like one past the table, selects the fallback value.
        const auto thresholdIndex = unlockedKinds - catalogue::kFirstThresholdKinds;
        base.U =
            thresholdIndex >= 0 && thresholdIndex < static_cast<long>(catalogue::kUnlockThresholds.size())
                ? catalogue::kUnlockThresholds[static_cast<std::size_t>(thresholdIndex)]
                : catalogue::kUnlockThresholdOtherwise;

        const engine::DayOfWeek today = RealDate().DayOfWeek();
        // Completed entries count too, so an unlock mission blocks further ones of its group until
        // it has left the board.
        const bool unlockMissionOnBoard =
            std::any_of(MissionsInPanel.begin(), MissionsInPanel.end(), [](const Mission& mission) {
                return mission.MissionNumber >= catalogue::kFirstUnlockMissionOnBoard &&
                       mission.MissionNumber <= catalogue::kLastUnlockMissionOnBoard;
            });
        const int cardLevels = std::accumulate(cards->cardLevel.begin(), cards->cardLevel.end(), 0);
        // The daily gift is the one optional reference here; without it no gift counts as waiting.
        const bool giftWaits = dailyGift != nullptr && dailyGift->dailyGiftAvailableBool;

        // The pool is replaced, not extended, so goals and offers always reflect the player's
        // progress at this build.
        PossibleMissions = {};
        for (const MissionKind& kind : catalogue::kMissionKinds) {
            // What param indexes depends on the kind: a ball kind, a prestige badge or a card.
            const auto param = static_cast<std::size_t>(kind.param);
            double goal = 0.0;
            // The goal is worked out before the offer, because the band offers below test whether
            // it is above zero.
            switch (kind.goal) {
                case Goal::Fixed:
                    goal = kind.factor / kind.divisor;
                    break;
                case Goal::TimesD:
                    goal = kind.factor * base.d / kind.divisor;
                    break;
                case Goal::TimesV:
                    goal = kind.factor * base.V / kind.divisor;
                    break;
                case Goal::TimesDamage:
                    goal = kind.factor * base.D[param] / kind.divisor;
                    break;
                // Same formula as Skip, but rounded to a whole number, with halves going to the
                // even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
                case Goal::SkipRounded:
                    goal = engine::Rounding::RoundHalfEven(base.d / catalogue::kSkipDivisor +
                                                           catalogue::kSkipBase);
                    break;
                case Goal::Skip:
                    goal = base.d / catalogue::kSkipDivisor + catalogue::kSkipBase;
                    break;
                case Goal::SpeedBand:
                    goal = GetBallUpgradeRequeriment("Speed", kind.param);
                    break;
                case Goal::PowerBand:
                    goal = GetBallUpgradeRequeriment("Power", kind.param);
                    break;
            }

            bool offered = false;
            switch (kind.offer) {
                case Offer::Always:
                    offered = true;
                    break;
                case Offer::MondayOrTuesday:
                    offered = today == engine::DayOfWeek::Monday || today == engine::DayOfWeek::Tuesday;
                    break;
                case Offer::NoUnlockMissionOnBoard:
                    offered = !unlockMissionOnBoard;
                    break;
                case Offer::BadgeUnlocked:
                    offered = prestige->prestigeRewardUnlockedBool[param];
                    break;
                case Offer::CardLevelsAtMost89:
                    offered = cardLevels <= catalogue::kMaxCardLevelsForCardKind;
                    break;
                case Offer::CardUnlocked:
                    offered = cards->cardUnlocked[param];
                    break;
                case Offer::BallLocked:
                    offered = !ballData->ballUnlocked[param];
                    break;
                case Offer::BallUnlockOffered:
                    // Three conditions together: the ball is still locked, it is one of the two
                    // currently available, and the run has passed the threshold for the number of
                    // kinds already unlocked.
                    offered = !ballData->ballUnlocked[param] &&
                              (kind.param == ballData->ballCurrentlyAvailableInt1 ||
                               kind.param == ballData->ballCurrentlyAvailableInt2) &&
                              main->worldValue > base.U;
                    break;
                case Offer::BallUnlocked:
                    offered = ballData->ballUnlocked[param];
                    break;
                case Offer::BandAboveZero:
                    offered = goal > 0.0;
                    break;
                case Offer::BallUnlockedWithBand:
                    offered = ballData->ballUnlocked[param] && goal > 0.0;
                    break;
                case Offer::EarlyRun:
                    offered = main->worldValue < catalogue::kEarlyRunWorldValue &&
                              P <= catalogue::kEarlyRunPrestiges;
                    break;
                // Shares the world-value limit with EarlyRun and differs only in the prestige cap.
                case Offer::FirstRuns:
                    offered = main->worldValue < catalogue::kEarlyRunWorldValue &&
                              P <= catalogue::kFirstRunsPrestiges;
                    break;
            }

            Mission mission;
            mission.MissionNumber = kind.number;
            mission.Title = GoalText(kind, goal);
            mission.RequirementValue = goal;
            // A OneWithoutGift kind starts with one step done when no gift is waiting, and from
            // zero while one still can be claimed.
            mission.ProgressValue = kind.start == catalogue::Start::One ||
                                            (kind.start == catalogue::Start::OneWithoutGift && !giftWaits)
                                        ? 1.0
                                        : 0.0;
            if (offered && MissionIsNotRepeated(mission)) {
                PossibleMissions.push_back(std::move(mission));
            }
        }
        // Six kinds are enough to stop. With five or fewer the history is emptied, which lets
        // kinds drawn earlier back in; if the second pool is still that small, it is kept as it
        // is.
        if (PossibleMissions.size() > catalogue::kSmallestPool) {
            return;
        }
        ReceivedMissions = {};
    }
}

// Relies on UpdateDates having set the slot times and on AddPossibleMissions having just built the
// pool.
void Missions::AddNewMission() {
    // Returning here leaves the due slots unspent, so they can still draw at a later check. If the
    // pool instead runs dry inside the loop, the remaining due slots are spent without a mission.
    if (PossibleMissions.empty()) {
        return;
    }
    const engine::DateTime now = RealDate();
    engine::Random& random = GetEngine().GetRandom();
    for (std::size_t slot = 0; slot < kUsedWeekSlots; ++slot) {
        // The comparison is strict: a slot timed at 04:00 is not due at exactly 04:00, only after
        // it.
        if (!(now > TimeMissionsOfWeek[slot]) || UnlockMissionsOfWeek[slot]) {
            continue;
        }
        // Missed slots do not pile up. On Monday at 09:00 the slots of 00:00, 04:00 and 08:00 are
        // due; with five missions on the board the first draws the sixth and the other two are
        // spent empty.
        if (MissionsInPanel.size() < kBoardSize && !PossibleMissions.empty()) {
            const auto index =
                static_cast<std::size_t>(random.Range(0, static_cast<int>(PossibleMissions.size())));
            // Board and history are filled before the erase, since afterwards the index names
            // another kind or none. Removing the kind keeps a later slot in this loop from drawing
            // it again.
            MissionsInPanel.push_back(PossibleMissions[index]);
            ReceivedMissions.push_back(PossibleMissions[index].MissionNumber);
            PossibleMissions.erase(PossibleMissions.begin() + static_cast<std::ptrdiff_t>(index));
        }
        UnlockMissionsOfWeek[slot] = true;
    }
}

}  // namespace game
