/*
 * Ends the rewarded video offered by a full-body pickup: a watched one transforms the player into
 * the pickup's character, and either result gives the player's input back and hides the pickup.
 */
#include "game/ads/RewardVideoInGameFullBody.h"

#include "game/gameplay/FullBodyCollectable.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerArmorSwitcher.h"
#include "game/gameplay/PlayerInput.h"

namespace game {

void RewardVideoInGameFullBody::OnRVCompleted(bool success) {
    FullBodyCollectable* pickup = fullBody.Get();
    // An empty handle grants nothing, yet the input is still restored below.
    if (success && pickup)
        if (PlayerArmorSwitcher* switcher = PlayerArmorSwitcher::Instance())
            switcher->ChooseFullHeroTransformation(pickup->chara);
    // Whatever the result, the run goes on without the pickup.
    if (const Player* player = Player::Instance())
        if (PlayerInput* input = player->playerInput.Get()) input->IsEnabled = true;
    if (pickup) pickup->gameObject()->SetActive(false);
}

}  // namespace game
