#include "app/LevelWatch.h"

#include "eng/World.h"
#include "game/flow/GameManager.h"

namespace app {

void LevelWatch::Follow(eng::World& world) {
    // A reloaded scene destroys the manager this handle holds; until then there is nothing to look for.
    if (manager_) return;
    game::LevelManager* manager = world.FindObjectOfType<game::LevelManager>();
    if (!manager) return;
    manager_ = manager;
    manager->LevelEnded.Add<&LevelWatch::OnLevelEnded>(this);
}

bool LevelWatch::Done(eng::World& world, int count) {
    if (finished() < count) return false;
    const game::GameManager* game = world.FindObjectOfType<game::GameManager>();
    if (game && game->GetState() == game::EGamePhase::Menu) return true;
    return world.Time().unscaledTime - lastEndedAt_ >= kScreensGraceSeconds;
}

void LevelWatch::OnLevelEnded(bool success) {
    // The index still names the level just played: it advances after the event.
    const int number = manager_ ? manager_->CurrentLevelIndex() + 1 : finished() + 1;
    (success ? won_ : lost_) += 1;
    lastEndedAt_ = eng::World::Current().Time().unscaledTime;
    report_.LevelEnded(number, success);
}

}  // namespace app
