#pragma once

#include "eng/scene/GameObject.h"

namespace game {

/// Beside a shop's random-unlock button: while enabled it shows the unlock button when the balance covers the price,
/// else the button that offers gems.
class CheckMoneyUnlockButton : public eng::Component {
public:
    void CheckIfEnoughToUnlock(int currentGems);

    int gemsToUnlock = 700;
    eng::Handle<eng::GameObject> buttonToUnlock;
    eng::Handle<eng::GameObject> buttonToGetGems;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
