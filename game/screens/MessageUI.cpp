#include "game/screens/MessageUI.h"

#include "eng/scene/GameObject.h"

namespace game {

void MessageUI::Display(MessageUIType type) {
    messageType = type;
    gameObject()->SetActive(true);
}

}  // namespace game
