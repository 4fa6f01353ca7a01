/*
 * Writes a frame rate to a label at intervals of unscaled time, by counting frames or from one
 * frame's length; both ways share `_timer`.
 */
#include "game/screens/FPSCounter.h"

#include <string>

#include "eng/core/Time.h"
#include "eng/ui/Widgets.h"

namespace game {

namespace {

void Show(const eng::Handle<eng::ui::Label>& label, int32_t value) {
    if (eng::ui::Label* l = label.Get()) l->SetText(std::to_string(value));
}

}  // namespace

void FPSCounter::UsingFrameCounting() {
    const auto now = static_cast<float>(eng::Time::UnscaledTime());
    if (now > _timer) {
        Show(_fpsText, frames);
        frames = 0;
        _timer = now + 1.0f;
    } else {
        ++frames;
    }
}

void FPSCounter::UsingUnscaledTime() {
    const auto now = static_cast<float>(eng::Time::UnscaledTime());
    if (now <= _timer) return;
    const float dt = eng::Time::UnscaledDeltaTime();
    // The fraction is cut off: a frame of 0.03 s gives 33. A zero delta shows 0 instead of
    // dividing by it.
    Show(_fpsText, dt > 0.0f ? static_cast<int32_t>(1.0f / dt) : 0);
    _timer = now + _hudRefreshRate;
}

}  // namespace game
