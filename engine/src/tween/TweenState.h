#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "eng/core/Object.h"
#include "eng/tween/Easing.h"
#include "eng/tween/Tween.h"

namespace eng::detail {

/// One running tween, owned by the world's tween manager; handles hold it weakly.
struct TweenState {
    uint64_t id = 0;
    int64_t createdFrame = 0;
    float duration = 0;
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    std::function<float(float)> curve;
    bool unscaled = false;

    // What `Tweens::Kill` matches: the tweened thing itself and the scene object it belongs to.
    const void* target = nullptr;
    const void* targetObject = nullptr;
    std::weak_ptr<LifeToken> life;
    bool tied = false;

    double delayElapsed = 0;
    double position = 0;  // seconds into the current loop
    int completedLoops = 0;
    bool started = false;
    bool done = false;

    /// Reads the start values; called once, when the delay is over.
    std::function<void()> capture;
    /// Writes the value at eased progress `p` of loop `loop`.
    std::function<void(float p, int loop)> apply;
    std::function<void()> onUpdate, onStepComplete, onComplete;

    bool TargetAlive() const {
        if (!tied) return true;
        auto token = life.lock();
        return token && token->alive;
    }
};

}  // namespace eng::detail
