#pragma once

namespace meta {

/// How the force-internet popup holds the game while it is open during play.
class IForceInternetPopupStopGameplayBehaviour {
public:
    virtual ~IForceInternetPopupStopGameplayBehaviour() = default;
    /// Whether the player is in a level now.
    virtual bool IsInGameplay() const = 0;
    /// Stops the game (time and the player's input), remembering what to give back.
    virtual void Stop() = 0;
    /// Gives back what `Stop` or `UpdatePause` took.
    virtual void Resume() = 0;
    /// Keeps the game stopped; run every frame the popup is open during play.
    virtual void UpdatePause() = 0;
};

}  // namespace meta
