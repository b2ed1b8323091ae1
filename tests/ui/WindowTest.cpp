#include "ui/Window.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "support/GameSceneFixture.h"

namespace game {
namespace {

class WindowTest : public testsupport::GameSceneFixture {
protected:
    WindowTest() {
        RunFrames(1);
        engine::GameObject& root = GetScene().CreateObject("TestWindow");
        canvas = &root.AddComponent<engine::Canvas>();
        root.AddComponent<engine::RectTransform>().Stretch();
        window = &root.AddComponent<Window>();
        openConnection =
            window->OnOpen.Subscribe([this] { events.push_back(canvas->Enabled() ? "open+" : "open-"); });
        closeConnection =
            window->OnClose.Subscribe([this] { events.push_back(canvas->Enabled() ? "close+" : "close-"); });
    }

    engine::Canvas* canvas = nullptr;
    Window* window = nullptr;
    std::vector<const char*> events;
    engine::Connection openConnection;
    engine::Connection closeConnection;
};

TEST_F(WindowTest, StartsClosedWithItsCanvasHidden) {
    EXPECT_FALSE(window->IsOpen());
    EXPECT_FALSE(canvas->Enabled());
}

// The plain window shows and hides at once, whatever the animation option says; its open event comes after
// the canvas is shown and its close event after it is hidden; repeated calls do nothing.
TEST_F(WindowTest, OpensAndClosesAtOnceAndRaisesEachEventOnce) {
    for (bool animationActive : {true, false}) {
        GetMain().uiAnimationActive = animationActive;
        events.clear();
        window->Open();
        window->Open();
        EXPECT_TRUE(window->IsOpen());
        EXPECT_TRUE(canvas->Enabled());
        window->Close();
        window->Close();
        EXPECT_FALSE(window->IsOpen());
        EXPECT_FALSE(canvas->Enabled());
        EXPECT_EQ(events, (std::vector<const char*>{"open+", "close-"})) << animationActive;
    }
}

TEST_F(WindowTest, AnUnsubscribedHandlerIsNoLongerCalled) {
    closeConnection.Disconnect();
    window->Open();
    window->Close();
    EXPECT_EQ(events, (std::vector<const char*>{"open+"}));
}

// A window object the scene left switched off is switched on by its first open and stays on when it closes:
// only its canvas hides it.
TEST_F(WindowTest, AWindowBuiltInactiveIsSwitchedOnByItsFirstOpen) {
    engine::GameObject& root = GetScene().CreateObject("InactiveWindow");
    root.SetActive(false);
    auto& ownCanvas = root.AddComponent<engine::Canvas>();
    auto& inactive = root.AddComponent<Window>();

    inactive.Open();
    EXPECT_TRUE(root.ActiveSelf());
    EXPECT_TRUE(ownCanvas.Enabled());
    EXPECT_TRUE(ownCanvas.IsVisible());
    inactive.Close();
    EXPECT_TRUE(root.ActiveSelf());
    EXPECT_FALSE(ownCanvas.IsVisible());
}

}  // namespace
}  // namespace game
