#pragma once

// The mediation layer's play clock: unscaled time with the time the app spent in the background left out, so
// ad durations and play time count only what the player could see.
namespace ads::max {

class GameClock {
public:
    /// Subscribes the pause handler to the application's pause; once per world, later calls do nothing.
    static void Init();
    /// Seconds spent in the background so far.
    static float BackgroundTime();
    /// The engine's unscaled time minus the background time.
    static double UnpausedUnscaledTime();
    /// Paused: remembers when. Resumed after a pause: adds the real time spent away.
    static void OnApplicationPaused(bool paused);
};

}  // namespace ads::max
