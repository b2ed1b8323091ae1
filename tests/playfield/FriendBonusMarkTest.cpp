// The friend-bonus mark sits on its ball, upright, at the ball's own scale, except on a Sword ball, which
// keeps the template's scale.
#include "playfield/FriendBonusMark.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/BallTypes.h"
#include "core/Main.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "playfield/Ball.h"
#include "playfield/SkillEffectsFixture.h"

namespace game {
namespace {

// Puts a Sniper and then a Sword ball on slot 1, turns the ball, shows its mark and reads that
// mark back as the ball's last child.
class FriendBonusMarkTest : public testsupport::SkillEffectsFixture {};

TEST_F(FriendBonusMarkTest, TheMarkSitsUprightOnItsBallAtTheBallsScaleButOnASwordBall) {
    struct Case {
        int kind;
        float scale;
    };
    // The template gets a scale of 2 and an offset of 3, so a mark that kept the offset would miss
    // the ball's position, and a scale of 2 can only come from the template.
    main_.ball[0]->friendBonusMark->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    main_.ball[0]->friendBonusMark->GetTransform().SetLocalPosition({3.0f, 3.0f, 0.0f});
    for (const Case& c :
         {Case{static_cast<int>(BallTypes::Sniper), 1.0f}, Case{static_cast<int>(BallTypes::Sword), 2.0f}}) {
        Ball& ball = PlaceBall(1, c.kind, {1.5f, -2.0f});
        ball.GetTransform().SetRotationZ(40.0f);
        ball.ShowFriendBonusMark();
        engine::Transform& mark = *ball.GetTransform().Children().back();
        EXPECT_TRUE(mark.GetGameObject().CompareTag(Ball::kFriendBonusMarkTag));
        EXPECT_FLOAT_EQ(mark.Position().x, 1.5f) << c.kind;
        EXPECT_FLOAT_EQ(mark.Position().y, -2.0f) << c.kind;
        // A turn just below zero may read as nearly 360, so the shorter way round is measured:
        // 359.9995 counts as 0.0005.
        const float turn = mark.RotationZ();
        EXPECT_LT(std::min(turn, 360.0f - turn), 1e-3f) << c.kind;
        EXPECT_FLOAT_EQ(mark.LocalScale().x, c.scale) << c.kind;
        ball.StopAllProcess();
    }
}

}  // namespace
}  // namespace game
