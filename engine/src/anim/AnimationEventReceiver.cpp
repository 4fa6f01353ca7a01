#include "eng/anim/AnimationEventReceiver.h"

namespace eng {

bool AnimationEventReceiver::ReceiveAnimationEvent(const AnimationEvent& event) {
    bool handled = false;
    // A copy: a handler may bind further handlers.
    const auto bindings = bindings_;
    for (const auto& [name, handler] : bindings)
        if (name == event.functionName && handler) {
            handler(event);
            handled = true;
        }
    return handled;
}

}  // namespace eng
