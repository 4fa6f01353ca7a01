#pragma once

#include <string>

namespace eng {

/// A call an animation clip makes when its playback passes `time`: the named function of the components on
/// the animator's object that take animation events.
struct AnimationEvent {
    /// Seconds into the clip.
    float time = 0.0f;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
    /// The clip that made the call (set when it is made).
    std::string clipName;
};

}  // namespace eng
