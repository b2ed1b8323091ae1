// The long press on the ball rows of the real scene's upgrade panel, pressed through the engine's input:
// held long enough anywhere on a row it opens the detail window of that row's kind, once per press; a
// shorter press does nothing; a long press on a row's buy button does not also buy at the release.
#include "ui/TapAndHoldBallDetail.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "core/Main.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "playfield/BallData.h"
#include "support/GameSceneFixture.h"
#include "ui/IntSelect.h"
#include "ui/UIManager.h"
#include "ui/Window.h"

namespace game {
namespace {

constexpr std::size_t kBasic = 0;
constexpr std::size_t kSplash = 1;

class TapAndHoldBallDetailTest : public testsupport::GameSceneFixture {
protected:
    void SetUp() override {
        RunFrames(1);  // the first frame starts a new game
        BallData& data = *GetMain().ballData;
        data.ballUnlocked[kSplash] = true;
        data.ballSlotPicked[kSplash] = data.ballTypesUnlocked++;
        IntSelect::ballUpgradeSelect = 0;
        GetMain().cash = 1e12;
        Ui().BallUpgradePanelOpen();
        RunFrames(1);
        ASSERT_TRUE(Ui().ballUpgradePanel->IsOpen());
    }

    UIManager& Ui() { return *GetMain().uiManager; }

    static engine::Vector2 CentreOf(const engine::GameObject& object) {
        return object.GetComponent<engine::RectTransform>()->ScreenRect().Center();
    }
    // Presses at the point, holds for `frames` frames of 1/60 s and releases.
    void Press(engine::Vector2 point, int frames) {
        engine::Input& input = GetEngine().GetInput();
        input.QueuePointerDown(point);
        RunFrames(frames);
        input.QueuePointerUp(point);
        RunFrames(1);
    }
};

TEST_F(TapAndHoldBallDetailTest, AHeldRowOpensTheDetailOfItsKindOncePerPress) {
    const engine::Vector2 splashName = CentreOf(Ui().ballUpgradeNameText[kSplash]->GetGameObject());
    Window& detail = *Ui().ballDetailPanel;
    auto* hold = Ui().ballUpgradePanelTileObject[kSplash]->GetComponent<TapAndHoldBallDetail>();
    ASSERT_NE(hold, nullptr);
    int longClicks = 0;
    hold->AddLongClickListener([&longClicks] { ++longClicks; });

    Press(splashName, 20);  // a third of a second: too short
    EXPECT_FALSE(detail.IsOpen());
    EXPECT_EQ(longClicks, 0);

    Press(splashName, 75);  // held on past twice the hold time: still one long press
    ASSERT_TRUE(detail.IsOpen());
    EXPECT_EQ(longClicks, 1);
    EXPECT_EQ(IntSelect::ballUpgradeSelect, static_cast<int>(kSplash));
    EXPECT_EQ(Ui().ballDetailName->text, GetMain().ballData->ballName[kSplash]);
    EXPECT_FALSE(hold->pointerDown);
    EXPECT_EQ(hold->pointerDownTimer, 0.0f);
}

TEST_F(TapAndHoldBallDetailTest, ALongPressOnTheBuyButtonOpensTheDetailWithoutBuying) {
    const int ballsBefore = GetMain().ballTypeCount[kBasic];
    const engine::Vector2 buy = CentreOf(Ui().ballNewballButton[kBasic]->GetGameObject());

    Press(buy, 45);
    EXPECT_TRUE(Ui().ballDetailPanel->IsOpen());
    EXPECT_EQ(IntSelect::ballUpgradeSelect, static_cast<int>(kBasic));
    EXPECT_EQ(GetMain().ballTypeCount[kBasic], ballsBefore);

    // A short press on the same button still buys.
    Ui().ballDetailPanel->Close();
    RunFrames(1);
    Press(buy, 2);
    EXPECT_EQ(GetMain().ballTypeCount[kBasic], ballsBefore + 1);
}

}  // namespace
}  // namespace game
