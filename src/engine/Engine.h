// Engine: owns the engine layer's parts for one run of the game (time, device clock, random source,
// settings, localization, scene, physics, input, interface, tweens, audio, camera) and runs the frame.
// Everything happens on the one main thread. One frame, in order:
//   1. time advances (scaled by the time scale; unscaled always)
//   2. frame-start callbacks (outside services deliver their answers; input is dispatched)
//   3. Start of components not yet started; on the very first frame, then OnApplicationPause(false)
//   4. physics in fixed steps of Time::kFixedDeltaTime of scaled time, contact and trigger events
//      delivered after each step
//   5. Update
//   6. routines and invokes whose waits are over, in start order
//   7. tweens (interface tweens on unscaled time, playfield tweens on scaled time)
//   8. end of frame: deferred destroys, then a requested scene reload
// Drawing is separate: the runner asks for it after Tick.
//
// Physics: the scaled delta of each frame is added to an accumulator and the physics steps while a whole
// fixed step is in it, at most kMaxPhysicsStepsPerFrame times per frame; a backlog beyond that is dropped
// (physics then runs behind game time for that frame rather than spiralling). Time::DeltaTime keeps the
// frame's value during the steps. At time scale 0 the accumulator does not grow, so physics stands still.
// The launch resume (OnApplicationPause(false) after the first frame's starts) is raised once per run,
// not again after a scene reload.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Camera.h"
#include "engine/Event.h"
#include "engine/Time.h"

namespace engine {

class AudioSystem;
class Clock;
class Input;
class Localization;
class PhysicsSystem;
class Random;
class Scene;
class Settings;
class TweenManager;

class Engine {
public:
    static constexpr int kMaxPhysicsStepsPerFrame = 8;
    // Float frame deltas summed in double: a step or a run counts as reached this close to its end.
    static constexpr double kPhysicsTolerance = 1e-7;
    static constexpr double kRunForTolerance = 1e-7;

    // The clock and the settings store come from the runner (the real device clock and the data
    // folder's settings file, or a manual clock and an in-memory store for tests).
    Engine(std::unique_ptr<Clock> clock, std::unique_ptr<Settings> settings, std::uint32_t seed);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    Time& GetTime() { return time_; }
    Camera& GetCamera() { return camera_; }
    Clock& GetClock() { return *clock_; }
    Random& GetRandom() { return *random_; }
    Settings& GetSettings() { return *settings_; }
    Localization& GetLocalization() { return *localization_; }
    Scene& GetScene() { return *scene_; }
    PhysicsSystem& GetPhysics() { return *physics_; }
    Input& GetInput() { return *input_; }
    TweenManager& GetTweens() { return *tweens_; }
    AudioSystem& GetAudio() { return *audio_; }

    // Runs one frame that took unscaledDelta seconds of real time.
    void Tick(float unscaledDelta);
    // Runs frames of 1 / target frame rate until this much scaled game time has passed (headless runs).
    // A frame at time scale 0 counts its unscaled length instead, so the call always ends: at time scale 0
    // it runs `gameSeconds` worth of frames. It also stops when a quit was requested.
    void RunFor(double gameSeconds);

    // The application went to the background (true) or came back (false): OnApplicationPause on every
    // active-and-enabled component, inside the call.
    void SetApplicationPaused(bool paused);

    // Called at step 2 of every frame.
    [[nodiscard]] Connection OnFrameStart(std::function<void()> callback) {
        return frameStart_.Subscribe(std::move(callback));
    }

    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

private:
    Time time_;
    Camera camera_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<Localization> localization_;
    std::unique_ptr<PhysicsSystem> physics_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<Scene> scene_;
    Event<> frameStart_;
    double physicsAccumulator_ = 0.0;
    bool launchResumeRaised_ = false;
    bool quitRequested_ = false;
};

}  // namespace engine
