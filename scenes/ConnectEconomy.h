#pragma once

namespace scenes {

/// The economy and the meta features sit below the screens and the flow and report upward through their events;
/// this connects those above to them. Once, at the end of the game scene's build.
void ConnectEconomy();

}  // namespace scenes
