// Animator: the state of a sprite animation (the brick hit wobble, the black hole, the banners). The game
// only switches animators on and off, plays named states and sets parameters; the scene drawer reads the
// current state and how long it has run (scaled game time) to draw a simple effect. No state machine.
#pragma once

#include <map>
#include <string>

#include "engine/Component.h"

namespace engine {

class Animator : public ComponentOf<Animator> {
public:
    void Play(std::string state);
    const std::string& CurrentState() const { return state_; }
    double StateStartedAt() const { return stateStartedAt_; }

    void SetTrigger(const std::string& name) { Play(name); }
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const;

private:
    std::string state_;
    double stateStartedAt_ = 0.0;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace engine
