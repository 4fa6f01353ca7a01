#pragma once

namespace game {
class BattleManager;
class Cameras;
class Equiper;
class LevelManager;
class MainMenuUI;
class Player;
class PlayerArmorSwitcher;
class PlayerFinishTap;
}  // namespace game

namespace scenes {

/// The gameplay sits below the screens and the flow and reports upward through its events (the runner's, the
/// fights', the level's); the screens and the phase machine listen from here. Connects the game scene's lower
/// objects, which every scene built on it holds (a missing one warns). The screens and managers above are looked up
/// at each raise, as the calls these events replace did.
void ConnectGameplay();

/// One lower object's connections, for scenes built by hand (tests); `ConnectGameplay` runs each once.
void ConnectLevels(game::LevelManager& levels);
void ConnectBattle(game::BattleManager& battle);
void ConnectRunner(game::Player& player);
void ConnectFinishTap(game::PlayerFinishTap& tap);
void ConnectArmorSwitcher(game::PlayerArmorSwitcher& armor);
void ConnectCameras(game::Cameras& cameras);
/// Forwards the menu's start of a run to the level manager, for the pickups that wait for it.
void ConnectMenuStart(game::MainMenuUI& menu);
/// The equip scene's dressed model (not part of the game scene).
void ConnectEquiper(game::Equiper& equiper);

}  // namespace scenes
