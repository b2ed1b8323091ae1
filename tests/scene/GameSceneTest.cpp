/*
 * Runs the real game scene through the shared fixture and checks the state that Main holds once it
 * is built. The pools are parallel arrays, so the tests compare the entries at one index with the
 * components of the object at that index. The later tests step frames, change fields on Main and
 * read the result back from the interface texts, or from the new Main after a reload.
 */
#include "scene/GameScene.h"

#include <gtest/gtest.h>

#include "core/Main.h"
#include "engine/CircleCollider2D.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/ParticleSystem.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/TrailRenderer.h"
#include "playfield/Ball.h"
#include "support/GameSceneFixture.h"
#include "ui/IntSelect.h"
#include "ui/UIManager.h"

namespace game {
namespace {

class GameSceneTest : public testsupport::GameSceneFixture {
protected:
    // Built after the base fixture's constructor but before SetUp and the test body, and kept
    // until the test ends.
    engine::LogCapture log_;
};

TEST_F(GameSceneTest, BuildsTheBallPoolWithEverySlotsComponents) {
    Main* main = Main::Instance();
    ASSERT_NE(main, nullptr);
    // Fatal because the loop and the fixed slots below index the pool without further checks.
    ASSERT_EQ(main->ballObject.size(), Main::kBallPoolSize);
    for (std::size_t slot = 0; slot < Main::kBallPoolSize; ++slot) {
        const engine::GameObject& object = *main->ballObject[slot];
        EXPECT_FALSE(object.ActiveSelf()) << slot;
        EXPECT_TRUE(object.CompareTag("ball"));
        EXPECT_EQ(main->ball[slot]->ballInt, static_cast<int>(slot));
        EXPECT_EQ(main->ballRB[slot], object.GetComponent<engine::Rigidbody2D>());
        EXPECT_EQ(main->ballCollider[slot], object.GetComponent<engine::CircleCollider2D>());
    }
    // Slots 499 and 500 are the two sides of a border: the last trail belongs to 499, while 500
    // has none and its particle system is entry 0 of fireballsParticles.
    EXPECT_EQ(main->ballTR[499], main->ballObject[499]->GetComponent<engine::TrailRenderer>());
    EXPECT_EQ(main->ballTR[500], nullptr);
    EXPECT_EQ(main->fireballsParticles[0], main->ballObject[500]->GetComponent<engine::ParticleSystem>());
}

TEST_F(GameSceneTest, BuildsTheBrickPoolNumberedByIndex) {
    Main* main = Main::Instance();
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->brickObject.size(), 196u);
    for (std::size_t index = 0; index < main->brickObject.size(); ++index) {
        EXPECT_TRUE(main->brickObject[index]->CompareTag("brick"));
        // With the index stored on the brick, code that holds only the object can find its entries
        // in the parallel arrays.
        EXPECT_EQ(main->brickObject[index]->GetComponent<IntSelect>()->numberSelect, static_cast<int>(index));
    }
    EXPECT_EQ(main->brickHitpoints.size(), main->brickObject.size());
    EXPECT_EQ(main->uiManager->brickText.size(), main->brickObject.size());
}

TEST_F(GameSceneTest, TheHeadsUpLineShowsTheGameState) {
    RunFrames(1);
    Main* main = Main::Instance();
    ASSERT_NE(main, nullptr);
    main->gems = 42;
    main->currentLevel = 7;
    // Writing the fields does not change the labels by itself, so the test calls both update
    // methods before it reads the texts.
    main->uiManager->GemUpdate();
    main->uiManager->LevelTextUpdate();
    RunFrames(1);
    const UIManager& ui = *main->uiManager;
    EXPECT_EQ(ui.cashText->text, "$ 0");
    EXPECT_EQ(ui.gemText->text, "42");
    EXPECT_EQ(ui.levelText->text, "Level 7");
}

TEST_F(GameSceneTest, AReloadBuildsAFreshGameState) {
    RunFrames(1);
    Main* first = Main::Instance();
    ASSERT_NE(first, nullptr);
    first->gems = 5;
    GetScene().Reload();
    RunFrames(1);
    // Fetched again because the first pointer belongs to the scene before the reload and must not
    // be used any more. The 5 gems act as a marker: they would still show if the old state had
    // survived.
    Main* second = Main::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gems, 0);
    EXPECT_EQ(second->ballObject.size(), Main::kBallPoolSize);
}

}  // namespace
}  // namespace game
