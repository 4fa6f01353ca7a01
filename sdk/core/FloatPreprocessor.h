#pragma once

#include "sdk/core/DataPreprocessor.h"

namespace sdk {

/// Base of the float data-bank preprocessors; keeps the new value unless a subclass decides otherwise.
class FloatPreprocessor : public DataPreprocessor<float> {
public:
    float OnValueChange(float newValue) override { return newValue; }
};

}  // namespace sdk
