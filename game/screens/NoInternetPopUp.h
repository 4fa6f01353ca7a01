#pragma once

#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"

namespace game {

/// The offline-play popup: a panel that informs the player that they are offline and one that blocks play.
class NoInternetPopUp : public eng::Component {
public:
    /// Shows or hides the block panel.
    void TriggerBlockPlayerUI(bool on);
    /// Shows or hides the inform panel.
    void TriggerInformPlayerUI(bool on);
    /// The block panel's button: hides it.
    void ContinueWithInternetOnClick();
    /// The inform panel's button: hides it; it is not shown again in this run of the application.
    void ContinueRegardlessOfInternet();

    eng::Handle<eng::GameObject> blockPlayer;
    eng::Handle<eng::GameObject> informPlayer;
    /// The player has dismissed the inform panel in this run; not saved.
    bool oneTimePopDone = false;
};

}  // namespace game
