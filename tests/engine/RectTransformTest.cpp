/*
 * Lays out rect transforms under a canvas and compares the rectangles with values worked out by
 * hand. The fixture supplies the canvas and helpers for child elements. Layout is checked in
 * canvas units first, then through parent scale, and at last in screen pixels, where the canvas
 * scale of 0.5 comes in.
 */
#include "engine/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "support/EngineFixture.h"

namespace {

using engine::Canvas;
using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// The default camera is 540 x 1170 pixels; the default canvas matches the 1080-unit reference width, so one
// canvas unit is half a pixel and the canvas is 1080 x 2340 units.
class RectTransformTest : public testsupport::EngineFixture {
protected:
    // The canvas object needs a rect transform of its own, as the elements below it take their
    // anchors from the parent's rectangle.
    RectTransformTest() : canvas_(GetScene().CreateObject("Canvas")) {
        canvas_.AddComponent<Canvas>();
        canvas_.AddComponent<RectTransform>();
    }

    RectTransform& Element(GameObject& parent, const char* name) {
        return GetScene().CreateObject(name, &parent).AddComponent<RectTransform>();
    }

    // A 1000 x 500 element with its bottom-left corner at the canvas's bottom-left.
    RectTransform& Panel() {
        // With anchors and pivot at zero the panel's rectangle is (0, 0, 1000, 500), so the
        // children's expected values can be read as plain offsets in it.
        RectTransform& panel = Element(canvas_, "Panel");
        panel.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        panel.pivot = {0.0f, 0.0f};
        panel.sizeDelta = {1000.0f, 500.0f};
        return panel;
    }

    GameObject& canvas_;
};

TEST_F(RectTransformTest, ScaleFactorBlendsWidthAndHeightMatch) {
    struct Case {
        int width;
        int height;
        float match;
        float expected;
    };
    const Case cases[] = {
        {540, 1170, 0.0f, 0.5f},               // tall phone, match width
        {540, 1170, 1.0f, 1170.0f / 1920.0f},  // match height
        {1080, 1920, 0.5f, 1.0f},              // the reference itself
        {1080, 960, 0.5f, 0.70710677f},        // halfway in log space: sqrt(1 * 0.5)
        {0, 0, 0.0f, 1.0f},                    // no screen yet
    };
    // The sizes are passed in as arguments, so the cases need no change to the real screen.
    Canvas& canvas = *canvas_.GetComponent<Canvas>();
    for (const Case& c : cases) {
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFactorFor(c.width, c.height), c.expected, 1e-5f)
            << c.width << "x" << c.height;
    }
    // Puts the match back to width after the loop: 540 / 1080 = 0.5, and the height becomes 1170 /
    // 0.5 = 2340 units.
    canvas.matchWidthOrHeight = 0.0f;
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(canvas.CanvasSize().x, 1080.0f);
    EXPECT_FLOAT_EQ(canvas.CanvasSize().y, 2340.0f);
    ExpectRect(canvas_.GetComponent<RectTransform>()->CanvasRect(), {0.0f, 0.0f, 1080.0f, 2340.0f});
}

TEST_F(RectTransformTest, AnchorsPivotAndOffsetPlaceTheRect) {
    struct Case {
        const char* name;
        Vector2 anchorMin;
        Vector2 anchorMax;
        Vector2 pivot;
        Vector2 anchoredPosition;
        Vector2 sizeDelta;
        Rect expected;  // canvas units
    };
    // The size is the anchor span plus sizeDelta, and the pivot sits at its share of the span plus
    // anchoredPosition. For the stretched case, 1000 - 20 = 980 wide around 500 starts at 10. For
    // the off-centre pivot, the pivot lies at (510, 250), so the rectangle starts at 510 - 0.25 *
    // 200 = 460 and 250 - 100 = 150.
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.0f, 0.0f},
         {100.0f, 50.0f},
         {450, 225, 100, 50}},
        {"stretched inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20.0f, -40.0f}, {10, 20, 980, 460}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10.0f, -10.0f}, {100, 100}, {890, 390, 100, 100}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0.0f}, {0.0f, 5.0f}, {0.0f, 60.0f}, {0, 5, 1000, 60}},
        {"off-centre pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.25f, 1.0f},
         {10, 0},
         {200, 100},
         {460, 150, 200, 100}},
    };
    RectTransform& panel = Panel();
    for (const Case& c : cases) {
        RectTransform& child = Element(panel.GetGameObject(), c.name);
        child.SetAnchors(c.anchorMin, c.anchorMax);
        child.pivot = c.pivot;
        child.anchoredPosition = c.anchoredPosition;
        child.sizeDelta = c.sizeDelta;
        SCOPED_TRACE(c.name);
        ExpectRect(child.CanvasRect(), c.expected);
        ExpectRect(child.ScreenRect(), {c.expected.x * 0.5f, c.expected.y * 0.5f, c.expected.width * 0.5f,
                                        c.expected.height * 0.5f});
    }
}

TEST_F(RectTransformTest, LocalScaleScalesAboutThePivotDownTheChain) {
    RectTransform& panel = Element(canvas_, "Panel");
    panel.sizeDelta = {400.0f, 200.0f};  // centred on the canvas: (340, 1070) to (740, 1270)
    panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    RectTransform& corner = Element(panel.GetGameObject(), "Corner");
    corner.SetAnchors({1, 1}, {1, 1});
    corner.pivot = {1, 1};

    ExpectRect(panel.ComputePlacement().Shown(), {440.0f, 1120.0f, 200.0f, 100.0f});
    ExpectRect(corner.CanvasRect(), {640.0f, 1170.0f, 100.0f, 100.0f});  // laid out unscaled
    // The parent's scale works about its pivot at (540, 1170). The corner's left edge at 640 moves
    // to 540 + 100 * 0.5 = 590, its bottom stays at 1170, and its size halves to 50.
    ExpectRect(corner.ComputePlacement().Shown(), {590.0f, 1170.0f, 50.0f, 50.0f});
    ExpectRect(corner.ScreenRect(), {295.0f, 585.0f, 25.0f, 25.0f});
    // Hits follow the scaled rectangle, x from 295 to 320. The unscaled layout would start at 320
    // on the screen and miss this point.
    EXPECT_TRUE(corner.ContainsScreenPoint({300.0f, 600.0f}));
    EXPECT_FALSE(corner.ContainsScreenPoint({290.0f, 600.0f}));
}

TEST_F(RectTransformTest, SetSizeWithCurrentAnchorsAccountsForTheAnchorSpan) {
    RectTransform& panel = Panel();
    RectTransform& stretched = Element(panel.GetGameObject(), "Stretched");
    stretched.Stretch();
    stretched.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300.0f);
    // The anchors span the panel's full width of 1000, so 300 wide means 300 - 1000 = -700. The
    // height is not touched and stays at 500.
    EXPECT_FLOAT_EQ(stretched.sizeDelta.x, -700.0f);
    EXPECT_FLOAT_EQ(stretched.Size().x, 300.0f);
    EXPECT_FLOAT_EQ(stretched.Size().y, 500.0f);

    RectTransform& fixed = Element(panel.GetGameObject(), "Fixed");
    fixed.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 42.0f);
    // The default anchors meet in one point, so the span is zero and sizeDelta equals the size.
    EXPECT_FLOAT_EQ(fixed.sizeDelta.y, 42.0f);
}

TEST_F(RectTransformTest, PositionsRoundTripThroughScreenAndLocalPoints) {
    RectTransform& panel = Element(canvas_, "Panel");
    panel.sizeDelta = {400.0f, 200.0f};
    panel.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    RectTransform& label = Element(panel.GetGameObject(), "Label");
    label.SetAnchors({0, 0}, {0, 1});
    label.pivot = {0.5f, 0.5f};

    // The setter has to undo both scales. Pixel (200, 700) is canvas point (400, 1400), which is
    // (-140, 230) from the panel's centre and (-70, 115) in the panel's own units. The label is
    // anchored to the left edge at -200, so its anchored position comes out as (130, 115).
    label.SetScreenPosition({200.0f, 700.0f});
    EXPECT_NEAR(label.ScreenPosition().x, 200.0f, 1e-3f);
    EXPECT_NEAR(label.ScreenPosition().y, 700.0f, 1e-3f);

    // Copying a sibling's local position puts the pivots on the same point whatever the anchors.
    RectTransform& other = Element(panel.GetGameObject(), "Other");
    other.SetAnchors({1, 0}, {1, 0});
    // Here the anchor is the bottom-right corner at (200, -100), so reaching the same point takes
    // a different anchored position, (-270, 215).
    other.SetLocalPosition(label.LocalPosition());
    EXPECT_NEAR(other.ScreenPosition().x, 200.0f, 1e-3f);
    EXPECT_NEAR(other.ScreenPosition().y, 700.0f, 1e-3f);
}

}  // namespace
