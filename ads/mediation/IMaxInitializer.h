#pragma once

#include "eng/task/Task.h"

namespace ads::max {

/// Starts the mediation service once for the three providers.
class IMaxInitializer {
public:
    virtual ~IMaxInitializer() = default;
    virtual eng::Task<void> Initialize() = 0;
};

}  // namespace ads::max
