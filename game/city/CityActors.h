#pragma once

#include <vector>

#include "eng/core/Object.h"
#include "eng/math/Quaternion.h"
#include "eng/math/Vector3.h"
#include "eng/scene/Component.h"
#include "game/kit/Characters.h"

namespace eng {
class Animator;
class GameObject;
class Rigidbody;
class Transform;
namespace ui {
class Label;
}
}  // namespace eng

namespace game {

class HeroIdentityHolder;

/// The template of a character held across the road.
inline constexpr const char* kWallPnjTemplate = "WallPnj";

/// The avatar model's animations: "Land", "FlyUp", "HitEnemy" and the bool "Running".
class AnimatorPlayerCityBuilder : public eng::Component {
public:
    static eng::Handle<AnimatorPlayerCityBuilder> instance;

    void LandAnimation();
    /// "Land" after `delay` seconds of unscaled time.
    void LandAnimationDelay(float delay);
    void SetRunningValue(bool running);
    void HitEnemyAnimation();
    void FlyUp();
    /// Back to the local position and rotation it had when created.
    void ResetPos();

    eng::Handle<eng::Animator> playerCityBuilderAnimator;

protected:
    void OnCreate() override;

private:
    eng::Vector3 initialLocalPos{};
    eng::Quaternion initialLocalRot{};
};

/// The city avatar, steered by the joystick's "Horizontal" and "Vertical" axes at `speed` units a second while the
/// manager allows payments; tagged "PlayerCity".
class PlayerCityBuilder : public eng::Component {
public:
    static eng::Handle<PlayerCityBuilder> instance;
    static constexpr float kMoveDelay = 1.5f;

    /// Shows every piece of `hero`'s model and hides every other model.
    void AssembleLevelHero(Characters hero);
    /// Faces the villain and knocks it out: 1 s later 10 gems fly from the avatar.
    void HitEnemy(eng::Transform* enemy);
    bool CanMove() const { return canMove; }

    eng::Handle<eng::ui::Label> pnjAvailablesToBuildTmp;
    eng::Handle<eng::GameObject> arrowTuto;
    std::vector<eng::Handle<HeroIdentityHolder>> heroes;
    float speed = 7.5f;
    eng::Handle<eng::Rigidbody> rb;

protected:
    void OnCreate() override;
    void OnEnable() override;
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::FixedUpdate; }
    void OnFixedUpdate() override;

private:
    eng::Coroutine EnableMoveRoutine();
    eng::Coroutine HitRoutine();

    bool canMove = false;
    eng::Vector3 initialPos{};
    eng::Quaternion initialRot{};
};

/// Lies flat and points at `target` (the tutorial's building).
class ArrowTuto : public eng::Component {
public:
    eng::Handle<eng::GameObject> target;

protected:
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }
    void OnUpdate() override;
};

/// A villain of the city: about one in four stays at each entry; the avatar running into it knocks it out for
/// 10 gems, once.
class EnemyCityBuilder : public eng::Component {
public:
    static constexpr float kAttackedDelay = 0.8f;
    static constexpr float kHideDelay = 5.0f;

    bool AlreadyHit() const { return alreadyHit; }
    eng::Handle<eng::Animator> animator;

protected:
    void OnEnable() override;
    ContactCallbacks ContactCallbacksUsed() const override { return ContactCallbacks::TriggerEnter; }
    void OnTriggerEnter(eng::Collider* other) override;

private:
    eng::Coroutine HitRoutine();
    bool alreadyHit = false;
};

/// A character held on the track: the runner touching it frees it (counted by the city builder) and it goes.
class WallPnj : public eng::Component {
public:
    /// Called by the level's content: it runs to the runner, happy.
    void StartRunningTowardsPlayer();
    bool Running() const { return running; }

    eng::Handle<eng::GameObject> happyEmoji;
    eng::Handle<eng::GameObject> sadEmoji;
    eng::Handle<eng::Animator> pnjAnimator;
    float speed = 12.0f;

protected:
    void OnCreate() override;
    void OnEnable() override;
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }
    void OnUpdate() override;
    ContactCallbacks ContactCallbacksUsed() const override { return ContactCallbacks::TriggerEnter; }
    void OnTriggerEnter(eng::Collider* other) override;

private:
    bool running = false;
    eng::Handle<eng::Transform> playerTransform;
    eng::Vector3 initialLocalPos{};
    eng::Quaternion initialLocalRot{};
};

}  // namespace game
