#include "core/CashPopUp.h"

#include <gtest/gtest.h>

#include "core/Main.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "support/GameSceneFixture.h"

namespace game {
namespace {

class CashPopUpTest : public testsupport::GameSceneFixture {
protected:
    CashPopUpTest() {
        RunFrames(1);
        popUp = CashPopUp::Instance();
        for (std::size_t brick : {0u, 5u}) {
            GetMain().brickObject[brick]->GetTransform().SetPosition(
                {static_cast<float>(brick) - 2.0f, 1.0f, 0.0f});
        }
    }

    bool Shown() const { return popUp->gemPopUpObject->ActiveSelf(); }
    float ScreenX() const {
        return popUp->gemPopUpObject->GetComponent<engine::RectTransform>()->ScreenRect().x;
    }

    CashPopUp* popUp = nullptr;
};

// Shown over the brick at once, faded from 0.4 s, hidden at 0.7 s; a second tap 0.5 s later moves the
// pop-up, and the first tap's end hides it early.
TEST_F(CashPopUpTest, EachTapShowsThePopUpAndTheFirstEndHidesIt) {
    ASSERT_NE(popUp->gemPopUpText, nullptr);
    popUp->GemPopUpStart(0);
    EXPECT_TRUE(Shown());
    const float firstX = ScreenX();
    RunFrames(30, 0.5f / 30.0f);  // 0.5 s
    EXPECT_TRUE(Shown());
    EXPECT_LT(popUp->gemPopUpText->color.a, 1.0f);

    popUp->GemPopUpStart(5);
    EXPECT_TRUE(Shown());
    EXPECT_GT(ScreenX(), firstX);
    RunFrames(15, 0.25f / 15.0f);  // 0.75 s after the first tap
    EXPECT_FALSE(Shown());
}

// The fade of one pop-up does not carry into the next: each shows its text at full opacity until its own
// fade, whether the earlier one has ended or is still fading.
TEST_F(CashPopUpTest, EveryPopUpStartsWithItsTextOpaque) {
    ASSERT_NE(popUp->gemPopUpText, nullptr);
    const float built = popUp->gemPopUpText->Alpha();
    ASSERT_GT(built, 0.0f);
    popUp->GemPopUpStart(0);
    RunFrames(60, 1.0f / 60.0f);  // the first has ended, its text faded out
    EXPECT_FALSE(Shown());
    EXPECT_LT(popUp->gemPopUpText->Alpha(), built);

    popUp->GemPopUpStart(5);
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(popUp->gemPopUpText->Alpha(), built);
    RunFrames(27, 0.45f / 27.0f);  // into its own fade
    popUp->GemPopUpStart(0);
    EXPECT_FLOAT_EQ(popUp->gemPopUpText->Alpha(), built);
    RunFrames(6, 0.1f / 6.0f);  // the stopped fade no longer lowers it
    EXPECT_FLOAT_EQ(popUp->gemPopUpText->Alpha(), built);
}

// A brick number outside the pool shows nothing.
TEST_F(CashPopUpTest, AnUnknownBrickShowsNothing) {
    popUp->GemPopUpStart(-1);
    popUp->GemPopUpStart(100000);
    EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace game
