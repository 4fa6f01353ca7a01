#pragma once

#include "eng/core/Object.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"

namespace game {

/// The speed trail of the dashing heroes: a copy of the shared trail effect attached to the runner. Switching it
/// off blocks switching it on again for `kLockout` seconds. A trail switched off is hidden and shown again by the
/// next activation; the copy is made hidden at the start, so a dash creates nothing.
class TrailEffects : public eng::Component {
public:
    static constexpr float kLockout = 0.1f;

    /// Creates the trail; nothing while one exists or during the lockout.
    void ActivateTrail();
    /// Destroys the trail, if any, and starts the lockout.
    void DeactivateTrail();

    /// Whether a trail is on.
    bool IsActive() const { return static_cast<bool>(trailEffect); }

    eng::Handle<eng::GameObject> trailEffect;
    bool shouldDestroy = false;

protected:
    void OnStart() override;

private:
    eng::GameObject* Make() const;
    eng::Handle<eng::GameObject> spare_;
};

}  // namespace game
