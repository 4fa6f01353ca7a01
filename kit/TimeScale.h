#pragma once

#include <string_view>

namespace kit {

/// The one way the game reaches the time scale. The game sets its own scale (slow motion, debug keys) with
/// `Set`; whoever must stop the game (the app paused or out of focus, a video, a popup) takes a hold under its
/// own name and releases it when done. While any hold is taken the scale is 0; when the last one goes, the scale
/// comes back to the value the game itself last set, whoever set it and whenever. So no freezer can undo
/// another's freeze, and a `Set` during a freeze waits for its end.
struct TimeScale {
    /// The game's own scale: in effect at once when nothing holds the game, else when the last hold goes.
    static void Set(float scale);
    /// The game's own scale, whether or not it is held now.
    static float Game();
    /// Stops the game for `owner` until it releases; a second hold by an owner that holds does nothing.
    static void Hold(std::string_view owner);
    /// Ends `owner`'s hold; nothing when it holds none.
    static void Release(std::string_view owner);
    /// Takes or releases `owner`'s hold.
    static void SetHeld(std::string_view owner, bool held) { held ? Hold(owner) : Release(owner); }
    static bool IsHeld();
    static bool IsHeldBy(std::string_view owner);
};

}  // namespace kit
