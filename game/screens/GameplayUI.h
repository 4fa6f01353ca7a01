#pragma once

#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "game/kit/Characters.h"

namespace game {

class BossBattleUI;
class PreGameplayUI;

/// The HUD shown while a level is played.
class GameplayUI : public eng::Component {
public:
    void Init();
    /// The armour window shows all six slots of `hero`.
    void ActivateAllArmorsUI(Characters hero);
    /// The red flash of a hit or a wrong part.
    void FlashUI();
    /// The battle layout of the HUD on or off: the boss panel shows with it.
    void SwitchToBattle(bool on);

    int flashes = 0;
    bool battleLayout = false;
    Characters allArmorsHero = Characters::None;

    eng::Handle<eng::GameObject> armorWindow;
    eng::Handle<eng::GameObject> restartButton;
    eng::Handle<PreGameplayUI> preGameplayUI;
    eng::Handle<BossBattleUI> bossBattleUI;
};

}  // namespace game
