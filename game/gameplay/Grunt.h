#pragma once

#include "eng/anim/Animator.h"
#include "eng/core/Object.h"
#include "eng/math/Vector3.h"
#include "eng/physics/Collider.h"
#include "eng/routine/Coroutine.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"

namespace game {

class PunchAndPushEvent;

/// A grunt on the track: the full hero sends it flying, anyone else gets punched back, at most once a second.
class Grunt : public eng::Component {
public:
    /// Seconds after a punch before the grunt punches again.
    static constexpr float kCooldownSeconds = 1.0f;

    eng::Handle<eng::Collider> ownCol;
    eng::Handle<eng::Animator> anim;
    /// Kept for the designers' scenes; nothing reads it.
    eng::Vector3 initialSpeed{};
    eng::Handle<PunchAndPushEvent> pushEvent;
    /// The obstacle this grunt stands in for, hidden while the grunt plays.
    eng::Handle<eng::GameObject> replacedObstacle;
    bool cooldown = false;
    /// Dies to any runner, not only to the full hero.
    bool dieRegardlessOfHero = false;

protected:
    void OnStart() override;
    ContactCallbacks ContactCallbacksUsed() const override { return ContactCallbacks::TriggerEnter; }
    void OnTriggerEnter(eng::Collider* other) override;

private:
    void Die();
    void Punch();
    void SetTrigger(const char* trigger);
    eng::Coroutine FlyAwayLater();
    eng::Coroutine CoolDown();
    void FlyAway();
};

}  // namespace game
