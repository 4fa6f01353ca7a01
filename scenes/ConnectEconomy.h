#pragma once

namespace game {
class ItemShop;
}

namespace scenes {

/// The economy and the meta features sit below the screens and the flow and report upward through their events;
/// this connects those above to them. Once, at the end of the game scene's build.
void ConnectEconomy();

/// The level of the hero card selected on the menu's hero panel, 0 with none: the walls upgrade counts it while
/// "POWER_BY_CHARACTER" is on.
int SelectedHeroCardLevel();
/// The older item shop in use (the remote values pick it), as the screens' registry holds it; null without one.
game::ItemShop* LiveItemShop();

}  // namespace scenes
