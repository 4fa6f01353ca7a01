/*
 * Reads and writes weights in a fixed array; an index outside 0 to kMaxCameras - 1 reads as 0 and
 * is ignored on write.
 */
#include "eng/render/MixingCamera.h"

namespace eng {

float MixingCamera::GetWeight(int index) const {
    return index >= 0 && index < kMaxCameras ? weights_[static_cast<size_t>(index)] : 0.0f;
}

void MixingCamera::SetWeight(int index, float weight) {
    if (index >= 0 && index < kMaxCameras) weights_[static_cast<size_t>(index)] = weight;
}

}  // namespace eng
