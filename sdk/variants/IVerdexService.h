#pragma once

#include <optional>
#include <string>

#include "eng/core/Event.h"
#include "eng/json/Json.h"
#include "eng/task/Task.h"
#include "sdk/variants/DebugOptions.h"
#include "sdk/variants/SegmentationInfo.h"
#include "sdk/variants/VerdexConfig.h"
#include "sdk/variants/VerdexEnvironment.h"

namespace Verdex {

/// The variant-testing service: the player's configuration and segmentation, changed only on a real change.
class IVerdexService {
public:
    virtual ~IVerdexService() = default;
    /// Raised on the main thread after `Config` changed.
    eng::Event<IVerdexService> ConfigUpdated;
    /// Raised on the main thread after `SegmentationInfo` changed.
    eng::Event<IVerdexService> SegmentationInfoUpdated;

    virtual const VerdexConfig& Config() const = 0;
    virtual const Verdex::SegmentationInfo& SegmentationInfo() const = 0;
    virtual std::optional<VerdexEnvironment> Environment() const = 0;
    virtual const Verdex::DebugOptions& DebugOptions() const = 0;
    /// Loads the cached or default answer and applies it.
    virtual eng::Task<void> Initialize(std::optional<std::string> token) = 0;
    /// Fetches and applies the newest answer; never faults (failures are logged).
    virtual eng::Task<void> FetchConfig(std::string userId) = 0;
    /// Sends attributes with a fetch; before the first successful fetch they wait and ride on it.
    virtual eng::Task<void> PushAttributes(std::string userId, eng::Json attributes) = 0;

protected:
    void NotifyConfigUpdated() const { ConfigUpdated.Invoke(); }
    void NotifySegmentationInfoUpdated() const { SegmentationInfoUpdated.Invoke(); }
};

}  // namespace Verdex
