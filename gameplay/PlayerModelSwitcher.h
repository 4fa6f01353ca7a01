#pragma once

#include "core/SceneSingleton.h"
#include "eng/scene/GameObject.h"

namespace game {

/// Swaps the runner's base model for bonus levels and back.
class PlayerModelSwitcher : public SceneSingleton<PlayerModelSwitcher> {
public:
    /// `male` shown; `female` and `zorvak` hidden.
    void TriggerMaleModel();
    /// `male` hidden, `female` shown; `zorvak` left as it is.
    void TriggerFemaleModel();
    /// `male` hidden, `zorvak` shown; `female` left as it is.
    void TriggerZorvakModel();

    eng::Handle<eng::GameObject> male;
    eng::Handle<eng::GameObject> female;
    eng::Handle<eng::GameObject> zorvak;
};

}  // namespace game
