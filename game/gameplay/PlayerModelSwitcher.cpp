#include "game/gameplay/PlayerModelSwitcher.h"

#include "eng/anim/Animator.h"
#include "eng/core/Log.h"
#include "game/gameplay/PlayerAnimation.h"
#include "game/gameplay/PremadeBonusModelSwitcher.h"

namespace game {

namespace {
void Show(eng::GameObject* model, bool shown) {
    if (model) model->SetActive(shown);
}
}  // namespace

eng::GameObject* PlayerModelSwitcher::ZorvakObject() const {
    const PremadeBonusModelSwitcher* composite = zorvak.Get();
    return composite ? composite->gameObject() : nullptr;
}

void PlayerModelSwitcher::TriggerMaleModel() {
    Show(male.Get(), true);
    BindAnimator(male.Get());
    Show(female.Get(), false);
    Show(ZorvakObject(), false);
}

void PlayerModelSwitcher::TriggerFemaleModel() {
    Show(male.Get(), false);
    Show(female.Get(), true);
    BindAnimator(female.Get());
}

void PlayerModelSwitcher::TriggerZorvakModel() {
    Show(male.Get(), false);
    Show(ZorvakObject(), true);
    if (PremadeBonusModelSwitcher* composite = zorvak.Get()) composite->SwitchModel();
    BindAnimator(ZorvakObject());
}

void PlayerModelSwitcher::BindAnimator(eng::GameObject* model) {
    if (!model) return;
    PlayerAnimation* facade = anim.Get();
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
