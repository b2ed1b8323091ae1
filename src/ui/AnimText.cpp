/*
 * Plays a banner label's fade as one tween sequence, restarted for each new text.
 */
#include "ui/AnimText.h"

#include "engine/Color.h"
#include "engine/Engine.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"

namespace game {

void AnimText::Awake() {
    if (text != nullptr) {
        text->color = engine::Color::White().WithAlpha(0.0f);
    }
}

void AnimText::SetText(const std::string& t) {
    // The old sequence goes first, since it would otherwise keep writing the alpha that the new
    // one animates.
    if (_animSequence.IsActive()) {
        _animSequence.Kill(false);
    }
    if (text == nullptr) {
        return;
    }
    text->color = engine::Color::White().WithAlpha(0.0f);
    text->text = t;
    engine::TweenManager& tweens = GetEngine().GetTweens();
    _animSequence = tweens.CreateSequence();
    // Appended steps run one after another, so the banner lasts 0.15 + 1.5 + 0.3 = 1.95 s.
    _animSequence.Append(tweens.Fade(*text, 1.0f, kFadeInSeconds))
        .AppendInterval(kHoldSeconds)
        .Append(tweens.Fade(*text, 0.0f, kFadeOutSeconds))
        .SetUpdate(true)
        .SetLink(GetGameObject());
}

}  // namespace game
