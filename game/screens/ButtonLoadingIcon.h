#pragma once

#include "eng/core/Object.h"
#include "eng/scene/Component.h"

namespace eng::ui {
class RectTransform;
}

namespace game {

/// The icon of a rewarded button: the video icon while a rewarded video is ready, else a loading icon that
/// spins clockwise at `GameConfiguration::spinSpeed` degrees per second of game time.
class ButtonLoadingIcon : public eng::Component {
public:
    eng::Handle<eng::ui::RectTransform> rvIcon;
    eng::Handle<eng::ui::RectTransform> loadingIcon;

protected:
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }
    void OnUpdate() override;
};

}  // namespace game
