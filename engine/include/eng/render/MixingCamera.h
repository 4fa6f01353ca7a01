#pragma once

#include <array>

#include "eng/render/VirtualCamera.h"

namespace eng {

/// A virtual camera that blends the views of its child cameras by weight (the game sets the weights).
class MixingCamera : public VirtualCamera {
public:
    static constexpr int kMaxCameras = 8;

    /// The weight of child camera `index`; 0 out of range.
    float GetWeight(int index) const;
    /// Sets the weight of child camera `index`; out of range is ignored. Weights are not limited.
    void SetWeight(int index, float weight);

private:
    std::array<float, kMaxCameras> weights_{};
};

}  // namespace eng
