#pragma once

#include <string>

#include "eng/scene/GameObject.h"
#include "eng/tween/Tween.h"
#include "eng/ui/Widgets.h"

namespace game {

/// The "item unlocked" popup of the shops: the item's picture over an inner panel that shrinks away when it closes.
class PopUp : public eng::Component {
public:
    void SetItemIcon(const std::string& sprite);
    /// Shrinks the inner panel to nothing over 0.5 s, then hides the popup and gives the panel its size back.
    /// Nothing once the application is quitting.
    void TurnOffPopUp();

    eng::Handle<eng::ui::Image> itemImage;
    bool quitting = false;
    eng::Handle<eng::GameObject> popUp;

protected:
    void OnApplicationQuit() override { quitting = true; }

private:
    void Hidden();
    eng::Tween shrink_;
};

}  // namespace game
