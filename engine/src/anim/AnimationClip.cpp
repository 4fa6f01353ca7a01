/*
 * Fills an AnimationClip from ordered JSON. The clip's own fields are read first, because each
 * event time is then checked against the play length. A wrong structure ends the read with an
 * error text, while a doubtful event only draws a warning.
 */
#include "eng/anim/AnimationClip.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "eng/core/Log.h"

namespace eng {

// The clip is written while it is read, so a failure past the first check leaves it partly
// changed.
bool ReadAsset(const nlohmann::ordered_json& json, AnimationClip& clip, std::string& error) {
    if (!json.is_object()) {
        error = "an animation clip must be an object";
        return false;
    }
    if (json.contains("name")) clip.name = json.at("name").get<std::string>();
    clip.length = json.value("length", 1.0f);
    clip.isLooping = json.value("loop", false);
    // Negated so that NaN is refused as well.
    if (!(clip.length >= 0.0f)) {
        error = "clip \"" + clip.name + "\" has a negative length";
        return false;
    }
    clip.events.clear();
    if (json.contains("events")) {
        const auto& events = json.at("events");
        if (!events.is_array()) {
            error = "clip \"" + clip.name + "\": events must be an array";
            return false;
        }
        for (const auto& e : events) {
            AnimationEvent event;
            event.time = e.value("time", 0.0f);
            event.functionName = e.value("function", std::string());
            event.stringParameter = e.value("string", std::string());
            event.floatParameter = e.value("float", 0.0f);
            event.intParameter = e.value("int", 0);
            event.clipName = clip.name;
            if (event.functionName.empty()) {
                Debug::LogWarning("Animation clip \"" + clip.name + "\": an event without a function is left out");
                continue;
            }
            if (!(event.time >= 0.0f && event.time <= clip.PlayLength())) {
                // A time beyond the clip would never be reached; the nearest end keeps the call.
                Debug::LogWarning("Animation clip \"" + clip.name + "\": event \"" + event.functionName +
                                  "\" lies outside the clip and is moved to its end");
                // With a play length of 2, a time of -0.5 becomes 0 and 3 becomes 2.
                event.time = std::clamp(event.time >= 0.0f ? event.time : 0.0f, 0.0f, clip.PlayLength());
            }
            clip.events.push_back(std::move(event));
        }
        // Stable, so events at the same time keep their order in the JSON. Animator::Enter stops
        // at the first event past zero and relies on this order.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    return true;
}

}  // namespace eng
