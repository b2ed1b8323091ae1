// A frame of the real scene drawn offscreen, as the headless screenshot draws it, with the ball upgrade
// panel open: the picture is not blank and the panel's background shows where the panel lies.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "core/Main.h"
#include "engine/DrawList.h"
#include "engine/FileSystem.h"
#include "engine/SceneDrawer.h"
#include "engine/SdlRenderer.h"
#include "scene/BallPanels.h"
#include "support/GameSceneFixture.h"
#include "support/StoredPngReader.h"
#include "support/TempDataFolder.h"
#include "ui/UIManager.h"
#include "ui/Window.h"

namespace game {
namespace {

class ScreenshotTest : public testsupport::GameSceneFixture {};

TEST_F(ScreenshotTest, TheOpenBallUpgradePanelIsDrawnOverThePlayfield) {
    RunFrames(1);
    UIManager& uiManager = *GetMain().uiManager;
    uiManager.BallUpgradePanelOpen();
    ASSERT_TRUE(uiManager.ballUpgradePanel->IsOpen());
    RunFrames(1);

    engine::SdlRendererDef def;
    def.mode = engine::SdlRendererDef::Mode::Offscreen;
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
    const auto image = testsupport::StoredPngReader::Decode(*bytes);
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
        EXPECT_NEAR(pixel[0], std::lround(panel.r * 255.0f), 2);
        EXPECT_NEAR(pixel[1], std::lround(panel.g * 255.0f), 2);
        EXPECT_NEAR(pixel[2], std::lround(panel.b * 255.0f), 2);
    };
    expectPanel(3, 300);
    expectPanel(3, 900);
    expectPanel(100, 132);
}

}  // namespace
}  // namespace game
