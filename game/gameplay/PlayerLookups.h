#pragma once

#include <type_traits>

#include "eng/fx/FeedbackPlayer.h"
#include "eng/routine/Coroutine.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "game/gameplay/Cameras.h"
#include "game/kit/Characters.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundContext.h"
#include "game/services/SoundType.h"

namespace game {

class ABManager;
class GameConfiguration;
class Level;
class LevelManager;
class RunnerSpeeds;
struct HeroData;

/// What the runner and its parts look up in the scene. Every scene that runs the runner holds them, so each is
/// found with `Instance`: a missing one warns, and the call it served is skipped.
namespace player_lookups {

const GameConfiguration* Config();
RunnerSpeeds* Speeds();
ABManager* AB();
Cameras* Cams();
LevelManager* Levels();
/// The remote switch read by `property`; off without the remote values.
bool Switch(bool (ABManager::*property)() const);
const HeroData* LevelHero();
Characters LevelHeroId();
bool InBonusLevel();
Level* CurrentLevel();
void OneShot(SoundContext context, SoundType type);
void Haptic(HapticType type);
void Play(const eng::Handle<eng::FeedbackPlayer>& feedback);
void SetBodyPartPitch(float pitch);
/// Stops the routine in `slot`, if any, and starts `routine` on `owner` in its place.
void RestartRoutine(eng::Component& owner, eng::RoutineHandle& slot, eng::Coroutine routine);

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

}  // namespace player_lookups

}  // namespace game
