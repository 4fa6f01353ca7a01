/*
 * Implements on/off switches and the groups in which turning one on turns the others off. Clicks
 * and setters end in `Toggle::Set`, which tells the group, and the group calls the setters of the
 * other toggles. `SetGroup` links the two sides, and `OnDestroy` takes the toggle out of its
 * group.
 */
#include "eng/ui/Toggle.h"

#include <algorithm>

#include "eng/World.h"
#include "eng/trace/Trace.h"

namespace eng::ui {

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

// The state is stored before the group is told. Only turning on reaches the group, so the calls it
// makes to turn others off go no further, and their events come before this toggle's own.
void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    if (Trace::Enabled()) World::Current().Emit("toggle", {{"object", name()}, {"on", isOn_}});
    if (on)
        if (ToggleGroup* g = group_.Get()) g->NotifyToggleOn(this, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(this);
    group_ = group;
    if (!group) return;
    group->Register(this);
    if (isOn_) group->NotifyToggleOn(this, true);
}

ToggleGroup* Toggle::group() const { return group_.Get(); }

bool Toggle::CanClick() const { return isActiveAndEnabled() && interactable; }

// True means the click was accepted, even if the state stayed the same.
bool Toggle::Click() {
    if (!CanClick()) return false;
    const ToggleGroup* g = group_.Get();
    // In a group that must keep one on, the one that is on stays on.
    if (isOn_ && g && !g->allowSwitchOff) return true;
    SetIsOn(!isOn_);
    return true;
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->Unregister(this);
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (const Handle<Toggle>& h : toggles_)
        if (Toggle* t = h.Get(); t && t->isOn()) return t;
    return nullptr;
}

// `allowSwitchOff` does not hold this back; here only `Click` checks it.
void ToggleGroup::SetAllTogglesOff() {
    for (const Handle<Toggle>& h : toggles_)
        if (Toggle* t = h.Get()) t->SetIsOn(false);
}

void ToggleGroup::Register(Toggle* toggle) {
    if (std::none_of(toggles_.begin(), toggles_.end(), [&](const Handle<Toggle>& h) { return h.Get() == toggle; }))
        toggles_.emplace_back(toggle);
}

// Handles whose toggle no longer exists are dropped along the way.
void ToggleGroup::Unregister(const Toggle* toggle) {
    std::erase_if(toggles_, [&](const Handle<Toggle>& h) { return h.Get() == nullptr || h.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(const Toggle* on, bool notify) {
    for (const Handle<Toggle>& h : toggles_) {
        Toggle* t = h.Get();
        if (!t || t == on || !t->isOn()) continue;
        if (notify)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

}  // namespace eng::ui
