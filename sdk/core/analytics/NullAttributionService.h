#pragma once

#include "sdk/core/analytics/IAttributionService.h"

namespace sdk::analytics {

/// The attribution back end of this build: it sends nothing and is ready at once.
class NullAttributionService : public IAttributionService {
public:
    void Initialize(std::function<void()> initialized) override { initialized(); }
};

}  // namespace sdk::analytics
