#include "app/LevelWatch.h"

#include "eng/World.h"
#include "game/economy/PlayerCurrency.h"
#include "game/gameplay/Player.h"

namespace app {

void LevelWatch::Follow(eng::World& world) {
    // A reloaded scene destroys the managers these handles hold; until then there is nothing to look for.
    if (!manager_) {
        if (game::LevelManager* manager = world.FindObjectOfType<game::LevelManager>()) {
            manager_ = manager;
            manager->LevelEnded.Add<&LevelWatch::OnLevelEnded>(this);
        }
    }
    if (!game_) {
        if (game::GameManager* game = world.FindObjectOfType<game::GameManager>()) {
            game_ = game;
            game->OnGameplayEnterEvent.Add<&LevelWatch::OnGameplayEntered>(this);
            game->OnMenuEnterEvent.Add<&LevelWatch::OnMenuEntered>(this);
            // A new scene starts in the menu.
            inLevel_ = false;
        }
    }
}

bool LevelWatch::Done(eng::World& world, int count) {
    if (finished() < count) return false;
    const game::GameManager* game = world.FindObjectOfType<game::GameManager>();
    if (game && game->GetState() == game::EGamePhase::Menu) return true;
    return world.Time().unscaledTime - lastEndedAt_ >= kScreensGraceSeconds;
}

std::optional<LevelWatch::StuckLevel> LevelWatch::Stuck(eng::World& world) const {
    if (!inLevel_) return std::nullopt;
    const double seconds = world.Time().unscaledTime - levelStartedAt_;
    if (seconds <= stuckLevelSeconds_) return std::nullopt;
    StuckLevel stuck{levelNumber_, seconds, {}, {}};
    if (const game::GameManager* game = game_.Get()) stuck.gamePhase = std::string(PhaseName(game->GetState()));
    if (game::Player* player = world.FindObjectOfType<game::Player>())
        stuck.playerPhase = std::string(PhaseName(player->StateMachine().CurrentPhase()));
    return stuck;
}

std::vector<ConsoleReport::LevelLine> LevelWatch::Levels() const {
    std::vector<ConsoleReport::LevelLine> levels = levels_;
    if (lastLevelOpen_ && !levels.empty()) levels.back().gems = Gems() - gemsAtStart_;
    return levels;
}

std::optional<int> LevelWatch::CurrentLevelNumber() const {
    if (const game::LevelManager* manager = manager_.Get()) return manager->CurrentLevelIndex() + 1;
    return std::nullopt;
}

void LevelWatch::OnLevelEnded(bool success) {
    // The index still names the level just played: it advances after the event.
    const int number = manager_ ? manager_->CurrentLevelIndex() + 1 : finished() + 1;
    (success ? won_ : lost_) += 1;
    lastEndedAt_ = eng::World::Current().Time().unscaledTime;
    std::string hero;
    if (manager_ && manager_->currentLevelHero) hero = std::string(CharactersName(manager_->currentLevelHero->hero));
    levels_.push_back(ConsoleReport::LevelLine{number, hero, success, Gems() - gemsAtStart_});
    lastLevelOpen_ = true;
    report_.LevelEnded(number, success);
}

void LevelWatch::OnGameplayEntered() {
    // A revive or a bonus level goes on with the level under way.
    if (inLevel_) return;
    inLevel_ = true;
    levelStartedAt_ = eng::World::Current().Time().unscaledTime;
    levelNumber_ = manager_ ? manager_->CurrentLevelIndex() + 1 : finished() + 1;
    gemsAtStart_ = Gems();
}

void LevelWatch::OnMenuEntered() {
    if (lastLevelOpen_ && !levels_.empty()) levels_.back().gems = Gems() - gemsAtStart_;
    lastLevelOpen_ = false;
    inLevel_ = false;
}

int LevelWatch::Gems() const {
    // Found rather than asked of the singleton, whose lookup would cache it for the game.
    const auto* currency = eng::World::Current().FindObjectOfType<game::PlayerCurrency>();
    return currency ? currency->ModifyGems() : 0;
}

}  // namespace app
