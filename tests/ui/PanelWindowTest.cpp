#include "ui/PanelWindow.h"

#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "support/GameSceneFixture.h"

namespace game {
namespace {

// A full-screen dialog above everything: a background image on the window's own object, an inner panel in
// the middle (400 x 400 units) with a button filling it. The game is frozen (time scale 0) throughout.
class PanelWindowTest : public testsupport::GameSceneFixture {
protected:
    PanelWindowTest() {
        RunFrames(1);
        GetTime().SetTimeScale(0.0f);
        root = &GetScene().CreateObject("TestPanelWindow");
        canvas = &root->AddComponent<engine::Canvas>();
        canvas->sortingOrder = 10000;
        root->AddComponent<engine::RectTransform>().Stretch();
        root->AddComponent<engine::Image>();
        engine::GameObject& panelObject = GetScene().CreateObject("Panel", root);
        panel = &panelObject.AddComponent<engine::RectTransform>();
        panel->sizeDelta = {400.0f, 400.0f};
        panelObject.AddComponent<engine::Image>();
        panelObject.AddComponent<engine::Button>().AddListener([this] { ++buttonClicks; });
        window = &root->AddComponent<PanelWindow>();
        window->_panel = panel;
        window->AddBackgroundClickListener([this] { ++backgroundClicks; });
    }

    // Frames of 10 ms of real time.
    void Advance(float seconds) { RunFrames(static_cast<int>(seconds * 100.0f + 0.5f), 0.01f); }
    float PanelScale() const { return panel->GetTransform().LocalScale().x; }
    void Tap(engine::Vector2 screenPoint) {
        GetEngine().GetInput().QueuePointerDown(screenPoint);
        RunFrames(1);
        GetEngine().GetInput().QueuePointerUp(screenPoint);
        RunFrames(1);
    }

    engine::GameObject* root = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* panel = nullptr;
    PanelWindow* window = nullptr;
    int buttonClicks = 0;
    int backgroundClicks = 0;
};

TEST_F(PanelWindowTest, OpensWithAPunchOfThePanel) {
    window->Open();
    EXPECT_TRUE(canvas->Enabled());
    EXPECT_EQ(PanelScale(), 1.0f);
    Advance(0.05f);
    EXPECT_NE(PanelScale(), 1.0f);
    EXPECT_GT(PanelScale(), 0.96f);
    Advance(0.3f);
    EXPECT_EQ(PanelScale(), 1.0f);
}

TEST_F(PanelWindowTest, ClosingShrinksThePanelAndThenHidesTheCanvas) {
    bool canvasAtClose = false;
    auto connection = window->OnClose.Subscribe([&] { canvasAtClose = canvas->Enabled(); });
    window->Open();
    Advance(0.35f);
    window->Close();
    EXPECT_FALSE(window->IsOpen());
    EXPECT_TRUE(canvasAtClose);
    Advance(0.05f);
    EXPECT_TRUE(canvas->Enabled());
    EXPECT_LT(PanelScale(), 1.0f);
    Advance(0.07f);
    EXPECT_FALSE(canvas->Enabled());
    EXPECT_FLOAT_EQ(PanelScale(), 0.5f);  // kept until the next open
}

// Opened again within 0.1 s: the close is completed at once, then the open shows the canvas at full size.
TEST_F(PanelWindowTest, ReopeningDuringTheCloseCompletesItAndShowsThePanelAtFullSize) {
    window->Open();
    Advance(0.35f);
    window->Close();
    Advance(0.03f);
    window->Open();
    EXPECT_TRUE(canvas->Enabled());
    EXPECT_EQ(PanelScale(), 1.0f);
    Advance(0.35f);
    EXPECT_TRUE(canvas->Enabled());
    EXPECT_EQ(PanelScale(), 1.0f);
}

TEST_F(PanelWindowTest, WithoutAnimationsNothingMovesAndTheCloseIsImmediate) {
    GetMain().uiAnimationActive = false;
    window->Open();
    Advance(0.05f);
    EXPECT_EQ(PanelScale(), 1.0f);
    window->Close();
    EXPECT_FALSE(canvas->Enabled());
    EXPECT_EQ(PanelScale(), 1.0f);
}

// Without an inner panel an animated close still hides the window, through its sequence's callback.
TEST_F(PanelWindowTest, WithoutAPanelTheAnimatedCloseHidesOnTheNextFrame) {
    window->_panel = nullptr;
    window->Open();
    window->Close();
    EXPECT_TRUE(canvas->Enabled());
    Advance(0.01f);
    EXPECT_FALSE(canvas->Enabled());
}

// The panel covers the middle of the 540 x 1170 pixel screen (200 x 200 pixels); a corner is background.
TEST_F(PanelWindowTest, OnlyAClickOnTheBackgroundRunsTheBackgroundAction) {
    window->Open();
    Advance(0.35f);
    Tap({270.0f, 585.0f});
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_EQ(backgroundClicks, 0);
    Tap({20.0f, 20.0f});
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_EQ(backgroundClicks, 1);
}

}  // namespace
}  // namespace game
