/*
 * Fills one label at start, so a later change of `rewardAmount` leaves the text alone.
 */
#include "game/meta/IdleRoom_AddOn.h"

#include <string>

#include "eng/ui/Widgets.h"

namespace game {

void IdleRoom_AddOn::OnStart() {
    if (eng::ui::Label* label = text.Get()) label->SetText("x" + std::to_string(rewardAmount));
}

}  // namespace game
