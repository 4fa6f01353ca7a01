#pragma once

#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"

namespace game {

class PreGameplayUI;

/// The HUD shown while a level is played.
class GameplayUI : public eng::Component {
public:
    void Init();

    eng::Handle<eng::GameObject> armorWindow;
    eng::Handle<eng::GameObject> restartButton;
    eng::Handle<PreGameplayUI> preGameplayUI;
};

}  // namespace game
