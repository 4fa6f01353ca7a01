#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "eng/core/Scratch.h"
#include "eng/tween/Easing.h"
#include "eng/tween/Tween.h"

namespace eng {

/// The world's running tweens, advanced once a frame at the world's tween phase in creation order, so
/// tweens that end in the same frame complete in the order they were created. A tween is first advanced in
/// the frame after the one it was created in (like a timed routine's wait), scaled tweens by the scaled
/// frame time and unscaled ones by the unscaled frame time. Owned by the world; code reaches it through `Tweens`.
class TweenManager {
public:
    TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// A state for a new tween: one an ended tween left, else a new one.
    std::shared_ptr<detail::TweenState> NewState();
    /// Takes a prepared tween in; it starts advancing next frame.
    Tween Add(std::shared_ptr<detail::TweenState> state);
    /// One frame's pass over every tween.
    void Update();
    /// Ends a tween now, with its completion when `complete`.
    void Finish(detail::TweenState& state, bool complete);
    /// Ends the tweens matched by `matches`; returns how many.
    int KillWhere(const std::function<bool(const detail::TweenState&)>& matches, bool complete);
    /// Tweens not yet ended.
    int ActiveCount() const;
    /// Whether a running tween is matched by `matches`.
    bool Any(const std::function<bool(const detail::TweenState&)>& matches) const;

    /// The ease every new tween gets unless it sets its own.
    Ease defaultEase = Ease::OutQuad;

private:
    void Advance(detail::TweenState& state, double dt);
    void Write(detail::TweenState& state, double localProgress);
    void Recycle(std::shared_ptr<detail::TweenState> state);

    std::vector<std::shared_ptr<detail::TweenState>> tweens_;
    std::vector<std::shared_ptr<detail::TweenState>> spare_;  // states of ended tweens, reused by new ones
    ScratchPool<std::shared_ptr<detail::TweenState>> hitScratch_;
    uint64_t nextId_ = 0;
};

}  // namespace eng
