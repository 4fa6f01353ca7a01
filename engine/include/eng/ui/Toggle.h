#pragma once

#include <vector>

#include "eng/core/Event.h"
#include "eng/core/Object.h"
#include "eng/scene/Component.h"

namespace eng::ui {

class ToggleGroup;

/// An on/off control. `Click()` flips it as a finger would (tests and the autopilot use it); in a group that
/// does not allow switching off, a tap on the toggle that is on leaves it on.
class Toggle : public Component {
public:
    bool isOn() const { return isOn_; }
    /// Sets the value; on a change the group hears of it, `onValueChanged` is raised and it is traced (kind
    /// "toggle").
    void SetIsOn(bool on);
    /// Sets the value without raising `onValueChanged` (the group still keeps one toggle on at most).
    void SetIsOnWithoutNotify(bool on);
    /// Joins `group` (or leaves any group for nullptr); a toggle that is on turns the group's others off.
    void SetGroup(ToggleGroup* group);
    ToggleGroup* group() const;
    /// Taps the toggle; true when the tap reached it (shown, enabled and interactable).
    bool Click();
    bool CanClick() const;

    bool interactable = true;
    Event<Toggle, bool> onValueChanged;

protected:
    void OnDestroy() override;

private:
    void Set(bool on, bool notify);

    bool isOn_ = false;
    Handle<ToggleGroup> group_;
};

/// Keeps at most one of its toggles on; with `allowSwitchOff` false a tap never leaves all of them off. The
/// members stay members while hidden.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    /// The members in the order they joined, hidden ones included.
    const std::vector<Handle<Toggle>>& Toggles() const { return toggles_; }
    /// The first member that is on, or nullptr.
    Toggle* ActiveToggle() const;
    bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
    /// Turns every member off, each raising its change.
    void SetAllTogglesOff();

private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(const Toggle* toggle);
    /// `on` was turned on: every other member goes off.
    void NotifyToggleOn(const Toggle* on, bool notify);

    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace eng::ui
