/*
 * Derives scaled and unscaled frame time from one measured length per frame.
 */
#include "engine/Time.h"

namespace engine {

void Time::SetTimeScale(float scale) {
    timeScale_ = scale < 0.0f ? 0.0f : scale;
}

void Time::SetTargetFrameRate(int framesPerSecond) {
    targetFrameRate_ = framesPerSecond > 0 ? framesPerSecond : kDefaultTargetFrameRate;
}

void Time::BeginFrame(float unscaledDelta) {
    unscaledDeltaTime_ = unscaledDelta;
    // Uses the scale as it stands now; a later SetTimeScale affects the next frame.
    deltaTime_ = unscaledDelta * timeScale_;
    unscaledTime_ += unscaledDelta;
    gameTime_ += static_cast<double>(deltaTime_);
    ++frameCount_;
}

}  // namespace engine
