#pragma once

#include <string>

#include "eng/json/Json.h"

namespace game {

/// One camera shake: the camera noise's amplitude and frequency gains, for `shakeDuration` seconds.
struct CameraShakeProfile {
    float shakeAmplitude = 0;
    float shakeFrequency = 0;
    float shakeDuration = 0;
};

/// Reads the fields present in `json`; false (with `error` naming the fields) when one has the wrong type.
bool ReadAsset(const eng::Json& json, CameraShakeProfile& profile, std::string& error);

}  // namespace game
