// Time: the engine's frame clock, owned by the Engine and advanced once per frame. Scaled time (DeltaTime,
// GameTime) is multiplied by the time scale, which 0 freezes; unscaled time (UnscaledDeltaTime,
// UnscaledTime) always runs. Seconds throughout. Physics steps in fixed steps of kFixedDeltaTime of scaled
// time. The target frame rate is what the game asks for; the windowed runner paces frames to it and the
// headless runner steps exactly 1 / target frame rate per frame.
// Per frame: UnscaledDeltaTime = the frame's real length, DeltaTime = that times the time scale, and both
// running times (kept in double so that long runs stay exact) grow by them; FrameCount counts frames, 0
// before the first. A negative time scale is taken as 0; a target frame rate of 0 or less means 60.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr int kDefaultTargetFrameRate = 60;

    // Frame clock, as seen by handlers during the current frame.
    float DeltaTime() const { return deltaTime_; }
    double GameTime() const { return gameTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    double UnscaledTime() const { return unscaledTime_; }
    std::int64_t FrameCount() const { return frameCount_; }

    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale);

    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond);

    // Called by the Engine at the start of each frame with the real duration of the frame.
    void BeginFrame(float unscaledDelta);

private:
    float deltaTime_ = 0.0f;
    double gameTime_ = 0.0;
    float unscaledDeltaTime_ = 0.0f;
    double unscaledTime_ = 0.0;
    std::int64_t frameCount_ = 0;
    float timeScale_ = 1.0f;
    int targetFrameRate_ = kDefaultTargetFrameRate;
};

}  // namespace engine
