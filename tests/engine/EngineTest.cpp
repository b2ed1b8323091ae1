/*
 * Drives a real engine frame by frame and checks the order of passes within a frame, how many
 * frames a span of time takes, and how physics divides time into fixed steps. The tests observe
 * the engine from outside, through a journal of events, the frame counter and the position of a
 * moving body.
 */
#include "engine/Engine.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Rigidbody2D.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Routine;
using engine::Scene;

using Journal = std::vector<std::string>;

class Stepper : public engine::ComponentOf<Stepper> {
public:
    // Only a pointer is kept, so the journal must outlive every frame in which the component runs.
    explicit Stepper(Journal& journal) : journal_(&journal) {}
    void Start() override {
        journal_->push_back("start");
        StartRoutine(Resumer(journal_));
    }
    void OnApplicationPause(bool) override { journal_->push_back("pause"); }
    void Update() override { journal_->push_back("update"); }

private:
    // Waits before it writes, so starting the routine records nothing and its first entry falls in
    // the following frame. The loop has no end of its own.
    static Routine Resumer(Journal* journal) {
        for (;;) {
            co_await engine::NextFrame();
            journal->push_back("routine");
        }
    }
    Journal* journal_;
};

class EngineTest : public testsupport::EngineFixture {};

TEST_F(EngineTest, AFrameRunsItsPassesInOrder) {
    Journal journal;
    LoadScene([&](Scene& scene) { scene.CreateObject("Stepper").AddComponent<Stepper>(journal); });
    const engine::Connection connection = GetEngine().OnFrameStart(
        [&] { journal.push_back("frame start " + std::to_string(GetTime().FrameCount())); });
    RunFrames(2);
    // The pause callback comes once, between the start and the first update. In the second frame
    // the routine resumes after the update.
    EXPECT_EQ(journal,
              (Journal{"frame start 1", "start", "pause", "update", "frame start 2", "update", "routine"}));
}

TEST_F(EngineTest, RunForCountsScaledTimeOrUnscaledTimeWhenFrozen) {
    struct Case {
        int frameRate;
        float timeScale;
        double seconds;
        std::int64_t frames;
    };
    // At 60 frames per second and scale 0.5 a frame adds 1/120 s, so one second takes 120 frames;
    // at scale 4 it adds 1/15 s, so two seconds take 30. Scale 0 would never get there in scaled
    // time, so unscaled time is counted.
    const Case cases[] = {{60, 1.0f, 1.0, 60}, {30, 1.0f, 1.0, 30}, {60, 0.5f, 1.0, 120},
                          {60, 0.0f, 1.0, 60}, {60, 1.0f, 0.0, 0},  {60, 4.0f, 2.0, 30}};
    engine::Time& time = GetTime();
    for (const Case& c : cases) {
        // The cases share one engine whose counter keeps rising, so only the difference is
        // compared.
        const std::int64_t before = time.FrameCount();
        time.SetTargetFrameRate(c.frameRate);
        time.SetTimeScale(c.timeScale);
        GetEngine().RunFor(c.seconds);
        EXPECT_EQ(time.FrameCount() - before, c.frames)
            << c.frameRate << " fps, scale " << c.timeScale << ", " << c.seconds << " s";
    }
}

TEST_F(EngineTest, PhysicsStepsInFixedStepsOfScaledTimeAtMostEightPerFrame) {
    engine::Rigidbody2D* body = nullptr;
    LoadScene([&](Scene& scene) {
        body = &scene.CreateObject("Mover").AddComponent<engine::Rigidbody2D>();
        body->SetBodyType(engine::BodyType::Kinematic);
        // At one unit per second, each 0.02 s step moves the body 0.02 units, so its position
        // counts the steps.
        body->SetVelocity({1.0f, 0.0f});
    });
    auto x = [&] { return body->GetTransform().Position().x; };
    RunFrames(1, 0.1f);  // five steps
    EXPECT_NEAR(x(), 0.1f, 1e-4f);
    RunFrames(1, 0.01f);  // half a step: none yet
    EXPECT_NEAR(x(), 0.1f, 1e-4f);
    RunFrames(1, 0.01f);  // the other half
    EXPECT_NEAR(x(), 0.12f, 1e-4f);
    RunFrames(1, 1.0f);  // fifty steps' worth: eight, the rest dropped
    EXPECT_NEAR(x(), 0.28f, 1e-4f);
    // Had the 42 steps left over been kept, this frame would run more of them and move the body.
    RunFrames(1, 0.01f);
    EXPECT_NEAR(x(), 0.28f, 1e-4f);
    GetTime().SetTimeScale(0.0f);
    RunFrames(10, 0.1f);
    EXPECT_NEAR(x(), 0.28f, 1e-4f);
}

}  // namespace
