/*
 * Settles a rewarded video offered for an item: only a watched one equips the pickup, unlocks the
 * random reward and hides this object, while the player's input comes back after either result.
 */
#include "game/ads/RewardVideoInGameItemCollectable.h"

#include "game/gameplay/ItemCollectable.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerInput.h"
#include "game/screens/RandomItemReward.h"

namespace game {

void RewardVideoInGameItemCollectable::OnRVCompleted(bool success) {
    if (success) {
        if (ItemCollectable* pickup = item.Get()) pickup->EquipItem();
        if (RandomItemReward* reward = RandomItemReward::InstanceIfPresent()) reward->UnlockItem();
        gameObject()->SetActive(false);
    }
    if (const Player* player = Player::InstanceIfPresent())
        if (PlayerInput* input = player->playerInput.Get()) input->IsEnabled = true;
}

}  // namespace game
