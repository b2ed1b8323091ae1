// AnimText: a banner label that fades in, holds and fades out each time it is given a text (the
// stage-complete banner): alpha 0 to 1 over 0.15 s, 1.5 s at full, 1 to 0 over 0.3 s, as one tween sequence
// on unscaled (interface) time, so a frozen game still shows it. Scene component on the banner object.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Sequence.h"

namespace engine {
class Text;
}

namespace game {

class AnimText : public engine::ComponentOf<AnimText> {
public:
    static constexpr float kFadeInSeconds = 0.15f;
    static constexpr float kHoldSeconds = 1.5f;
    static constexpr float kFadeOutSeconds = 0.3f;

    AnimText() = default;
    // A copy (an instantiated template) starts without a running animation.
    AnimText(const AnimText& other) : engine::ComponentOf<AnimText>(other), text(other.text) {}

    // The banner label (scene).
    engine::Text* text = nullptr;

    // Creation: the label starts white and fully transparent.
    void Awake() override;

    // Kills a running fade without completing it, shows `t` in white at alpha 0 and plays the fade.
    void SetText(const std::string& t);

private:
    engine::Sequence _animSequence;
};

}  // namespace game
