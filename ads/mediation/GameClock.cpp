/*
 * Adds up the real time the app spends paused and subtracts it from the engine's unscaled time.
 * The sum lives in a service of the current world, and Init must have run before a pause for that
 * pause to count.
 */
#include "ads/mediation/GameClock.h"

#include <algorithm>

#include "ads/mediation/ApplicationEvents.h"
#include "eng/World.h"

namespace ads::max {

namespace {

struct GameClockState {
    float backgroundTime = 0;
    float lastPauseTimestamp = 0;
    bool isPausedCalled = false;
    bool initialized = false;
};

GameClockState& State() { return eng::World::Current().Service<GameClockState>(); }

}  // namespace

void GameClock::Init() {
    GameClockState& state = State();
    if (state.initialized) return;
    state.initialized = true;
    ApplicationEvents::AddApplicationPaused(&GameClock::OnApplicationPaused);
}

float GameClock::BackgroundTime() { return State().backgroundTime; }

double GameClock::UnpausedUnscaledTime() {
    return eng::World::Current().Time().unscaledTime - static_cast<double>(State().backgroundTime);
}

void GameClock::OnApplicationPaused(bool paused) {
    GameClockState& state = State();
    const auto now = static_cast<float>(eng::World::Current().Time().realtime);
    if (paused) {
        state.lastPauseTimestamp = now;
        state.isPausedCalled = true;
        return;
    }
    // A resume without a pause seen (the first focus of a run) adds nothing.
    if (!state.isPausedCalled) return;
    // Pausing at 100 s and resuming at 130 s adds 30; the clamp keeps the total from shrinking if
    // the clock reads earlier than at the pause.
    state.backgroundTime += std::max(now - state.lastPauseTimestamp, 0.0f);
}

}  // namespace ads::max
