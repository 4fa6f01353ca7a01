/*
 * Decides whether obstacles and barriers stand. An obstacle reads the level manager's flag once,
 * at its start, while a barrier is decided again at every enable.
 */
#include "game/gameplay/Obstacle.h"

#include <string>

#include "eng/core/Format.h"
#include "eng/core/Log.h"
#include "game/gameplay/LevelManager.h"
#include "game/services/ABManager.h"

namespace game {

void Obstacle::OnStart() {
    const LevelManager* levels = LevelManager::Instance();
    if (levels && levels->hideObstacle) gameObject()->SetActive(false);
}

void BarrierActivator::OnEnable() {
    eng::GameObject* wall = barrier.Get();
    if (!wall) return;
    // Done before the strategy is looked at, so a barrier that was moved stands in its designed
    // place whichever case applies.
    wall->transform()->SetLocalPosition(cachedDefaultBarrierPosition);
    switch (strategy) {
        case Strategies::AlwaysInactive:
            wall->SetActive(false);
            break;
        case Strategies::AlwaysActive:
            wall->SetActive(true);
            break;
        case Strategies::AccordingToPEXO: {
            const ABManager* ab = ABManager::Instance();
            // Without an `ABManager` the barrier is hidden.
            wall->SetActive(ab && ab->LevelsWithBarriers());
            break;
        }
        default:
            // A value the data may hold but no case knows: said, and the barrier left as it is.
            eng::Debug::LogError(eng::Format("Case \"{0}\" is not implemented.", static_cast<int>(strategy)));
            break;
    }
}

}  // namespace game
