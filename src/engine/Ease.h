// Ease: the shapes a tween can follow from its start value (0) to its end value (1). ApplyEase maps the
// linear progress t in 0..1 to eased progress; Back and Elastic overshoot past 0..1 on the way, the others
// stay inside it. Pure functions of t, no clock: the tween that uses them owns the time.
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    OutElastic,
    OutBounce,
};

// Eased progress for linear progress t; t is clamped to 0..1 first. ApplyEase(e, 0) == 0 and
// ApplyEase(e, 1) == 1 for every ease.
float ApplyEase(Ease ease, float t);

}  // namespace engine
