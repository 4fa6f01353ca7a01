/*
 * Turns a phase into its enumerator's spelling; the switch has no default, so a value outside the
 * five cases drops through to "Unknown".
 */
#include "game/gameplay/EPlayerPhase.h"

namespace game {

std::string_view PhaseName(EPlayerPhase phase) {
    switch (phase) {
        case EPlayerPhase::Idle:
            return "Idle";
        case EPlayerPhase::Running:
            return "Running";
        case EPlayerPhase::Celebration:
            return "Celebration";
        case EPlayerPhase::Fail:
            return "Fail";
        case EPlayerPhase::Fighting:
            return "Fighting";
    }
    return "Unknown";
}

}  // namespace game
