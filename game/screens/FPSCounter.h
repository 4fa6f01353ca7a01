#pragma once

#include <cstdint>

#include "eng/core/Object.h"
#include "eng/scene/Component.h"

namespace eng::ui {
class Label;
}

namespace game {

/// A frame-rate label: the frames counted in each second of unscaled time.
class FPSCounter : public eng::Component {
public:
    /// Every frame: once a second the label shows the frames counted since the last showing.
    void UsingFrameCounting();
    /// The alternative: every `_hudRefreshRate` seconds the label shows the rate of the current frame.
    void UsingUnscaledTime();

    eng::Handle<eng::ui::Label> _fpsText;
    float _hudRefreshRate = 1.0f;
    float _timer = 0.0f;
    int32_t frames = 0;

protected:
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }
    void OnUpdate() override { UsingFrameCounting(); }
};

}  // namespace game
