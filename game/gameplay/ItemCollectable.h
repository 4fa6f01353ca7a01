#pragma once

#include <vector>

#include "eng/physics/Collider.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "game/economy/PlayerItems.h"

namespace game {

class RewardVideoInGameItemCollectable;

/// The level's item pickup: the model of the item the level-success screen offers, taken free on contact or,
/// under the remote switch, after a rewarded video; the runner then wears it.
class ItemCollectable : public eng::Component {
public:
    static constexpr const char* kPlacement = "ItemDuringLevel";
    static constexpr float kLiftSeconds = 0.15f;

    /// At level entry: shows the offered item's model, or hides the pickup when there is none.
    void Init();
    ContactCallbacks ContactCallbacksUsed() const override { return ContactCallbacks::TriggerEnter; }
    void OnTriggerEnter(eng::Collider* other) override;
    /// The runner takes the item: it rises over the runner's head, then is worn.
    void EquipItem();

    eng::Handle<eng::Collider> col;
    eng::Handle<RewardVideoInGameItemCollectable> RVModel;
    std::vector<Equipment> itemsModel;

private:
    void Wear();
    ItemID item_ = ItemID::None;
};

}  // namespace game
