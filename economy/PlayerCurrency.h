#pragma once

#include "core/SceneSingleton.h"

namespace game {

/// The gem wallet.
class PlayerCurrency : public SceneSingleton<PlayerCurrency> {
public:
    void Init();
};

}  // namespace game
