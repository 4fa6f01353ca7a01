#pragma once

#include "eng/scene/Scene.h"

namespace scenes {

/// Connects the screens to the phase machine and the saved game above them (game/flow/): the phase and the
/// interstitial's due state handed down to `UIManager`, its continue taps and phase requests, and each upgrade
/// widget's purchase; and the features' events that the screens show (the city's fade, level bar and proposal, the
/// seasonal mission's badges, the treasure hunt's hero). Once, at the end of the game scene's build.
void ConnectScreens(eng::Scene& scene);

}  // namespace scenes
