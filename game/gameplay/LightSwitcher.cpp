/*
 * The two pairwise switches each write two lights and leave the third as it was, so the HQ light
 * stays on when the city is entered.
 */
#include "game/gameplay/LightSwitcher.h"

#include "eng/scene/Show.h"

namespace game {

void LightSwitcher::TriggerMainLight(bool on) { eng::Show(mainLight, on); }

void LightSwitcher::TriggerHqLight(bool on) { eng::Show(hqLight, on); }

void LightSwitcher::SwitchFromMainToHqLight(bool toHq) {
    eng::Show(hqLight, toHq);
    eng::Show(mainLight, !toHq);
}

void LightSwitcher::SwitchFromMainToCity(bool toCity) {
    eng::Show(cityLight, toCity);
    eng::Show(mainLight, !toCity);
}

}  // namespace game
