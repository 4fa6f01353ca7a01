#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "eng/anim/AnimationEvent.h"

namespace eng {

/// A mix-in for components that take animation events: each function name an animation may call is bound to
/// a handler, usually in the constructor (`BindAnimationEvent("Punch", [this](auto&) { Punch(); })`).
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;

    /// Runs the handlers bound to the event's function; returns whether there was one.
    virtual bool ReceiveAnimationEvent(const AnimationEvent& event);

protected:
    /// Makes `handler` take the events that call `functionName`.
    void BindAnimationEvent(std::string functionName, std::function<void(const AnimationEvent&)> handler) {
        bindings_.emplace_back(std::move(functionName), std::move(handler));
    }

private:
    std::vector<std::pair<std::string, std::function<void(const AnimationEvent&)>>> bindings_;
};

}  // namespace eng
