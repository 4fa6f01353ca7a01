/*
 * Reads the flow singletons, the traced phases and the remote values for scene tests.
 */
#include "support/GameSceneTest.h"

#include <algorithm>

#include "sdk/variables/Config.h"

namespace support {

game::GameManager& GameSceneTest::Flow() { return *game::GameManager::Instance(); }

game::LevelManager& GameSceneTest::Levels() { return *game::LevelManager::Instance(); }

std::vector<std::string> GameSceneTest::Phases() const { return world.Phases("GameManager SM"); }

std::vector<std::string> GameSceneTest::PhasesSince(size_t mark) const {
    auto all = Phases();
    // The mark is clamped to the list size, so a mark of 5 with 3 phases gives an empty list.
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(mark, all.size())), all.end()};
}

Orbane::PexoDatabase& GameSceneTest::Remote() { return Orbane::Config::PexoDatabase(); }

}  // namespace support
