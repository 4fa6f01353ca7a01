#pragma once

#include <vector>

#include "eng/core/Event.h"
#include "eng/scene/Component.h"
#include "eng/ui/RectTransform.h"

namespace game {

class ShopToggleGroup;

/// An on/off control of the shops (an item's equip toggle, a tab's switch). Every change of its state raises
/// `onValueChanged` with the new state; one turned on in a group turns the group's other members off first.
class ShopToggle : public eng::Component {
public:
    bool isOn() const { return isOn_; }
    /// Sets the state; nothing happens when it is already so.
    void SetIsOn(bool on);
    /// Joins `newGroup` (none leaves the current one).
    void SetGroup(ShopToggleGroup* newGroup);
    ShopToggleGroup* group() const;
    /// Presses it as a finger would: nothing unless interactable and shown; a toggle that is on in a group that
    /// allows no switch-off stays on.
    bool Click();
    bool CanClick() const;

    bool interactable = true;
    eng::Event<ShopToggle, bool> onValueChanged;

protected:
    void OnDestroy() override;

private:
    bool isOn_ = false;
    eng::Handle<ShopToggleGroup> group_;
};

/// Keeps at most one of its toggles on: one turned on turns every other member off.
class ShopToggleGroup : public eng::Component {
public:
    /// Whether the player may turn the member that is on off again by pressing it.
    bool allowSwitchOff = true;
    /// The members in the order they joined, shown or hidden.
    void Toggles(std::vector<ShopToggle*>& out) const;
    /// Turns every member off.
    void SetAllTogglesOff();

private:
    friend class ShopToggle;
    void Register(ShopToggle* toggle);
    void Unregister(ShopToggle* toggle);
    void NotifyToggleOn(ShopToggle* toggle);

    std::vector<eng::Handle<ShopToggle>> toggles_;
};

/// A scroll view of the shops: its content and whether the player may scroll it vertically.
class ShopScrollRect : public eng::Component {
public:
    bool vertical = true;
    eng::Handle<eng::ui::RectTransform> content;
};

}  // namespace game
