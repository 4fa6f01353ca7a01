#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "eng/tween/Easing.h"

namespace eng {

class Component;
class GameObject;
class Transform;

namespace detail {
struct TweenState;
}

/// How a looping tween starts each further loop.
enum class LoopType {
    /// From the start value again.
    Restart,
    /// Backwards and forwards in turn.
    Yoyo,
    /// From where the previous loop ended, adding the same change again.
    Incremental,
};

/// How a rotation tween turns.
enum class RotateMode {
    /// The shortest way to the end rotation.
    Fast,
    /// Each Euler angle from its start value to the given one, so 360 turns a full circle.
    FastBeyond360,
    /// The given Euler angles added about the world axes.
    WorldAxisAdd,
    /// The given Euler angles added about the object's own axes.
    LocalAxisAdd,
};

/// A tween started through `Tweens`. The handle is a weak reference: once the tween has finished or was killed,
/// every setter does nothing and `IsActive` is false; once the frame's tween pass has let it go, the getters read
/// 0 (even when its state runs another tween by then). Setters return the handle so they chain; settings made
/// in the frame a tween is created apply from its start.
class Tween {
public:
    /// A handle to no tween.
    Tween() = default;

    /// Whether the tween is still running (waiting for its delay counts as running).
    bool IsActive() const;
    /// The shape of the progress; every tween starts with the service's default ease.
    Tween& SetEase(Ease ease);
    /// A curve mapping progress in [0, 1] to eased progress (a designer curve's `Evaluate`).
    Tween& SetEase(std::function<float(float)> curve);
    /// Plays `loops` times in all (-1: for ever; 0 and 1: once).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Waits `seconds` (on the tween's own clock) before starting; the start value is read when it starts.
    Tween& SetDelay(float seconds);
    /// True: runs on unscaled frame time, so a time scale of 0 does not stop it; false (default): scaled time.
    Tween& SetUpdate(bool unscaledTime);
    /// Ties the tween to an engine object: `Tweens::Kill` with it finds the tween, and its destruction ends the
    /// tween silently. Transform tweens are tied to their transform's object already.
    Tween& SetTarget(const GameObject* target);
    /// As above, tied to a component (and killed with its object).
    Tween& SetTarget(const Component* target);
    /// Runs after every value the tween writes.
    Tween& OnUpdate(std::function<void()> callback);
    /// Runs at the end of every loop.
    Tween& OnStepComplete(std::function<void()> callback);
    /// Runs once, when the last loop ends (never for infinite loops, never after a kill without completion).
    Tween& OnComplete(std::function<void()> callback);

    /// Stops the tween; with `complete`, it first jumps to its final value and runs its completion.
    void Kill(bool complete = false);
    /// Jumps to the final value, runs the completion and ends the tween.
    void Complete() { Kill(true); }
    /// Seconds of one loop.
    float Duration() const;
    /// Seconds played in the current loop, not counting the delay.
    float Elapsed() const;
    /// Loops finished so far.
    int CompletedLoops() const;

private:
    friend struct Tweens;
    friend class TweenManager;
    Tween(const std::shared_ptr<detail::TweenState>& state, uint64_t id) : state_(state), id_(id) {}
    // The state while it is still this tween's (the manager reuses ended ones), and while it is also running.
    std::shared_ptr<detail::TweenState> Held() const;
    std::shared_ptr<detail::TweenState> Live() const;

    std::weak_ptr<detail::TweenState> state_;
    uint64_t id_ = 0;
};

}  // namespace eng
