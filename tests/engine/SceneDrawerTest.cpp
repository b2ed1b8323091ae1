// The scene drawer's text commands: a label's best fit reaches the renderer as a minimum font size in
// pixels, scaled with the canvas like the font size and never above it.
#include "engine/SceneDrawer.h"

#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "support/EngineFixture.h"

namespace {

// Screen 540 x 1170 pixels; canvases are 1080 x 2340 units, so a unit is half a pixel.
class SceneDrawerTest : public testsupport::EngineFixture {};

TEST_F(SceneDrawerTest, BestFitReachesTheRendererAsAScaledMinimumSize) {
    struct Case {
        bool bestFit;
        int fontSize;
        int resizeTextMinSize;
        float expectedMin;  // pixels; 0 is no best fit
    };
    const Case cases[] = {
        {false, 40, 20, 0.0f},
        {true, 40, 20, 10.0f},
        {true, 40, 60, 20.0f},  // a minimum above the font size is the font size
        {true, 40, 0, 0.5f},    // at least one unit
    };
    engine::GameObject& canvas = GetScene().CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>();
    engine::GameObject& object = GetScene().CreateObject("Label", &canvas);
    object.AddComponent<engine::RectTransform>().sizeDelta = {200.0f, 60.0f};
    auto& label = object.AddComponent<engine::Text>();
    label.text = "$ 100.00K";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resizeTextMinSize);
        label.bestFit = c.bestFit;
        label.fontSize = c.fontSize;
        label.resizeTextMinSize = c.resizeTextMinSize;
        engine::SceneDrawer drawer;
        engine::DrawList list;
        drawer.Draw(GetScene(), GetEngine().GetCamera(), list);
        std::vector<engine::TextCommand> texts;
        for (const engine::DrawCommand& command : list.Commands()) {
            if (const auto* text = std::get_if<engine::TextCommand>(&command)) {
                texts.push_back(*text);
            }
        }
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_FLOAT_EQ(texts[0].fontSize, 20.0f);
        EXPECT_FLOAT_EQ(texts[0].minFontSize, c.expectedMin);
    }
}

}  // namespace
