#pragma once

#include <cstdint>

#include "eng/core/Random.h"

namespace app {

/// The autopilot's hand in time: its reaction times, the pace of its taps (at most about 7 a second) and its own
/// seeded generator, the one source of all its draws. Never the game's generator, so a seed gives the same game
/// with or without the autopilot; every part draws through here, in the order the parts look.
class TapRhythm {
public:
    /// Unscaled seconds between a button appearing and the press.
    static constexpr double kReactionSeconds = 0.6;
    /// A person taps at most 7 times a second: no two taps come closer than this.
    static constexpr double kMinTapSeconds = 0.15;
    /// Unscaled seconds from the start of a finish or fight to its first tap, drawn between these.
    static constexpr double kTapReactionMin = 0.3;
    static constexpr double kTapReactionMax = 0.55;
    /// Each tap's interval is drawn within this much of its kind's usual one.
    static constexpr double kTapJitterSeconds = 0.02;
    /// The usual interval of the finish charge's taps (which count however close), of the fights' (counted 0.3 s
    /// of game time apart) and of the punching machine's (counted 0.15 s apart).
    static constexpr double kChargeTapSeconds = 0.17;
    static constexpr double kFightTapSeconds = 0.36;
    static constexpr double kMachineTapSeconds = 0.19;

    /// What a run of taps is for.
    enum class Tapping { None, Charge, Fight, Machine };

    /// `seed` (the run's) seeds the generator.
    explicit TapRhythm(int32_t seed) : random_(seed) {}

    /// Uniform in [low, high].
    double Draw(double low, double high) { return low + (high - low) * static_cast<double>(random_.Value()); }
    /// True with probability `chance` (one draw).
    bool Chance(float chance) { return random_.Value() < chance; }

    /// Whether a reaction time has gone by since `since`.
    static bool Reacted(double since, double now) { return now - since + 1e-9 >= kReactionSeconds; }
    /// Whether a tap interval has gone by since the last tap.
    bool Rested(double now) const { return now - lastTap_ >= kMinTapSeconds; }
    /// Both: what most presses wait for.
    bool Ready(double since, double now) const { return Reacted(since, now) && Rested(now); }
    /// A tap (a press, a touch) landed at `now`.
    void Tapped(double now) { lastTap_ = now; }

    /// A run of taps for `tapping` (a finish, a fight, the punching machine): a new kind starts with a reaction
    /// time drawn before its first tap. Whether its next tap is due at `now`: its kind's pace, and a full tap
    /// interval since any tap (a button pressed just before puts it off).
    bool TapDueFor(Tapping tapping, double now);
    /// The run's tap landed at `now`: the next one its kind's interval later, jittered.
    void TappedFor(Tapping tapping, double now);
    /// No run of taps under way.
    void StopTapping() { tapping_ = Tapping::None; }

private:
    eng::RandomGenerator random_;
    double lastTap_ = -1e9;
    Tapping tapping_ = Tapping::None;
    double nextTapAt_ = 0;
};

}  // namespace app
