#include "game/screens/NoInternetPopUp.h"

namespace game {

void NoInternetPopUp::TriggerBlockPlayerUI(bool on) {
    if (eng::GameObject* panel = blockPlayer.Get()) panel->SetActive(on);
}

void NoInternetPopUp::TriggerInformPlayerUI(bool on) {
    if (eng::GameObject* panel = informPlayer.Get()) panel->SetActive(on);
}

void NoInternetPopUp::ContinueWithInternetOnClick() { TriggerBlockPlayerUI(false); }

void NoInternetPopUp::ContinueRegardlessOfInternet() {
    TriggerInformPlayerUI(false);
    oneTimePopDone = true;
}

}  // namespace game
