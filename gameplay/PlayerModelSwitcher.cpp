/*
 * Switches the base models through `Show`, which skips a handle without a live object. Only
 * `TriggerMaleModel` sets all three, so it undoes either of the other two.
 */
#include "gameplay/PlayerModelSwitcher.h"

namespace game {

namespace {
void Show(const eng::Handle<eng::GameObject>& model, bool shown) {
    if (eng::GameObject* object = model.Get()) object->SetActive(shown);
}
}  // namespace

void PlayerModelSwitcher::TriggerMaleModel() {
    Show(male, true);
    Show(female, false);
    Show(zorvak, false);
}

void PlayerModelSwitcher::TriggerFemaleModel() {
    Show(male, false);
    Show(female, true);
}

void PlayerModelSwitcher::TriggerZorvakModel() {
    Show(male, false);
    Show(zorvak, true);
}

}  // namespace game
