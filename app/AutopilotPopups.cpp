#include "app/Autopilot.h"

#include "eng/scene/GameObject.h"
#include "game/screens/NoConnectionPopup.h"
#include "meta/forceinternet/UIForceInternetPopup.h"

namespace app {

bool Autopilot::AnswerHoldingPopup(eng::World& world) {
    eng::ui::Button* button = nullptr;
    bool limited = false;
    bool holding = false;
    if (const meta::UIForceInternetPopup* force = world.FindObjectOfType<meta::UIForceInternetPopup>();
        force && force->IsOpened()) {
        holding = true;
        limited = true;
        // Shown with its panel: hidden during a connection test.
        if (const eng::GameObject* panel = force->noConnectionPanel.Get())
            button = panel->GetComponentInChildren<eng::ui::Button>();
    } else if (const game::NoConnectionPopup* lost = world.FindObjectOfType<game::NoConnectionPopup>();
               lost && !lost->isHiding) {
        holding = true;
        button = lost->gameObject()->GetComponentInChildren<eng::ui::Button>();
    }
    if (!holding) {
        popupButton_ = {};
        popupPressAt_ = -1;
        popupPresses_ = 0;
        return false;
    }
    // The finger that steered leaves the screen: the popup covers the track.
    Lift(world);
    const double now = world.Time().unscaledTime;
    if (!button || !button->CanClick() || (limited && popupPresses_ >= kTryAgainPresses)) {
        popupButton_ = {};
        popupPressAt_ = -1;
        return true;
    }
    if (popupButton_ != button || popupPressAt_ < 0) {
        popupButton_ = button;
        popupPressAt_ = now + Draw(kPopupReadMin, kPopupReadMax);
    }
    if (now + 1e-9 < popupPressAt_ || now - lastTap_ < kMinTapSeconds) return true;
    world.MainQueue().Post([target = popupButton_] {
        if (eng::ui::Button* b = target.Get()) b->Click();
    });
    lastTap_ = now;
    ++popupPresses_;
    // The next press waits for the button to show again (after the test) and a reading time more.
    popupPressAt_ = -1;
    popupButton_ = {};
    return true;
}

}  // namespace app
