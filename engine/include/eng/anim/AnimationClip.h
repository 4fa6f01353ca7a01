#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "eng/anim/AnimationEvent.h"
#include "eng/assets/Assets.h"

namespace eng {

/// Designer data of one animation: its length, whether it loops, and the events it calls on the way.
/// Nothing is drawn; the clip only times its state and its events.
struct AnimationClip {
    std::string name;
    /// Seconds; a clip of no length plays as one second.
    float length = 1.0f;
    bool isLooping = false;
    /// In time order.
    std::vector<AnimationEvent> events;

    /// The length a state plays it for.
    float PlayLength() const { return length > 0.0f ? length : 1.0f; }
};

/// Reads {"name", "length", "loop", "events": [{"time", "function", "string", "float", "int"}]}. An event
/// outside the clip is logged and moved to its nearest end; a record of the wrong shape does not read.
bool ReadAsset(const nlohmann::ordered_json& json, AnimationClip& clip, std::string& error);

// Named after its file.
template <>
inline constexpr bool kNamedByFile<AnimationClip> = true;

}  // namespace eng
