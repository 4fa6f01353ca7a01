#pragma once

#include <string>

#include "sdk/bridge/IQuorlVantleInitialization.h"

namespace sdk {

/// The SDK bridge the game talks to; one per world.
class QuorlVantle : public IQuorlVantleInitialization {
public:
    /// The current world's bridge.
    static QuorlVantle& Bridge();

    /// False until the SDK core reports its initialisation finished; nothing in this build reports it.
    bool IsInitialized() const override { return initialized_; }
    /// Records nothing and sends nothing.
    void TrackDesignEvent(const std::string& eventName, double value);

private:
    bool initialized_ = false;
};

}  // namespace sdk
