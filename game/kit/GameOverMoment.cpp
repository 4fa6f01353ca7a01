/*
 * Holds the names of the two moments at which a run can be lost.
 */
#include "game/kit/GameOverMoment.h"

#include <array>

namespace game {

namespace {
// The underscores are part of the names, and ValueIn compares them exactly.
constexpr std::array<NamedValue<GameOverMoment>, 2> kNames{{
    {GameOverMoment::Before_EOL, "Before_EOL"},
    {GameOverMoment::During_EOL, "During_EOL"},
}};
}  // namespace

std::span<const NamedValue<GameOverMoment>> NamesOf(GameOverMoment) { return kNames; }

}  // namespace game
