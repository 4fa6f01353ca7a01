#include "game/screens/NoInternetPopUp.h"

#include "eng/trace/Trace.h"

namespace game {

namespace {

// Shows or hides a panel; a change is traced with the panel's name.
void ShowPanel(const eng::Handle<eng::GameObject>& handle, bool on) {
    eng::GameObject* panel = handle.Get();
    if (!panel || panel->activeSelf() == on) return;
    panel->SetActive(on);
    if (eng::Trace::Enabled()) eng::Trace::Emit("popup", {{"object", panel->name()}, {"op", on ? "show" : "hide"}});
}

}  // namespace

void NoInternetPopUp::TriggerBlockPlayerUI(bool on) { ShowPanel(blockPlayer, on); }

void NoInternetPopUp::TriggerInformPlayerUI(bool on) { ShowPanel(informPlayer, on); }

void NoInternetPopUp::ContinueWithInternetOnClick() { TriggerBlockPlayerUI(false); }

void NoInternetPopUp::ContinueRegardlessOfInternet() {
    TriggerInformPlayerUI(false);
    oneTimePopDone = true;
}

}  // namespace game
