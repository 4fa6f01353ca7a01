/*
 * Wraps the scene's managers so that callers can ask for a value or an effect without testing each
 * manager themselves. The value lookups build on one another, from Levels through LevelHero to
 * LevelHeroId, and a gap anywhere ends in nullptr, false or Characters::None. The effect calls do
 * nothing when their target is absent.
 */
#include "game/gameplay/PlayerLookups.h"

#include "game/gameplay/Level.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/RunnerSpeeds.h"
#include "game/records/GameConfiguration.h"
#include "game/services/ABManager.h"
#include "game/services/SoundManager.h"

namespace game::player_lookups {

const GameConfiguration* Config() { return GameConfiguration::Instance(); }
RunnerSpeeds* Speeds() { return RunnerSpeeds::Instance(); }
ABManager* AB() { return ABManager::Instance(); }
Cameras* Cams() { return Cameras::Instance(); }
LevelManager* Levels() { return LevelManager::Instance(); }

bool Switch(bool (ABManager::*property)() const) {
    ABManager* ab = AB();
    return ab && (ab->*property)();
}

const HeroData* LevelHero() {
    LevelManager* levels = Levels();
    // The pointer leads to what currentLevelHero holds at this moment, so look it up again after a
    // level change.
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

void OneShot(SoundContext context, SoundType type) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfxOneShot(context, type);
}

void Haptic(HapticType type) {
    if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerHaptic(type);
}

void Play(const eng::Handle<eng::FeedbackPlayer>& feedback) {
    if (eng::FeedbackPlayer* f = feedback.Get()) f->PlayFeedbacks();
}

void SetBodyPartPitch(float pitch) {
    if (SoundManager* sound = SoundManager::Instance()) sound->SetBodyPartSfxPitch(pitch);
}

void RestartRoutine(eng::Component& owner, eng::RoutineHandle& slot, eng::Coroutine routine) {
    // The old routine is stopped before its handle is overwritten; otherwise it would run on
    // beside the new one with no handle in the slot to stop it.
    owner.StopRoutine(slot);
    slot = owner.StartRoutine(std::move(routine));
}

}  // namespace game::player_lookups
