#pragma once

#include "eng/scene/Scene.h"

namespace meta {
class UIForceInternetPopup;
}

namespace scenes {

/// The force-internet popup under `parent`, over the remote values and holding the game by the default stop
/// behaviour: a full-screen "Content" (with the "Popin" animation) holding the "NoConnectionPanel" with its
/// "TryAgainButton", the "CheckingConnectionPanel" and the "CloseButton".
meta::UIForceInternetPopup* BuildForceInternetPopup(eng::Scene& scene, eng::Transform* parent);

}  // namespace scenes
