// The golden level's grid lines in the real scene: hidden until a golden stage, scrolled in over 0.6 s and
// out over about 1 s of game time by the material's offset, Play and Stop that change nothing when the
// effect already is in that state, the stage builder's calls, and a frame drawn offscreen that shows them.
#include "playfield/GoldenLevelController.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "art/SpriteArt.h"
#include "core/Main.h"
#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/FileSystem.h"
#include "engine/GameObject.h"
#include "engine/SceneDrawer.h"
#include "engine/SdlRenderer.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "playfield/Stages.h"
#include "support/GameSceneFixture.h"
#include "support/PngReader.h"
#include "support/TempDataFolder.h"

namespace game {
namespace {

// 0.05 s frames.
constexpr float kStep = 0.05f;

class GoldenLevelControllerTest : public testsupport::GameSceneFixture {
protected:
    void SetUp() override {
        RunFrames(1);
        GetMain().goldenLevel = false;
        GetMain().stages->SetStage();
        RunFrames(40, kStep);  // whatever the first stage started has finished
        topRest_ = Top().GetTransform().LocalPosition();
        bottomRest_ = Bottom().GetTransform().LocalPosition();
    }

    GoldenLevelController& Golden() { return *GetMain().stages->goldenLevelController; }
    engine::GameObject& Top() { return *Golden().gridLinesTop; }
    engine::GameObject& Bottom() { return *Golden().gridLinesBottom; }
    float Offset() { return Golden().gridLinesMaterial.GetFloat(GoldenLevelController::kOffsetProperty); }
    bool Shown() { return Top().ActiveSelf() && Bottom().ActiveSelf(); }
    bool Hidden() { return !Top().ActiveSelf() && !Bottom().ActiveSelf(); }
    // How far the bands stand out from their places (top up, bottom down).
    float TopPush() { return Top().GetTransform().LocalPosition().y - topRest_.y; }
    float BottomPush() { return bottomRest_.y - Bottom().GetTransform().LocalPosition().y; }

    engine::Vector3 topRest_;
    engine::Vector3 bottomRest_;
};

TEST_F(GoldenLevelControllerTest, OffAndHiddenOnAnOrdinaryStage) {
    EXPECT_FALSE(Golden().playing);
    EXPECT_TRUE(Hidden());
    for (engine::GameObject* band : {&Top(), &Bottom()}) {
        EXPECT_TRUE(game::SpriteArt::IsKnown(band->GetComponent<engine::SpriteRenderer>()->sprite));
    }
}

TEST_F(GoldenLevelControllerTest, PlayScrollsTheLinesInOverSixTenthsOfASecond) {
    Golden().Play();
    EXPECT_TRUE(Golden().playing);
    EXPECT_TRUE(Shown());
    // From -0.6, with the first step run at once on this frame's time.
    EXPECT_FLOAT_EQ(Offset(), -0.6f + kStep);
    EXPECT_FLOAT_EQ(TopPush(), (0.6f - kStep) * GoldenLevelController::kScrollPerOffset);
    EXPECT_FLOAT_EQ(BottomPush(), (0.6f - kStep) * GoldenLevelController::kScrollPerOffset);

    RunFrames(5, kStep);  // 0.3 s
    EXPECT_NEAR(Offset(), -0.3f, 1e-4f);
    RunFrames(7, kStep);  // 0.6 s
    EXPECT_EQ(Offset(), 0.0f);
    RunFrames(2, kStep);
    EXPECT_EQ(Offset(), 0.0f);
    EXPECT_EQ(Top().GetTransform().LocalPosition(), topRest_);
    EXPECT_EQ(Bottom().GetTransform().LocalPosition(), bottomRest_);
    EXPECT_TRUE(Shown());
}

TEST_F(GoldenLevelControllerTest, StopScrollsThemOutAndHidesThemAfterAboutASecond) {
    Golden().Play();
    RunFrames(14, kStep);
    Golden().Stop();
    EXPECT_FALSE(Golden().playing);
    EXPECT_NEAR(Offset(), 2.0f * kStep, 1e-4f);  // the first step runs at once, on this frame's time
    RunFrames(5, kStep);                         // 0.25 s more
    EXPECT_NEAR(Offset(), 0.6f, 1e-4f);
    EXPECT_GT(TopPush(), 0.0f);
    EXPECT_TRUE(Shown());
    RunFrames(16, kStep);  // the offset reaches 2 after 1 s; the lines go the frame after
    EXPECT_GE(Offset(), 2.0f);
    EXPECT_TRUE(Hidden());
}

TEST_F(GoldenLevelControllerTest, PlayWhilePlayingAndStopWhileStoppedChangeNothing) {
    Golden().Stop();
    EXPECT_TRUE(Hidden());
    EXPECT_FALSE(Golden().playing);

    Golden().Play();
    RunFrames(6, kStep);
    const float offset = Offset();
    Golden().Play();
    EXPECT_EQ(Offset(), offset);
    RunFrames(10, kStep);
    EXPECT_EQ(Offset(), 0.0f);
}

TEST_F(GoldenLevelControllerTest, StopCutsTheScrollInShortAndPlayRestartsTheScrollOut) {
    Golden().Play();
    RunFrames(4, kStep);  // still scrolling in
    Golden().Stop();
    RunFrames(4, kStep);
    ASSERT_GT(Offset(), 0.0f);  // scrolling out from 0, not from where the scroll in had got to
    Golden().Play();
    EXPECT_FLOAT_EQ(Offset(), -0.6f + kStep);
    RunFrames(30, kStep);
    EXPECT_EQ(Offset(), 0.0f);
    EXPECT_TRUE(Shown());
}

TEST_F(GoldenLevelControllerTest, TheStageBuilderPlaysItOnGoldenStagesAndStopsItOnOthers) {
    Main& main = GetMain();
    main.goldenLevel = true;
    main.stages->SetStage();
    EXPECT_TRUE(Golden().playing);
    RunFrames(20, kStep);
    main.goldenLevel = false;
    main.stages->SetStage();
    EXPECT_FALSE(Golden().playing);
    RunFrames(30, kStep);
    EXPECT_TRUE(Hidden());
}

// Pixels of the bands' rows within this distance of the lines' colour, in a frame drawn offscreen.
int CountGridColouredPixels(const testsupport::DecodedPng& image, int fromRow, int toRow) {
    const engine::Color colour = engine::Color::FromBytes(255, 214, 80);
    constexpr int kTolerance = 40;
    int count = 0;
    for (int y = fromRow; y < toRow; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* pixel = image.Pixel(x, y);
            if (std::abs(pixel[0] - static_cast<int>(std::lround(colour.r * 255.0f))) < kTolerance &&
                std::abs(pixel[1] - static_cast<int>(std::lround(colour.g * 255.0f))) < kTolerance &&
                std::abs(pixel[2] - static_cast<int>(std::lround(colour.b * 255.0f))) < kTolerance) {
                ++count;
            }
        }
    }
    return count;
}

TEST_F(GoldenLevelControllerTest, AFrameDrawnOffscreenShowsTheGoldenGridLines) {
    engine::SdlRendererDef def;
    def.mode = engine::SdlRendererDef::Mode::Offscreen;
    def.spritePainter = std::make_shared<game::SpriteArt>();
    auto renderer = engine::SdlRenderer::Create(def);
    ASSERT_NE(renderer, nullptr);
    engine::SceneDrawer drawer;
    engine::DrawList drawList;
    testsupport::TempDataFolder folder;
    const auto capture = [&](const char* name) {
        drawer.Draw(GetScene(), GetEngine().GetCamera(), drawList);
        renderer->BeginFrame(engine::Color::Black());
        renderer->Submit(drawList);
        renderer->EndFrame();
        const auto path = folder.Path() / name;
        EXPECT_TRUE(renderer->CaptureToPng(path.string()));
        const auto bytes = engine::FileSystem::ReadAllBytes(path);
        EXPECT_TRUE(bytes);
        return bytes ? testsupport::PngReader::Decode(*bytes) : std::nullopt;
    };

    // The top band's rows on screen (the camera's screen points have y up; the picture's rows go down).
    const engine::Camera& camera = GetEngine().GetCamera();
    const auto* lines = Top().GetComponent<engine::SpriteRenderer>();
    const float halfHeight = lines->size.y * 0.5f;
    const engine::Vector3 center = Top().GetTransform().Position();
    const float upper = camera.WorldToScreenPoint({center.x, center.y + halfHeight, 0.0f}).y;
    const float lower = camera.WorldToScreenPoint({center.x, center.y - halfHeight, 0.0f}).y;
    const int fromRow = camera.PixelHeight() - static_cast<int>(std::ceil(upper));
    const int toRow = camera.PixelHeight() - static_cast<int>(std::floor(lower));
    ASSERT_GE(fromRow, 0);
    ASSERT_LT(fromRow, toRow);

    // Before: only the odd golden mark of a brick (a cash brick's dollar) comes near the lines' colour.
    const auto before = capture("before.png");
    ASSERT_TRUE(before);
    const int goldBefore = CountGridColouredPixels(*before, fromRow, toRow);

    Golden().Play();
    RunFrames(20, kStep);
    const auto after = capture("golden.png");
    ASSERT_TRUE(after);
    ASSERT_EQ(after->width, 540);
    ASSERT_EQ(after->height, 1170);
    EXPECT_GT(after->DistinctColours(7), 4u);
    EXPECT_GT(CountGridColouredPixels(*after, fromRow, toRow), goldBefore + 2000);
}

}  // namespace
}  // namespace game
