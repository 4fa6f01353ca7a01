#pragma once

#include "sdk/bridge/QuorlBridge.h"

namespace sdk {

/// Where the game reaches the SDK bridge.
class QuorlVantle {
public:
    /// The current world's bridge.
    static QuorlBridge& Bridge();
};

}  // namespace sdk
