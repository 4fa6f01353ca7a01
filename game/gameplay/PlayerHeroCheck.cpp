/*
 * Turns the worn pieces into the runner's state: six slots of the level hero bring the
 * transformation, wrong pieces bring limping, crawling or death, and the rest is plain walking.
 * Check reads the player's enabledBodyParts against the wrong-hero list, so it does nothing until
 * StartWrongHeroArray has been called and its delayed routine has filled that list. A full set
 * goes through TransformIntoHero, which swaps the model before it starts effects and animation.
 * The outcome is kept in the player's isHero, and speeds are written to the shared RunnerSpeeds.
 */
#include "game/gameplay/PlayerHeroCheck.h"

#include <algorithm>
#include <string>

#include "eng/anim/Animator.h"
#include "eng/core/Format.h"
#include "eng/core/Log.h"
#include "eng/scene/GameObject.h"
#include "game/gameplay/BoosterEffects.h"
#include "game/gameplay/FootstepPlayer.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerAnimation.h"
#include "game/gameplay/PlayerLookups.h"
#include "game/gameplay/RunnerSpeeds.h"
#include "game/gameplay/TrailEffects.h"
#include "game/records/GameConfiguration.h"
#include "game/records/HeroData.h"
#include "game/services/ABManager.h"
#include "kit/TemplateRegistry.h"

namespace game {

using namespace player_lookups;

namespace {

constexpr int kFullHeroSlots = 6;
constexpr float kWrongHeroListDelay = 0.1f;

}  // namespace

void PlayerHeroCheck::StartWrongHeroArray() {
    // Stopping the earlier routine keeps two builds from filling the same list, which would enter
    // ids twice.
    player_.StopRoutine(wrongHeroRoutine_);
    wrongHeroRoutine_ = player_.StartRoutine(GenerateWrongHeroArray());
}

eng::Coroutine PlayerHeroCheck::GenerateWrongHeroArray() {
    wrongHeroes_.clear();
    co_yield eng::WaitForSeconds{kWrongHeroListDelay};
    // The level hero is read after the wait, so a level set up within that moment is the one that
    // counts.
    LevelManager* levels = Levels();
    if (!levels) co_return;
    const int levelHero = static_cast<int>(LevelHeroId());
    const int count = static_cast<int>(levels->allHeroes.size());
    // Hero ids are taken to run from 1 to the catalogue's size: with 8 heroes and level hero 3 the
    // list is 1, 2, 4, 5, 6, 7, 8.
    for (int id = 1; id <= count; ++id)
        if (id != levelHero) wrongHeroes_.push_back(id);
}

bool PlayerHeroCheck::CountsAsWrong(int hero) const {
    return std::find(wrongHeroes_.begin(), wrongHeroes_.end(), hero) != wrongHeroes_.end();
}

void PlayerHeroCheck::Check() {
    Player& p = player_;
    if (wrongHeroes_.empty()) return;
    const GameConfiguration* config = Config();
    RunnerSpeeds* speeds = Speeds();
    PlayerAnimation* anim = p.refs.playerAnimation.Get();
    FootstepPlayer* feet = p.refs.Footsteps.Get();

    const Characters levelHero = LevelHeroId();
    const auto levelWorn = p.enabledBodyParts.find(levelHero);
    const int n = levelWorn == p.enabledBodyParts.end() ? 0 : static_cast<int>(levelWorn->second.size());
    // Wrong pieces are summed over all wrong heroes: two slots of one and one of another make w =
    // 3.
    int w = 0;
    for (int id : wrongHeroes_)
        if (auto it = p.enabledBodyParts.find(static_cast<Characters>(id)); it != p.enabledBodyParts.end())
            w += static_cast<int>(it->second.size());

    // A full set wins over any wrong pieces. The isHero test keeps the transformation from playing
    // again on later checks.
    if (n == kFullHeroSlots) {
        if (!p.isHero) TransformIntoHero();
        return;
    }

    // Wrong pieces count against the runner only if the last piece collected was a bad one. With w
    // = 2 and a good last piece the runner goes on to the walking part below, as it does with w =
    // 0.
    if (!p.lastArmorCollectedIsGood) {
        if (w == 1) {
            ShowCamera(&Cameras::cameraSpeedEffect, false);
            if (p.finished || p.lost) return;
            p.isHero = false;
            // In the air the speed and the running animations are left alone, while the hero's
            // fly, dash and charge are still ended below. A speedLerpEffect under way also keeps
            // its hold on the speed.
            if (!p.isJumping) {
                if (speeds && !p.speedLerpEffect) speeds->forwardSpeed = speeds->forwardLimpSpeed;
                if (anim) anim->ResetAnimations();
            }
            if (anim) {
                anim->TriggerFlyAnimation(false);
                anim->TriggerDashAnimation(false);
                anim->TriggerChargeAnimation(false);
            }
            if (BoosterEffects* b = p.refs.boosters.Get()) b->DeactivateBoosters();
            if (TrailEffects* t = p.refs.trailEffect.Get()) t->DeactivateTrail();
            if (anim) {
                anim->TriggerCrawlAnimation(false);
                anim->TriggerLimpAnimation(true);
            }
            if (feet) feet->Init(SoundContext::Gameplay, SoundType::Foot_Limping);
            return;
        }
        if (w == 2) {
            if (p.finished || p.lost) return;
            p.isHero = false;
            if (speeds && !p.isJumping && !p.speedLerpEffect) speeds->forwardSpeed = speeds->forwardCrawlSpeed;
            if (anim) anim->TriggerCrawlAnimation(true);
            if (feet) feet->Init(SoundContext::Gameplay, SoundType::Foot_Crawl);
            return;
        }
        if (w >= 3) {
            p.ToggleInput(false);
            if (anim) anim->TriggerDeathAnimation();
            ShowCamera(&Cameras::failCamera, true);
            p.FinishGameWithRevive(false, config ? config->loseScreenDelay : 0.0f);
            return;
        }
    }

    // With the switch off, or without an ABManager, the speed goes back to normal at each check
    // that gets here. With it on, a gained speed is kept unless the reset flag is set, and
    // clearing the flag makes the reset happen once.
    if (speeds && !p.speedLerpEffect && !p.isJumping) {
        if (!Switch(&ABManager::ShouldIncreaseSpeedWithPartCollection)) {
            speeds->forwardSpeed = speeds->normalSpeed;
        } else if (p._shouldResetToOriginalSpeedAfterHit) {
            // The speed gained by collecting lasts until the first hit.
            speeds->forwardSpeed = speeds->normalSpeed;
            p._shouldResetToOriginalSpeedAfterHit = false;
        }
    }
    p.isHero = false;
    if (anim) {
        anim->TriggerCrawlAnimation(false);
        anim->TriggerLimpAnimation(false);
    }
    if (feet) feet->Init(SoundContext::Gameplay, SoundType::Foot_Walk);
}

// The model is replaced first because that step points the animation facade at the new model's
// animator; triggers sent earlier would go to the old one.
void PlayerHeroCheck::TransformIntoHero() {
    const HeroData* hero = LevelHero();
    if (hero && hero->replaceModelWhenFull) ReplaceModelWhenFull();
    if (PlayerAnimation* anim = player_.refs.playerAnimation.Get()) {
        anim->TriggerLimpAnimation(false);
        anim->TriggerCrawlAnimation(false);
    }
    TriggerTransformationEffects();
    SelectFullTransformAnimation();
    player_.isHero = true;
}

void PlayerHeroCheck::ReplaceModelWhenFull() {
    const std::string path = "CharactersFull/" + std::string(CharactersName(LevelHeroId()));
    kit::ObjectTemplate full = kit::TemplateRegistry::Find(path);
    // This test and the two below return before anything is hidden, so the pieces stay visible
    // when the full model can't be had.
    if (!full) {
        // The transformation still plays, on the pieces.
        eng::Debug::LogError(eng::Format("Player: no full-hero template at {0}", path));
        return;
    }
    if (player_.transform()->childCount() == 0) {
        eng::Debug::LogError("Player: no model root to hold the full hero");
        return;
    }
    eng::Transform* root = player_.transform()->GetChild(0);
    eng::GameObject* model = full();
    if (!model) {
        eng::Debug::LogError(eng::Format("Player: the full-hero template at {0} built nothing", path));
        return;
    }
    // The pieces are hidden before the new model joins the root; in the other order this loop
    // would hide the new model too.
    for (eng::Transform* child : root->children()) child->gameObject()->SetActive(false);
    model->transform()->SetParent(root, false);
    model->transform()->SetLocalPosition({});
    model->transform()->SetLocalRotation(eng::Quaternion::Identity());
    model->SetActive(true);
    player_.refs.modelWhenFull = model;
    if (PlayerAnimation* anim = player_.refs.playerAnimation.Get())
        if (eng::Animator* animator = model->GetComponentInChildren<eng::Animator>(true)) anim->animator = animator;
}

void PlayerHeroCheck::TriggerTransformationEffects() {
    if (RunnerSpeeds* speeds = Speeds(); speeds && !player_.speedLerpEffect)
        speeds->forwardSpeed = speeds->forwardFlySpeed;
    ShowCamera(&Cameras::cameraSpeedEffect, true);
    Play(player_.refs.transformFeedback);
}

void PlayerHeroCheck::SelectFullTransformAnimation() {
    OneShot(SoundContext::Gameplay, SoundType::Game_TransformationComplete);
    const HeroData* hero = LevelHero();
    PlayerAnimation* anim = player_.refs.playerAnimation.Get();
    FootstepPlayer* feet = player_.refs.Footsteps.Get();
    // Without a level hero the value is -1, which ends in the default branch with a warning. Fly
    // leaves the footsteps as they were, while Charge and Dash give them a hero's own sound.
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
            if (TrailEffects* t = player_.refs.trailEffect.Get()) t->ActivateTrail();
            break;
        default:
            eng::Debug::LogWarning("No animation found");
            break;
    }
    const Characters id = LevelHeroId();
    // Boosters go by the hero's id and not by its animation, so they start for these two whichever
    // case ran above.
    if (id == Characters::Vexmoor || id == Characters::Cogrim)
        if (BoosterEffects* b = player_.refs.boosters.Get()) b->ActivateBoosters();
}

}  // namespace game
