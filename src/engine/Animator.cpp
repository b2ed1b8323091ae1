/*
 * Playing a state records its name and the current game time, so replaying the same state restarts
 * its timing; parameters that were never set read as false or zero.
 */
#include "engine/Animator.h"

#include "engine/Engine.h"

namespace engine {

void Animator::Play(std::string state) {
    state_ = std::move(state);
    stateStartedAt_ = GetEngine().GetTime().GameTime();
}

bool Animator::GetBool(const std::string& name) const {
    const auto found = bools_.find(name);
    return found != bools_.end() && found->second;
}

float Animator::GetFloat(const std::string& name) const {
    const auto found = floats_.find(name);
    return found != floats_.end() ? found->second : 0.0f;
}

}  // namespace engine
