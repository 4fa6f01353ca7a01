#pragma once

#include <cstdint>
#include <optional>

#include "eng/task/Task.h"
#include "sdk/variants/VerdexResponseData.h"

namespace Verdex {

class IVerdexResponseCache {
public:
    virtual ~IVerdexResponseCache() = default;
    /// The cached answer, or none (an unreadable cache is logged and counts as none).
    virtual std::optional<VerdexResponseData> Load() = 0;
    /// Writes the answer; failures are logged, never passed on. An answer from an older request than the one
    /// last written (`sequence`) is not written.
    virtual eng::Task<void> Save(VerdexResponseData data, uint64_t sequence) = 0;
};

}  // namespace Verdex
