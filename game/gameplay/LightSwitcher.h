#pragma once

#include "eng/core/Object.h"
#include "eng/scene/GameObject.h"
#include "kit/SceneSingleton.h"

namespace game {

/// Chooses the scene light: the main one, the HQ one or the city one, by showing and hiding them.
class LightSwitcher : public kit::SceneSingleton<LightSwitcher> {
public:
    void TriggerMainLight(bool on);
    void TriggerHqLight(bool on);
    /// The HQ light on and the main light off when `toHq`, the reverse otherwise.
    void SwitchFromMainToHqLight(bool toHq);
    /// The city light on and the main light off when `toCity` (entering the city), the reverse otherwise.
    void SwitchFromMainToCity(bool toCity);

    eng::Handle<eng::GameObject> mainLight;
    eng::Handle<eng::GameObject> hqLight;
    eng::Handle<eng::GameObject> cityLight;
};

}  // namespace game
