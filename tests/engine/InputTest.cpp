#include "engine/Input.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LongPress.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"
#include "engine/Slider.h"
#include "engine/Toggle.h"
#include "support/EngineFixture.h"
#include "support/interfaceimages.h"

namespace {

using engine::Button;
using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// Screen 540 x 1170 pixels; the canvas is 1080 x 2340 units (a unit is half a pixel). The button covers
// pixels (0, 0) to (100, 100).
class InputTest : public testsupport::EngineFixture {
protected:
    InputTest()
        : canvas_(GetScene().CreateObject("Canvas")),
          button_(MakeImage(canvas_, "Button", {0, 0, 200, 200})) {
        canvas_.AddComponent<engine::Canvas>();
        canvas_.AddComponent<RectTransform>();
        button_.AddComponent<Button>().AddListener([this] { ++clicks_; });
        RunFrames(1);
    }

    GameObject& MakeImage(GameObject& parent, const char* name, const Rect& rect) {
        return testsupport::MakeImage(GetScene(), parent, name, rect);
    }

    engine::Input& GetInput() { return GetEngine().GetInput(); }

    // Down and up in separate frames.
    void Tap(Vector2 down, Vector2 up) {
        GetInput().QueuePointerDown(down);
        RunFrames(1);
        GetInput().QueuePointerUp(up);
        RunFrames(1);
    }

    GameObject& canvas_;
    GameObject& button_;
    int clicks_ = 0;
};

TEST_F(InputTest, ClickReachesTheButtonPressedAndReleasedOn) {
    Tap({50, 50}, {60, 40});
    EXPECT_EQ(clicks_, 1);

    Tap({50, 50}, {300, 300});  // released elsewhere
    Tap({300, 300}, {50, 50});  // pressed elsewhere
    EXPECT_EQ(clicks_, 1);

    button_.GetComponent<Button>()->interactable = false;
    std::vector<Vector3> playfieldDowns;
    engine::Connection down =
        GetInput().onPlayfieldPointerDown.Subscribe([&](Vector3 world) { playfieldDowns.push_back(world); });
    Tap({50, 50}, {50, 50});
    EXPECT_EQ(clicks_, 1);                // a disabled button does nothing...
    EXPECT_TRUE(playfieldDowns.empty());  // ...but still blocks the playfield

    // Down and up queued within one frame still click.
    button_.GetComponent<Button>()->interactable = true;
    GetInput().QueuePointerDown({50, 50});
    GetInput().QueuePointerUp({50, 50});
    RunFrames(1);
    EXPECT_EQ(clicks_, 2);
}

TEST_F(InputTest, PointOutsideTheInterfaceReachesThePlayfieldAsAWorldPoint) {
    std::vector<Vector3> downs;
    std::vector<Vector3> ups;
    std::vector<Vector3> clicks;
    engine::Connection a =
        GetInput().onPlayfieldPointerDown.Subscribe([&](Vector3 w) { downs.push_back(w); });
    engine::Connection b = GetInput().onPlayfieldPointerUp.Subscribe([&](Vector3 w) { ups.push_back(w); });
    engine::Connection c = GetInput().onPlayfieldClick.Subscribe([&](Vector3 w) { clicks.push_back(w); });

    const Vector2 centre{270.0f, 585.0f};
    Tap(centre, {540.0f, 1170.0f});
    const engine::Camera& camera = GetEngine().GetCamera();
    const Vector3 expectedUp = camera.ScreenToWorldPoint({540.0f, 1170.0f, 0.0f});
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_NEAR(downs[0].x, 0.0f, 1e-4f);  // the camera looks at the origin
    EXPECT_NEAR(downs[0].y, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(downs[0].z, 0.0f);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_NEAR(ups[0].x, expectedUp.x, 1e-4f);
    EXPECT_NEAR(ups[0].y, camera.OrthographicSize(), 1e-4f);
    ASSERT_EQ(clicks.size(), 1u);

    // Released over the interface: the playfield gets its up but no click, and the button no click.
    Tap(centre, {50, 50});
    EXPECT_EQ(ups.size(), 2u);
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks_, 0);
}

TEST_F(InputTest, LongPressFiresOnceAfterTheHoldAndSuppressesTheClick) {
    auto& longPress = button_.AddComponent<engine::LongPress>();
    longPress.requiredHoldTime = 0.5f;
    int longPresses = 0;
    longPress.AddListener([&] { ++longPresses; });

    GetInput().QueuePointerDown({50, 50});
    RunFrames(1);   // the press arrives
    RunFrames(29);  // 29/60 s held
    EXPECT_EQ(longPresses, 0);
    RunFrames(1);  // 30/60 s
    EXPECT_EQ(longPresses, 1);
    RunFrames(60);
    EXPECT_EQ(longPresses, 1);
    GetInput().QueuePointerUp({50, 50});
    RunFrames(1);
    EXPECT_EQ(clicks_, 0);

    // Held under the time scale 0: the hold still counts in unscaled time.
    GetTime().SetTimeScale(0.0f);
    GetInput().QueuePointerDown({50, 50});
    RunFrames(31);
    EXPECT_EQ(longPresses, 2);
    GetInput().QueuePointerUp({50, 50});
    RunFrames(1);

    // A short press clicks and does not fire.
    Tap({50, 50}, {50, 50});
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(longPresses, 2);
}

TEST_F(InputTest, DraggingAScrollViewScrollsItAndCancelsTheClick) {
    // Viewport 400 units tall at the top of the canvas area; content 1200 units, top-aligned.
    GameObject& view = MakeImage(canvas_, "View", {0, 1000, 1000, 400});
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    GameObject& content = MakeImage(view, "Content", {0, 0, 1000, 1200});
    auto& contentRect = *content.GetComponent<RectTransform>();
    contentRect.SetAnchors({0, 1}, {0, 1});
    contentRect.pivot = {0, 1};
    contentRect.anchoredPosition = {0, 0};
    scroll.content = &contentRect;
    GameObject& item = MakeImage(content, "Item", {0, 1000, 1000, 200});  // top of the list, visible
    int itemClicks = 0;
    item.AddComponent<Button>().AddListener([&] { ++itemClicks; });
    RunFrames(1);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);

    // Drag the list up by 100 pixels (200 units) over the item.
    GetInput().QueuePointerDown({100, 650});
    RunFrames(1);
    GetInput().QueuePointerMove({100, 655});  // under the threshold: nothing yet
    RunFrames(1);
    EXPECT_FLOAT_EQ(contentRect.anchoredPosition.y, 0.0f);
    GetInput().QueuePointerMove({100, 750});
    RunFrames(1);
    GetInput().QueuePointerUp({100, 750});
    RunFrames(1);
    EXPECT_FLOAT_EQ(contentRect.anchoredPosition.y, 190.0f);  // moved by the motion after the threshold
    EXPECT_EQ(itemClicks, 0);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f - 190.0f / 800.0f, 1e-5f);

    // Dragging far past the end stops at the bottom of the content; the wheel scrolls back up.
    GetInput().QueuePointerDown({100, 650});
    GetInput().QueuePointerMove({100, 670});
    GetInput().QueuePointerMove({100, 2000});
    GetInput().QueuePointerUp({100, 2000});
    RunFrames(1);
    EXPECT_FLOAT_EQ(contentRect.anchoredPosition.y, 800.0f);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.0f);
    GetInput().QueuePointerMove({100, 650});
    GetInput().QueueWheel({0.0f, 2.0f});
    RunFrames(1);
    EXPECT_FLOAT_EQ(contentRect.anchoredPosition.y, 800.0f - 2.0f * scroll.scrollSensitivity);

    // A tap without dragging still clicks an item.
    scroll.SetVerticalNormalizedPosition(1.0f);
    Tap({100, 650}, {100, 650});
    EXPECT_EQ(itemClicks, 1);
}

TEST_F(InputTest, TogglesAndSlidersAnswerThePointer) {
    GameObject& toggleObject = MakeImage(canvas_, "Toggle", {400, 0, 100, 100});
    auto& toggle = toggleObject.AddComponent<engine::Toggle>();
    std::vector<bool> changes;
    toggle.AddListener([&](bool on) { changes.push_back(on); });
    GameObject& sliderObject = MakeImage(canvas_, "Slider", {0, 400, 1000, 100});
    auto& slider = sliderObject.AddComponent<engine::Slider>();
    slider.maxValue = 10.0f;
    slider.wholeNumbers = true;

    Tap({225, 25}, {225, 25});
    Tap({225, 25}, {225, 25});
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    GetInput().QueuePointerDown({125, 225});  // 250 of 1000 units: 2.5, rounded to even
    RunFrames(1);
    EXPECT_FLOAT_EQ(slider.Value(), 2.0f);
    GetInput().QueuePointerMove({400, 225});
    GetInput().QueuePointerUp({400, 225});
    RunFrames(1);
    EXPECT_FLOAT_EQ(slider.Value(), 8.0f);
}

TEST_F(InputTest, FrameQueriesFollowThePrimaryPointer) {
    engine::Input& input = GetInput();
    input.SetMultiTouchEnabled(false);
    input.QueuePointerDown({300, 400}, 1);
    input.QueuePointerDown({310, 410}, 2);  // a second finger: ignored with multi-touch off
    RunFrames(1);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButtonDown(1));
    EXPECT_EQ(input.TouchCount(), 1);
    EXPECT_FLOAT_EQ(input.MousePosition().x, 300.0f);

    input.QueuePointerMove({320, 420}, 2);
    input.QueuePointerMove({330, 440}, 1);
    RunFrames(1);
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FLOAT_EQ(input.MousePosition().y, 440.0f);

    input.QueuePointerUp({330, 440}, 1);
    input.QueueKey(engine::KeyCode::Escape, true);
    RunFrames(1);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_TRUE(input.GetKeyDown(engine::KeyCode::Escape));
    EXPECT_TRUE(input.GetKey(engine::KeyCode::Escape));
    RunFrames(1);
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetKeyDown(engine::KeyCode::Escape));
    EXPECT_TRUE(input.GetKey(engine::KeyCode::Escape));

    input.SetMultiTouchEnabled(true);
    input.QueuePointerDown({300, 400}, 1);
    input.QueuePointerDown({310, 410}, 2);
    RunFrames(1);
    EXPECT_EQ(input.TouchCount(), 2);
}

}  // namespace
