#include "game/screens/OfflinePopUp.h"

#include "eng/scene/GameObject.h"

namespace game {

void OfflinePopUp::Display(float amount) {
    amountEarned = amount;
    gameObject()->SetActive(true);
}

}  // namespace game
