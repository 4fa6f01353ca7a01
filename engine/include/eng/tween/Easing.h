#pragma once

namespace eng {

/// How a tween's progress is shaped over its duration.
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
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The easing curves: each maps progress t in [0, 1] to an eased progress, exactly 0 at t = 0 and 1 at t = 1.
/// Back and elastic curves leave [0, 1] on the way.
struct Easing {
    /// The eased progress of `ease` at `t`; t is clamped to [0, 1].
    static float Evaluate(Ease ease, float t);
};

}  // namespace eng
