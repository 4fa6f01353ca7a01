#pragma once

#include <cstdint>

#include "sdk/core/DataInitialisation.h"

namespace sdk {

/// Starts an integer data-bank value at 0.
class DefaultIntInitialisation : public DataInitialisation<int32_t> {
public:
    int32_t GetInitialValue() override { return 0; }
};

}  // namespace sdk
