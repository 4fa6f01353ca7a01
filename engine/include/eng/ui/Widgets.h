#pragma once

#include <string>

#include "eng/core/Event.h"
#include "eng/math/Color.h"
#include "eng/math/Rect.h"
#include "eng/math/Vector2.h"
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

/// A picture, with the share of it shown (bars fill by it). Nothing is drawn; the fill is kept for readers.
class Image : public Component {
public:
    /// The shown share, 0 to 1.
    float fillAmount() const { return fillAmount_; }
    /// Shows `amount` of the picture, kept within 0 to 1.
    void SetFillAmount(float amount) { fillAmount_ = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount); }
    Color color = Color::White();
    /// The name of the art shown; empty when cleared.
    std::string sprite;

private:
    float fillAmount_ = 1.0f;
};

/// A pressable control. `Click()` presses it as a finger would (tests and the autopilot use it): nothing
/// happens unless it is interactable and shown.
class Button : public Component {
public:
    Event<Button> onClick;
    bool interactable = true;
    /// The control's area on the screen, in pixels from the bottom-left corner; an empty area is never hit.
    Rect screenRect{};
    /// Presses the button; true when the press reached its listeners.
    bool Click();
    /// Shown, enabled and interactable.
    bool CanClick() const;
};

/// Whether `point` (screen pixels) lies on a shown control, as the event system's raycast would find it.
bool IsPointOverControl(Vector2 point);

}  // namespace eng::ui
