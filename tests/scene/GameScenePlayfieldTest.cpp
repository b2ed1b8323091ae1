// The playfield's frame in the real scene: the camera draws only in the band between the heads-up
// display's top (the top bar and the corner buttons under it) and the bottom tab bar, and every stage's
// bricks and the top and bottom walls lie wholly in that band, so no brick is ever under the top bar or a
// corner button and no ball, which the walls keep in, is ever under the tab bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>

#include "collection/Boosts.h"
#include "core/Main.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SceneDrawer.h"
#include "engine/SpriteRenderer.h"
#include "playfield/StageLayouts.h"
#include "playfield/Stages.h"
#include "support/GameSceneFixture.h"
#include "ui/UIManager.h"

namespace game {
namespace {

// Screen pixels, origin bottom-left: the band the playfield may use.
struct Band {
    float bottom = 0.0f;  // the tab bar's top
    float top = 0.0f;     // the lowest bottom edge of the top bar and the corner buttons
};

class GameScenePlayfieldTest : public testsupport::GameSceneFixture {
protected:
    engine::LogCapture log_;

    // The heads-up display's edges, with the corner buttons shown (they come and go with offers).
    Band HudBand() {
        Main& main = GetMain();
        Boosts* boosts = GetScene().FindObjectOfType<Boosts>();
        EXPECT_NE(boosts, nullptr);
        engine::GameObject* tops[] = {GetScene().Find("TopBar"), boosts->adBoostMainButtonObject,
                                      main.uiManager->starterPackAdTopIconObject};
        Band band;
        band.top = static_cast<float>(GetEngine().GetCamera().PixelHeight());
        for (engine::GameObject* object : tops) {
            EXPECT_NE(object, nullptr);
            object->SetActive(true);
            band.top = std::min(band.top, object->GetComponent<engine::RectTransform>()->ScreenRect().y);
        }
        engine::GameObject* bottomBar = GetScene().Find("BottomBar");
        EXPECT_NE(bottomBar, nullptr);
        band.bottom = bottomBar->GetComponent<engine::RectTransform>()->ScreenRect().YMax();
        return band;
    }

    // The object's box (its sprite, or its collider) seen on the screen: the lowest and highest screen y.
    std::pair<float, float> ScreenSpan(const engine::GameObject& object, engine::Vector2 size) {
        const engine::Camera& camera = GetEngine().GetCamera();
        const engine::Vector3 position = object.GetTransform().Position();
        const engine::Vector3 scale = object.GetTransform().LossyScale();
        const float halfHeight = size.y * scale.y * 0.5f;
        const float low = camera.WorldToScreenPoint({position.x, position.y - halfHeight, 0.0f}).y;
        const float high = camera.WorldToScreenPoint({position.x, position.y + halfHeight, 0.0f}).y;
        return {low, high};
    }

    void ExpectInBand(const engine::GameObject& object, const Band& band, const std::string& what) {
        SCOPED_TRACE(what);
        constexpr float kSlack = 0.01f;
        if (const auto* sprite = object.GetComponent<engine::SpriteRenderer>()) {
            const auto [low, high] = ScreenSpan(object, sprite->size);
            EXPECT_GE(low, band.bottom - kSlack) << "sprite under the tab bar";
            EXPECT_LE(high, band.top + kSlack) << "sprite under the top of the heads-up display";
        }
        if (const auto* collider = object.GetComponent<engine::BoxCollider2D>()) {
            const auto [low, high] = ScreenSpan(object, collider->Size());
            EXPECT_GE(low, band.bottom - kSlack) << "collider under the tab bar";
            EXPECT_LE(high, band.top + kSlack) << "collider under the top of the heads-up display";
        }
    }
};

TEST_F(GameScenePlayfieldTest, TheCameraDrawsOnlyBetweenTheTopOfTheDisplayAndTheTabBar) {
    RunFrames(1);
    const Band band = HudBand();
    const engine::Camera& camera = GetEngine().GetCamera();
    const engine::Rect pixels = camera.PixelRect();
    EXPECT_NEAR(pixels.y, band.bottom, 0.01f);
    EXPECT_NEAR(pixels.YMax(), band.top, 0.01f);
    EXPECT_FLOAT_EQ(pixels.x, 0.0f);
    EXPECT_FLOAT_EQ(pixels.width, static_cast<float>(camera.PixelWidth()));

    // The frame clips the whole playfield to that band (draw-list pixels are top-left, y down).
    engine::SceneDrawer drawer;
    engine::DrawList drawList;
    drawer.Draw(GetScene(), camera, drawList);
    ASSERT_FALSE(drawList.Commands().empty());
    const auto* clip = std::get_if<engine::PushClipCommand>(&drawList.Commands().front());
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->rect.y, static_cast<float>(camera.PixelHeight()) - band.top, 0.01f);
    EXPECT_NEAR(clip->rect.y + clip->rect.height, static_cast<float>(camera.PixelHeight()) - band.bottom,
                0.01f);
}

TEST_F(GameScenePlayfieldTest, EveryStagesBricksAndTheWallsLieBetweenTheBars) {
    RunFrames(1);
    Main& main = GetMain();
    const Band band = HudBand();
    ExpectInBand(*main.TopWall, band, "TopWall");
    ExpectInBand(*main.BottomWall, band, "BottomWall");
    // The side walls stand at the band's edges and close the field from the bottom wall to the top wall.
    const engine::Camera& camera = GetEngine().GetCamera();
    EXPECT_NEAR(camera.WorldToScreenPoint(main.wallLeft->GetTransform().Position()).x, 0.0f, 0.01f);
    EXPECT_NEAR(camera.WorldToScreenPoint(main.wallRight->GetTransform().Position()).x,
                static_cast<float>(camera.PixelWidth()), 0.01f);
    for (const engine::GameObject* side : {main.wallLeft, main.wallRight}) {
        const auto [low, high] = ScreenSpan(*side, side->GetComponent<engine::BoxCollider2D>()->Size());
        EXPECT_LE(low, ScreenSpan(*main.BottomWall, {0.0f, 0.0f}).first);
        EXPECT_GE(high, ScreenSpan(*main.TopWall, {0.0f, 0.0f}).first);
    }

    const float topWallFace = main.TopWall->GetTransform().Position().y -
                              main.TopWall->GetComponent<engine::BoxCollider2D>()->Size().y * 0.5f;
    Stages& stages = *main.stages;
    for (int layout = 0; layout < StageLayouts::kLayoutCount; ++layout) {
        stages.stageSelectInt = layout;
        stages.SetStage();
        int shown = 0;
        for (std::size_t index = 0; index < main.brickObject.size(); ++index) {
            const engine::GameObject& brick = *main.brickObject[index];
            if (!brick.ActiveSelf()) {
                continue;
            }
            ++shown;
            const std::string what = "layout " + std::to_string(layout) + ", brick " + std::to_string(index);
            ExpectInBand(brick, band, what);
            const float scaleY = brick.GetTransform().LossyScale().y;
            const float top = brick.GetTransform().Position().y +
                              brick.GetComponent<engine::BoxCollider2D>()->Size().y * scaleY * 0.5f;
            EXPECT_LT(top, topWallFace) << what << " reaches into the top wall";
        }
        EXPECT_GT(shown, 0) << "layout " << layout;
    }
}

}  // namespace
}  // namespace game
