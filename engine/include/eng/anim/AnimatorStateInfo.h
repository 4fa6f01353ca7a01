#pragma once

#include <string>
#include <string_view>

namespace eng {

/// Where an animator stands in its current state.
struct AnimatorStateInfo {
    std::string name;
    /// Time in the state over the clip's length: 0.5 halfway through the first play, 1.5 halfway through the
    /// second loop; it keeps growing past 1 while a clip that does not loop holds its end.
    float normalizedTime = 0.0f;
    /// Seconds of one play of the state's clip.
    float length = 1.0f;
    /// The state's own speed (times the animator's).
    float speed = 1.0f;
    bool loop = false;

    /// Whether the state is the one named.
    bool IsName(std::string_view stateName) const { return name == stateName; }
};

}  // namespace eng
