/*
 * Counts the calls it receives; a finish with `pushed` true adds no punch.
 */
#include "gameplay/Enemy.h"

namespace game {

void Enemy::Init() { ++initCount; }

void Enemy::FinishEnemy(bool pushed, bool /*cityBuilder*/) {
    if (!pushed) ++punches;
}

void Enemy::TriggleIdleFightAnimation() { ++idleFightAnimations; }

}  // namespace game
