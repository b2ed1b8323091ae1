/*
 * Exercises Main's ball pool in the full game scene: buying, spawning, removing, unlocking and the
 * special balls. A ball is a pool slot whose object is switched on, and each kind may use just one
 * range of slots. Main keeps ballCount and ballTypeCount beside the active flags, so the tests
 * compare both with the slots that are really in use. Many calls take no kind argument but read
 * the static IntSelect::ballUpgradeSelect, which must be set before the call. Requests that find
 * no room, or would empty the playfield, have to leave cash, counts and other balls as they were.
 */
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "collection/CardNumbers.h"
#include "collection/Cards.h"
#include "core/BallTypes.h"
#include "core/Main.h"
#include "engine/Button.h"
#include "engine/CircleCollider2D.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/Rigidbody2D.h"
#include "engine/Transform.h"
#include "playfield/Ball.h"
#include "playfield/BallData.h"
#include "support/GameSceneFixture.h"
#include "ui/IntSelect.h"
#include "ui/UIManager.h"

namespace game {
namespace {

constexpr int kBasic = static_cast<int>(BallTypes::Basic);
constexpr int kSplash = static_cast<int>(BallTypes::Splash);
constexpr int kPierce = static_cast<int>(BallTypes::Pierce);
constexpr int kFire = static_cast<int>(BallTypes::Fire);

class MainBallPoolTest : public testsupport::GameSceneFixture {
protected:
    MainBallPoolTest() : main_(GetMain()) {
        main_.ballData->Initialization();
        // Plenty of cash, a high cap and unlocked kinds keep these limits out of the way; a test
        // that is about one of them sets its own value.
        main_.cash = 1.0e12;
        main_.ballCountMax = 1000;
        for (int kind = 0; kind < 12; ++kind) {
            main_.ballData->ballUnlocked[static_cast<std::size_t>(kind)] = true;
        }
    }

    // The selection is a static slot: leave it as the next suite expects it.
    ~MainBallPoolTest() override { IntSelect::ballUpgradeSelect = 0; }

    // Lists the slots in use in ascending order, so a comparison checks which slots were taken as
    // well as how many.
    std::vector<std::size_t> ActiveSlots() const {
        std::vector<std::size_t> slots;
        for (std::size_t slot = 0; slot < main_.ballObject.size(); ++slot) {
            if (main_.ballObject[slot]->ActiveSelf()) {
                slots.push_back(slot);
            }
        }
        return slots;
    }

    // Spawns `count` balls of `kind` as the start of play does: no purchase.
    void Respawn(int kind, int count) {
        // While this flag is set NewBall places one ball per call and takes no cash. It must be
        // cleared afterwards, or later purchases in the test would also be free.
        main_.ballSpawnFromGameStart = true;
        IntSelect::ballUpgradeSelect = kind;
        for (int i = 0; i < count; ++i) {
            main_.NewBall(false);
        }
        main_.ballSpawnFromGameStart = false;
        // A start-of-play spawn raises ballCount but not the count per kind, so the helper adds
        // that itself. It adds the number asked for, even where the range was full.
        main_.ballTypeCount[static_cast<std::size_t>(kind)] += count;
    }

    int CountLines(const std::string& text) const { return log_.Count(engine::LogLevel::Info, text); }

    engine::LogCapture log_;
    Main& main_;
};

TEST_F(MainBallPoolTest, BuyingTenBasicBallsPaysOnceAndFillsTheFirstTenSlots) {
    main_.buyMultiplier = 10;
    IntSelect::ballUpgradeSelect = kBasic;
    const double cashBefore = main_.cash;
    main_.NewBall(false);
    EXPECT_EQ(ActiveSlots(), (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(main_.ballTypeCount[0], 10);
    EXPECT_EQ(main_.ballCount, 10);
    EXPECT_EQ(main_.newBallMaxLevel[0], 10);
    // newBallCost is the price of the whole batch of ten, so it is taken once and not per ball.
    EXPECT_DOUBLE_EQ(main_.cash, cashBefore - main_.newBallCost[0]);
    EXPECT_DOUBLE_EQ(main_.cashSpentOnNewBallsThisWorld[0], main_.newBallCost[0]);
    for (std::size_t slot = 0; slot < 10; ++slot) {
        const Ball& ball = *main_.ball[slot];
        EXPECT_EQ(ball.ballType, kBasic);
        EXPECT_FLOAT_EQ(ball.speed, main_.ballSpeed[0]);
        EXPECT_DOUBLE_EQ(ball.power, main_.ballPower[0]);
        EXPECT_FLOAT_EQ(main_.ballObject[slot]->GetTransform().LocalScale().x, 0.18f);
        EXPECT_FLOAT_EQ(main_.ballCollider[slot]->Radius(), 1.2f);
        // The launch direction is free, so just the length of the velocity is compared, with a
        // tolerance for the float square root.
        EXPECT_NEAR(main_.ballRB[slot]->Velocity().Magnitude(), ball.Speed(), 1e-4f);
        const engine::Vector3 position = main_.ballObject[slot]->GetTransform().Position();
        const engine::Vector3 spawn = main_.spawnPoint->Position();
        // Balls appear scattered around the spawn point, at most half a unit away on either axis.
        EXPECT_LE(std::abs(position.x - spawn.x), 0.5f);
        EXPECT_LE(std::abs(position.y - spawn.y), 0.5f);
    }
}

TEST_F(MainBallPoolTest, AStartOfPlaySpawnsOwnedBallsWithoutCharging) {
    const double cashBefore = main_.cash;
    Respawn(kFire, 12);
    std::vector<std::size_t> expected;
    // Fire balls use slots from 500 on, so twelve of them fill 500 to 511 even though the lower
    // slots are free.
    for (std::size_t slot = 500; slot < 512; ++slot) {
        expected.push_back(slot);
    }
    EXPECT_EQ(ActiveSlots(), expected);
    EXPECT_DOUBLE_EQ(main_.cash, cashBefore);
    EXPECT_EQ(main_.ballCount, 12);
}

TEST_F(MainBallPoolTest, EachKindSpawnsIntoItsOwnPoolRangeAndAFullRangeLogs) {
    struct Case {
        int kind;
        std::size_t first;
        std::size_t slots;
    };
    // The ranges meet without overlapping: Splash 0 to 459, Pierce 460 to 499 and Fire 500 to 549.
    // Filling one therefore cannot use up room needed by the next case.
    for (const Case& c : std::vector<Case>{{kPierce, 460, 40}, {kFire, 500, 50}, {kSplash, 0, 460}}) {
        log_.Clear();
        // One short of full, so the message must not have appeared yet.
        Respawn(c.kind, static_cast<int>(c.slots) - 1);
        EXPECT_EQ(CountLines("Max Ball Active"), 0) << c.kind;
        Respawn(c.kind, 1);  // takes the range's last slot
        EXPECT_TRUE(main_.ballObject[c.first + c.slots - 1]->ActiveSelf()) << c.kind;
        // Taking the last slot already logs, although that ball was placed. The failed spawn below
        // then brings the count to 2.
        EXPECT_EQ(CountLines("Max Ball Active"), 1) << c.kind;
        const std::size_t activeBefore = ActiveSlots().size();
        Respawn(c.kind, 1);  // finds no free slot
        EXPECT_EQ(ActiveSlots().size(), activeBefore) << c.kind;
        EXPECT_EQ(CountLines("Max Ball Active"), 2) << c.kind;
        for (std::size_t slot = c.first; slot < c.first + c.slots; ++slot) {
            EXPECT_EQ(main_.ball[slot]->ballType, c.kind) << slot;
        }
    }
}

TEST_F(MainBallPoolTest, DestroyBallRemovesTheFirstBallOfTheSelectedKind) {
    Respawn(kBasic, 2);
    Respawn(kSplash, 2);
    IntSelect::ballUpgradeSelect = kSplash;
    main_.DestroyBall();
    // Basic holds slots 0 and 1 and Splash 2 and 3, so the first Splash ball is in slot 2; its
    // slot stays empty and the others do not move up.
    EXPECT_EQ(ActiveSlots(), (std::vector<std::size_t>{0, 1, 3}));
    EXPECT_EQ(main_.ballTypeCount[1], 1);
    EXPECT_EQ(main_.ballCount, 3);
}

TEST_F(MainBallPoolTest, QuickDestroyClicksNeverRemoveTheLastBallInPlay) {
    Respawn(kBasic, 2);
    IntSelect::ballUpgradeSelect = kBasic;
    UIManager& uiManager = *main_.uiManager;
    uiManager.BallDetailPanelOpen();
    ASSERT_TRUE(uiManager.ballDetailDestroyBallButton->IsInteractable());

    // Both clicks land before the panel's own half-second refresh comes round.
    main_.DestroyBallButton();
    // The click itself must disable the button, because waiting for the refresh would let the
    // second click through.
    EXPECT_FALSE(uiManager.ballDetailDestroyBallButton->IsInteractable());
    main_.DestroyBallButton();
    EXPECT_EQ(main_.ballCount, 1);
    EXPECT_EQ(main_.ballTypeCount[0], 1);
    EXPECT_EQ(ActiveSlots().size(), 1u);

    // Nor does a call that no button guards, or one for a kind with nothing owned.
    main_.DestroyBall();
    // A ball is still in play but none of this kind, so neither count may change or drop below
    // zero.
    IntSelect::ballUpgradeSelect = kSplash;
    main_.DestroyBall();
    EXPECT_EQ(main_.ballCount, 1);
    EXPECT_EQ(main_.ballTypeCount[0], 1);
    EXPECT_EQ(main_.ballTypeCount[1], 0);
    EXPECT_EQ(ActiveSlots().size(), 1u);
}

TEST_F(MainBallPoolTest, DestroyAllBallsRefreshesTheOpenDetailPanelAtOnce) {
    Respawn(kBasic, 3);
    Respawn(kSplash, 2);
    IntSelect::ballUpgradeSelect = kSplash;
    UIManager& uiManager = *main_.uiManager;
    uiManager.BallDetailPanelOpen();
    ASSERT_TRUE(uiManager.DestroyAllBalls_Button->IsInteractable());
    main_.DestroyAllBallsButton();
    // No Splash ball is left, so both buttons go off within the call, although three Basic balls
    // remain in play.
    EXPECT_FALSE(uiManager.DestroyAllBalls_Button->IsInteractable());
    EXPECT_FALSE(uiManager.ballDetailDestroyBallButton->IsInteractable());
    EXPECT_EQ(main_.ballCount, 3);
}

TEST_F(MainBallPoolTest, DestroyAllBallsKeepsOneWhenTheKindIsEverythingInPlay) {
    struct Case {
        int splashBalls;
        int basicLeft;
    };
    // With no Splash balls the 7 Basic ones are everything in play, so 1 stays. With 3 Splash
    // balls the playfield would not be empty, so 0 Basic balls stay.
    for (const Case& c : std::vector<Case>{{0, 1}, {3, 0}}) {
        // The counters are separate from the active flags, so both must be reset between cases or
        // the second would start with leftovers from the first.
        for (engine::GameObject* object : main_.ballObject) {
            object->SetActive(false);
        }
        main_.ballCount = 0;
        main_.ballTypeCount.fill(0);
        Respawn(kBasic, 7);
        Respawn(kSplash, c.splashBalls);
        IntSelect::ballUpgradeSelect = kBasic;
        main_.DestroyAllBalls();
        EXPECT_EQ(main_.ballTypeCount[0], c.basicLeft);
        EXPECT_EQ(main_.ballCount, c.basicLeft + c.splashBalls);
        EXPECT_EQ(static_cast<int>(ActiveSlots().size()), c.basicLeft + c.splashBalls);
    }
}

TEST_F(MainBallPoolTest, TheCapRoutineRemovesBallsFromTheLowestSlotsUntilTheCapHolds) {
    Respawn(kSplash, 2);  // slots 0-1
    Respawn(kBasic, 56);  // slots 2-57
    main_.ballCountMax = 55;
    // 58 balls against a cap of 55 means three removals, from slots 0, 1 and 2: both Splash balls
    // and one Basic. They happen within this call, as no frame is run before the checks.
    main_.StartRoutine(Main::kMaxBallExceededRoutine, main_.MaxBallExceededFunction());
    EXPECT_EQ(main_.ballCount, 55);
    EXPECT_EQ(main_.ballTypeCount[1], 0);
    EXPECT_EQ(main_.ballTypeCount[0], 55);
    EXPECT_FALSE(main_.ballObject[0]->ActiveSelf());
    EXPECT_FALSE(main_.ballObject[1]->ActiveSelf());
    EXPECT_FALSE(main_.ballObject[2]->ActiveSelf());
    EXPECT_TRUE(main_.ballObject[3]->ActiveSelf());
    // Respawn left the selection on Basic, and it must be Basic after the routine too, although
    // Splash balls were removed.
    EXPECT_EQ(IntSelect::ballUpgradeSelect, kBasic);
}

TEST_F(MainBallPoolTest, UnlockingAKindTakesTheNextSlotAndItsPrice) {
    BallData& ballData = *main_.ballData;
    ballData.ballUnlocked.fill(false);
    ballData.ballUnlocked[0] = ballData.ballUnlocked[1] = ballData.ballUnlocked[2] = true;
    ballData.ballTypesUnlocked = 3;
    ballData.ballCurrentlyAvailableInt1 = 4;
    ballData.ballCurrentlyAvailableInt2 = 5;
    // Here the selection is the position of the offer, 0 or 1, and not a ball kind; 1 stands for
    // kind 5 from ballCurrentlyAvailableInt2.
    IntSelect::ballUpgradeSelect = 1;  // the second offer
    const double cashBefore = main_.cash;
    // The price depends on how many kinds are already unlocked, here 3, and not on the kind
    // chosen. That same number is recorded as the slot the kind was picked for.
    const double price = ballData.baseNewBallCost[3];
    main_.ChooseNewBall();
    EXPECT_EQ(ballData.ballSlotPicked[5], 3);
    EXPECT_TRUE(ballData.ballUnlocked[5]);
    EXPECT_EQ(ballData.ballTypesUnlocked, 4);
    EXPECT_EQ(main_.ballTypeCount[5], 1);
    EXPECT_DOUBLE_EQ(main_.cash, cashBefore - price);
    EXPECT_DOUBLE_EQ(main_.cashSpentOnNewBallsThisWorld[5], price);
    EXPECT_FALSE(main_.chooseNewBallBool);
    EXPECT_EQ(ActiveSlots().size(), 1u);

    // The ticket unlocks the other offer free of charge.
    ballData.ballCurrentlyAvailableInt1 = 4;
    IntSelect::ballUpgradeSelect = 0;
    const double cashAfterPurchase = main_.cash;
    main_.ChooseNewBallTicket();
    EXPECT_TRUE(ballData.ballUnlocked[4]);
    EXPECT_EQ(ballData.ballSlotPicked[4], 4);
    EXPECT_EQ(main_.ballTypeCount[4], 1);
    EXPECT_DOUBLE_EQ(main_.cash, cashAfterPurchase);
    EXPECT_DOUBLE_EQ(main_.cashSpentOnNewBallsThisWorld[4], 0.0);
}

TEST_F(MainBallPoolTest, TheAssassinBallFliesDiagonallyAndIsNotCounted) {
    main_.cards->cardLevel[kCardAssassinBall] = 1;
    main_.cards->cardBenefit[kCardAssassinBall][1] = 4.0f;
    // The launch is random, so it is repeated; a single spawn could meet the bounds by chance.
    for (int spawn = 0; spawn < 8; ++spawn) {
        IntSelect::ballUpgradeSelect = 19;
        main_.AssassinBallSpawn();
        ASSERT_TRUE(main_.ballPicked);
        const std::size_t slot = static_cast<std::size_t>(main_.ballInt);
        EXPECT_EQ(main_.ball[slot]->ballType, 19);
        const engine::Vector2 velocity = main_.ballRB[slot]->Velocity();
        const float speed = 4.0f;  // card 15's benefit, at launch
        for (float component : {velocity.x, velocity.y}) {
            // Each component lies between 4 * 0.7 = 2.8 and 4 * 1.3 = 5.2 in size. Neither can be
            // near zero, which rules out a purely horizontal or vertical flight.
            EXPECT_GE(std::abs(component), speed * 0.7f - 1e-4f);
            EXPECT_LE(std::abs(component), speed * 1.3f + 1e-4f);
        }
    }
    // Eight spawns leave both counters at 0, so these balls do not count towards the cap.
    EXPECT_EQ(main_.ballCount, 0);
    EXPECT_EQ(main_.ballTypeCount[kAssassinBall], 0);
}

TEST_F(MainBallPoolTest, APooledMiniScatterBallStartsAtItsParent) {
    Respawn(kBasic, 1);
    // Moves the parent to a known place, so the child's position cannot be mistaken for the
    // ordinary spawn point.
    main_.ballObject[0]->GetTransform().SetPosition({2.0f, 3.0f, 0.0f});
    main_.ballSpeed[kMiniScatterBall] = 2.0f;
    main_.ballPower[kMiniScatterBall] = 5.0;
    main_.ScatterBallSpawn(0, 1.5);
    ASSERT_TRUE(main_.ballPicked);
    // Slot 0 holds the parent, so the child takes slot 1, the first free one.
    const Ball& mini = *main_.ball[1];
    EXPECT_EQ(mini.ballType, 18);
    // The second argument is added to the kind's own power: 5.0 + 1.5 = 6.5.
    EXPECT_DOUBLE_EQ(mini.power, 6.5);
    EXPECT_FLOAT_EQ(mini.GetTransform().Position().x, 2.0f);
    EXPECT_FLOAT_EQ(mini.GetTransform().Position().y, 3.0f);
    EXPECT_EQ(main_.ballCount, 1);

    // A parent that names no pool slot spawns nothing.
    log_.Clear();
    main_.ScatterBallSpawn(600, 0.0);
    EXPECT_EQ(ActiveSlots().size(), 2u);
}

TEST_F(MainBallPoolTest, TheMegaCashBallPaysItsRewardOnceClaimed) {
    main_.worldValue = 1000.0;
    main_.SpawnMegaCashBall();
    ASSERT_TRUE(main_.ballPicked);
    const std::size_t slot = static_cast<std::size_t>(main_.megaCashBallInt);
    EXPECT_EQ(main_.ball[slot]->ballType, 17);
    // The factor is a float widened to double, so the expected value is built the same way; a
    // plain 0.28 would differ by about 1e-6 after multiplying by 1000, too much for this
    // comparison.
    EXPECT_DOUBLE_EQ(main_.megaCashBallRewardAmount, 1000.0 * static_cast<double>(0.28f));
    const double cashBefore = main_.cash;
    main_.MegaCashBallClaimNoAd();
    // The claim without an ad pays its own amount, held in a separate field from the reward
    // checked above.
    EXPECT_DOUBLE_EQ(main_.cash, cashBefore + main_.megaCashBallRewardNoAdAmount);
    EXPECT_FALSE(main_.ballObject[slot]->ActiveSelf());
    EXPECT_EQ(main_.megaCashBallsCollected, 1);
    EXPECT_FALSE(main_.megaCashBallNoAdBool);
}

TEST_F(MainBallPoolTest, AMegaCashBallThatFindsNoSlotLeavesOtherBallsAlone) {
    // Basic balls share slots 0 to 459 with Splash, and 460 of them leave no room for the Mega
    // Cash ball.
    Respawn(kBasic, 460);
    main_.worldValue = 1000.0;
    main_.SpawnMegaCashBall();
    EXPECT_FALSE(main_.ballPicked);
    // -1 marks that no slot was taken. A slot number left here would make the claim below switch
    // off a ball that belongs to another kind.
    EXPECT_EQ(main_.megaCashBallInt, -1);
    const double cashBefore = main_.cash;
    main_.MegaCashBallClaim();
    EXPECT_DOUBLE_EQ(main_.cash, cashBefore);
    EXPECT_EQ(ActiveSlots().size(), 460u);
}

TEST_F(MainBallPoolTest, ABallPrestigeRaisesTheLevelForItsPrice) {
    main_.ballPrestigeCost[0] = 500.0;
    IntSelect::ballUpgradeSelect = kBasic;
    const double cashBefore = main_.cash;
    main_.BallPrestige();
    EXPECT_EQ(main_.ballPrestigeInt[0], 1);
    EXPECT_DOUBLE_EQ(main_.cash, cashBefore - 500.0);
    // The price of a ball prestige is booked under speed upgrades, not under new balls.
    EXPECT_DOUBLE_EQ(main_.cashSpentOnSpeedUpgradesThisWorld[0], 500.0);
}

TEST_F(MainBallPoolTest, RandomVectorDrawsBothComponentsInTheRange) {
    // Repeated draws, since the result is random. Both ends of the range are allowed, and z stays
    // exactly 0 to keep the vector in the plane.
    for (int draw = 0; draw < 100; ++draw) {
        const engine::Vector3 v = main_.RandomVector(-5.0f, 5.0f);
        EXPECT_GE(v.x, -5.0f);
        EXPECT_LE(v.x, 5.0f);
        EXPECT_GE(v.y, -5.0f);
        EXPECT_LE(v.y, 5.0f);
        EXPECT_EQ(v.z, 0.0f);
    }
}

}  // namespace
}  // namespace game
