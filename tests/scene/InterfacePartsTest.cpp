// The rectangles and labels the scene's builders make from their definitions: an unset pivot or second
// anchor falls back to the anchor, the values given land on the rect transform, and a label is bold, takes
// no clicks and, with best fit, shrinks down to half its font size.
#include <gtest/gtest.h>

#include <optional>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "scene/SceneValues.h"
#include "scene/interfaceparts.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

using engine::Vector2;

// Gives each test an otherwise empty scene with one parent object for the parts it builds.
class InterfacePartsTest : public testsupport::EngineFixture {
protected:
    // Loads the scene on the first call and returns the same object afterwards, so repeated calls
    // in one test share a parent. The pointer is borrowed from the scene, which owns the object.
    engine::GameObject& Root() {
        if (root_ == nullptr) {
            LoadScene([this](engine::Scene& scene) { root_ = &scene.CreateObject("Root"); });
        }
        return *root_;
    }

private:
    // Null until the scene is loaded. GoogleTest creates a new fixture for every test, so no test
    // sees the root of another.
    engine::GameObject* root_ = nullptr;
};

// Both checks are non-fatal, so a wrong x does not hide a wrong y; the text tells which field of
// the rectangle failed.
void ExpectVector(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
}

TEST_F(InterfacePartsTest, RectangleFallsBackToItsAnchorForTheUnsetPoints) {
    // An empty optional leaves the point unset in the definition; the expected fields hold what
    // the rectangle should end up with.
    struct Case {
        const char* name;
        std::optional<Vector2> anchorMax;
        std::optional<Vector2> pivot;
        Vector2 expectedAnchorMax;
        Vector2 expectedPivot;
    };
    // Off-centre and with unequal coordinates, so a fallback to the centre or a swap of x and y
    // would show.
    const Vector2 anchor{0.25f, 1.0f};
    // The first case gets (0.25, 1) for both points. The second replaces only the pivot, which
    // shows that the two fall back independently. The third sets both and spans the parent's width
    // from 0.25 to 0.75.
    const Case cases[] = {
        {"AtOnePoint", std::nullopt, std::nullopt, anchor, anchor},
        {"OwnPivot", std::nullopt, Vector2{0.5f, 0.5f}, anchor, {0.5f, 0.5f}},
        {"Stretched", Vector2{0.75f, 1.0f}, Vector2{0.5f, 1.0f}, {0.75f, 1.0f}, {0.5f, 1.0f}},
    };
    for (const Case& test : cases) {
        // Adds the case's name to failures inside ExpectVector, which knows only the field.
        SCOPED_TRACE(test.name);
        engine::GameObject& object = interface_parts::Rectangle(GetScene(), Root(),
                                                                {.name = test.name,
                                                                 .anchor = anchor,
                                                                 .anchorMax = test.anchorMax,
                                                                 .pivot = test.pivot,
                                                                 .size = {120.0f, 40.0f},
                                                                 .position = {-8.0f, 16.0f}});
        EXPECT_EQ(object.Name(), test.name);
        // Compares addresses, so the new object has to hang directly under this root.
        EXPECT_EQ(&object.GetTransform().Parent()->GetGameObject(), &Root());
        const auto* rect = object.GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        ExpectVector(rect->anchorMin, anchor, "anchorMin");
        ExpectVector(rect->anchorMax, test.expectedAnchorMax, "anchorMax");
        ExpectVector(rect->pivot, test.expectedPivot, "pivot");
        ExpectVector(rect->sizeDelta, {120.0f, 40.0f}, "sizeDelta");
        ExpectVector(rect->anchoredPosition, {-8.0f, 16.0f}, "anchoredPosition");
    }
}

TEST_F(InterfacePartsTest, LabelIsBoldTakesNoClicksAndShrinksToHalfItsSizeWithBestFit) {
    // Only the name and the text are given, so the checks that follow pin the defaults of a label.
    engine::Text& plain = interface_parts::Label(GetScene(), Root(), {.name = "Plain", .text = "Balls"});
    EXPECT_EQ(plain.text, "Balls");
    EXPECT_TRUE(plain.bold);
    EXPECT_FALSE(plain.raycastTarget);
    EXPECT_FALSE(plain.bestFit);
    EXPECT_EQ(plain.alignment, engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(plain.color, scene_values::kLabelColor);
    ExpectVector(plain.GetGameObject().GetComponent<engine::RectTransform>()->pivot, {0.5f, 0.5f}, "pivot");

    engine::Text& figures = interface_parts::Label(GetScene(), Root(),
                                                   {.name = "Cost",
                                                    .anchor = {1.0f, 0.5f},
                                                    .fontSize = 45,
                                                    .alignment = engine::TextAnchor::MiddleRight,
                                                    .bestFit = true});
    EXPECT_EQ(figures.fontSize, 45);
    EXPECT_TRUE(figures.bestFit);
    // Half of 45 is 22.5, and the whole-number size drops the fraction, which leaves 22.
    EXPECT_EQ(figures.resizeTextMinSize, 22);
    EXPECT_EQ(figures.alignment, engine::TextAnchor::MiddleRight);
    // No pivot was given, so it follows the anchor (1, 0.5) and the label's right edge sits on the
    // anchor point.
    ExpectVector(figures.GetGameObject().GetComponent<engine::RectTransform>()->pivot, {1.0f, 0.5f}, "pivot");
}

}  // namespace
}  // namespace game
