#pragma once

#include "eng/scene/GameObject.h"

namespace game {

/// On a main menu: each time the menu shows, its item shop button shows only from level index 4 on, before which a
/// new player has nothing to buy.
class ItemShopButtonGate : public eng::Component {
public:
    static constexpr int kFirstLevelIndex = 4;

    eng::Handle<eng::GameObject> itemShopButton;

protected:
    void OnEnable() override;
};

}  // namespace game
