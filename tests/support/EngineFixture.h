// EngineFixture: a GoogleTest fixture that owns one Engine for a test, built the way tests need it: a
// ManualClock (kept reachable so the test can set and move it), an in-memory Settings store and a fixed
// seed. RunFrames ticks whole frames (1/60 s of real time each unless told otherwise); it does not move the
// device clock, which only the test moves.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ManualClock.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace testsupport {

class EngineFixture : public ::testing::Test {
protected:
    static constexpr std::uint32_t kSeed = 12345;
    static constexpr float kFrame = 1.0f / 60.0f;

    EngineFixture();
    ~EngineFixture() override;

    engine::Engine& GetEngine() { return *engine_; }
    engine::Scene& GetScene() { return engine_->GetScene(); }
    engine::Time& GetTime() { return engine_->GetTime(); }
    engine::ManualClock& GetClock() { return *clock_; }

    // Sets the scene's builder and loads it, as the game does at launch (the first frame is still to come).
    void LoadScene(std::function<void(engine::Scene&)> builder);
    void RunFrames(int count, float unscaledDelta = kFrame);

private:
    engine::ManualClock* clock_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testsupport
