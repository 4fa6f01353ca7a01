/*
 * Ties showing and hiding a popup to a subclass hook and an event, the hook running before the
 * listeners both times.
 */
#include "game/screens/UIPopup.h"

#include "eng/scene/GameObject.h"

namespace game {

void UIPopup::Open() {
    gameObject()->SetActive(true);
    OnOpened();
    Opened.Invoke();
}

void UIPopup::Close() {
    OnClosed();
    Closed.Invoke();
    gameObject()->SetActive(false);
}

}  // namespace game
