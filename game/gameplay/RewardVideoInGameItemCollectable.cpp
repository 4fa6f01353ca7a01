#include "game/gameplay/RewardVideoInGameItemCollectable.h"

#include "game/gameplay/ItemCollectable.h"

namespace game {

// A video closed early leaves the pickup on the track without its collider.
void RewardVideoInGameItemCollectable::OnRVCompleted(bool success) {
    if (success) {
        if (ItemCollectable* pickup = item.Get()) pickup->EquipItem();
        ItemWon.Invoke();
        gameObject()->SetActive(false);
    }
    // Also here, as the pickup's outcome may be told without a video behind it.
    GiveRunnerInputBack();
}

}  // namespace game
