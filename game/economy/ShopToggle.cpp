/*
 * Implements toggles and the groups that make them exclusive. A toggle turned on stores its state,
 * has its group switch the other members off, and then raises its own event, so listeners hear the
 * others go off first. Groups hold handles to their members, and a toggle leaves its group when it
 * is destroyed or regrouped.
 */
#include "game/economy/ShopToggle.h"

#include <algorithm>

#include "eng/scene/GameObject.h"

namespace game {

void ShopToggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    // Stored before anyone is told, so a listener that sets the same state again returns at the
    // check above.
    isOn_ = on;
    if (on)
        if (ShopToggleGroup* g = group_.Get()) g->NotifyToggleOn(this);
    onValueChanged.Invoke(on);
}

void ShopToggle::SetGroup(ShopToggleGroup* newGroup) {
    if (ShopToggleGroup* old = group_.Get()) old->Unregister(this);
    group_ = newGroup;
    if (newGroup) newGroup->Register(this);
}

ShopToggleGroup* ShopToggle::group() const { return group_.Get(); }

bool ShopToggle::CanClick() const { return interactable && enabled() && gameObject()->activeInHierarchy(); }

bool ShopToggle::Click() {
    if (!CanClick()) return false;
    const ShopToggleGroup* g = group_.Get();
    // This binds presses only: `SetIsOn(false)` and `SetAllTogglesOff` can still leave the group
    // with none on.
    if (isOn_ && g && !g->allowSwitchOff) return false;
    SetIsOn(!isOn_);
    return true;
}

void ShopToggle::OnDestroy() {
    if (ShopToggleGroup* g = group_.Get()) g->Unregister(this);
}

void ShopToggleGroup::Toggles(std::vector<ShopToggle*>& out) const {
    out.clear();
    for (const auto& t : toggles_)
        if (ShopToggle* toggle = t.Get()) out.push_back(toggle);
}

void ShopToggleGroup::SetAllTogglesOff() {
    // A copy: a listener may change the members.
    std::vector<ShopToggle*> members;
    Toggles(members);
    for (ShopToggle* t : members) t->SetIsOn(false);
}

void ShopToggleGroup::Register(ShopToggle* toggle) {
    // A toggle that joins again keeps its place.
    if (std::ranges::find(toggles_, toggle, [](const auto& h) { return h.Get(); }) == toggles_.end())
        toggles_.push_back(toggle);
}

void ShopToggleGroup::Unregister(ShopToggle* toggle) {
    // Entries whose toggle no longer exists are swept out too.
    std::erase_if(toggles_, [toggle](const auto& h) { return !h.Get() || h.Get() == toggle; });
}

void ShopToggleGroup::NotifyToggleOn(ShopToggle* toggle) {
    // Works on a copy, since each switch-off raises an event whose listeners may change the
    // membership.
    std::vector<ShopToggle*> members;
    Toggles(members);
    for (ShopToggle* t : members)
        if (t != toggle) t->SetIsOn(false);
}

}  // namespace game
