#pragma once

#include "eng/scene/Scene.h"

namespace game {
class LevelProgressUI;
class Player;
class PlayerItems;
}  // namespace game

namespace scenes {

/// The flying icons of the wallets: "CrystalUI" (the pooled gem icon, also the gem counter's marker) and "KeyUI".
void RegisterWalletTemplates();
/// The top bar's gem counter (image, label, `PowelLevel`) and key widget (`UIKeys` with three key images), and
/// the bar's fields that name them as the icons' targets.
void AddWalletWidgets(eng::Scene& scene, game::LevelProgressUI* bar);
/// One hidden model per item of the designer's item records on the runner's models, listed in `items`.
void BuildHeroItems(eng::Scene& scene, game::Player* player, game::PlayerItems* items);

}  // namespace scenes
