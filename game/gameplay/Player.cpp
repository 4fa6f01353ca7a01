#include "game/gameplay/Player.h"

#include <algorithm>
#include <functional>
#include <string>

#include "eng/World.h"
#include "eng/anim/Animator.h"
#include "eng/core/Format.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/core/Time.h"
#include "eng/physics/Collider.h"
#include "eng/scene/GameObject.h"
#include "eng/tween/Tweens.h"
#include "eng/ui/Canvas.h"
#include "game/audio/SoundManager.h"
#include "game/economy/AchievementManager.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/PlayerKeys.h"
#include "game/economy/PowerUpgrade.h"
#include "game/economy/UpgradesManager.h"
#include "game/economy/WallsUpgrade.h"
#include "game/flow/ABManager.h"
#include "game/flow/AnalyticsManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/HapticManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/UIManager.h"
#include "game/gameplay/AttackPlayer.h"
#include "game/gameplay/BattleManager.h"
#include "game/gameplay/BodyPartSpawner.h"
#include "game/gameplay/BonusBodyPartSpawner.h"
#include "game/gameplay/BonusHeroIdentityHolder.h"
#include "game/gameplay/BoosterEffects.h"
#include "game/gameplay/Cameras.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/EnemyMidLevel.h"
#include "game/gameplay/FootstepPlayer.h"
#include "game/gameplay/HeroIdentityHolder.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LightRotator.h"
#include "game/gameplay/PlayerAnimation.h"
#include "game/gameplay/PlayerArmorSwitcher.h"
#include "game/gameplay/PlayerFinishTap.h"
#include "game/gameplay/PlayerInput.h"
#include "game/gameplay/PunchingMachineManager.h"
#include "game/gameplay/RunnerSpeeds.h"
#include "game/gameplay/TrailEffects.h"
#include "game/kit/Helper.h"
#include "game/kit/ObjectPooler.h"
#include "game/kit/TagManager.h"
#include "game/kit/TemplateRegistry.h"
#include "game/records/GameConfiguration.h"
#include "game/screens/GameplayUI.h"
#include "game/screens/LevelFailedUI.h"

namespace game {

namespace {

constexpr int kFullHeroSlots = 6;
constexpr float kWrongHeroListDelay = 0.1f;
constexpr float kSlowDownTime = 0.15f;
constexpr float kSlowDownWait = 0.5f;
constexpr float kJumpSpeedTime = 0.5f;
constexpr float kMidBossPause = 2.0f;
constexpr float kChargeSpeedCityDivisor = 1.75f;
constexpr float kChargeSpeedPerUpgrade = 0.1f;

// Collaborators the runner can do without are looked up with `InstanceIfPresent`: a missing one is skipped
// silently, so a partial scene still runs.

GameConfiguration* Config() { return GameConfiguration::InstanceIfPresent(); }
RunnerSpeeds* Speeds() { return RunnerSpeeds::InstanceIfPresent(); }
ABManager* AB() { return ABManager::InstanceIfPresent(); }
Cameras* Cams() { return Cameras::InstanceIfPresent(); }
LevelManager* Levels() { return LevelManager::InstanceIfPresent(); }

bool Switch(bool (ABManager::*property)() const) {
    ABManager* ab = AB();
    return ab && (ab->*property)();
}

const HeroData* LevelHero() {
    LevelManager* levels = Levels();
    return levels && levels->currentLevelHero ? &*levels->currentLevelHero : nullptr;
}

Characters LevelHeroId() {
    const HeroData* hero = LevelHero();
    return hero ? hero->hero : Characters::None;
}

bool InBonusLevel() {
    LevelManager* levels = Levels();
    return levels && levels->isInBonusLevel;
}

Level* CurrentLevel() {
    LevelManager* levels = Levels();
    return levels ? levels->LevelInstance.Get() : nullptr;
}

GameplayUI* Hud() {
    UIManager* ui = UIManager::InstanceIfPresent();
    return ui ? ui->gameplayUI.Get() : nullptr;
}

void Show(eng::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

template <class T>
void ShowCamera(eng::Handle<T> Cameras::*camera, bool on) {
    Cameras* cams = Cams();
    if (!cams) return;
    if (T* c = (cams->*camera).Get()) {
        if constexpr (std::is_same_v<T, eng::GameObject>)
            c->SetActive(on);
        else
            c->gameObject()->SetActive(on);
    }
}

void OneShot(SoundContext context, SoundType type) {
    if (SoundManager* sound = SoundManager::InstanceIfPresent()) sound->PlaySfxOneShot(context, type);
}

void Haptic(HapticType type) {
    if (HapticManager* haptics = HapticManager::InstanceIfPresent()) haptics->TriggerHaptic(type);
}

void Play(const eng::Handle<eng::FeedbackPlayer>& feedback) {
    if (eng::FeedbackPlayer* f = feedback.Get()) f->PlayFeedbacks();
}

void SetBodyPartPitch(float pitch) {
    if (SoundManager* sound = SoundManager::InstanceIfPresent()) sound->SetBodyPartSfxPitch(pitch);
}

}  // namespace

void Player::OnCreate() {
    SceneSingleton::OnCreate();
    if (!IsAlive()) return;
    // Input reads the phase before the first `Init`.
    BuildStateMachine();
}

void Player::BuildStateMachine() {
    stateMachine_.emplace(eng::Format("{0} SM", gameObject()->name()));
    stateMachine_->AddState(State<EPlayerPhase>(EPlayerPhase::Idle, [this] { OnIdleEnter(); }));
    stateMachine_->AddState(State<EPlayerPhase>(EPlayerPhase::Running, [this] { OnRunningEnter(); }));
    stateMachine_->AddState(State<EPlayerPhase>(EPlayerPhase::Fighting, [this] { OnFightingEnter(); }));
    stateMachine_->AddState(State<EPlayerPhase>(EPlayerPhase::Celebration, [this] { OnCelebrationEnter(); }));
    stateMachine_->AddState(State<EPlayerPhase>(EPlayerPhase::Fail, [this] { OnFailEnter(); }));
    // A fresh machine already stands in Idle: nothing runs.
    stateMachine_->ChangeState(EPlayerPhase::Idle, true);
}

void Player::Init() {
    resetting = true;
    if (eng::SkinnedMeshRenderer* base = baseModelSkinnedMeshRenderer.Get()) defaultMat = base->sharedMaterial();
    BuildStateMachine();
    StartWrongHeroArray();

    enabledBodyParts.clear();
    for (int h = static_cast<int>(Characters::Vexmoor); h <= static_cast<int>(Characters::Hexana); ++h)
        enabledBodyParts[static_cast<Characters>(h)] = {};
    enabledBonusBodyParts.clear();
    for (int h = static_cast<int>(BonusCharacters::None); h <= static_cast<int>(BonusCharacters::Valka); ++h)
        enabledBonusBodyParts[static_cast<BonusCharacters>(h)] = {};

    heroes.clear();
    for (HeroIdentityHolder* hero : gameObject()->GetComponentsInChildren<HeroIdentityHolder>(true)) {
        heroes.emplace_back(hero);
        hero->Init();
    }
    bonusHeroes.clear();
    for (BonusHeroIdentityHolder* hero : gameObject()->GetComponentsInChildren<BonusHeroIdentityHolder>(true)) {
        bonusHeroes.emplace_back(hero);
        hero->Init();
    }

    if (RunnerSpeeds* speeds = Speeds()) speeds->forwardSpeed = speeds->normalSpeed;
    if (!Footsteps) Footsteps = gameObject()->GetComponent<FootstepPlayer>();
    if (FootstepPlayer* feet = Footsteps.Get()) feet->Init(SoundContext::Gameplay, SoundType::Foot_Walk);
    if (AttackPlayer* attacks = Attacks.Get()) attacks->Init();

    ActualCollectedBodyParts.clear();
    IsInitialized_ = true;
}

void Player::StartWrongHeroArray() {
    StopRoutine(wrongHeroRoutine_);
    wrongHeroRoutine_ = StartRoutine(GenerateWrongHeroArray());
}

eng::Coroutine Player::GenerateWrongHeroArray() {
    characterIntArray.clear();
    co_yield eng::WaitForSeconds{kWrongHeroListDelay};
    LevelManager* levels = Levels();
    if (!levels) co_return;
    const int levelHero = static_cast<int>(LevelHeroId());
    const int count = static_cast<int>(levels->allHeroes.size());
    for (int id = 1; id <= count; ++id)
        if (id != levelHero) characterIntArray.push_back(id);
}

void Player::OnUpdate() {
    if (PlayerInput* input = playerInput.Get()) isInTutorial = input->waitForTap;
    if (PlayerAnimation* anim = playerAnimation.Get()) anim->TriggerIdleAnimation(isInTutorial);
}

void Player::ToggleInput(bool on) {
    if (playerInput) playerInput->IsEnabled = on;
}

void Player::ToogleSidewaysMovement(bool on) {
    if (playerInput) playerInput->shouldMoveSideways = on;
}

eng::Vector3 Player::MovementVelocity() const { return rb ? rb->velocity : eng::Vector3{}; }

void Player::SetMovementVelocity(eng::Vector3 velocity) {
    if (rb) rb->velocity = velocity;
}

eng::Quaternion Player::MovementRotation() const { return rb ? rb->rotation() : eng::Quaternion::Identity(); }

void Player::SetMovementRotation(eng::Quaternion rotation) {
    if (rb) rb->SetRotation(rotation);
}

eng::Vector3 Player::MovementPositon() const { return rb ? rb->position() : eng::Vector3{}; }

void Player::SetMovementPositon(eng::Vector3 position) {
    if (rb) rb->MovePosition(position);
}

void Player::SetAddForceTo(eng::Vector3 force) {
    if (rb) rb->AddForce(force, eng::ForceMode::VelocityChange);
}

void Player::ChangeState(EPlayerPhase playerState) {
    if (stateMachine_) stateMachine_->ChangeState(playerState, false);
}

// ---- Phase entries ----

void Player::OnIdleEnter() {
    if (PlayerAnimation* anim = playerAnimation.Get()) {
        anim->TriggerLimpAnimation(false);
        anim->TriggerCrawlAnimation(false);
    }
    CheckHero();
    if (Cameras* cams = Cams())
        if (eng::CameraBlender* blender = cams->cameraBlender.Get()) blender->SetEnabled(true);
    ShowCamera(&Cameras::standardCamera, true);
    if (PlayerAnimation* anim = playerAnimation.Get()) anim->TriggerIdleAnimation(true);
    if (GameplayUI* hud = Hud()) hud->SwitchToBattle(false);
    ToggleInput(false);
}

void Player::OnRunningEnter() {
    // The level hero may have changed since `Init` (the menu's choice): the list must leave it out.
    const int levelHero = static_cast<int>(LevelHeroId());
    if (LevelHero() &&
        std::find(characterIntArray.begin(), characterIntArray.end(), levelHero) != characterIntArray.end())
        StartWrongHeroArray();
    CheckHero();
    resetting = false;
    if (Cameras* cams = Cams())
        if (eng::CameraBlender* blender = cams->cameraBlender.Get())
            blender->defaultBlend.style = eng::CameraBlendStyle::EaseInOut;
    if (PlayerAnimation* anim = playerAnimation.Get()) anim->TriggerIdleAnimation(false);
    ToggleInput(true);
}

void Player::OnFightingEnter() {
    ToogleSidewaysMovement(false);
    ToggleInput(false);
    if (GameplayUI* hud = Hud()) hud->SwitchToBattle(true);
    if (PlayerAnimation* anim = playerAnimation.Get()) anim->TriggerFightIdleAnimation();
}

void Player::OnCelebrationEnter() { ToggleInput(false); }

void Player::OnFailEnter() {
    CheckHero();
    ToggleInput(false);
}

// ---- Hero check ----

void Player::CheckHero() {
    if (characterIntArray.empty()) return;
    GameConfiguration* config = Config();
    RunnerSpeeds* speeds = Speeds();
    PlayerAnimation* anim = playerAnimation.Get();
    FootstepPlayer* feet = Footsteps.Get();

    const Characters levelHero = LevelHeroId();
    const auto levelWorn = enabledBodyParts.find(levelHero);
    const int n = levelWorn == enabledBodyParts.end() ? 0 : static_cast<int>(levelWorn->second.size());
    int w = 0;
    for (int id : characterIntArray)
        if (auto it = enabledBodyParts.find(static_cast<Characters>(id)); it != enabledBodyParts.end())
            w += static_cast<int>(it->second.size());

    if (n == kFullHeroSlots) {
        if (!isHero) TransformIntoHero();
        return;
    }

    if (!lastArmorCollectedIsGood) {
        if (w == 1) {
            ShowCamera(&Cameras::cameraSpeedEffect, false);
            if (finished || lost) return;
            isHero = false;
            if (!isJumping) {
                if (speeds && !speedLerpEffect) speeds->forwardSpeed = speeds->forwardLimpSpeed;
                if (anim) anim->ResetAnimations();
            }
            if (anim) {
                anim->TriggerFlyAnimation(false);
                anim->TriggerDashAnimation(false);
                anim->TriggerChargeAnimation(false);
            }
            if (BoosterEffects* b = boosters.Get()) b->DeactivateBoosters();
            if (TrailEffects* t = trailEffect.Get()) t->DeactivateTrail();
            if (anim) {
                anim->TriggerCrawlAnimation(false);
                anim->TriggerLimpAnimation(true);
            }
            if (feet) feet->Init(SoundContext::Gameplay, SoundType::Foot_Limping);
            return;
        }
        if (w == 2) {
            if (finished || lost) return;
            isHero = false;
            if (speeds && !isJumping && !speedLerpEffect) speeds->forwardSpeed = speeds->forwardCrawlSpeed;
            if (anim) anim->TriggerCrawlAnimation(true);
            if (feet) feet->Init(SoundContext::Gameplay, SoundType::Foot_Crawl);
            return;
        }
        if (w >= 3) {
            ToggleInput(false);
            if (anim) anim->TriggerDeathAnimation();
            ShowCamera(&Cameras::failCamera, true);
            FinishGameWithRevive(false, config ? config->loseScreenDelay : 0.0f);
            return;
        }
    }

    if (speeds && !speedLerpEffect && !isJumping) {
        if (!Switch(&ABManager::ShouldIncreaseSpeedWithPartCollection)) {
            speeds->forwardSpeed = speeds->normalSpeed;
        } else if (_shouldResetToOriginalSpeedAfterHit) {
            // The speed gained by collecting lasts until the first hit.
            speeds->forwardSpeed = speeds->normalSpeed;
            _shouldResetToOriginalSpeedAfterHit = false;
        }
    }
    isHero = false;
    if (anim) {
        anim->TriggerCrawlAnimation(false);
        anim->TriggerLimpAnimation(false);
    }
    if (feet) feet->Init(SoundContext::Gameplay, SoundType::Foot_Walk);
}

void Player::ForceHeroTransformation() { TransformIntoHero(); }

void Player::TransformIntoHero() {
    const HeroData* hero = LevelHero();
    if (hero && hero->replaceModelWhenFull) ReplaceModelWhenFull();
    if (PlayerAnimation* anim = playerAnimation.Get()) {
        anim->TriggerLimpAnimation(false);
        anim->TriggerCrawlAnimation(false);
    }
    TriggerTransformationEffects();
    SelectFullTransformAnimation();
    isHero = true;
}

void Player::ReplaceModelWhenFull() {
    const std::string path = "CharactersFull/" + std::string(CharactersName(LevelHeroId()));
    ObjectTemplate full = TemplateRegistry::Current().Find(path);
    if (!full) {
        // The transformation still plays, on the pieces.
        eng::Debug::LogError(eng::Format("Player: no full-hero template at {0}", path));
        return;
    }
    if (transform()->childCount() == 0) {
        eng::Debug::LogError("Player: no model root to hold the full hero");
        return;
    }
    eng::Transform* root = transform()->GetChild(0);
    eng::GameObject* model = full();
    if (!model) {
        eng::Debug::LogError(eng::Format("Player: the full-hero template at {0} built nothing", path));
        return;
    }
    for (eng::Transform* child : root->children()) child->gameObject()->SetActive(false);
    model->transform()->SetParent(root, false);
    model->transform()->SetLocalPosition({});
    model->transform()->SetLocalRotation(eng::Quaternion::Identity());
    model->SetActive(true);
    modelWhenFull = model;
    if (PlayerAnimation* anim = playerAnimation.Get())
        if (eng::Animator* animator = model->GetComponentInChildren<eng::Animator>(true)) anim->animator = animator;
}

void Player::TriggerTransformationEffects() {
    if (RunnerSpeeds* speeds = Speeds(); speeds && !speedLerpEffect) speeds->forwardSpeed = speeds->forwardFlySpeed;
    ShowCamera(&Cameras::cameraSpeedEffect, true);
    Play(transformFeedback);
}

void Player::SelectFullTransformAnimation() {
    OneShot(SoundContext::Gameplay, SoundType::Game_TransformationComplete);
    const HeroData* hero = LevelHero();
    PlayerAnimation* anim = playerAnimation.Get();
    FootstepPlayer* feet = Footsteps.Get();
    switch (hero ? hero->fullTransformAnim : static_cast<StartAnimations>(-1)) {
        case StartAnimations::Fly:
            if (anim) anim->TriggerFlyAnimation(true);
            break;
        case StartAnimations::Charge:
            if (anim) anim->TriggerChargeAnimation(true);
            if (feet) feet->Init(SoundContext::HeroGranock, SoundType::Foot_Walk);
            break;
        case StartAnimations::Dash:
            if (anim) anim->TriggerDashAnimation(true);
            if (feet) feet->Init(SoundContext::HeroQuillon, SoundType::Foot_Walk);
            if (TrailEffects* t = trailEffect.Get()) t->ActivateTrail();
            break;
        default:
            eng::Debug::LogWarning("No animation found");
            break;
    }
    const Characters id = LevelHeroId();
    if (id == Characters::Vexmoor || id == Characters::Cogrim)
        if (BoosterEffects* b = boosters.Get()) b->ActivateBoosters();
}

// ---- Speed ----

void Player::WrongPartSpeedDecay() {
    speedLerpEffect = true;
    Haptic(HapticType::MediumImpact);
    Play(wrongPartFeedback);
    RunnerSpeeds* speeds = Speeds();
    if (!speeds) return;
    eng::Handle<RunnerSpeeds> live(speeds);
    eng::Tweens::To([live] { return live ? live->forwardSpeed : 0.0f; },
                    [live](float v) {
                        if (RunnerSpeeds* s = live.Get()) s->forwardSpeed = v;
                    },
                    speeds->wrongBodyPartSpeedDecay, kSlowDownTime)
        .SetTarget(gameObject())
        .OnComplete([this] {
            eng::Tweens::DelayedCall(kSlowDownWait, [this] {
                speedLerpEffect = false;
                if (RunnerSpeeds* s = Speeds(); s && isHero) s->forwardSpeed = s->forwardFlySpeed;
                CheckHero();
            }).SetTarget(this);
        });
}

eng::Coroutine Player::JumpSpeed() {
    isJumping = true;
    RunnerSpeeds* speeds = Speeds();
    const float remembered = speeds ? speeds->forwardSpeed : 0.0f;
    if (speeds) speeds->forwardSpeed = speeds->forwardFlySpeed;
    co_yield eng::WaitForSeconds{kJumpSpeedTime};
    isJumping = false;
    if (RunnerSpeeds* s = Speeds()) s->forwardSpeed = remembered;
}

// ---- Trigger contacts ----

void Player::OnTriggerEnter(eng::Collider* other) {
    if (!other) return;
    eng::GameObject* go = other->gameObject();
    const std::string& tag = go->tag();
    auto is = [&tag](const char* name) { return tag == name; };

    if (is(TagManager::FINISH_TAG) || is(TagManager::FINISH_FIGHT_TAG) || is(TagManager::FINISH_VICTORY_TAG) ||
        is(TagManager::FINISH_BONUS) || is(TagManager::FINISH_NO_HERO) || is(TagManager::WALL_TAG))
        BankKeys();

    GameConfiguration* config = Config();
    RunnerSpeeds* speeds = Speeds();
    PlayerAnimation* anim = playerAnimation.Get();

    if (is(TagManager::MID_LEVEL_BOSS)) {
        if (!resetting) StartMidLevelBoss(go);
    } else if (is(TagManager::FINISH_TAG)) {
        if (resetting) return;
        if (Switch(&ABManager::PunchingMachineInsteadOfBoss))
            StartRunnerRoutine(finishRoutine_, FinishWithFight(eng::Handle<eng::GameObject>(go), true));
        else
            StartRunnerRoutine(finishRoutine_, FinishWithPushingTheBoss(eng::Handle<eng::GameObject>(go)));
    } else if (is(TagManager::FINISH_FIGHT_TAG)) {
        if (!resetting) StartRunnerRoutine(finishRoutine_, FinishWithFight(eng::Handle<eng::GameObject>(go), false));
    } else if (is(TagManager::FINISH_VICTORY_TAG)) {
        if (!resetting) FinishWithVictory(go);
    } else if (is(TagManager::FINISH_BONUS) || is(TagManager::FINISH_NO_HERO)) {
        if (!resetting) FinishWithChestFight(go);
    } else if (is(TagManager::ROCKET_TAG)) {
        _shouldResetToOriginalSpeedAfterHit = true;
        OneShot(SoundContext::ObstacleRocket, SoundType::Obstacle_Rocket_Hit);
        if (ObjectPooler* pools = ObjectPooler::InstanceIfPresent())
            if (eng::GameObject* blast = pools->SpawnFromPool(PooledObjectTag::RocketExplosionVfx)) {
                blast->transform()->SetPosition(go->transform()->position());
                blast->SetActive(true);
            }
        if (!isHero) {
            if (GameplayUI* hud = Hud()) hud->FlashUI();
            WrongPartSpeedDecay();
        }
        go->SetActive(false);
    } else if (is(TagManager::WALL_TAG)) {
        return;
    } else if (is(TagManager::WALL_GAMEPLAY_TAG)) {
        OneShot(SoundContext::EndLevel, SoundType::End_WallBreak);
    } else if (is(TagManager::OBSTACLE_TAG) || is(TagManager::LASER_TAG)) {
        _shouldResetToOriginalSpeedAfterHit = true;
        if (GameplayUI* hud = Hud()) hud->FlashUI();
        if (!isHero) {
            const bool laserSound = is(TagManager::LASER_TAG) && Switch(&ABManager::NewSfx);
            OneShot(SoundContext::ObstacleGeneral,
                    laserSound ? SoundType::Obstacle_Laser_Hit : SoundType::Obstacle_Damage);
            WrongPartSpeedDecay();
        }
    } else if (is(TagManager::BODYPART_TAG)) {
        CollectBodyPart(go);
    } else if (is(TagManager::VERTICAL_JUMP_TAG)) {
        OneShot(SoundContext::Gameplay, SoundType::Hero_JumpHorz);
        StartRunnerRoutine(jumpRoutine_, JumpSpeed());
        if (anim) anim->TriggerVerticalJumpAnimation();
    } else if (is(TagManager::FALL_JUMP_TAG)) {
        OneShot(SoundContext::Gameplay, SoundType::Hero_Jump);
        ShowCamera(&Cameras::jumpDownCamera, true);
        if (anim) anim->TriggerFallJumpAnimation(true);
    } else if (is(TagManager::STARTFALLINGTODEATH_TAG)) {
        isJumping = true;
        ToggleInput(false);
        if (anim) anim->TriggerFallToDeathAnimation();
    } else if (is(TagManager::FALLINGTODEATH_TAG)) {
        if (AnalyticsManager* analytics = AnalyticsManager::InstanceIfPresent())
            analytics->OnGameOverMoment(GameOverMoment::Before_EOL);
        FinishGame(false, config ? config->loseScreenDelay : 0.0f);
    } else if (is(TagManager::FALL_DONE_TAG)) {
        Play(landFeedback);
        OneShot(SoundContext::Gameplay, SoundType::Hero_Land);
        Haptic(HapticType::HeavyImpact);
        if (anim) {
            anim->TriggerFallJumpAnimation(false);
            anim->TriggerUpAnimation(false);
        }
        ShowCamera(&Cameras::jumpDownCamera, false);
        ShowCamera(&Cameras::jumpUpCamera, false);
        ToggleInput(true);
        if (speeds && isHero) speeds->forwardSpeed = speeds->forwardFlySpeed;
    } else if (is(TagManager::GO_UP_TAG)) {
        Play(jumpupFeedback);
        ShowCamera(&Cameras::jumpUpCamera, true);
        OneShot(SoundContext::Gameplay, SoundType::Hero_Jump);
        if (speeds && !Switch(&ABManager::ShouldIncreaseSpeedWithPartCollection))
            speeds->forwardSpeed = speeds->normalSpeed;
        if (anim) anim->TriggerUpAnimation(true);
        ToggleInput(false);
        // Aims the jump at a height of 2 whatever height the pad is met at.
        const float y = transform()->position().y;
        if (rb && config)
            rb->AddForce({0, (2.0f - y) * config->jumpForce * eng::Time::FixedDeltaTime(), 0}, eng::ForceMode::Impulse);
    }
}

void Player::BankKeys() {
    PlayerKeys* keys = PlayerKeys::InstanceIfPresent();
    if (!keys) return;
    keys->SetCollectedKeys(std::clamp(keys->CollectedKeys() + keys->CollectedCurrentLevel(), 0, 3));
    keys->ResetCurrentLevelCollectedKeys();
}

void Player::FlyTwoGems() {
    PlayerCurrency* wallet = PlayerCurrency::InstanceIfPresent();
    GameConfiguration* config = Config();
    if (!wallet) return;
    const eng::Camera* cam = nullptr;
    if (Cameras* cams = Cams()) cam = cams->mainCam.Get();
    const eng::ui::Canvas* canvas = nullptr;
    if (UIManager* ui = UIManager::InstanceIfPresent())
        if (eng::GameObject* root = ui->Canvas()) canvas = root->GetComponent<eng::ui::Canvas>();
    const eng::Vector2 start = Helper::WorldPositionToScreenSpaceCameraPosition(cam, canvas, transform()->position());
    const float flight = config ? config->timeToReach : 0.0f;
    wallet->CollectCurrencyVisually(start, 1, 0.1f, flight, 100.0f, true, false);
    wallet->CollectCurrencyVisually(start, 1, 0.2f, flight, 100.0f, true, false);
}

void Player::CollectBodyPart(eng::GameObject* other) {
    BodyPartSpawner* spawner = other->GetComponent<BodyPartSpawner>();
    BonusBodyPartSpawner* bonus = other->GetComponent<BonusBodyPartSpawner>();
    if (spawner) {
        spawner->RemoveVFX();
        eng::GameObject* piece = spawner->part.Get();
        eng::Handle<eng::GameObject> parent(
            piece && piece->transform()->parent() ? piece->transform()->parent()->gameObject() : nullptr);
        const float height = piece ? piece->transform()->position().y : 0.0f;
        const Characters levelHero = LevelHeroId();
        if (isHero && spawner->character != levelHero) return;  // the pickup stays on the track

        if (piece) piece->transform()->SetParent(transform());
        spawner->ToggleGoodCollectableVFX(false);
        if (!isHero && spawner->character != levelHero) SetBodyPartPitch(1.0f);
        if (SoundManager* sound = SoundManager::InstanceIfPresent())
            sound->PlayBodyPartSfx(SoundContext::Gameplay, spawner->partType);

        eng::Handle<Player> self(this);
        eng::Handle<BodyPartSpawner> s(spawner);
        const bool transformed = isHero;
        LiftPickedPart(spawner->partHolder.Get(), [self, s, parent, height, transformed] {
            if (Player* p = self.Get()) p->WearPickedPart(s, parent, height, transformed);
        });
        return;
    }
    if (bonus) {
        eng::GameObject* piece = bonus->part.Get();
        eng::Handle<eng::GameObject> parent(
            piece && piece->transform()->parent() ? piece->transform()->parent()->gameObject() : nullptr);
        const float height = piece ? piece->transform()->position().y : 0.0f;
        if (piece) piece->transform()->SetParent(transform());
        bonus->ToggleGoodCollectableVFX(false);
        SetBodyPartPitch(1.0f);
        if (SoundManager* sound = SoundManager::InstanceIfPresent())
            sound->PlayBodyPartSfx(SoundContext::Gameplay, SoundType::Game_CollectGood);
        eng::Handle<Player> self(this);
        eng::Handle<BonusBodyPartSpawner> b(bonus);
        LiftPickedPart(bonus->partHolder.Get(), [self, b, parent, height] {
            if (Player* p = self.Get()) p->WearPickedBonusPart(b, parent, height);
        });
        return;
    }
    other->SetActive(false);
    CheckHero();
}

void Player::LiftPickedPart(eng::GameObject* holder, std::function<void()> then) {
    if (!holder) {
        then();
        return;
    }
    eng::Transform* h = holder->transform();
    eng::Tweens::LocalMove(h, {0, 2.5f, 0}, 0.15f).OnComplete([h, then] {
        eng::Tweens::LocalMove(h, {0, 1.5f, 0}, 0.15f).OnComplete(then);
    });
}

void Player::WearPickedPart(eng::Handle<BodyPartSpawner> spawner, eng::Handle<eng::GameObject> parent, float height,
                            bool transformed) {
    BodyPartSpawner* sp = spawner.Get();
    if (!sp) return;
    eng::Transform* initialParent = parent ? parent.Get()->transform() : nullptr;
    const Characters hero = LevelHeroId();
    PlayerArmorSwitcher* armor = PlayerArmorSwitcher::InstanceIfPresent();
    GameConfiguration* config = Config();
    auto pitchUp = [&] {
        const int n = static_cast<int>(enabledBodyParts[hero].size());
        const float growth = config ? config->bodyPartCollectPitchGrowth : 0.0f;
        SetBodyPartPitch(1.0f + growth * static_cast<float>(n - 1));
    };
    if (transformed) {
        FlyTwoGems();
        if (armor) armor->AssembleArmor(*sp);
        sp->ResetCurrentPart(height, initialParent);
        Haptic(HapticType::LightImpact);
        Play(correctPartFeedback);
        if (AchievementManager* missions = AchievementManager::InstanceIfPresent())
            missions->AddAchievementProgress("BdyPrtTans", 1);
        CheckHero();
        return;
    }
    if (armor) armor->AssembleArmor(*sp);
    if (sp->character == hero) {
        Haptic(HapticType::LightImpact);
        pitchUp();
        Play(correctPartFeedback);
        if (AchievementManager* missions = AchievementManager::InstanceIfPresent())
            missions->AddAchievementProgress("BdyPart", 1);
        if (Switch(&ABManager::StopLimpingAfterOneGoodItem)) lastArmorCollectedIsGood = true;
    } else if (InBonusLevel()) {
        Haptic(HapticType::LightImpact);
        pitchUp();
        Play(correctPartFeedback);
    } else {
        if (Level* level = CurrentLevel()) level->UpdateSafetyBodyparts(hero, sp->bodyPart);
        WrongPartSpeedDecay();
        std::erase(ActualCollectedBodyParts, sp->bodyPart);
        lastArmorCollectedIsGood = false;
    }
    sp->ResetCurrentPart(height, initialParent);
    if (!InBonusLevel()) CheckHero();
}

void Player::WearPickedBonusPart(eng::Handle<BonusBodyPartSpawner> spawner, eng::Handle<eng::GameObject> parent,
                                 float height) {
    BonusBodyPartSpawner* bp = spawner.Get();
    if (!bp) return;
    PlayerArmorSwitcher* armor = PlayerArmorSwitcher::InstanceIfPresent();
    // Asked before this part is worn: a full bonus body pays for every further part.
    if (armor && armor->CheckIfBonusHeroIsFull()) FlyTwoGems();
    if (armor) armor->AssembleArmor(*bp);
    bp->ResetCurrentPart(height, parent ? parent.Get()->transform() : nullptr);
    Haptic(HapticType::LightImpact);
    Play(correctPartFeedback);
}

// ---- Finishes ----

void Player::StartRunnerRoutine(eng::RoutineHandle& slot, eng::Coroutine routine) {
    StopRoutine(slot);
    slot = StartRoutine(std::move(routine));
}

void Player::StopRunnerRoutines() {
    StopRoutine(finishRoutine_);
    StopRoutine(jumpRoutine_);
    StopRoutine(canRunAgainRoutine_);
    finishRoutine_ = jumpRoutine_ = canRunAgainRoutine_ = {};
}

eng::Coroutine Player::WaitForBeforeEndFightInterstitial() {
    SetMovementVelocity({});
    ToogleSidewaysMovement(false);
    ToggleInput(false);
    if (!Switch(&ABManager::IsBeforeEndFight)) co_return;
    GameManager* game = GameManager::InstanceIfPresent();
    if (!game) co_return;
    game->isCurrentlyPlaying = true;
    game->ShowInterstitialBeforeEndFight();
    for (;;) {
        GameManager* g = GameManager::InstanceIfPresent();
        if (!g || !g->isCurrentlyPlaying) break;
        co_yield eng::WaitForEndOfFrame{};
    }
}

eng::Coroutine Player::FinishWithPushingTheBoss(eng::Handle<eng::GameObject> finish) {
    co_yield WaitForBeforeEndFightInterstitial();
    eng::GameObject* marker = finish.Get();
    if (!marker) co_return;
    ToggleInput(true);
    TweenPlayerPositionTo(marker->transform()->position() + marker->transform()->forward() * 1.5f, 0.15f);
    ToogleSidewaysMovement(false);
    if (static_cast<int>(enabledBodyParts[LevelHeroId()].size()) == kFullHeroSlots) {
        SelectAttackAnimation();
        TriggerFullCostumeEffects();
    } else {
        if (Level* level = CurrentLevel())
            if (Enemy* boss = level->CurrentLevelEnemy()) boss->FinishEnemy(false, false);
        LoseRound();
    }
}

void Player::SelectAttackAnimation() {
    const HeroData* hero = LevelHero();
    PlayerAnimation* anim = playerAnimation.Get();
    if (hero && anim) {
        switch (hero->attackAnimation) {
            case AttackAnimations::Fly:
                anim->TriggerFlyAnimation(true);
                break;
            case AttackAnimations::Charge:
                anim->TriggerChargeAnimation(true);
                break;
            case AttackAnimations::Kick:
                anim->TriggerKickAnimation();
                break;
            case AttackAnimations::TendrixKick:
                anim->TriggerTendrixKickAnimation();
                break;
            case AttackAnimations::OmbraxCharge:
                anim->TriggerOmbraxChargeAnimation();
                break;
            case AttackAnimations::DuskelKick:
                anim->TriggerDuskelKickAnimation();
                break;
            case AttackAnimations::RavikKick:
                anim->TriggerRavikKickAnimation();
                break;
            case AttackAnimations::ZephrinDash:
                anim->TriggerZephrinDashAnimation();
                break;
            case AttackAnimations::GrinzoKick:
                anim->TriggerGrinzoKickAnimation();
                break;
        }
    }
    const Characters id = LevelHeroId();
    if (id == Characters::Vexmoor || id == Characters::Cogrim)
        if (BoosterEffects* b = boosters.Get()) b->ActivateBoosters();
}

void Player::TriggerFullCostumeEffects() {
    if (PlayerFinishTap* tap = PlayerFinishTap::InstanceIfPresent()) tap->StartTap();
    ShowCamera(&Cameras::finishCamera, true);
    enforceLimmit = false;
    if (RunnerSpeeds* speeds = Speeds()) {
        const ABManager* ab = AB();
        // The charge runs the way the runner travels.
        const float sign = speeds->forwardFlySpeed < 0 ? -1.0f : 1.0f;
        float speed = sign * (ab ? ab->BetterEolSpeed() : 0.0f);
        if (ab && ab->CityBuilder()) {
            float upgrade = 0;
            if (UpgradesManager* upgrades = UpgradesManager::InstanceIfPresent()) {
                const PowerUpgrade* power = upgrades->powerUpgrade();
                const WallsUpgrade* walls = upgrades->wallsUpgrade();
                if (power && walls) upgrade = std::min(power->Power(), walls->WallsCount());
            }
            speed = speed / kChargeSpeedCityDivisor * (1.0f + kChargeSpeedPerUpgrade * upgrade);
        }
        speeds->forwardSpeed = speed;
    }
    Play(transformFeedback);
}

eng::Coroutine Player::FinishWithFight(eng::Handle<eng::GameObject> finish, bool punchingMachine) {
    co_yield WaitForBeforeEndFightInterstitial();
    eng::GameObject* marker = finish.Get();
    if (!marker) co_return;
    ToggleInput(true);
    if (static_cast<int>(enabledBodyParts[LevelHeroId()].size()) != kFullHeroSlots) {
        TweenPlayerPositionTo(marker->transform()->position(), 0.1f);
        if (Level* level = CurrentLevel())
            if (Enemy* boss = level->CurrentLevelEnemy()) boss->FinishEnemy(false, false);
        LoseRound();
        co_return;
    }
    SetMovementVelocity({});
    TweenPlayerPositionTo(marker->transform()->position() + marker->transform()->forward() * 2.5f, 0.1f);
    if (punchingMachine) {
        ToogleSidewaysMovement(false);
        ToggleInput(false);
        ShowCamera(&Cameras::punchingMachineCamera, true);
        if (PlayerAnimation* anim = playerAnimation.Get()) anim->TriggerPunchingMachine();
        if (PunchingMachineManager* machine = PunchingMachineManager::InstanceIfPresent())
            machine->StartPunchingMachine();
        co_return;
    }
    ChangeState(EPlayerPhase::Fighting);
    ShowCamera(&Cameras::fightCamera, true);
    if (BattleManager* battle = BattleManager::InstanceIfPresent())
        if (Enemy* boss = battle->enemy.Get()) boss->TriggleIdleFightAnimation();
}

void Player::FinishWithVictory(eng::GameObject* finish) {
    TweenPlayerPositionTo(finish->transform()->position() + finish->transform()->forward() * 2.0f, 0.15f);
    ToogleSidewaysMovement(false);
    if (static_cast<int>(enabledBodyParts[LevelHeroId()].size()) != kFullHeroSlots) {
        LoseRound();
        return;
    }
    ToggleInput(false);
    SetMovementVelocity({});
    if (PlayerAnimation* anim = playerAnimation.Get()) anim->TriggerVictoryAnimation();
    ShowCamera(&Cameras::finishCamera, true);
    GameConfiguration* config = Config();
    FinishGame(true, config ? config->winScreenDelay : 0.0f);
}

void Player::FinishWithChestFight(eng::GameObject* finish) {
    SetMovementVelocity({});
    TweenPlayerPositionTo(finish->transform()->position() + finish->transform()->forward() * 2.5f, 0.1f);
    ChangeState(EPlayerPhase::Fighting);
    ShowCamera(&Cameras::fightCamera, true);
    if (BattleManager* battle = BattleManager::InstanceIfPresent())
        if (Enemy* boss = battle->enemy.Get()) boss->TriggleIdleFightAnimation();
}

void Player::LoseRound() {
    lost = true;
    if (PlayerAnimation* anim = playerAnimation.Get()) anim->TriggerTripAnimation();
    ToggleInput(false);
    SetMovementVelocity({});
    ShowCamera(&Cameras::failCamera, true);
    if (AnalyticsManager* analytics = AnalyticsManager::InstanceIfPresent())
        analytics->OnGameOverMoment(GameOverMoment::During_EOL);
    GameConfiguration* config = Config();
    FinishGame(false, config ? config->loseScreenDelay : 0.0f);
}

void Player::FinishGame(bool won, float delay) { ReportResult(won, delay, false); }

void Player::FinishGameWithRevive(bool won, float delay) { ReportResult(won, delay, true); }

void Player::ReportResult(bool won, float delay, bool offerRevive) {
    const int generation = resultGeneration_;
    eng::Tweens::DelayedCall(delay, [this, generation, won, offerRevive] {
        if (generation != resultGeneration_) return;
        if (Level* level = CurrentLevel()) level->OnLevelCompleted(won);
        if (won) return;
        UIManager* ui = UIManager::InstanceIfPresent();
        LevelFailedUI* failed = ui ? ui->levelFailedUI.Get() : nullptr;
        if (!failed) return;
        if (offerRevive)
            failed->EnableRevive();
        else
            failed->EnableSkip();
    }).SetTarget(this);
}

void Player::StopWallPush() {
    if (BoosterEffects* b = boosters.Get()) b->DeactivateBoosters();
    if (PlayerAnimation* anim = playerAnimation.Get()) anim->TriggerLandingAnimation();
    if (TrailEffects* t = trailEffect.Get()) t->DeactivateTrail();
    ToggleInput(false);
    finished = true;
}

void Player::WinGame() {
    GameConfiguration* config = Config();
    FinishGame(true, config ? config->winScreenDelay : 0.0f);
}

void Player::TriggerWinAnim() {
    if (PlayerAnimation* anim = playerAnimation.Get()) anim->TriggerWinFightAnimation();
}

void Player::TweenPlayerPositionTo(eng::Vector3 position, float duration) {
    if (!rb) return;
    eng::Handle<eng::Rigidbody> body = rb;
    eng::Tweens::To([body] { return body ? body->position() : eng::Vector3{}; },
                    [body](eng::Vector3 p) {
                        if (eng::Rigidbody* b = body.Get()) b->MovePosition(p);
                    },
                    position, duration)
        .SetTarget(this);
}

void Player::ChangeHeroMat(const std::shared_ptr<eng::Material>& material) {
    const Characters hero = LevelHeroId();
    for (const auto& holder : heroes) {
        HeroIdentityHolder* model = holder.Get();
        if (!model || model->hero != hero) continue;
        for (const auto& piece : model->bodyParts)
            if (eng::GameObject* go = piece.Get())
                if (auto* skin = go->GetComponent<eng::SkinnedMeshRenderer>()) skin->SetSharedMaterial(material);
    }
}

// ---- Mid-level boss ----

void Player::StartMidLevelBoss(eng::GameObject* boss) {
    if (Switch(&ABManager::IsBeforeMidLevelBoss))
        if (GameManager* game = GameManager::InstanceIfPresent()) game->ShowInterstitialMidLevel();
    speedWhenMidBoss = MovementVelocity();
    SetMovementVelocity({});
    ToogleSidewaysMovement(false);
    ToggleInput(false);
    if (PlayerAnimation* anim = playerAnimation.Get()) anim->TriggerFightIdleAnimation();
    TweenPlayerPositionTo(boss->transform()->position() + boss->transform()->forward() * 2.5f, 0.1f);
    midBoss = boss->GetComponent<EnemyMidLevel>();
    if (EnemyMidLevel* enemy = midBoss.Get()) enemy->InitiateFight();
    fightingMidLevelBoss = true;
}

void Player::HitMidBoss() {
    if (PlayerAnimation* anim = playerAnimation.Get()) anim->TriggerAttackAnimation(eng::Random::Range(1, 3));
    if (EnemyMidLevel* enemy = midBoss.Get()) enemy->GetHitByPlayer();
    Haptic(HapticType::MediumImpact);
}

void Player::MidBossDefeated() {
    fightingMidLevelBoss = false;
    StartRunnerRoutine(canRunAgainRoutine_, CanRunAgain());
}

eng::Coroutine Player::CanRunAgain() {
    co_yield eng::WaitForSeconds{kMidBossPause};
    SetMovementVelocity(speedWhenMidBoss);
    ToogleSidewaysMovement(true);
    ToggleInput(true);
    if (PlayerAnimation* anim = playerAnimation.Get()) anim->TriggerRunAnimation();
}

// ---- Revive and reset ----

void Player::Revive() {
    // A report still pending from the lost run must not end the revived one.
    ++resultGeneration_;
    if (UIManager* ui = UIManager::InstanceIfPresent()) ui->ToggleGameplayUI(true);
    ToggleInput(true);
    const Characters levelHero = LevelHeroId();
    if (PlayerArmorSwitcher* armor = PlayerArmorSwitcher::InstanceIfPresent()) {
        for (int h = static_cast<int>(Characters::Vexmoor); h <= static_cast<int>(Characters::Hexana); ++h) {
            const auto hero = static_cast<Characters>(h);
            if (hero == levelHero) continue;
            const std::vector<BodyPart> worn = enabledBodyParts[hero];  // the hand-over edits the list
            for (auto it = worn.rbegin(); it != worn.rend(); ++it) armor->DisableBodyPart(*it);
        }
    }
    if (PlayerAnimation* anim = playerAnimation.Get()) {
        anim->TriggerLimpAnimation(false);
        anim->TriggerCrawlAnimation(false);
        anim->ResetAnimations();
        anim->TriggerRunAnimation();
    }
    if (RunnerSpeeds* speeds = Speeds()) speeds->forwardSpeed = speeds->normalSpeed;
    ShowCamera(&Cameras::failCamera, false);
    CheckHero();
    if (GameManager* game = GameManager::InstanceIfPresent()) game->ChangeState(EGamePhase::Gameplay);
    if (Level* level = CurrentLevel()) level->SetIsComplete(false);
}

void Player::Reset() {
    // The wrong-hero list build that `Init` has just started runs on.
    StopRunnerRoutines();
    ++resultGeneration_;

    Show(modelWhenFull.Get(), false);
    ChangeHeroMat(defaultMat);
    PlayerAnimation* anim = playerAnimation.Get();
    if (eng::GameObject* zorvak = zorvakGo.Get()) {
        zorvak->SetActive(true);
        if (anim)
            if (eng::Animator* animator = zorvak->GetComponentInChildren<eng::Animator>(true))
                anim->animator = animator;
    }

    if (PlayerCurrency* wallet = PlayerCurrency::InstanceIfPresent()) wallet->ResetFlyingCurrency();

    Cameras* cams = Cams();
    ShowCamera(&Cameras::standardCamera, false);
    if (cams)
        if (eng::CameraBlender* blender = cams->cameraBlender.Get()) {
            blender->SetEnabled(false);
            blender->defaultBlend.style = eng::CameraBlendStyle::Cut;
        }

    if (rb) {
        rb->MovePosition({});
        rb->velocity = {};
        rb->SetRotation(eng::Quaternion::Identity());
    }
    transform()->SetPosition({});
    transform()->SetRotation(eng::Quaternion::Identity());
    eng::Animator* animator = anim ? anim->animator.Get() : nullptr;
    if (anim) anim->transform()->SetRotation(eng::Quaternion::Identity());
    if (animator) animator->transform()->SetRotation(eng::Quaternion::Identity());

    ShowCamera(&Cameras::finishCamera, false);
    ShowCamera(&Cameras::failCamera, false);
    ShowCamera(&Cameras::fightCamera, false);
    ShowCamera(&Cameras::punchingMachineCamera, false);
    ShowCamera(&Cameras::punchingMachineCameraZoom, false);
    ShowCamera(&Cameras::bossEjectMixCamera, false);
    ShowCamera(&Cameras::bossAgainstLockedWallCamera, false);
    ShowCamera(&Cameras::cameraBossAgainstWallsCityBuilder, false);
    ShowCamera(&Cameras::bossAgainstWallFocusOnPlayer, false);

    if (anim) {
        anim->TriggerCrawlAnimation(false);
        anim->TriggerFlyAnimation(false);
        anim->TriggerChargeAnimation(false);
        anim->TriggerDashAnimation(false);
        anim->ResetAnimations();
        anim->TriggerRunAnimation();
        anim->TriggerIdleAnimation(true);
    }
    if (BoosterEffects* b = boosters.Get()) b->DeactivateBoosters();
    if (TrailEffects* t = trailEffect.Get()) t->DeactivateTrail();

    RunnerSpeeds* speeds = Speeds();
    if (speeds) speeds->MakePositive();

    if (PlayerArmorSwitcher* armor = PlayerArmorSwitcher::InstanceIfPresent()) {
        armor->DismantleArmor();
        armor->DismatleBonusArmor();
    }
    if (speeds) speeds->forwardSpeed = speeds->normalSpeed;

    finished = lost = isHero = isJumping = false;
    if (PlayerInput* input = playerInput.Get()) {
        input->shouldMoveSideways = true;
        input->waitForTap = true;
    }
    currentLimmit = {};
    enforceLimmit = true;

    ShowCamera(&Cameras::cameraSpeedEffect, false);
    if (cams) cams->transform()->SetRotation(eng::Quaternion::Identity());
    if (LightRotator* light = LightRotator::InstanceIfPresent()) light->ResetRotation();
    if (animator) {
        const eng::Vector3 e = transform()->eulerAngles();
        animator->transform()->SetEulerAngles({e.x, 0, e.z});
        animator->transform()->SetLocalPosition({});
    }

    if (PlayerCurrency* wallet = PlayerCurrency::InstanceIfPresent()) wallet->collectedCurrentLevel = 0;
    if (PlayerKeys* keys = PlayerKeys::InstanceIfPresent()) keys->ResetCurrentLevelCollectedKeys();

    ChangeState(EPlayerPhase::Idle);
    eng::Tweens::KillAll();
    ActualCollectedBodyParts.clear();
}

}  // namespace game
