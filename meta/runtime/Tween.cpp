/*
 * Keeps the logging for the tween step template in one ordinary function, so the header needs no
 * log include.
 */
#include "meta/runtime/Tween.h"

#include "eng/core/Log.h"

namespace meta::detail {

void LogMissingTweenFunction() {
    eng::Debug::LogError("Tween::Interpolate needs an interpolation, an easing and an action; the step is skipped");
}

}  // namespace meta::detail
