// The event pump against a real SDL window (the dummy video driver) showing the portrait layout in a wide
// window: pointer positions reach the Input as points of the letterboxed layout, and a press on a bar
// beside it reaches nothing.
#include "engine/SdlEventPump.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/Input.h"
#include "engine/SdlRenderer.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vector3;

// A 1200 x 700 window; the 540 x 1170 layout shows as 323 x 700 pixels from x 438.
class SdlEventPumpTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        engine::SdlRendererDef def;
        def.width = 1200;
        def.height = 700;
        def.layout = {540, 1170};
        renderer_ = engine::SdlRenderer::Create(def);
        if (renderer_ == nullptr) {
            GTEST_SKIP() << "no window could be opened with the dummy video driver";
        }
        const engine::PixelSize layout = renderer_->OutputSize();
        GetEngine().GetCamera().SetPixelSize(layout.width, layout.height);
        pressLink_ = GetEngine().GetInput().onPlayfieldPointerDown.Subscribe(
            [this](const Vector3&) { ++playfieldPresses_; });
    }

    // One mouse button event at window coordinates, pumped and dispatched in a frame.
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = renderer_->WindowId();
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        const engine::PixelSize layout = renderer_->OutputSize();
        pump_.Pump(GetEngine(), layout.width, layout.height);
        RunFrames(1);
    }

    std::unique_ptr<engine::SdlRenderer> renderer_;
    engine::SdlEventPump pump_;
    engine::Connection pressLink_;
    int playfieldPresses_ = 0;
};

TEST_F(SdlEventPumpTest, PointerPositionsMapThroughTheLetterbox) {
    ASSERT_EQ(renderer_->OutputSize(), (engine::PixelSize{323, 700}));
    ASSERT_EQ(renderer_->LayoutRect(), (engine::PixelRect{438, 0, 323, 700}));
    const engine::Input& input = GetEngine().GetInput();

    Mouse(SDL_MOUSEBUTTONDOWN, 538, 200);
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FLOAT_EQ(input.MousePosition().x, 100.0f);
    EXPECT_FLOAT_EQ(input.MousePosition().y, 500.0f);
    EXPECT_EQ(playfieldPresses_, 1);
    // Released on a bar: the press still ends.
    Mouse(SDL_MOUSEBUTTONUP, 1100, 200);
    EXPECT_FALSE(input.GetMouseButton(0));

    // Pressed on the bars: nothing is pressed.
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 350);
    EXPECT_FALSE(input.GetMouseButton(0));
    Mouse(SDL_MOUSEBUTTONUP, 100, 350);
    Mouse(SDL_MOUSEBUTTONDOWN, 1150, 650);
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(playfieldPresses_, 1);
}

}  // namespace
