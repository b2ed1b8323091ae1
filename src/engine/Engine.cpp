#include "engine/Engine.h"

#include <cassert>
#include <utility>

#include "engine/AudioSystem.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Localization.h"
#include "engine/PhysicsSystem.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/TweenManager.h"

namespace engine {

Engine::Engine(std::unique_ptr<Clock> clock, std::unique_ptr<Settings> settings, std::uint32_t seed)
    : clock_(std::move(clock)),
      random_(std::make_unique<Random>(seed)),
      settings_(std::move(settings)),
      localization_(std::make_unique<Localization>()),
      physics_(std::make_unique<PhysicsSystem>()),
      input_(std::make_unique<Input>(*this)),
      tweens_(std::make_unique<TweenManager>()),
      audio_(std::make_unique<AudioSystem>()),
      scene_(std::make_unique<Scene>(*this)) {
    assert(clock_ != nullptr && settings_ != nullptr && "the runner supplies the clock and the settings");
}

// The scene goes first (declared last), while the parts its components use are still there.
Engine::~Engine() = default;

void Engine::Tick(float unscaledDelta) {
    // 1. Time.
    time_.BeginFrame(unscaledDelta);

    // 2. Input, then whatever else waits for the frame start (outside services' answers).
    input_->DispatchPending();
    frameStart_.Raise();

    // 3. Starts, and the launch resume once, right after the first frame's starts.
    scene_->RunStarts();
    if (!launchResumeRaised_) {
        launchResumeRaised_ = true;
        scene_->RaiseApplicationPause(false);
    }

    // 4. Physics in fixed steps of scaled time; a frame runs at most kMaxPhysicsStepsPerFrame of them and
    //    drops the backlog beyond, so that one long frame cannot make the next ones longer still.
    physicsAccumulator_ += static_cast<double>(time_.DeltaTime());
    const double step = static_cast<double>(Time::kFixedDeltaTime);
    int steps = 0;
    while (physicsAccumulator_ >= step - kPhysicsTolerance && steps < kMaxPhysicsStepsPerFrame) {
        physics_->FixedStep(Time::kFixedDeltaTime);
        physicsAccumulator_ -= step;
        ++steps;
    }
    if (physicsAccumulator_ >= step) {
        physicsAccumulator_ = 0.0;
    }

    // 5. Update; 6. routines and invokes; 7. tweens; 8. deferred destroys and a requested reload.
    scene_->RunUpdates();
    scene_->Routines().ResumeDue();
    tweens_->Advance(time_.DeltaTime(), time_.UnscaledDeltaTime());
    scene_->EndFrame();
}

void Engine::RunFor(double gameSeconds) {
    const float frame = 1.0f / static_cast<float>(time_.TargetFrameRate());
    double covered = 0.0;
    while (covered < gameSeconds - kRunForTolerance && !quitRequested_) {
        Tick(frame);
        covered += time_.TimeScale() > 0.0f ? static_cast<double>(time_.DeltaTime())
                                            : static_cast<double>(time_.UnscaledDeltaTime());
    }
}

void Engine::SetApplicationPaused(bool paused) {
    scene_->RaiseApplicationPause(paused);
}

}  // namespace engine
