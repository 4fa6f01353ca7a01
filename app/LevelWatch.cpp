#include "app/LevelWatch.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "eng/World.h"
#include "game/economy/PlayerCurrency.h"
#include "game/gameplay/Player.h"

namespace app {

namespace {

// To the microsecond, as the records' own "time".
double AsTraceTime(double seconds) { return std::round(seconds * 1e6) / 1e6; }

}  // namespace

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

void LevelWatch::Observe(const eng::TraceRecorder::Record& record) {
    if (!inLevel_ && !lastLevelOpen_) return;
    const auto kind = record.find("kind");
    if (kind == record.end() || !kind->is_string()) return;
    if (*kind == "ad") {
        // The front ends' `show`: the provider reported the ad on screen. The banner stays up across levels.
        const std::string format = record.value("format", std::string());
        if (record.value("op", std::string()) == "show" && (format == "interstitial" || format == "rewarded"))
            ads_.push_back({format, record.value("placement", std::string())});
    } else if (*kind == "analytics" && record.value("event", std::string()) == "level_failed") {
        lossReason_ = record.value("reason", std::string());
    }
}

void LevelWatch::Close(eng::World& world) {
    if (lastLevelOpen_) CloseLastLevel(world);
}

void LevelWatch::OnLevelEnded(bool success) {
    // The index still names the level just played: it advances after the event.
    const int number = manager_ ? manager_->CurrentLevelIndex() + 1 : finished() + 1;
    (success ? won_ : lost_) += 1;
    lastEndedAt_ = eng::World::Current().Time().unscaledTime;
    ConsoleReport::LevelLine line{.number = number, .won = success, .gems = Gems() - gemsAtStart_};
    if (manager_ && manager_->currentLevelHero)
        line.hero = std::string(CharactersName(manager_->currentLevelHero->hero));
    line.index = manager_ ? manager_->ActualLevelIndex() : 0;
    line.start = levelStartedAt_;
    // Two ends with no hand-back seen between them: the first closes here.
    if (lastLevelOpen_) CloseLastLevel(eng::World::Current());
    levels_.push_back(std::move(line));
    lastLevelOpen_ = true;
    report_.LevelEnded(number, success);
}

void LevelWatch::OnGameplayEntered() {
    // A revive or a bonus level goes on with the level under way.
    if (inLevel_) return;
    inLevel_ = true;
    levelStartedAt_ = eng::World::Current().Time().unscaledTime;
    levelNumber_ = manager_ ? manager_->CurrentLevelIndex() + 1 : finished() + 1;
    // A level whose hand-back was not seen (the scene was reloaded) ends where the next one starts.
    if (lastLevelOpen_) CloseLastLevel(eng::World::Current());
    gemsAtStart_ = Gems();
    ads_.clear();
    lossReason_.clear();
}

void LevelWatch::OnMenuEntered() {
    if (lastLevelOpen_) CloseLastLevel(eng::World::Current());
    inLevel_ = false;
}

void LevelWatch::CloseLastLevel(eng::World& world) {
    lastLevelOpen_ = false;
    if (levels_.empty()) return;
    ConsoleReport::LevelLine& line = levels_.back();
    line.gems = Gems() - gemsAtStart_;
    line.end = world.Time().unscaledTime;
    line.ads = std::move(ads_);
    ads_.clear();
    if (!line.won) line.reason = lossReason_;
    lossReason_.clear();
    if (!world.Trace().Enabled()) return;
    nlohmann::ordered_json ads = nlohmann::ordered_json::array();
    for (const ConsoleReport::AdShown& ad : line.ads)
        ads.push_back({{"format", ad.format}, {"placement", ad.placement}});
    world.Emit("level", {{"number", line.number},
                         {"index", line.index},
                         {"hero", line.hero},
                         {"result", line.won ? "won" : "lost"},
                         {"reason", line.reason},
                         {"start", AsTraceTime(line.start)},
                         {"end", AsTraceTime(line.end)},
                         {"gems", line.gems},
                         {"ads", std::move(ads)}});
}

int LevelWatch::Gems() const {
    // Found rather than asked of the singleton, whose lookup would cache it for the game.
    const auto* currency = eng::World::Current().FindObjectOfType<game::PlayerCurrency>();
    return currency ? currency->ModifyGems() : 0;
}

}  // namespace app
