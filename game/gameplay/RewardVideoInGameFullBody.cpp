#include "game/gameplay/RewardVideoInGameFullBody.h"

#include "game/gameplay/FullBodyCollectable.h"
#include "game/gameplay/PlayerArmorSwitcher.h"

namespace game {

void RewardVideoInGameFullBody::OnRVCompleted(bool success) {
    FullBodyCollectable* pickup = fullBody.Get();
    if (!pickup) return;
    if (success)
        if (PlayerArmorSwitcher* switcher = PlayerArmorSwitcher::Instance())
            switcher->ChooseFullHeroTransformation(pickup->chara);
    // Whatever the result, the run goes on without the pickup (the base gives the input back).
    pickup->gameObject()->SetActive(false);
}

}  // namespace game
