#pragma once

#include "eng/scene/Scene.h"

namespace game {
class GameplayUI;
class NoConnectionPopup;
class OfflinePopUp;
}  // namespace game

namespace scenes {

/// The HUD's own widgets under `hud`: its rectangle, the armour window with the hero background and six slots,
/// the red border, the flash, the charge bar, the boss-eject multiplier and the restart button.
void BuildHudWidgets(eng::Scene& scene, game::GameplayUI* hud);
/// The offline-gems popup under `parent`, hidden: its two labels, its burst and its two claim buttons.
game::OfflinePopUp* BuildOfflinePopUp(eng::Scene& scene, eng::Transform* parent);
/// The no-connection popup under `parent`, hidden, with its "TryAgainButton" and the button's localized "Label".
game::NoConnectionPopup* BuildNoConnectionPopup(eng::Scene& scene, eng::Transform* parent);

}  // namespace scenes
