/*
 * The position is read afresh at each call, so ask once the piece is placed.
 */
#include "game/gameplay/Platform.h"

namespace game {

eng::Vector3 Platform::EndPosition() const {
    if (const eng::GameObject* marker = endPosition.Get()) return marker->transform()->position();
    return transform()->position();
}

}  // namespace game
