#include "app/Autopilot.h"

namespace app {

bool Autopilot::AnswerHoldingPopup(eng::World& world) {
    const Perception::CoveringPopup popup = sight_.HoldingPopup(world);
    eng::ui::Button* button = popup.button;
    const bool limited = popup.limited;
    if (!popup.up) {
        popupButton_ = {};
        popupPressAt_ = -1;
        popupPresses_ = 0;
        return false;
    }
    // The finger that steered leaves the screen: the popup covers the track.
    steering_.Lift(world);
    const double now = world.Time().unscaledTime;
    if (!button || !button->CanClick() || (limited && popupPresses_ >= kTryAgainPresses)) {
        popupButton_ = {};
        popupPressAt_ = -1;
        return true;
    }
    if (popupButton_ != button || popupPressAt_ < 0) {
        popupButton_ = button;
        popupPressAt_ = now + rhythm_.Draw(kPopupReadMin, kPopupReadMax);
    }
    if (now + 1e-9 < popupPressAt_ || !rhythm_.Rested(now)) return true;
    world.MainQueue().Post([target = popupButton_] {
        if (eng::ui::Button* b = target.Get()) b->Click();
    });
    rhythm_.Tapped(now);
    ++popupPresses_;
    // The next press waits for the button to show again (after the test) and a reading time more.
    popupPressAt_ = -1;
    popupButton_ = {};
    return true;
}

}  // namespace app
