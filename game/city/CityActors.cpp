/*
 * Moves and animates the figures of the city and the freed characters on the track. The avatar
 * reads the input axes at each fixed step and drives its model through the model's static handle.
 * When it touches a villain the two turn to face each other and two coroutines run side by side:
 * the avatar's pays the gems, the villain's plays its reaction and hides it. The avatar and the
 * freed characters return to the pose stored at creation whenever they are enabled, and a freed
 * character that meets the runner is counted as merged.
 */
#include "game/city/CityActors.h"

#include "eng/anim/Animator.h"
#include "eng/core/Random.h"
#include "eng/core/Time.h"
#include "eng/input/Input.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Rigidbody.h"
#include "eng/prefs/Prefs.h"
#include "eng/scene/Facades.h"
#include "eng/scene/GameObject.h"
#include "eng/scene/Transform.h"
#include "eng/tween/Tweens.h"
#include "game/city/Building.h"
#include "game/city/BuildingEffects.h"
#include "game/economy/PlayerCurrency.h"
#include "game/gameplay/HeroIdentityHolder.h"
#include "game/kit/Extensions.h"
#include "game/kit/TagManager.h"
#include "game/meta/CityBuilderManager.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"
#include "sdk/bridge/QuorlVantle.h"

namespace game {

namespace {

// Seconds the avatar stands still after a hit; the gems are paid when they have passed.
constexpr float kHitWait = 1.0f;
constexpr int kVillainGems = 10;
constexpr int kVillainCoinValue = 1;

void LightHaptic() {
    // Through the player's setting, like every other haptic of the game.
    if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerHaptic(HapticType::LightImpact);
}

void Sound(SoundType type) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfxOneShot(SoundContext::Gameplay, type);
}

void Trigger(const eng::Handle<eng::Animator>& animator, const char* name) {
    if (eng::Animator* a = animator.Get()) a->SetTrigger(name);
}

// Faces `target` turning about the vertical axis only.
void FaceFlat(eng::Transform* self, eng::Vector3 target) {
    eng::Vector3 to = target - self->position();
    to.y = 0;
    // A target straight above or below leaves no direction on the ground, so the current rotation
    // is kept.
    if (to.SqrMagnitude() > 1e-10f) self->SetRotation(eng::Quaternion::LookRotation(to.Normalized()));
}

}  // namespace

// Each OnCreate() overwrites its class's handle, so the object created last is the one other code
// reaches. Callers check Get() for null, as the model and the avatar need not exist together.
eng::Handle<AnimatorPlayerCityBuilder> AnimatorPlayerCityBuilder::instance;
eng::Handle<PlayerCityBuilder> PlayerCityBuilder::instance;

// ---------------------------------------------------------------- the avatar's model

void AnimatorPlayerCityBuilder::OnCreate() {
    instance = this;
    initialLocalPos = transform()->localPosition();
    initialLocalRot = transform()->localRotation();
}

void AnimatorPlayerCityBuilder::LandAnimation() { Trigger(playerCityBuilderAnimator, "Land"); }

void AnimatorPlayerCityBuilder::LandAnimationDelay(float delay) {
    eng::Tweens::DelayedCall(
        delay, [this] { LandAnimation(); }, true)
        .SetTarget(this);
}

void AnimatorPlayerCityBuilder::SetRunningValue(bool running) {
    if (eng::Animator* a = playerCityBuilderAnimator.Get()) a->SetBool("Running", running);
}

void AnimatorPlayerCityBuilder::HitEnemyAnimation() { Trigger(playerCityBuilderAnimator, "HitEnemy"); }

void AnimatorPlayerCityBuilder::FlyUp() { Trigger(playerCityBuilderAnimator, "FlyUp"); }

void AnimatorPlayerCityBuilder::ResetPos() {
    transform()->SetLocalPosition(initialLocalPos);
    transform()->SetLocalRotation(initialLocalRot);
}

// ---------------------------------------------------------------- the avatar

void PlayerCityBuilder::OnCreate() {
    instance = this;
    initialPos = transform()->position();
    initialRot = transform()->rotation();
}

void PlayerCityBuilder::OnEnable() {
    // Stays off until EnableMoveRoutine() has waited, so input held during the arrival does not
    // move the avatar from its start.
    canMove = false;
    if (eng::Rigidbody* body = rb.Get()) {
        body->SetPosition(initialPos);
        body->SetRotation(initialRot);
    }
    // The transform is set as well as the body because OnFixedUpdate() computes its next step from
    // the transform.
    transform()->SetPosition(initialPos);
    transform()->SetRotation(initialRot);
    if (AnimatorPlayerCityBuilder* model = AnimatorPlayerCityBuilder::instance.Get()) model->ResetPos();
    StartRoutine(EnableMoveRoutine());
    SetShown(arrowTuto, !eng::Prefs::HasKey(Building::kTutoCompletedKey));
}

eng::Coroutine PlayerCityBuilder::EnableMoveRoutine() {
    co_yield eng::WaitForSeconds{kMoveDelay};
    canMove = true;
}

void PlayerCityBuilder::OnFixedUpdate() {
    const CityBuilderManager* city = CityBuilderManager::Instance();
    const float h = eng::Input::GetAxis("Horizontal");
    const float v = eng::Input::GetAxis("Vertical");
    bool moved = false;
    // The axis test also keeps a zero direction away from Normalized() and LookRotation() below.
    if (canMove && city && city->CanUpgradeBuildings() && (h != 0 || v != 0)) {
        const eng::Vector3 direction{h, 0.0f, v};
        const eng::Vector3 from = transform()->position();
        // The raw axes scale the step: with h = 0.5 and v = 0 the avatar moves at half of `speed`.
        // Only the heading uses the normalized direction.
        const eng::Vector3 to = from + direction * (speed * eng::Time::FixedDeltaTime());
        if (eng::Rigidbody* body = rb.Get())
            body->MovePosition(to);
        else
            transform()->SetPosition(to);
        transform()->SetRotation(eng::Quaternion::LookRotation(direction.Normalized()));
        moved = true;
    }
    // Sent at each fixed step, moved or not, so the running animation ends as soon as the input
    // stops, a hit begins or the city no longer allows upgrades.
    if (AnimatorPlayerCityBuilder* model = AnimatorPlayerCityBuilder::instance.Get()) model->SetRunningValue(moved);
}

void PlayerCityBuilder::AssembleLevelHero(Characters hero) {
    // The whole list is walked instead of stopping at the match, because the other heroes must
    // have their armor switched off.
    for (const eng::Handle<HeroIdentityHolder>& handle : heroes) {
        HeroIdentityHolder* model = handle.Get();
        if (!model) continue;
        // Its pieces are taken afresh at each visit (the runner's models take theirs from the player).
        model->Init();
        if (model->hero == hero)
            model->PlayerCityBuilderEnableAllArmor();
        else
            model->PlayerCityBuilderDisableAllArmor();
    }
}

// Without an enemy the avatar keeps its heading, but the hit still plays and pays.
void PlayerCityBuilder::HitEnemy(eng::Transform* enemy) {
    if (enemy) FaceFlat(transform(), enemy->position());
    StartRoutine(HitRoutine());
}

eng::Coroutine PlayerCityBuilder::HitRoutine() {
    // Also makes OnFixedUpdate() report no running while the hit plays.
    canMove = false;
    if (AnimatorPlayerCityBuilder* model = AnimatorPlayerCityBuilder::instance.Get()) model->HitEnemyAnimation();
    co_yield eng::WaitForSeconds{kHitWait};
    if (PlayerCurrency* wallet = PlayerCurrency::Instance())
        wallet->CollectLargeAmountVisually(kVillainGems, CityScreenPoint(*this), kVillainCoinValue);
    // Given back even when no wallet was found, since the avatar could not walk on otherwise.
    canMove = true;
}

// ---------------------------------------------------------------- the tutorial's arrow

void ArrowTuto::OnUpdate() {
    const eng::GameObject* aim = target.Get();
    if (!aim) return;
    eng::Vector3 to = aim->transform()->position() - transform()->position();
    to.y = 0;
    // The arrow's up axis is aimed away from the target: with the target 3 units along z, `to` is
    // (0, 0, 3) and `up` is (0, 0, -1). Right above or below it `up` stays zero and the turn is
    // skipped.
    const eng::Vector3 up = to.SqrMagnitude() < 1e-10f ? eng::Vector3{} : to.Normalized() * -1.0f;
    if (up.SqrMagnitude() > 0) transform()->SetRotation(eng::Quaternion::FromToRotation(eng::Vector3::Up(), up));
    eng::Vector3 euler = transform()->localEulerAngles();
    // Fixed after the turn, so only the y and z angles come from the aiming.
    euler.x = -90.0f;
    transform()->SetLocalEulerAngles(euler);
}

// ---------------------------------------------------------------- villains

void EnemyCityBuilder::OnEnable() {
    // Cleared at each enable, so a villain hidden after a hit can be hit again when it next
    // appears.
    alreadyHit = false;
    Trigger(animator, "FightIdle");
    // About one villain in four stays, drawn from the level's sequence.
    if (eng::Random::Range(0, 4) != 2) gameObject()->SetActive(false);
}

void EnemyCityBuilder::OnTriggerEnter(eng::Collider* other) {
    if (alreadyHit || !other || !other->gameObject()->CompareTag(TagManager::PLAYER_CITY_TAG)) return;
    // The villain stays active until its routine ends, and the flag keeps a second contact in that
    // time from paying again.
    alreadyHit = true;
    sdk::QuorlVantle::Bridge().TrackDesignEvent("City:VillainKilled", 0);
    eng::Transform* avatar = other->gameObject()->transform();
    FaceFlat(transform(), avatar->position());
    // The avatar's routine pays the gems; the one started below only reacts and hides. Both begin
    // in this call, so their waits overlap.
    if (PlayerCityBuilder* player = PlayerCityBuilder::instance.Get()) player->HitEnemy(transform());
    StartRoutine(HitRoutine());
}

eng::Coroutine EnemyCityBuilder::HitRoutine() {
    co_yield eng::WaitForSeconds{kAttackedDelay};
    Trigger(animator, "Attacked");
    Sound(SoundType::Enemy_Grunt_Hit);
    LightHaptic();
    // Both delays count from the contact, so only the difference is left to wait: delays of 0.5
    // and 2 would wait 0.5 s and then 1.5 s.
    co_yield eng::WaitForSeconds{kHideDelay - kAttackedDelay};
    gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- freed characters on the track

void WallPnj::OnCreate() {
    initialLocalPos = transform()->localPosition();
    initialLocalRot = transform()->localRotation();
}

void WallPnj::OnEnable() {
    running = false;
    // OnUpdate() carries the character away from its place, so each enable puts it back relative
    // to its parent.
    transform()->SetLocalPosition(initialLocalPos);
    transform()->SetLocalRotation(initialLocalRot);
    if (eng::Animator* a = pnjAnimator.Get()) a->SetBool("Running", false);
    SetShown(happyEmoji, false);
    SetShown(sadEmoji, true);
}

// Until this is called OnUpdate() returns at once and the character stays where it was placed.
void WallPnj::StartRunningTowardsPlayer() {
    if (eng::Animator* a = pnjAnimator.Get()) a->SetBool("Running", true);
    running = true;
    SetShown(happyEmoji, true);
    SetShown(sadEmoji, false);
}

void WallPnj::OnUpdate() {
    if (!running) return;
    // The runner is looked up on first need and kept. If the handle no longer resolves the search
    // runs again, and while no runner is found it repeats each frame.
    if (!playerTransform.Get())
        if (eng::GameObject* runner = eng::Objects::FindWithTag(TagManager::PLAYER_TAG))
            playerTransform = runner->transform();
    eng::Transform* runner = playerTransform.Get();
    if (!runner) return;
    const eng::Vector3 target = runner->position();
    // MoveTowards stops at the target instead of passing it; at a speed of 6 and a frame of 0.02 s
    // the step is at most 0.12.
    transform()->SetPosition(
        eng::Vector3::MoveTowards(transform()->position(), target, speed * eng::Time::DeltaTime()));
    // Once the character has reached the runner the flat distance is zero and FaceFlat() keeps the
    // last heading.
    FaceFlat(transform(), target);
}

void WallPnj::OnTriggerEnter(eng::Collider* other) {
    // `running` is not asked for, so touching a character that has not started to run merges it
    // too. Without a city manager it is hidden uncounted.
    if (!other || !other->gameObject()->CompareTag(TagManager::PLAYER_TAG)) return;
    if (CityBuilderManager* city = CityBuilderManager::Instance())
        city->SetNumberOfPnjsMerged(city->NumberOfPnjsMerged() + 1);
    LightHaptic();
    Sound(SoundType::Game_CollectGem);
    gameObject()->SetActive(false);
}

}  // namespace game
