// Frames of the real scene drawn offscreen, as the headless screenshot draws them: with the ball upgrade
// panel open, the picture is not blank and the panel's background shows where the panel lies; on a
// surface of another shape than the portrait layout, the layout shows whole, scaled, centred and not
// stretched, with bars beside it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "art/SpriteArt.h"
#include "core/Main.h"
#include "engine/DrawList.h"
#include "engine/FileSystem.h"
#include "engine/Letterbox.h"
#include "engine/SceneDrawer.h"
#include "engine/SdlRenderer.h"
#include "scene/BallPanels.h"
#include "support/GameSceneFixture.h"
#include "support/PngReader.h"
#include "support/TempDataFolder.h"
#include "ui/UIManager.h"
#include "ui/Window.h"

namespace game {
namespace {

class ScreenshotTest : public testsupport::GameSceneFixture {
protected:
    struct Frame {
        std::vector<std::uint8_t> rgba;
        engine::PixelSize size;
        engine::PixelRect layout;

        const std::uint8_t* Pixel(int x, int y) const {
            return rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width) +
                                  static_cast<std::size_t>(x)) *
                                     4;
        }
    };

    // The scene drawn on a surface of this size with the game's portrait layout, as the window draws it:
    // the camera and the interface get the layout's size, and one frame runs so that everything that
    // follows the screen (the brick labels) has followed it.
    Frame Draw(engine::PixelSize surface) {
        engine::SdlRendererDef def;
        def.mode = engine::SdlRendererDef::Mode::Offscreen;
        def.spritePainter = std::make_shared<game::SpriteArt>();
        def.width = surface.width;
        def.height = surface.height;
        def.layout = {540, 1170};
        auto renderer = engine::SdlRenderer::Create(def);
        EXPECT_NE(renderer, nullptr);
        Frame frame;
        if (!renderer) {
            return frame;
        }
        const engine::PixelSize layout = renderer->OutputSize();
        GetEngine().GetCamera().SetPixelSize(layout.width, layout.height);
        RunFrames(1);
        engine::SceneDrawer drawer;
        engine::DrawList drawList;
        drawer.Draw(GetScene(), GetEngine().GetCamera(), drawList);
        renderer->BeginFrame(engine::Color::FromBytes(18, 20, 32));
        renderer->Submit(drawList);
        renderer->EndFrame();
        EXPECT_TRUE(renderer->ReadLastFrame(frame.rgba, frame.size));
        frame.layout = renderer->LayoutRect();
        return frame;
    }
};

bool Near(const std::uint8_t* a, const std::uint8_t* b, int tolerance) {
    for (int channel = 0; channel < 3; ++channel) {
        if (std::abs(static_cast<int>(a[channel]) - static_cast<int>(b[channel])) > tolerance) {
            return false;
        }
    }
    return true;
}

TEST_F(ScreenshotTest, TheOpenBallUpgradePanelIsDrawnOverThePlayfield) {
    RunFrames(1);
    UIManager& uiManager = *GetMain().uiManager;
    uiManager.BallUpgradePanelOpen();
    ASSERT_TRUE(uiManager.ballUpgradePanel->IsOpen());
    RunFrames(1);

    engine::SdlRendererDef def;
    def.mode = engine::SdlRendererDef::Mode::Offscreen;
    def.spritePainter = std::make_shared<game::SpriteArt>();
    auto renderer = engine::SdlRenderer::Create(def);
    ASSERT_NE(renderer, nullptr);
    engine::SceneDrawer drawer;
    engine::DrawList drawList;
    drawer.Draw(GetScene(), GetEngine().GetCamera(), drawList);
    renderer->BeginFrame(engine::Color::Black());
    renderer->Submit(drawList);
    renderer->EndFrame();
    testsupport::TempDataFolder folder;
    const auto path = folder.Path() / "panel.png";
    ASSERT_TRUE(renderer->CaptureToPng(path.string()));

    const auto bytes = engine::FileSystem::ReadAllBytes(path);
    ASSERT_TRUE(bytes);
    const auto image = testsupport::PngReader::Decode(*bytes);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 540);
    ASSERT_EQ(image->height, 1170);

    EXPECT_GT(image->DistinctColours(7), 4u);

    // Points on the panel's background: the left margin beside the rows and the empty stretch of the
    // column-caption line above the rows' names (canvas scale 0.5 at this window size).
    const engine::Color panel = BallPanels::kPanelColor;
    auto expectPanel = [&](int x, int y) {
        SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
        const std::uint8_t* pixel = image->Pixel(x, y);
        EXPECT_NEAR(pixel[0], std::round(panel.r * 255.0f), 2);
        EXPECT_NEAR(pixel[1], std::round(panel.g * 255.0f), 2);
        EXPECT_NEAR(pixel[2], std::round(panel.b * 255.0f), 2);
    };
    expectPanel(3, 300);
    expectPanel(3, 900);
    expectPanel(100, 132);
}

TEST_F(ScreenshotTest, AWideOrShortWindowShowsTheWholePortraitLayoutBetweenBars) {
    RunFrames(1);
    // Nothing moves between the frames compared.
    GetEngine().GetTime().SetTimeScale(0.0f);
    const Frame reference = Draw({540, 1170});
    ASSERT_EQ(reference.size, (engine::PixelSize{540, 1170}));

    struct Case {
        const char* name;
        engine::PixelSize surface;
        engine::PixelRect layout;
    };
    const Case cases[] = {
        {"a wide window", {1400, 700}, {538, 0, 323, 700}},
        {"a short window", {600, 500}, {184, 0, 231, 500}},
        {"a narrow, tall window", {420, 1300}, {0, 195, 420, 910}},
    };
    constexpr int kColumns = 30;
    constexpr int kRows = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Frame frame = Draw(c.surface);
        ASSERT_EQ(frame.size, c.surface);
        ASSERT_EQ(frame.layout, c.layout);
        // Outside the layout only the black bars; inside, the reference frame scaled (a stretched or cut
        // layout matches it nowhere near this well).
        int barPixels = 0;
        int blackBarPixels = 0;
        int layoutPixels = 0;
        int matching = 0;
        for (int y = 0; y < c.surface.height; y += 7) {
            for (int x = 0; x < c.surface.width; x += 7) {
                const std::uint8_t* pixel = frame.Pixel(x, y);
                const bool inside = x >= c.layout.x && x < c.layout.x + c.layout.width && y >= c.layout.y &&
                                    y < c.layout.y + c.layout.height;
                if (!inside) {
                    ++barPixels;
                    blackBarPixels += pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0 ? 1 : 0;
                }
            }
        }
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                const float u = (static_cast<float>(column) + 0.5f) / kColumns;
                const float v = (static_cast<float>(row) + 0.5f) / kRows;
                const std::uint8_t* pixel =
                    frame.Pixel(c.layout.x + static_cast<int>(u * static_cast<float>(c.layout.width)),
                                c.layout.y + static_cast<int>(v * static_cast<float>(c.layout.height)));
                const std::uint8_t* expected =
                    reference.Pixel(static_cast<int>(u * 540.0f), static_cast<int>(v * 1170.0f));
                ++layoutPixels;
                matching += Near(pixel, expected, 24) ? 1 : 0;
            }
        }
        EXPECT_GT(barPixels, 0);
        EXPECT_EQ(blackBarPixels, barPixels);
        EXPECT_GE(matching * 100, layoutPixels * 90) << matching << " of " << layoutPixels << " match";
    }
}

}  // namespace
}  // namespace game
