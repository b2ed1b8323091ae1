#include "ui/AnimText.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

class AnimTextTest : public testsupport::EngineFixture {
protected:
    AnimTextTest() {
        LoadScene([this](engine::Scene& scene) {
            engine::GameObject& banner = scene.CreateObject("Banner");
            label = &banner.AddComponent<engine::Text>();
            anim = &banner.AddComponent<AnimText>();
            anim->text = label;
        });
        RunFrames(1);
    }

    // Runs frames of 10 ms until `seconds` of interface time have passed.
    void Advance(float seconds) { RunFrames(static_cast<int>(seconds * 100.0f + 0.5f), 0.01f); }

    engine::Text* label = nullptr;
    AnimText* anim = nullptr;
};

TEST_F(AnimTextTest, FadesInHoldsAndFadesOut) {
    anim->SetText("Stage complete");
    EXPECT_EQ(label->text, "Stage complete");
    EXPECT_EQ(label->Alpha(), 0.0f);

    Advance(0.08f);
    EXPECT_GT(label->Alpha(), 0.0f);
    EXPECT_LT(label->Alpha(), 1.0f);
    Advance(0.1f);  // 0.18 s: faded in
    EXPECT_EQ(label->Alpha(), 1.0f);
    Advance(1.4f);  // 1.58 s: still holding
    EXPECT_EQ(label->Alpha(), 1.0f);
    Advance(0.25f);  // 1.83 s: fading out
    EXPECT_GT(label->Alpha(), 0.0f);
    EXPECT_LT(label->Alpha(), 1.0f);
    Advance(0.2f);  // 2.03 s: gone
    EXPECT_EQ(label->Alpha(), 0.0f);
}

TEST_F(AnimTextTest, RunsOnInterfaceTimeAndRestartsOnANewText) {
    GetTime().SetTimeScale(0.0f);
    anim->SetText("First");
    Advance(1.0f);
    EXPECT_EQ(label->Alpha(), 1.0f);

    anim->SetText("Second");
    EXPECT_EQ(label->text, "Second");
    EXPECT_EQ(label->Alpha(), 0.0f);
    Advance(1.5f);  // the first animation would have faded out by now
    EXPECT_EQ(label->Alpha(), 1.0f);
}

}  // namespace
}  // namespace game
