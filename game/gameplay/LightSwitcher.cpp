#include "game/gameplay/LightSwitcher.h"

namespace game {

namespace {

void Show(const eng::Handle<eng::GameObject>& light, bool on) {
    if (eng::GameObject* go = light.Get()) go->SetActive(on);
}

}  // namespace

void LightSwitcher::TriggerMainLight(bool on) { Show(mainLight, on); }

void LightSwitcher::TriggerHqLight(bool on) { Show(hqLight, on); }

void LightSwitcher::SwitchFromMainToHqLight(bool toHq) {
    Show(hqLight, toHq);
    Show(mainLight, !toHq);
}

void LightSwitcher::SwitchFromMainToCity(bool toCity) {
    Show(cityLight, toCity);
    Show(mainLight, !toCity);
}

}  // namespace game
