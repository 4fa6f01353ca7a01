/*
 * Keeps two running totals, one of prompt requests and one of custom events, and while tracing is
 * on emits a record per call.
 */
#include "game/services/RateGamePrompt.h"

#include "eng/trace/Trace.h"

namespace game {

void RateGamePrompt::ShowIfAllowed() {
    ++promptRequests;
    if (eng::Trace::Enabled()) eng::Trace::Emit("rate", {{"op", "prompt"}, {"shown", false}});
}

void RateGamePrompt::CountCustomEvent() {
    ++customEvents;
    if (eng::Trace::Enabled()) eng::Trace::Emit("rate", {{"op", "event"}, {"count", customEvents}});
}

}  // namespace game
