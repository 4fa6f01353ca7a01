#pragma once

#include "sdk/core/DataInitialisation.h"

namespace sdk {

/// Starts a float data-bank value at 0.
class DefaultFloatInitialisation : public DataInitialisation<float> {
public:
    float GetInitialValue() override { return 0.0f; }
};

}  // namespace sdk
