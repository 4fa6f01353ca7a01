#pragma once

#include "eng/scene/Component.h"

namespace game {

class ItemCollectable;

/// The track builder of the level being played.
class Level : public eng::Component {
public:
    /// Whether the level is followed by a bonus level (`LevelManager::currentBonusLevel` is set).
    bool HasBonusLevel() const;
    /// Chooses the bonus level's template for the next build.
    void LoadBonusLevel();
    /// Forgets the bonus template, so the next build is a normal level.
    void DeleteBonusLevel();
    /// Finds and caches the level's item pickup, inactive ones included; nullptr when it has none.
    ItemCollectable* FindItemCollectable();
    ItemCollectable* GetItemCollectable() const { return itemCollectable_.Get(); }

private:
    eng::Handle<ItemCollectable> itemCollectable_;
};

}  // namespace game
