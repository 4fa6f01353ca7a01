#pragma once

namespace sdk {

/// The bridge's view of the SDK core's start-up.
class IQuorlVantleInitialization {
public:
    virtual ~IQuorlVantleInitialization() = default;
    /// Whether the SDK core has finished its initialisation.
    virtual bool IsInitialized() const = 0;
};

}  // namespace sdk
