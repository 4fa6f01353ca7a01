#pragma once

#include <cstdint>
#include <string>

namespace sdk::analytics {

/// The SDK analytics' play clock: whole seconds played over every run, time spent paused left out. The seconds
/// stored at the last pause live under `StoredKey`; "now" is the world's wall clock, so a virtual run repeats.
class GameplayClock {
public:
    static constexpr const char* StoredKey = "com.quorlgames.quorlvantle.current_gameplay_seconds";

    /// The current world's clock, made (stored value read, resumed now) at first use.
    static GameplayClock& Current();

    GameplayClock();
    int64_t GetTotalGameplaySeconds() const;
    /// Paused: the total is stored and the store flushed. Resumed: the stored total is read again and the clock
    /// counts from now. A pause while paused (the app paused and out of focus) or a resume while running changes
    /// nothing, so background time is never counted and play time never dropped.
    void OnPause(bool paused);

private:
    static int64_t NowUnixSeconds();
    int64_t StoredSeconds() const;

    std::string currentGameplayTime_;
    int64_t gameplayResumedTimestamp_ = 0;
    bool paused_ = false;
};

}  // namespace sdk::analytics
