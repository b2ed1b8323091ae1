#include "ui/InGameNotifications.h"

#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "support/GameSceneFixture.h"
#include "ui/Window.h"

namespace game {
namespace {

class InGameNotificationsTest : public testsupport::GameSceneFixture {
protected:
    InGameNotificationsTest() {
        RunFrames(1);
        engine::GameObject& root = GetScene().CreateObject("TestUnlockNotice");
        canvas = &root.AddComponent<engine::Canvas>();
        root.AddComponent<engine::RectTransform>().Stretch();
        window = &root.AddComponent<Window>();
        label = &GetScene().CreateObject("Text", &root).AddComponent<engine::Text>();
        notifications = InGameNotifications::Instance();
        notifications->UnlockPrerequisites_Window = window;
        notifications->UnlockPrerequisites_Text = label;
    }

    void Advance(float seconds) { RunFrames(static_cast<int>(seconds * 100.0f + 0.5f), 0.01f); }

    engine::Canvas* canvas = nullptr;
    Window* window = nullptr;
    engine::Text* label = nullptr;
    InGameNotifications* notifications = nullptr;
};

// The notice closes by itself 2 s after it opened, also while the game is frozen.
TEST_F(InGameNotificationsTest, ShowsTheMessageForTwoSeconds) {
    GetTime().SetTimeScale(0.0f);
    notifications->OpenUnlockNotification("Reach level 10");
    EXPECT_EQ(label->text, "Reach level 10");
    EXPECT_TRUE(window->IsOpen());
    Advance(1.95f);
    EXPECT_TRUE(window->IsOpen());
    Advance(0.1f);
    EXPECT_FALSE(window->IsOpen());
    EXPECT_FALSE(canvas->Enabled());
}

// A second notice replaces the text; the first notice's timer still closes the window.
TEST_F(InGameNotificationsTest, ASecondNoticeReplacesTheTextAndTheFirstTimerCloses) {
    notifications->OpenUnlockNotification("First");
    Advance(1.0f);
    notifications->OpenUnlockNotification("Second");
    EXPECT_EQ(label->text, "Second");
    Advance(1.05f);
    EXPECT_FALSE(window->IsOpen());
}

// The notice's objects may belong to a scene that a reload has since destroyed.
TEST_F(InGameNotificationsTest, ANoticeWhoseWindowIsGoneDoesNothing) {
    GetScene().Destroy(window->GetGameObject());
    RunFrames(1);
    notifications->OpenUnlockNotification("Gone");
    Advance(2.1f);
    EXPECT_EQ(notifications->UnlockPrerequisites_Window.Get(), nullptr);
}

}  // namespace
}  // namespace game
