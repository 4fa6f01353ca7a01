#pragma once

#include <functional>

#include "eng/core/Event.h"
#include "eng/scene/Component.h"

// The application's pause, focus and quit as the mediation layer hears them, whatever scene is loaded.
namespace ads::max {

/// Pause, focus and quit of the current world's application. The first subscription creates the hidden
/// broadcaster that raises them.
class ApplicationEvents {
public:
    /// (paused): true when the app goes to the background, false when it comes back.
    static eng::EventToken AddApplicationPaused(std::function<void(bool)> handler);
    static void RemoveApplicationPaused(eng::EventToken token);
    /// (focused).
    static eng::EventToken AddApplicationFocused(std::function<void(bool)> handler);
    static void RemoveApplicationFocused(eng::EventToken token);
    static eng::EventToken AddApplicationQuit(std::function<void()> handler);
    static void RemoveApplicationQuit(eng::EventToken token);

    /// Creates the broadcaster when the world has none yet.
    static void EnsureBroadcaster();
};

/// The hidden component that turns the engine's application callbacks into `ApplicationEvents`. It lives in the
/// persistent scene, so scene loads keep it; it has no frame callbacks.
class ApplicationEventBroadcaster : public eng::Component {
public:
    static constexpr const char* ObjectName = "ApplicationEventBroadcaster";

    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
};

}  // namespace ads::max
