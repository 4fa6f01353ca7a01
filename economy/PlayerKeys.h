#pragma once

#include "core/SceneSingleton.h"

namespace game {

/// The key wallet: 0 to 3 banked keys.
class PlayerKeys : public SceneSingleton<PlayerKeys> {
public:
    int CollectedKeys() const { return collectedKeys_; }
    /// Kept within 0 to 3.
    void SetCollectedKeys(int keys);

private:
    int collectedKeys_ = 0;
};

}  // namespace game
