#pragma once

#include <string>

#include "eng/core/Event.h"
#include "eng/math/Color.h"
#include "eng/scene/Component.h"

namespace eng::ui {

/// A text label; every change of its text is traced with the object's name.
class Label : public Component {
public:
    /// The text shown.
    const std::string& text() const { return text_; }
    /// Shows `text`; traced (kind "text") only when it differs from the text shown.
    void SetText(std::string text);
    Color color = Color::White();

private:
    std::string text_;
};

/// A pressable control. `Click()` presses it as a finger would (tests and the autopilot use it): nothing
/// happens unless it is interactable and shown.
class Button : public Component {
public:
    Event<> onClick;
    bool interactable = true;
    /// Presses the button; true when the press reached its listeners.
    bool Click();
    /// Shown, enabled and interactable.
    bool CanClick() const;
};

}  // namespace eng::ui
