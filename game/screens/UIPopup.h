#pragma once

#include "eng/core/Event.h"
#include "eng/scene/Component.h"

namespace game {

/// A popup base: opening shows it and tells the listeners; closing tells them and hides it.
class UIPopup : public eng::Component {
public:
    /// Shows the popup, calls `OnOpened`, then raises `Opened`.
    virtual void Open();
    /// Calls `OnClosed`, raises `Closed`, then hides the popup.
    virtual void Close();

    eng::Event<UIPopup> Opened;
    eng::Event<UIPopup> Closed;

protected:
    /// Hooks for subclasses; empty here.
    virtual void OnOpened() {}
    virtual void OnClosed() {}
};

}  // namespace game
