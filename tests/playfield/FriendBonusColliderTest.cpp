// The friend-bonus zone on the real scene: a Basic ball's zone marks the friend balls that come into it,
// rests 5 s after a mark, follows the friend kinds and the expansion skills, marks Pierce balls on their
// trigger child, and goes with its slot, so that zones and marks never pile up on a reused slot.
#include "playfield/FriendBonusCollider.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/BallTypes.h"
#include "core/Main.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/Vector2.h"
#include "playfield/Ball.h"
#include "playfield/FriendBonusMark.h"
#include "playfield/PierceBall.h"
#include "playfield/SkillEffectsFixture.h"
#include "progression/SkillNames.h"
#include "ui/IntSelect.h"

namespace game {
namespace {

using engine::Vector2;

constexpr int kBasic = static_cast<int>(BallTypes::Basic);
constexpr int kSniper = static_cast<int>(BallTypes::Sniper);
constexpr int kScatter = static_cast<int>(BallTypes::Scatter);
constexpr int kPierce = static_cast<int>(BallTypes::Pierce);

class FriendBonusColliderTest : public testsupport::SkillEffectsFixture {
protected:
    void SetUp() override {
        SkillEffectsFixture::SetUp();
        Own(kBasicFriendBonus, 2.0);
        main_.FriendBonusTypes = {kSniper, kScatter};
    }

    // A Basic ball at the origin carrying a zone, as a spawn with the skill makes it.
    FriendBonusCollider& Zone() {
        Ball& basic = PlaceBall(0, kBasic, {0.0f, 0.0f});
        engine::GameObject& zone = GetScene().Instantiate(*main_.FriendBonusCollider, &basic.GetTransform());
        return *zone.GetComponent<FriendBonusCollider>();
    }

    // A ball that appears inside the zone; the next physics step reports it.
    Ball& Arrive(std::size_t slot, int kind) {
        Ball& ball = PlaceBall(slot, kind, {0.4f, 0.2f});
        RunFrames(3);
        return ball;
    }

    static int Marks(const engine::GameObject& object) {
        int marks = 0;
        for (const engine::Transform* child : object.GetTransform().Children()) {
            const engine::GameObject& mark = child->GetGameObject();
            marks += mark.CompareTag(Ball::kFriendBonusMarkTag) && !mark.DestroyRequested() ? 1 : 0;
        }
        return marks;
    }
};

TEST_F(FriendBonusColliderTest, AFriendBallIsMarkedForElevenSecondsAndTheZoneRestsFiveSeconds) {
    FriendBonusCollider& zone = Zone();
    Ball& first = Arrive(1, kSniper);
    EXPECT_TRUE(first.friendBonusMarked);
    EXPECT_EQ(Marks(first.GetGameObject()), 1);
    EXPECT_EQ(zone.friendBonusCooldown, 5);

    Ball& second = Arrive(2, kSniper);
    EXPECT_FALSE(second.friendBonusMarked) << "the zone is resting";
    Ball& basic = Arrive(3, kBasic);
    EXPECT_FALSE(basic.friendBonusMarked) << "not a friend kind";

    RunSeconds(5.2);
    EXPECT_EQ(zone.friendBonusCooldown, 0);
    Ball& third = Arrive(4, kSniper);
    EXPECT_TRUE(third.friendBonusMarked);

    // The first mark was made within the test's first 3 frames (about 5.4 s ago); it lasts 11 s.
    RunSeconds(5.5);
    EXPECT_TRUE(first.friendBonusMarked);
    RunSeconds(0.3);
    EXPECT_FALSE(first.friendBonusMarked);
    EXPECT_EQ(first.friendBonusCount, 0);
    EXPECT_EQ(Marks(first.GetGameObject()), 0);
}

TEST_F(FriendBonusColliderTest, WithUnlimitedFriendBonusTheZoneNeverRests) {
    Own(kBasicUnlimitedFriendBonus);
    FriendBonusCollider& zone = Zone();
    EXPECT_TRUE(Arrive(1, kSniper).friendBonusMarked);
    EXPECT_TRUE(Arrive(2, kSniper).friendBonusMarked);
    EXPECT_EQ(zone.friendBonusCooldown, 0);
}

TEST_F(FriendBonusColliderTest, TheSecondFriendKindNeedsTheExpansionButMiniScatterBallsAreMarkedAnyway) {
    struct Case {
        bool expansion;
        bool scatterMarked;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        SetUp();
        if (c.expansion) {
            Own(kBasicNetworkFriendsExpansion);
        }
        Zone();
        Ball& scatter = Arrive(1, kScatter);
        EXPECT_EQ(scatter.friendBonusMarked, c.scatterMarked) << c.expansion;
        Arrive(2, kSniper);  // the zone now rests
        Ball& mini = Arrive(3, kMiniScatterBall);
        EXPECT_TRUE(mini.friendBonusMarked) << c.expansion;
    }
}

TEST_F(FriendBonusColliderTest, APierceBallIsMarkedOnItsTriggerChild) {
    main_.FriendBonusTypes = {kPierce, kSniper};
    Zone();
    engine::LogCapture log;
    Ball& ball = Arrive(Main::kFirstPierceSlot, kPierce);
    PierceBall& pierce = *ball.GetGameObject().GetComponentInChildren<PierceBall>();
    EXPECT_TRUE(pierce.friendBonusMarked);
    EXPECT_FALSE(ball.friendBonusMarked);
    EXPECT_EQ(Marks(pierce.GetGameObject()), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "BALL COLISION!!!!!!!!!!!!!!!!!!"));
}

TEST_F(FriendBonusColliderTest, HiddenSkillEffectsMarkWithoutAVisual) {
    main_.SkillsEffectsActive = false;
    Zone();
    Ball& ball = Arrive(1, kSniper);
    EXPECT_TRUE(ball.friendBonusMarked);
    EXPECT_EQ(Marks(ball.GetGameObject()), 0);
}

// Whatever frees a slot takes the zone and the mark with it: the next ball spawned into the slot has one
// zone and no mark.
TEST_F(FriendBonusColliderTest, ZonesAndMarksDoNotPileUpOnAReusedSlot) {
    const std::vector<std::pair<std::string, std::function<void()>>> frees{
        {"DestroyBall", [this] { main_.DestroyBall(); }},
        {"DestroyAllBalls", [this] { main_.DestroyAllBalls(); }},
        {"ClearToLoad", [this] { main_.ClearToLoad(); }},
        {"switched off", [this] { main_.ballObject[0]->SetActive(false); }},
    };
    const auto spawnBasic = [this] {
        IntSelect::ballUpgradeSelect = kBasic;
        main_.ballSpawnFromGameStart = true;
        main_.NewBall(false);
        main_.ballSpawnFromGameStart = false;
    };
    const auto zones = [this] {
        int count = 0;
        for (const engine::Transform* child : main_.ballObject[0]->GetTransform().Children()) {
            count += child->GetGameObject().CompareTag(FriendBonusCollider::kTag) &&
                             !child->GetGameObject().DestroyRequested()
                         ? 1
                         : 0;
        }
        return count;
    };
    for (const auto& [name, free] : frees) {
        spawnBasic();
        ASSERT_TRUE(main_.ballObject[0]->ActiveSelf()) << name;
        ASSERT_EQ(zones(), 1) << name;
        Ball& ball = *main_.ball[0];
        ball.friendBonusMarked = true;
        ball.friendBonusCount = 10;
        ball.ShowFriendBonusMark();
        main_.ballTypeCount[0] = 2;  // DestroyAllBalls keeps one ball when they are all of the kind
        main_.ballCount = 3;
        free();
        RunFrames(1);
        ASSERT_FALSE(main_.ballObject[0]->ActiveSelf()) << name;
        spawnBasic();
        EXPECT_EQ(zones(), 1) << name;
        EXPECT_FALSE(ball.friendBonusMarked) << name;
        EXPECT_EQ(Marks(ball.GetGameObject()), 0) << name;
        main_.ClearToLoad();
        RunFrames(1);
    }
}

}  // namespace
}  // namespace game
