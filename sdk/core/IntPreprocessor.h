#pragma once

#include <cstdint>

#include "sdk/core/DataPreprocessor.h"

namespace sdk {

/// Base of the integer data-bank preprocessors; keeps the new value unless a subclass decides otherwise.
class IntPreprocessor : public DataPreprocessor<int32_t> {
public:
    int32_t OnValueChange(int32_t newValue) override { return newValue; }
};

}  // namespace sdk
