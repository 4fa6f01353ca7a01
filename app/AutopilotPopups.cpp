#include "app/Autopilot.h"

namespace app {

bool Autopilot::AnswerHoldingPopup(eng::World& world) {
    const Perception::CoveringPopup popup = sight_.HoldingPopup(world);
    eng::ui::Button* button = popup.button;
    const bool limited = popup.limited;
    if (!popup.up) {
        popupRead_.Stop();
        popupButton_ = {};
        popupPresses_ = 0;
        return false;
    }
    // The finger that steered leaves the screen: the popup covers the track.
    steering_.Lift(world);
    if (!button || !button->CanClick() || (limited && popupPresses_ >= kTryAgainPresses)) {
        popupRead_.Stop();
        popupButton_ = {};
        return true;
    }
    if (popupButton_ != button || !popupRead_.Running()) {
        popupButton_ = button;
        popupRead_.Start(world, PopupPressRoutine());
    } else {
        popupRead_.Resume(world);
    }
    return true;
}

eng::Coroutine Autopilot::PopupPressRoutine() {
    const double pressAt = Now() + rhythm_.Draw(kPopupReadMin, kPopupReadMax);
    co_yield eng::WaitUntil([this, pressAt] { return Now() + 1e-9 >= pressAt && rhythm_.Rested(Now()); });
    world_->MainQueue().Post([target = popupButton_] {
        if (eng::ui::Button* b = target.Get()) b->Click();
    });
    rhythm_.Tapped(Now());
    ++popupPresses_;
    // The next press waits for the button to show again (after the test) and a reading time more.
    popupButton_ = {};
}

}  // namespace app
