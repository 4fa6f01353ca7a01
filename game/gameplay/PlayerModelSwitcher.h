#pragma once

#include "eng/scene/GameObject.h"
#include "kit/SceneSingleton.h"

namespace game {

class PlayerAnimation;
class PremadeBonusModelSwitcher;

/// Swaps the runner's base model for bonus levels and back; the shown model's animator drives the facade.
class PlayerModelSwitcher : public kit::SceneSingleton<PlayerModelSwitcher> {
public:
    /// `male` shown and driving the facade; `female` and the composite model hidden.
    void TriggerMaleModel();
    /// `male` hidden, `female` shown and driving the facade; the composite model left as it is.
    void TriggerFemaleModel();
    /// `male` hidden, the composite model shown with its next premade hero and driving the facade; `female` left
    /// as it is.
    void TriggerZorvakModel();

    /// The object of the composite model, or nullptr.
    eng::GameObject* ZorvakObject() const;

    eng::Handle<eng::GameObject> male;
    eng::Handle<eng::GameObject> female;
    eng::Handle<PremadeBonusModelSwitcher> zorvak;
    eng::Handle<PlayerAnimation> anim;

private:
    void BindAnimator(eng::GameObject* model);
};

}  // namespace game
