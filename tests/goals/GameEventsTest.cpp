// The game events on the real scene: each row makes one event happen where the game makes it happen and
// checks what reaches the three sinks. The sinks record it themselves: every pass number has an unlocked
// pass mission and every achievement a first level that is never reached, so each pass number and each
// achievement index shows exactly what arrived; the weekly board holds the row's own numbers (at most
// six, the board's size). Pass numbers and achievements a row does not name must receive nothing. Then the
// sinks' refusal of amounts that cannot be counted.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "collection/Boosts.h"
#include "collection/CardNumbers.h"
#include "collection/Cards.h"
#include "collection/Tickets.h"
#include "core/BallTypes.h"
#include "core/Main.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TimeSpan.h"
#include "goals/Achievements.h"
#include "goals/GameEventNumbers.h"
#include "goals/Missions.h"
#include "goals/Pass.h"
#include "playfield/Ball.h"
#include "playfield/BallData.h"
#include "playfield/Stages.h"
#include "playfield/TapCircle.h"
#include "progression/BadgeNumbers.h"
#include "progression/Prestige.h"
#include "progression/PurchasedSkills.h"
#include "progression/SkillData.h"
#include "progression/SkillNames.h"
#include "progression/SkillsManager.h"
#include "support/GameSceneFixture.h"
#include "support/bricks.h"
#include "ui/IntSelect.h"

namespace game {
namespace {

enum class Sink { Weekly, Pass, Achievement };
constexpr Sink W = Sink::Weekly;
constexpr Sink P = Sink::Pass;
constexpr Sink A = Sink::Achievement;

// These are values of brickTypeInt, and they are also passed to the functions that return a number
// for each colour, so they must match the game's own colour numbers.
constexpr int kGreen = 0;
constexpr int kBlue = 1;
constexpr int kPink = 2;
constexpr double kNever = 1e300;  // a goal no row reaches
// More than the ordinary hits in the rows take away, so a brick goes only where a row means it to.
// Amounts that are a share of the hitpoints are worked out from it too: 0.25 of it is 250,000.
constexpr double kBrickHitpoints = 1e6;

// What reaches one sink's number: `amount` plus `perCount` times the count the row's event measured (stages
// skipped, routine ticks, balls added), for events whose count the scene decides.
struct Arrival {
    Sink sink;
    int number;
    double amount;
    // With `amount` 1 and `perCount` 1, a count of 3 expects 4. A value other than zero also makes
    // the test insist that the count is at least 1, so a row cannot pass because its event never
    // happened.
    double perCount = 0.0;
};

// Declared ahead because the rows hold functions that take the scene, while the scene class comes
// after them.
class GameEventsScene;

// One row of the table: the test prepares the scene, puts the row's weekly numbers on the board,
// calls `happen` once and compares the sinks with `arrivals`. Rows whose amounts are fixed return
// 0 as their count.
struct EventRow {
    std::string name;
    std::function<double(GameEventsScene&)> happen;  // makes the event happen; returns the count
    // An amount of 0 is a check in itself: that nothing arrived. Weekly numbers need such an
    // entry, since a number that is not on the board cannot be read. Pass numbers and achievements
    // are checked for zero without being named.
    std::vector<Arrival> arrivals;
    // Reached by what the event sets off, with amounts the row does not fix (not checked).
    std::vector<std::pair<Sink, int>> unchecked = {};

    // GoogleTest finds this function when it prints a parameter. Without it, a failing row would
    // be shown as raw bytes instead of by its name.
    friend void PrintTo(const EventRow& row, std::ostream* out) { *out << row.name; }
};

// The rows' functions are lambdas outside the class, so the fixture's accessors and the helpers
// below have to be public for them.
class GameEventsScene : public testsupport::GameSceneFixture {
public:
    using GameSceneFixture::GetClock;
    using GameSceneFixture::GetMain;

    // A new game, its stage cleared down to two far-apart green bricks (0 and 1) that no hit destroys, no
    // cards, no skills, neutral bonuses, plenty of cash and gems, after the first prestige.
    void Prepare() {
        // Without the server time the weekly state check leaves the board that the tests set up alone.
        Services().LocalServerFunctionsStandIn().Control("serverTime").NeverAnswer();
        // One frame runs before anything is overwritten, so work the game does in its first frame
        // cannot undo the values set below.
        RunFrames(1);
        Main& main = GetMain();
        testsupport::ClearPlayfield(main);
        // Brick 1 has two uses: it is the second target for the lightning chain, and it keeps the
        // stage from being cleared when a row destroys brick 0, which would bring reports of
        // gained levels.
        Place(0, 0.0f, 0.0f, kBrickHitpoints);
        Place(1, 5.0f, 5.0f, kBrickHitpoints);
        // Factors of 1 let the amounts in the rows arrive unchanged. A bonus left over from the
        // scene would multiply the cash and the damage that the rows expect.
        main.cashIAPBonus = 1.0;
        main.boosts->adBoostBonus = 1.0f;
        // The one factor here that is not neutral. The Sword row expects its full 30 on a shield
        // brick, where a halved hit would report 15.
        main.shieldBrickDmgModifier = 0.5f;
        main.ballPower.fill(1.0);
        main.timer = 0;
        main.cashPerSecArray.assign(3, 0.0);
        // Written to the field and not through AddCash, which would report the sum as cash earned.
        // It covers the purchases that the rows make.
        main.cash = 1e30;
        main.gems = 100000;
        main.goldenLevel = false;
        main.stageCompleteBonus = 0.0;
        main.cards->cardActive.fill(false);
        main.cards->RageModeActive = false;
        // Both the list of skills and the purchased ones are emptied, so a row has just the skills
        // it adds with Own.
        main.skillManager->SkillsList.clear();
        main.skillManager->PurchasedSkills = std::make_shared<PurchasedSkills>();
        main.ball[0]->ballType = static_cast<int>(BallTypes::Basic);
        main.prestige->prestigeCount = 1;

        main.missions->MissionsInPanel.clear();
        Pass& pass = *main.pass;
        pass.EventActive = true;
        pass.MissionsUnlocked.clear();
        // Missions are added in the order of their numbers, so Arrived can use a number as a
        // position. That holds only while kFirstPassNumber is 0.
        for (int number = kFirstPassNumber; number <= kLastPassNumber; ++number) {
            PassMission mission;
            mission.MissionNumber = number;
            mission.Value.fill(kNever);
            pass.MissionsUnlocked.push_back(mission);
        }
        // Both lists are needed, because the test reads the indexes up to kLastAchievementIndex
        // and the later ones come with the second list.
        Achievements& achievements = *Achievements::Instance();
        achievements.AchievementsList.clear();
        achievements.AddAchievements_V_2_1_31();
        achievements.AddAchievements_V_2_1_69();
        for (Achievement& achievement : achievements.AchievementsList) {
            // With goals out of reach no level completes, so the whole sum stays in Progress[0],
            // the only slot that Arrived reads.
            achievement.Value.fill(kNever);
        }
    }

    // Forgets what arrived so far (for events that need several tries).
    void ForgetArrivals() {
        // Only the progress goes back to zero. The watched missions and the goals stay, so a row
        // can try again without calling Prepare and Watch.
        for (Mission& mission : GetMain().missions->MissionsInPanel) {
            mission.ProgressValue = 0.0;
        }
        for (PassMission& mission : GetMain().pass->MissionsUnlocked) {
            mission.Progress.fill(0.0);
        }
        for (Achievement& achievement : Achievements::Instance()->AchievementsList) {
            achievement.Progress.fill(0.0);
        }
    }

    // Puts the numbers on the weekly board, which Prepare has emptied, so it must run after
    // Prepare. The goal is out of reach, since a completed mission might stop counting.
    void Watch(const std::vector<int>& numbers) {
        for (const int number : numbers) {
            Mission mission;
            mission.MissionNumber = number;
            mission.RequirementValue = kNever;
            GetMain().missions->MissionsInPanel.push_back(mission);
        }
    }

    double Arrived(Sink sink, int number) {
        switch (sink) {
            case Sink::Weekly:
                for (const Mission& mission : GetMain().missions->MissionsInPanel) {
                    if (mission.MissionNumber == number) {
                        return mission.ProgressValue;
                    }
                }
                // A number missing from the board is a failure and not a plain 0, because
                // otherwise a row expecting 0 would pass without having watched anything.
                ADD_FAILURE() << "weekly number " << number << " is not on the board";
                return 0.0;
            case Sink::Pass:
                // Read by position, which relies on the order in which Prepare added the missions.
                return GetMain().pass->MissionsUnlocked[static_cast<std::size_t>(number)].Progress[0];
            case Sink::Achievement:
                return Achievements::Instance()
                    ->AchievementsList[static_cast<std::size_t>(number)]
                    .Progress[0];
        }
        return 0.0;
    }

    void Place(int index, float x, float y, double hitpoints, int kind = kGreen) {
        testsupport::PlaceBrick(GetEngine(), GetMain(), index, x, y, hitpoints, kind);
    }

    // Switches a card on at level 1 and mastery level 0 and writes exactly the two cells those
    // levels select. If the levels pointed elsewhere, the game would read its own table values and
    // the amounts in the rows would not fit. Where a row multiplies both, a benefit of 2 and a
    // mastery of 1.5 give a factor of 3.
    void Card(int card, float benefit, float mastery) {
        Cards& cards = *GetMain().cards;
        const auto index = static_cast<std::size_t>(card);
        cards.cardActive[index] = true;
        cards.cardLevel[index] = 1;
        cards.cardMasteryLevel[index] = 0;
        cards.cardBenefit[index][1] = benefit;
        cards.masteryBenefitValue[index][0] = mastery;
    }

    // Makes a skill known and purchased at once. Both lists share the same object, so it makes no
    // difference through which of them the game finds it.
    void Own(std::string_view name, double value) {
        auto skill = std::make_shared<SkillData>();
        skill->Name = name;
        skill->Others = {value};
        SkillsManager& skills = *GetMain().skillManager;
        skills.SkillsList.push_back(skill);
        skills.PurchasedSkills->List.push_back(skill);
        // The levels run parallel to the purchased list, so every skill pushed there needs one
        // entry here, or the positions no longer match.
        skills.PurchasedSkills->LevelsList.push_back(0);
    }

    // A ball contact of pool ball 0, of this kind, with brick 0.
    void Hit(int kind, double damage) {
        // The kind is set on the ball and also passed to BrickHit, so the two agree whichever one
        // the game reads.
        GetMain().ball[0]->ballType = kind;
        GetMain().BrickHit(0, damage, 0, kind, false, 0, false, false);
    }

    // A tap circle touching brick 0.
    void Tap() {
        // The argument includes inactive objects: the circle may be switched off while nobody
        // taps. It is switched on below before it is used.
        TapCircle* tap = GetScene().FindObjectOfType<TapCircle>(true);
        ASSERT_NE(tap, nullptr);
        engine::Collider2D* collider = GetMain().brickObject[0]->GetComponent<engine::Collider2D>();
        ASSERT_NE(collider, nullptr);
        tap->GetGameObject().SetActive(true);
        // The contact is handed over directly, so the row depends neither on the circle's position
        // nor on a physics step.
        tap->OnTriggerEnter2D(*collider);
    }

    // Runs about `seconds` of play; returns how many times `counter` grew by `step`.
    double Play(double seconds, const std::function<double()>& counter, double step) {
        // Counts steps by what they changed and not by elapsed time, since the scene decides how
        // many ticks fit into the frames. A counter that grew by 30 with a step of 10 gives 3, and
        // the rounding removes small floating-point errors.
        const double before = counter();
        RunFrames(static_cast<int>(seconds * 60.0));
        return std::round((counter() - before) / step);
    }
};

constexpr int kBasic = static_cast<int>(BallTypes::Basic);
constexpr int kSplash = static_cast<int>(BallTypes::Splash);
constexpr int kPoison = static_cast<int>(BallTypes::Poison);
constexpr int kCash = static_cast<int>(BallTypes::Cash);
constexpr int kSword = static_cast<int>(BallTypes::Sword);
constexpr int kLightning = static_cast<int>(BallTypes::Lightning);
constexpr int kProportional = static_cast<int>(BallTypes::Proportional);
// The share has to be the float 0.3 widened to double. It is about 0.3000000119, so 30 times it is
// 9.00000036. The plain double 0.3 would give 9 and miss the test's relative tolerance of 1e-9.
constexpr double kLightningShare = static_cast<double>(0.3f);

std::vector<EventRow> BallHitRows() {
    std::vector<EventRow> rows;
    // Poison, Cash and Proportional balls report their hits in other ways and have rows of their
    // own in Rows().
    for (const int kind : {0, 1, 2, 4, 5, 7, 8, 9, 10}) {
        EventRow row{"ball kind " + std::to_string(kind) + " hits and damages a brick",
                     [kind](GameEventsScene& scene) {
                         scene.Hit(kind, 30.0);
                         return 0.0;
                     },
                     {{W, MissionBallHit(kind), 1},
                      {P, PassBallHit(kind), 1},
                      {W, MissionBallDamage(kind), 30},
                      {P, PassBallDamage(kind), 30}}};
        if (kind == kLightning) {  // the chain strikes the other brick
            row.arrivals.push_back({W, kMissionLightningDamage, 30 * kLightningShare});
            row.arrivals.push_back({P, kPassLightningDamage, 30 * kLightningShare});
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<EventRow> UpgradeRows() {
    std::vector<EventRow> rows;
    for (int kind = 0; kind <= kProportional; ++kind) {
        rows.push_back({"3 speed levels bought for kind " + std::to_string(kind),
                        [kind](GameEventsScene& scene) {
                            Main& main = scene.GetMain();
                            // The selection is static and outlives a test, so rows that depend on
                            // it set it themselves.
                            IntSelect::ballUpgradeSelect = kind;
                            // Here the array holds how many levels the next purchase buys, not the
                            // level reached. The cost of 1 is far below the cash in hand, and the
                            // 3 is what arrives, once for the total and once for the ball kind.
                            main.ballSpeedUpgradeLevels[static_cast<std::size_t>(kind)] = 3;
                            main.ballSpeedUpgradeCost[static_cast<std::size_t>(kind)] = 1.0;
                            main.SpeedUpgrade();
                            return 0.0;
                        },
                        {{W, kMissionSpeedLevelsBought, 3},
                         {W, MissionSpeedLevelsBoughtForKind(kind), 3},
                         {P, kPassSpeedLevelsBought, 3},
                         {P, PassSpeedLevelsBoughtForKind(kind), 3},
                         {A, kAchievementSpeedLevels, 3}}});
        rows.push_back({"3 power levels bought for kind " + std::to_string(kind),
                        [kind](GameEventsScene& scene) {
                            Main& main = scene.GetMain();
                            IntSelect::ballUpgradeSelect = kind;
                            main.ballPowerUpgradeLevels[static_cast<std::size_t>(kind)] = 3;
                            main.ballPowerUpgradeCost[static_cast<std::size_t>(kind)] = 1.0;
                            main.PowerUpgrade();
                            return 0.0;
                        },
                        {{W, kMissionPowerLevelsBought, 3},
                         {W, MissionPowerLevelsBoughtForKind(kind), 3},
                         {P, kPassPowerLevelsBought, 3},
                         {P, PassPowerLevelsBoughtForKind(kind), 3},
                         {A, kAchievementPowerLevels, 3}}});
    }
    return rows;
}

std::vector<EventRow> UnlockRows() {
    std::vector<EventRow> rows;
    // An unlock counts twice on the weekly board, as this kind's unlock and as a ball bought,
    // while the pass receives only the ball bought.
    for (const int kind : {1, 6, 10, kProportional}) {
        rows.push_back(
            {"ball kind " + std::to_string(kind) + " is unlocked",
             [kind](GameEventsScene& scene) {
                 scene.GetMain().OpenNewBall(kind);
                 return 0.0;
             },
             {{W, MissionBallKindUnlocked(kind), 1}, {W, kMissionBallsBought, 1}, {P, kPassBallsBought, 1}}});
    }
    rows.push_back(
        {"a ticket unlocks ball kind 5",
         [](GameEventsScene& scene) {
             // In this call the selection names an offer and not a ball kind: 0 stands for the
             // first one, and the next line puts kind 5 into it.
             IntSelect::ballUpgradeSelect = 0;
             scene.GetMain().ballData->ballCurrentlyAvailableInt1 = 5;
             scene.GetMain().ChooseNewBallTicket();
             return 0.0;
         },
         {{W, MissionBallKindUnlocked(5), 1}, {W, kMissionBallsBought, 1}, {P, kPassBallsBought, 1}}});
    return rows;
}

std::vector<EventRow> BoostRows() {
    using Start = void (Boosts::*)();
    // Pointers to the member functions let the gem and ticket forms of the three boosts share one
    // row body. Both forms of a boost must report the same thing.
    const std::pair<const char*, Start> starts[] = {
        {"Power Hungry for gems", &Boosts::BallPowerBoostStart},
        {"Power Hungry for a ticket", &Boosts::TicketBallPowerBoostStart},
        {"Leadership for gems", &Boosts::LeadershipBoostStart},
        {"Leadership for a ticket", &Boosts::TicketLeadershipBoostStart},
        {"Cash Windfall for gems", &Boosts::CashWindfall},
        {"Cash Windfall for a ticket", &Boosts::TicketCashWindfall},
    };
    std::vector<EventRow> rows;
    for (const auto& [name, start] : starts) {
        // Only the two windfall forms pay out cash, so only their rows expect cash earned as well.
        const bool windfall = start == &Boosts::CashWindfall || start == &Boosts::TicketCashWindfall;
        EventRow row{std::string("boost used: ") + name,
                     [start](GameEventsScene& scene) {
                         Boosts& boosts = *scene.GetMain().boosts;
                         // Five tickets of every kind cover the ticket forms, and the gem forms
                         // draw on the gems from Prepare. The windfall amount is fixed so that the
                         // expected cash is known.
                         boosts.tickets->QuantityValue.fill(5);
                         boosts.cashWindfallAmount = 1000.0;
                         (boosts.*start)();
                         return 0.0;
                     },
                     {{W, kMissionBoostUsed, 1}}};
        if (windfall) {
            row.arrivals.push_back({A, kAchievementCashEarned, 1000});
        }
        rows.push_back(row);
    }
    return rows;
}

// Joins the rows into the one list the test is instantiated with. GoogleTest builds a new fixture
// for each row, so rows do not see each other's scene and their order is free.
std::vector<EventRow> Rows() {
    std::vector<EventRow> rows = BallHitRows();
    const auto add = [&rows](std::vector<EventRow> more) {
        rows.insert(rows.end(), more.begin(), more.end());
    };
    add(UpgradeRows());
    add(UnlockRows());
    add(BoostRows());
    add({
        // Brick hits
        // -----------------------------------------------------------------------------------------
        {"a Poison ball's contact reports its hit from the poison splash",
         [](GameEventsScene& scene) {
             // The hit is reported by PoisonStart here and not by BrickHit. The expected 0 for the
             // poison bonus shows that laying the poison does not count as a bonus itself.
             scene.GetMain().ball[0]->ballType = kPoison;
             scene.GetMain().PoisonStart(0);
             return 0.0;
         },
         {{W, MissionBallHit(kPoison), 1}, {P, PassBallHit(kPoison), 1}, {W, kMissionPoisonedBrickBonus, 0}}},
        {"a Cash ball's hit pays cash and reports no damage",
         [](GameEventsScene& scene) {
             // For a Cash ball the damage is a share of the brick's hitpoints: 0.25 of 1,000,000
             // pays 250,000. No pass damage number is listed, so the test also insists that none
             // arrives.
             scene.Hit(kCash, 0.25);
             return 0.0;
         },
         {{W, MissionBallHit(kCash), 1},
          {P, PassBallHit(kCash), 1},
          {W, kMissionCashBallCash, 0.25 * kBrickHitpoints},
          {A, kAchievementCashEarned, 0.25 * kBrickHitpoints}}},
        {"a critical Cash-ball hit",
         [](GameEventsScene& scene) {
             // A benefit of 1 makes the hit critical without leaving it to chance, and the mastery
             // of 3 multiplies it. The share grows from 0.25 to 0.75, so the extra is 0.5 and the
             // cash is 750,000. The extra is reported as a share, not as cash.
             scene.Card(kCardCriticalHit, 1.0f, 3.0f);
             scene.Hit(kCash, 0.25);
             return 0.0;
         },
         {{W, MissionBallHit(kCash), 1},
          {P, PassBallHit(kCash), 1},
          {W, kMissionCriticalHit, 1},
          {P, kPassCriticalHit, 1},
          {W, kMissionCriticalExtraDamage, 0.5},
          {P, kPassCriticalExtraDamage, 0.5},
          {W, kMissionCashBallCash, 0.75 * kBrickHitpoints},
          {A, kAchievementCashEarned, 0.75 * kBrickHitpoints}}},
        {"a critical hit",
         [](GameEventsScene& scene) {
             // The factor of 3 turns 30 into 90. Only the 60 on top count as extra damage, while
             // the ball's own number receives the full 90.
             scene.Card(kCardCriticalHit, 1.0f, 3.0f);
             scene.Hit(kBasic, 30.0);
             return 0.0;
         },
         {{W, kMissionCriticalHit, 1},
          {P, kPassCriticalHit, 1},
          {W, kMissionCriticalExtraDamage, 60},
          {P, kPassCriticalExtraDamage, 60},
          {W, MissionBallHit(kBasic), 1},
          {P, PassBallHit(kBasic), 1},
          {W, MissionBallDamage(kBasic), 90},
          {P, PassBallDamage(kBasic), 90}}},
        {"a hit on a poisoned brick reports what the poison adds",
         [](GameEventsScene& scene) {
             // A poison power of 2 doubles a hit on a poisoned brick: 30 becomes 60, and the 30
             // gained is what the bonus number receives.
             scene.GetMain().ballPower[static_cast<std::size_t>(kPoison)] = 2.0;
             scene.GetMain().brickPoisonBool[0] = true;
             scene.Hit(kBasic, 30.0);
             return 0.0;
         },
         {{W, kMissionPoisonedBrickBonus, 30},
          {P, kPassPoisonedBrickBonus, 30},
          {W, MissionBallHit(kBasic), 1},
          {P, PassBallHit(kBasic), 1},
          {W, MissionBallDamage(kBasic), 60},
          {P, PassBallDamage(kBasic), 60}}},
        {"a Proportional ball hits a green brick",
         [](GameEventsScene& scene) {
             scene.Hit(kProportional, 30.0);
             return 0.0;
         },
         {{W, kMissionProportionalHit, 1},
          {P, kPassProportionalHit, 1},
          {W, kMissionProportionalDamage, 30},
          {P, kPassProportionalDamage, 30},
          {W, kMissionProportionalHitBlueBrick, 0},
          {W, kMissionProportionalHitPinkBrick, 0}}},
        {"a Proportional ball hits a blue brick",
         [](GameEventsScene& scene) {
             // On a blue brick a Proportional hit of 30 is reported as 60, twice the amount. The
             // pass has no number of its own for the colour here, so only the weekly board names
             // it.
             scene.GetMain().brickTypeInt[0] = kBlue;
             scene.Hit(kProportional, 30.0);
             return 0.0;
         },
         {{W, kMissionProportionalHit, 1},
          {P, kPassProportionalHit, 1},
          {W, kMissionProportionalHitBlueBrick, 1},
          {W, kMissionProportionalDamage, 60},
          {P, kPassProportionalDamage, 60}}},
        {"a Proportional ball hits a pink brick",
         [](GameEventsScene& scene) {
             // On a pink brick the same hit is reported as 750, which is 25 times 30.
             scene.GetMain().brickTypeInt[0] = kPink;
             scene.Hit(kProportional, 30.0);
             return 0.0;
         },
         {{W, kMissionProportionalHit, 1},
          {P, kPassProportionalHit, 1},
          {W, kMissionProportionalHitPinkBrick, 1},
          {W, kMissionProportionalDamage, 750},
          {P, kPassProportionalDamage, 750}}},
        {"a Sword ball damages a shield brick",
         [](GameEventsScene& scene) {
             scene.GetMain().shieldBrickBool[0] = true;
             scene.Hit(kSword, 30.0);
             return 0.0;
         },
         {{W, MissionBallHit(kSword), 1},
          {P, PassBallHit(kSword), 1},
          {W, MissionBallDamage(kSword), 30},
          {P, PassBallDamage(kSword), 30},
          {W, kMissionSwordShieldDamage, 30},
          {P, kPassSwordShieldDamage, 30}}},
        {"a mini scatter ball damages a brick",
         [](GameEventsScene& scene) {
             // The kind comes from the argument, as pool ball 0 is still a Basic ball. Only damage
             // is reported: the pass must receive no hit, neither for this kind nor for the Basic
             // ball.
             scene.GetMain().BrickHit(0, 30.0, 0, kMiniScatterBall, false, 0, false, false);
             return 0.0;
         },
         {{W, kMissionMiniScatterDamage, 30}, {P, kPassMiniScatterDamage, 30}}},
        {"damage with the Ball Power card",
         [](GameEventsScene& scene) {
             // A benefit and a mastery of 1 leave the hit at 30. The same damage is then counted
             // twice, for the ball kind and for the card.
             scene.Card(kCardBallPower, 1.0f, 1.0f);
             scene.Hit(kBasic, 30.0);
             return 0.0;
         },
         {{W, kMissionDamageWithBallPowerCard, 30},
          {P, kPassDamageWithBallPowerCard, 30},
          {W, MissionBallHit(kBasic), 1},
          {P, PassBallHit(kBasic), 1},
          {W, MissionBallDamage(kBasic), 30},
          {P, PassBallDamage(kBasic), 30}}},
        {"damage with the Quality Control card",
         [](GameEventsScene& scene) {
             scene.Card(kCardQualityControl, 1.0f, 1.0f);
             scene.Hit(kBasic, 30.0);
             return 0.0;
         },
         {{W, kMissionDamageWithQualityControlCard, 30},
          {P, kPassDamageWithQualityControlCard, 30},
          {W, MissionBallHit(kBasic), 1},
          {P, PassBallHit(kBasic), 1},
          {W, MissionBallDamage(kBasic), 30},
          {P, PassBallDamage(kBasic), 30}}},
        {"damage in rage mode with the Rage Battery card",
         [](GameEventsScene& scene) {
             scene.Card(kCardRageBattery, 1.0f, 1.0f);
             // Rage damage needs the active card and the mode together. The next row has the card
             // alone and must report none.
             scene.GetMain().cards->RageModeActive = true;
             scene.Hit(kBasic, 30.0);
             return 0.0;
         },
         {{W, kMissionRageDamage, 30},
          {P, kPassRageDamage, 30},
          {W, MissionBallHit(kBasic), 1},
          {P, PassBallHit(kBasic), 1},
          {W, MissionBallDamage(kBasic), 30},
          {P, PassBallDamage(kBasic), 30}}},
        {"the Rage Battery card out of rage mode reports no rage damage",
         [](GameEventsScene& scene) {
             scene.Card(kCardRageBattery, 1.0f, 1.0f);
             scene.Hit(kBasic, 30.0);
             return 0.0;
         },
         {{W, kMissionRageDamage, 0},
          {W, MissionBallHit(kBasic), 1},
          {P, PassBallHit(kBasic), 1},
          {W, MissionBallDamage(kBasic), 30},
          {P, PassBallDamage(kBasic), 30}}},
        {"an assassin ball destroys the brick it hits",
         [](GameEventsScene& scene) {
             // The mastery benefit is set to 0 at the level the card has now. It is written
             // directly and not through Card, because this row does not switch the card on.
             Cards& cards = *scene.GetMain().cards;
             cards.masteryBenefitValue[kCardAssassinBall]
                                      [static_cast<std::size_t>(cards.cardMasteryLevel[kCardAssassinBall])] =
                 0.0f;
             // 30 damage against 1,000,000 hitpoints: the kill comes from the ball's kind and not
             // from the amount. No ordinary hit or damage number may arrive beside it.
             scene.Hit(kAssassinBall, 30.0);
             return 0.0;
         },
         {{W, kMissionAssassinKill, 1},
          {P, kPassAssassinKill, 1},
          {W, kMissionBrickDestroyed, 1},
          {P, kPassBrickDestroyed, 1},
          {A, AchievementBricksDestroyed(kGreen), 1}}},
        {"a ball hit on a gem brick reports nothing",
         [](GameEventsScene& scene) {
             // The same hit as in other rows, with only the gem flag changed, so the flag alone
             // accounts for the silence.
             scene.GetMain().brickGemBool[0] = true;
             scene.Hit(kBasic, 30.0);
             return 0.0;
         },
         {{W, MissionBallHit(kBasic), 0}, {W, MissionBallDamage(kBasic), 0}}},

        // Taps
        // -----------------------------------------------------------------------------------------------
        {"a tap hits a green brick",
         [](GameEventsScene& scene) {
             // The 0 for the Basic ball's hit shows that a tap is not counted as a ball contact.
             scene.Tap();
             return 0.0;
         },
         {{W, MissionTapBrick(kGreen), 1}, {W, kMissionTapAnyBrick, 1}, {W, MissionBallHit(kBasic), 0}}},
        {"a tap hits a blue brick",
         [](GameEventsScene& scene) {
             scene.GetMain().brickTypeInt[0] = kBlue;
             scene.Tap();
             return 0.0;
         },
         {{W, MissionTapBrick(kBlue), 1}, {W, kMissionTapAnyBrick, 1}, {W, MissionTapBrick(kGreen), 0}}},
        {"a tap hits a pink brick",
         [](GameEventsScene& scene) {
             scene.GetMain().brickTypeInt[0] = kPink;
             scene.Tap();
             return 0.0;
         },
         {{W, MissionTapBrick(kPink), 1}, {W, kMissionTapAnyBrick, 1}}},
        {"a tap on a poisoned brick gets the poison bonus",
         [](GameEventsScene& scene) {
             // The bonus is what the poison adds to the tap: 2 with a poison power of 3, which is
             // 1 x (3 - 1) for a tap worth 1.
             scene.GetMain().ballPower[static_cast<std::size_t>(kPoison)] = 3.0;
             scene.GetMain().brickPoisonBool[0] = true;
             scene.Tap();
             return 0.0;
         },
         {{W, kMissionPoisonedBrickBonus, 2}, {P, kPassPoisonedBrickBonus, 2}, {W, kMissionTapAnyBrick, 1}}},
        {"a tap collects a gem brick",
         [](GameEventsScene& scene) {
             // A gem brick's tap counts only as such, and neither as a tap on a brick nor for the
             // colour underneath.
             scene.GetMain().brickGemBool[0] = true;
             scene.Tap();
             return 0.0;
         },
         {{W, kMissionTapGemBrick, 1}, {W, kMissionTapAnyBrick, 0}, {W, MissionTapBrick(kGreen), 0}}},

        // Brick destruction
        // ----------------------------------------------------------------------------------
        {"a green brick is destroyed",
         [](GameEventsScene& scene) {
             // Called directly, so only the reports of the destruction itself can arrive and none
             // of a hit before it.
             scene.GetMain().BrickDestroy(0, kBasic);
             return 0.0;
         },
         {{A, AchievementBricksDestroyed(kGreen), 1},
          {W, kMissionBrickDestroyed, 1},
          {P, kPassBrickDestroyed, 1},
          {W, kMissionCashBrickDestroyed, 0}}},
        {"a pink brick is destroyed",
         [](GameEventsScene& scene) {
             scene.GetMain().brickTypeInt[0] = kPink;
             scene.GetMain().BrickDestroy(0, kBasic);
             return 0.0;
         },
         {{A, AchievementBricksDestroyed(kPink), 1},
          {W, kMissionBrickDestroyed, 1},
          {P, kPassBrickDestroyed, 1}}},
        {"a blue cash bomb brick is destroyed with the Ball Speed and Brick Cash cards",
         [](GameEventsScene& scene) {
             // One brick with several flags must report once for each of them. Its value of 100 is
             // multiplied by 2 and by 1.5, which makes 300 cash. The card's extra is the part
             // above the plain value, 200. The Ball Speed card changes no amount here; being
             // active is enough for its number.
             Main& main = scene.GetMain();
             scene.Card(kCardBallSpeed, 1.0f, 1.0f);
             scene.Card(kCardBrickCash, 2.0f, 1.5f);
             main.brickTypeInt[0] = kBlue;
             main.brickValue[0] = 100.0;
             main.brickCashBool[0] = true;
             main.brickBombBool[0] = true;
             main.BrickDestroy(0, kBasic);
             return 0.0;
         },
         {{A, AchievementBricksDestroyed(kBlue), 1},
          {W, kMissionCashBrickDestroyed, 1},
          {P, kPassCashBrickDestroyed, 1},
          {W, kMissionBrickDestroyed, 1},
          {P, kPassBrickDestroyed, 1},
          {W, kMissionBrickDestroyedWithBallSpeedCard, 1},
          {P, kPassBrickDestroyedWithBallSpeedCard, 1},
          {W, kMissionBrickCashCardExtra, 200},
          {P, kPassBrickCashCardExtra, 200},
          {W, kMissionBombBrickExploded, 1},
          {P, kPassBombBrickExploded, 1},
          {A, kAchievementCashEarned, 300}}},
        {"the laser destroys a brick",
         [](GameEventsScene& scene) {
             // Twice the hitpoints, so the brick is sure to go. The next row deals 10 and leaves
             // it standing, which must report nothing.
             scene.GetMain().LaserDamage(0, 2.0 * kBrickHitpoints);
             return 0.0;
         },
         {{W, kMissionLaserDestroyedBrick, 1},
          {P, kPassLaserDestroyedBrick, 1},
          {W, kMissionBrickDestroyed, 1},
          {P, kPassBrickDestroyed, 1},
          {A, AchievementBricksDestroyed(kGreen), 1}}},
        {"a laser that leaves the brick standing destroys nothing",
         [](GameEventsScene& scene) {
             scene.GetMain().LaserDamage(0, 10.0);
             return 0.0;
         },
         {{W, kMissionLaserDestroyedBrick, 0}}},

        // Area damage
        // ----------------------------------------------------------------------------------------
        {"chain lightning damages a brick",
         [](GameEventsScene& scene) {
             // The full 40 arrives. The share of 0.3 belongs to the chain that a ball hit starts
             // and is not applied in this call.
             scene.GetMain().LightningDamage(0, 40.0);
             return 0.0;
         },
         {{W, kMissionLightningDamage, 40}, {P, kPassLightningDamage, 40}}},
        {"a Splash ball's splash damages a brick",
         [](GameEventsScene& scene) {
             // The report depends on the kind of the ball whose index is passed last. The next row
             // makes the same call with a Basic ball and expects nothing.
             scene.GetMain().ball[0]->ballType = kSplash;
             scene.GetMain().SplashDamage(0, 50.0, 0);
             return 0.0;
         },
         {{W, kMissionSplashAreaDamage, 50}, {P, kPassSplashAreaDamage, 50}}},
        {"a Basic ball's splash is no Splash-ball splash",
         [](GameEventsScene& scene) {
             scene.GetMain().SplashDamage(0, 50.0, 0);
             return 0.0;
         },
         {{W, kMissionSplashAreaDamage, 0}}},
        {"splash damage with the Splash Damage card",
         [](GameEventsScene& scene) {
             // 50 x 2 x 1.5 makes 150. Both numbers receive the whole amount, not only what the
             // card adds.
             scene.Card(kCardSplashDamage, 2.0f, 1.5f);
             scene.GetMain().ball[0]->ballType = kSplash;
             scene.GetMain().SplashDamage(0, 50.0, 0);
             return 0.0;
         },
         {{W, kMissionSplashCardDamage, 150},
          {P, kPassSplashCardDamage, 150},
          {W, kMissionSplashAreaDamage, 150},
          {P, kPassSplashAreaDamage, 150}}},
        {"bomb damage with the Splash Damage card",
         [](GameEventsScene& scene) {
             Main& main = scene.GetMain();
             scene.Card(kCardSplashDamage, 2.0f, 1.5f);
             // The bomb is given the current stage before it does its damage. 100 x 2 x 1.5 then
             // makes 300, reported for the card alone and not as a Splash ball's splash.
             main.CurrentStageOfBomb = main.currentLevel;
             main.BombDamage(0, 100.0);
             return 0.0;
         },
         {{W, kMissionSplashCardDamage, 300}, {P, kPassSplashCardDamage, 300}}},
        {"a Splash ball plants its time bomb with the Splash Damage card",
         [](GameEventsScene& scene) {
             // What arrives is the ball's own power, 40, without the card's factor of 3 or the
             // skill's value of 2. Unlike the rows above, this one reports when the bomb is
             // planted, before any brick is damaged.
             scene.Card(kCardSplashDamage, 2.0f, 1.5f);
             scene.Own(kSplashTimeBomb, 2.0);
             Ball& ball = *scene.GetMain().ball[0];
             ball.ballType = kSplash;
             ball.power = 40.0;
             ball.FireTimeBomb();
             return 0.0;
         },
         {{W, kMissionSplashCardDamage, 40}, {P, kPassSplashCardDamage, 40}}},
        {"burning bricks take fire damage every tick",
         [](GameEventsScene& scene) {
             Main& main = scene.GetMain();
             main.ballPower[static_cast<std::size_t>(BallTypes::Fire)] = 20.0;
             main.brickFireBool[0] = true;
             // With a fire power of 20 a tick takes 10 hitpoints, so the hitpoints lost divided by
             // 10 give the number of ticks, and the sinks must have received 10 for each.
             return scene.Play(
                 3.5, [&main] { return kBrickHitpoints - main.brickHitpoints[0]; }, 10.0);
         },
         {{W, kMissionFireDamage, 0, 10}, {P, kPassFireDamage, 0, 10}}},

        // Cash
        // -----------------------------------------------------------------------------------------------
        {"cash is credited",
         [](GameEventsScene& scene) {
             scene.GetMain().AddCash(1234.0);
             return 0.0;
         },
         {{A, kAchievementCashEarned, 1234}}},
        {"the Passive Income card pays",
         [](GameEventsScene& scene) {
             // A payment is the benefit of 0.5 times the stage bonus of 100, so 50. The game's own
             // total of passive income tells how many payments were made.
             Main& main = scene.GetMain();
             scene.Card(kCardPassiveIncome, 0.5f, 1.0f);
             main.stageCompleteBonus = 100.0;
             return scene.Play(
                 3.5, [&main] { return main.cashEarnedFromPassiveIncomeThisWorld; }, 50.0);
         },
         {{W, kMissionPassiveIncomePaid, 0, 50},
          {P, kPassPassiveIncomePaid, 0, 50},
          {A, kAchievementCashEarned, 0, 50}}},
        {"the stage bonus is recomputed with the Stage Bonus card: two reports",
         [](GameEventsScene& scene) {
             Main& main = scene.GetMain();
             scene.Card(kCardStageBonus, 1.5f, 2.0f);
             // The two brick values add up to the 300 in the sums below. The first report is 150
             // and the second about 630, so 780 arrives in all. The 0.7 is widened from a float
             // for the same reason as the lightning share.
             main.brickValue[0] = 100.0;
             main.brickValue[1] = 200.0;
             main.StageCompleteBonusCalc();
             return 0.0;
         },
         // 300 x (1.5 - 1), then 0.7 x 300 x 1.5 x 2.
         {{W, kMissionStageBonusRecomputedWithCard, 150 + 300 * static_cast<double>(0.7f) * 3},
          {P, kPassStageBonusRecomputedWithCard, 150 + 300 * static_cast<double>(0.7f) * 3}}},

        // Levels
        // ---------------------------------------------------------------------------------------------
        {"a stage clear with the Stage Bonus card",
         [](GameEventsScene& scene) {
             Main& main = scene.GetMain();
             scene.Card(kCardStageBonus, 1.0f, 1.0f);
             // Card factors of 1 leave the bonus at 500. The 0 for skipped stages shows that an
             // ordinary clear is not counted as a skip.
             main.stageCompleteBonus = 500.0;
             main.NextLevel();
             return 0.0;
         },
         {{W, kMissionStageBonusPaidWithCard, 500},
          {P, kPassStageBonusPaidWithCard, 500},
          {W, kMissionLevelsGained, 1},
          {P, kPassLevelsGained, 1},
          {A, kAchievementLevelsGained, 1},
          {W, kMissionStagesSkipped, 0}},
         // The next stage's bonus, recomputed with the card, and its cash.
         {{P, kPassStageBonusRecomputedWithCard}, {A, kAchievementCashEarned}}},
        {"a stage clear followed by skips with the Stage Skip card",
         [](GameEventsScene& scene) {
             Main& main = scene.GetMain();
             scene.Card(kCardStageSkip, 90.0f, 1.0f);
             // Takes away the badge's part in the skips, so the ones that happen come from the
             // card and may all be expected under the card's number.
             main.prestige->prestigeRewardBenefit[kBadgeStageSkip] = 0.0f;
             main.NextLevel();
             EXPECT_GE(main.stages->stagesSkipped, 1) << "the seed gives no skip: the row shows nothing";
             // The clear itself gains one level and every skip another, so three skips expect 4
             // levels gained but only 3 stages skipped.
             return static_cast<double>(main.stages->stagesSkipped);
         },
         {{W, kMissionStagesSkippedWithCard, 0, 1},
          {P, kPassStagesSkippedWithCard, 0, 1},
          {W, kMissionStagesSkipped, 0, 1},
          {P, kPassStagesSkipped, 0, 1},
          {W, kMissionLevelsGained, 1, 1},
          {P, kPassLevelsGained, 1, 1},
          {A, kAchievementLevelsGained, 1, 1}},
         {{A, kAchievementCashEarned}}},
        {"the level warp skips stages but is no Stage Skip card skip",
         [](GameEventsScene& scene) {
             Main& main = scene.GetMain();
             scene.Card(kCardStageSkip, 0.0f, 1.0f);
             Prestige& prestige = *main.prestige;
             prestige.prestigeRewardUnlockedBool[kBadgeLevelWarp] = true;
             prestige.prestigeRewardBenefit[kBadgeLevelWarp] = 4.0f;
             prestige.prestigeRewardBenefit[kBadgeStageSkip] = 0.0f;
             // 2000 clears of at most five levels reach about 10,000, so the loop stays far below
             // this highest level.
             main.highestLevelEver = 1e6;
             for (int attempt = 0; attempt < 2000; ++attempt) {
                 // A clear without a warp reports its level too. Dropping those reports leaves
                 // only what the successful try sent.
                 scene.ForgetArrivals();
                 const double before = main.currentLevel;
                 main.NextLevel();
                 // An ordinary clear moves one level and the warp five, so the difference tells
                 // them apart. All five are expected as skipped and as gained, and none under the
                 // card's number, although the card is active.
                 if (main.currentLevel - before == 5.0) {
                     return 0.0;
                 }
             }
             ADD_FAILURE() << "no warp in 2000 stage clears";
             return 0.0;
         },
         {{W, kMissionStagesSkipped, 5},
          {P, kPassStagesSkipped, 5},
          {W, kMissionLevelsGained, 5},
          {P, kPassLevelsGained, 5},
          {A, kAchievementLevelsGained, 5},
          {W, kMissionStagesSkippedWithCard, 0}},
         {{A, kAchievementCashEarned}}},
        {"a stage clear at the level cap gains no level",
         [](GameEventsScene& scene) {
             // Near the upper end of what a double can hold, where adding 1 no longer changes the
             // value. The level cannot rise, and a report of a gained level would be false.
             scene.GetMain().currentLevel = 1e308;
             scene.GetMain().NextLevel();
             return 0.0;
         },
         {{W, kMissionLevelsGained, 0}},
         {{A, kAchievementCashEarned}}},
        {"levels are gained while the game was closed",
         [](GameEventsScene& scene) {
             Main& main = scene.GetMain();
             Prestige& prestige = *main.prestige;
             prestige.prestigeRewardLevel[kBadgeOfflineLevels] = 1;
             prestige.prestigeRewardBenefit[kBadgeOfflineLevels] = 175.0f;
             prestige.prestigeRewardBenefit[kBadgeOfflineLevelCap] = 0.0f;
             // The samples and the current rate are all 9, so an average over them is 9 as well.
             main.levelsPerSecArray = {9.0f, 9.0f, 9.0f};
             main.levelsPerSecReal = 9.0f;
             main.currentLevel = 10.0;
             // Moves the last seen date back by 20 seconds, so IdleCalcs finds a time away without
             // the game being closed.
             main.oldDate = scene.GetClock().Now() - engine::TimeSpan::FromSeconds(20.0);
             main.IdleCalcs();
             return 0.0;
         },
         {{W, kMissionIdleLevelsGained, 4}, {A, kAchievementLevelsGained, 4}},
         {{A, kAchievementCashEarned}}},

        // Purchases and the prestige
        // -------------------------------------------------------------------------
        {"balls are bought",
         [](GameEventsScene& scene) {
             Main& main = scene.GetMain();
             IntSelect::ballUpgradeSelect = kBasic;
             // How many balls a purchase adds is up to the game, so it is measured from the count
             // of the kind and used as the expected amount.
             const int before = main.ballTypeCount[0];
             main.NewBall(false);
             return static_cast<double>(main.ballTypeCount[0] - before);
         },
         {{W, kMissionBallsBought, 0, 1}, {P, kPassBallsBought, 0, 1}}},
        {"a card copy is bought",
         [](GameEventsScene& scene) {
             scene.GetMain().cards->BuyCard();
             return 0.0;
         },
         {{W, kMissionCardBought, 1}, {A, kAchievementCardsBought, 1}}},
        {"a prestige is performed",
         [](GameEventsScene& scene) {
             scene.GetMain().prestige->PrestigeStart();
             return 0.0;
         },
         {{A, kAchievementPrestiges, 1}, {W, kMissionPrestige, 1}, {P, kPassPrestige, 1}}},
    });
    return rows;
}

// The base is already a fixture with its own set-up, so the parameter comes in through
// WithParamInterface instead of TestWithParam.
class GameEventsTest : public GameEventsScene, public ::testing::WithParamInterface<EventRow> {};

TEST_P(GameEventsTest, EachEventReachesItsSinksWithItsAmount) {
    const EventRow& row = GetParam();
    // The order matters: Prepare empties the board, Watch fills it, and only then does the event
    // happen, so the sinks hold nothing but what the event sent.
    Prepare();
    std::vector<int> weekly;
    for (const Arrival& arrival : row.arrivals) {
        if (arrival.sink == Sink::Weekly) {
            weekly.push_back(arrival.number);
        }
    }
    ASSERT_LE(weekly.size(), Missions::kBoardSize) << "the board counts six numbers at most";
    Watch(weekly);

    const double count = row.happen(*this);

    // Returns whether a number is checked and the amount it should hold. An entry in `arrivals`
    // comes first, then `unchecked`, and a number in neither must have received 0. The first
    // matching entry wins, so two entries for one number are not added up; a row has to give their
    // sum.
    const auto expected = [&](Sink sink, int number) -> std::pair<bool, double> {
        for (const Arrival& arrival : row.arrivals) {
            if (arrival.sink == sink && arrival.number == number) {
                if (arrival.perCount != 0.0) {
                    // EXPECT and not ASSERT, because ASSERT returns without a value and would not
                    // compile in a lambda that returns one.
                    EXPECT_GE(count, 1.0) << "the event did not happen";
                }
                return {true, arrival.amount + arrival.perCount * count};
            }
        }
        for (const auto& [uncheckedSink, uncheckedNumber] : row.unchecked) {
            if (uncheckedSink == sink && uncheckedNumber == number) {
                return {false, 0.0};
            }
        }
        return {true, 0.0};
    };
    const auto check = [&](Sink sink, int number, const char* what) {
        const auto [checked, amount] = expected(sink, number);
        if (checked) {
            // The tolerance grows with the amount but does not fall below 1e-9: 250,000 may be off
            // by 0.00025, and an expected 0 by 1e-9. A fixed tolerance would be too strict for
            // large sums, where rounding errors are larger.
            EXPECT_NEAR(Arrived(sink, number), amount, 1e-9 * std::fmax(1.0, std::fabs(amount)))
                << what << " " << number;
        }
    };
    for (const int number : weekly) {
        check(Sink::Weekly, number, "weekly number");
    }
    for (int number = kFirstPassNumber; number <= kLastPassNumber; ++number) {
        check(Sink::Pass, number, "pass number");
    }
    for (int index = kFirstAchievementIndex; index <= kLastAchievementIndex; ++index) {
        check(Sink::Achievement, index, "achievement");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, GameEventsTest, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<EventRow>& info) {
                             std::string name;
                             for (const char c : info.param.name) {
                                 // GoogleTest accepts only letters, digits and underscores in
                                 // these names, and they must be unique, so two rows may not
                                 // differ in punctuation alone. The cast is needed because isalnum
                                 // is undefined for negative character values.
                                 name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
                             }
                             return name;
                         });

// The sinks' refusal
// ------------------------------------------------------------------------------------------

struct BadAmount {
    const char* name;
    double amount;

    friend void PrintTo(const BadAmount& bad, std::ostream* out) { *out << bad.name; }
};

class GameEventSinksRefuse : public GameEventsScene, public ::testing::WithParamInterface<BadAmount> {};

TEST_P(GameEventSinksRefuse, AmountsThatCannotBeCountedChangeNoGoal) {
    const double bad = GetParam().amount;
    Prepare();
    Main& main = GetMain();
    Watch({kMissionBrickDestroyed});
    Achievements& achievements = *Achievements::Instance();
    Achievement& cash = achievements.AchievementsList[kAchievementCashEarned];
    // Low enough that a wrongly added infinity would complete levels, and high enough that the 2
    // counted at the end does not finish the first one.
    cash.Value.fill(10.0);

    // The sinks are called directly, so their own refusal is tested and not a check made by
    // whoever reports the event.
    main.missions->AddMissionProgress(kMissionBrickDestroyed, bad);
    main.pass->AddPassMissionProgress(kPassBrickDestroyed, bad);
    achievements.UpdateAchievement(bad, kAchievementCashEarned);

    // A reference and not a copy, like the pass mission and the cash entry, so the checks at the
    // end read the progress after the good amounts were added.
    const Mission& mission = main.missions->MissionsInPanel[0];
    EXPECT_EQ(mission.ProgressValue, 0.0);
    EXPECT_FALSE(mission.Complete);
    EXPECT_EQ(main.missions->MissionsCompleteThisWeek, 0);
    const PassMission& passMission = main.pass->MissionsUnlocked[kPassBrickDestroyed];
    for (const double progress : passMission.Progress) {
        EXPECT_EQ(progress, 0.0);
    }
    EXPECT_EQ(cash.CurrentLevel, 0);
    for (std::size_t level = 0; level < Achievement::kLevels; ++level) {
        EXPECT_EQ(cash.Progress[level], 0.0);
        EXPECT_FALSE(cash.Complete[level]);
    }

    // The sinks still count what can be counted.
    main.missions->AddMissionProgress(kMissionBrickDestroyed, 2.0);
    main.pass->AddPassMissionProgress(kPassBrickDestroyed, 2.0);
    achievements.UpdateAchievement(2.0, kAchievementCashEarned);
    // Exactly 2 also shows that the bad amount left nothing behind: a stored NaN or infinity would
    // swallow the 2, and a stored -5 would leave -3.
    EXPECT_EQ(mission.ProgressValue, 2.0);
    EXPECT_EQ(passMission.Progress[0], 2.0);
    EXPECT_EQ(cash.Progress[0], 2.0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GameEventSinksRefuse,
    ::testing::Values(BadAmount{"Zero", 0.0}, BadAmount{"Negative", -5.0},
                      BadAmount{"NotANumber", std::numeric_limits<double>::quiet_NaN()},
                      BadAmount{"Infinity", std::numeric_limits<double>::infinity()},
                      BadAmount{"MinusInfinity", -std::numeric_limits<double>::infinity()}),
    [](const ::testing::TestParamInfo<BadAmount>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
