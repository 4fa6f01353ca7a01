#pragma once

#include "eng/World.h"

namespace ads {

/// Plugs the ads layer into the current world's SDK bridge: the bridge builds it during the SDK's start-up and
/// starts it once online. Call after `sdk::QuorlSdkRuntime::Install`, before the first scene loads.
void InstallAds(eng::World& world);

}  // namespace ads
