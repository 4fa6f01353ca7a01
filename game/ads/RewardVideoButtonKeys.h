#pragma once

#include "game/ads/RewardVideoButton.h"

namespace game {

class GameController;

/// The treasure hunt's three-more-keys button: a watched "Get3Keys" video gives the hunt three keys.
class RewardVideoButtonKeys : public RewardVideoButton {
public:
    RewardVideoButtonKeys();
    void BuyFromRV() override;

    eng::Handle<GameController> gameController;

protected:
    void OnRVCompleted(bool success) override;
};

}  // namespace game
