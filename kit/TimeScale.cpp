/*
 * Stops and resumes the game through a list of named holds kept in the current world. The first
 * hold saves the running scale and sets 0, and the last release puts the saved value back. Between
 * them `Set` and `Game` work on the saved value, not on the engine's scale.
 */
#include "kit/TimeScale.h"

#include <algorithm>
#include <string>
#include <vector>

#include "eng/core/Format.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/scene/Facades.h"
#include "eng/trace/Trace.h"

namespace kit {

namespace {

struct Holds {
    // Non-empty means held. `Hold` keeps each name at most once, so one `Release` is enough to end
    // an owner's hold.
    std::vector<std::string> owners;
    float gameScale = 1;  // what comes back when the last hold goes; read only while held
};

Holds& State() { return eng::WorldService<Holds>(); }

void TraceHold(const char* op, std::string_view owner, const Holds& holds) {
    if (!eng::Trace::Enabled()) return;
    eng::Trace::Emit(
        "timeScale",
        {{"op", op}, {"owner", std::string(owner)}, {"holds", holds.owners.size()}, {"scale", eng::Time::TimeScale()}});
}

}  // namespace

void TimeScale::Set(float scale) {
    Holds& holds = State();
    if (holds.owners.empty()) {
        eng::Time::SetTimeScale(scale);
        return;
    }
    // A negative scale is stored as 0: `Set(-0.5)` during a hold leaves the game stopped after the
    // last release.
    holds.gameScale = scale >= 0 ? scale : 0;
}

float TimeScale::Game() {
    const Holds& holds = State();
    return holds.owners.empty() ? eng::Time::TimeScale() : holds.gameScale;
}

void TimeScale::Hold(std::string_view owner) {
    Holds& holds = State();
    if (IsHeldBy(owner)) return;
    // Only the first hold saves the scale; a second would save the 0 set by the first. With the
    // game at 0.5, A and B hold, A releases and the scale stays 0, then B releases and 0.5
    // returns.
    if (holds.owners.empty()) {
        // Whatever wrote the scale last (the game, a test) is what the game gets back.
        holds.gameScale = eng::Time::TimeScale();
        eng::Debug::Log(eng::Format("Saving time scale to {0}", holds.gameScale));
        eng::Time::SetTimeScale(0);
    }
    holds.owners.emplace_back(owner);
    TraceHold("hold", owner, holds);
}

void TimeScale::Release(std::string_view owner) {
    Holds& holds = State();
    const auto it = std::find(holds.owners.begin(), holds.owners.end(), owner);
    if (it == holds.owners.end()) return;
    holds.owners.erase(it);
    if (holds.owners.empty()) {
        eng::Time::SetTimeScale(holds.gameScale);
        eng::Debug::Log(eng::Format("Restoring time scale to {0}", holds.gameScale));
    }
    TraceHold("release", owner, holds);
}

bool TimeScale::IsHeld() { return !State().owners.empty(); }

bool TimeScale::IsHeldBy(std::string_view owner) {
    const std::vector<std::string>& owners = State().owners;
    return std::find(owners.begin(), owners.end(), owner) != owners.end();
}

}  // namespace kit
