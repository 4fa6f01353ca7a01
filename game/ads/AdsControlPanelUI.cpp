#include "game/ads/AdsControlPanelUI.h"

#include "eng/scene/GameObject.h"

namespace game {

void AdsControlPanelUI::Toggle(bool toggled) { gameObject()->SetActive(toggled); }

}  // namespace game
