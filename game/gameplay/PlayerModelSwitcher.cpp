/*
 * Shows one of the runner's base models and hands its animator to the PlayerAnimation facade
 * through BindAnimator. Missing models are passed over, and the facade then keeps the animator it
 * had.
 */
#include "game/gameplay/PlayerModelSwitcher.h"

#include "eng/anim/Animator.h"
#include "eng/core/Log.h"
#include "eng/scene/Show.h"
#include "game/gameplay/PlayerAnimation.h"
#include "game/gameplay/PremadeBonusModelSwitcher.h"

namespace game {

eng::GameObject* PlayerModelSwitcher::ZorvakObject() const {
    const PremadeBonusModelSwitcher* composite = zorvak.Get();
    return composite ? composite->gameObject() : nullptr;
}

void PlayerModelSwitcher::TriggerMaleModel() {
    eng::Show(male.Get(), true);
    BindAnimator(male.Get());
    eng::Show(female.Get(), false);
    eng::Show(ZorvakObject(), false);
}

void PlayerModelSwitcher::TriggerFemaleModel() {
    eng::Show(male.Get(), false);
    eng::Show(female.Get(), true);
    BindAnimator(female.Get());
}

void PlayerModelSwitcher::TriggerZorvakModel() {
    eng::Show(male.Get(), false);
    eng::Show(ZorvakObject(), true);
    // The next hero is chosen after the composite is shown and before its animator is bound.
    if (PremadeBonusModelSwitcher* composite = zorvak.Get()) composite->SwitchModel();
    BindAnimator(ZorvakObject());
}

void PlayerModelSwitcher::BindAnimator(eng::GameObject* model) {
    if (!model) return;
    PlayerAnimation* facade = anim.Get();
    // The animator is looked for on the model's own object, so it has to sit there and not on a
    // child.
    if (!facade) return;
    // A model without an animator would leave the facade driving nothing; the previous one is the safer choice.
    eng::Animator* animator = model->GetComponent<eng::Animator>();
    if (!animator) {
        eng::Debug::LogError("PlayerModelSwitcher: " + model->name() + " has no animator");
        return;
    }
    facade->animator = animator;
}

}  // namespace game
