#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/scene/Component.h"
#include "game/kit/TweenData.h"

namespace game {

/// What code and other screens play of a designer-placed tweener, whatever it animates.
class TweenerBase : public eng::Component {
public:
    /// Plays the steps forward from the first, in the tweener's loop mode.
    virtual void Play() = 0;
    /// Plays the steps backward from the last.
    virtual void PlayReversed() = 0;
    /// Rewinds to the first step at its start and stops.
    virtual void Stop() = 0;
    /// Stops where it is.
    virtual void Pause() = 0;
    virtual bool IsPlaying() const = 0;
};

/// Plays a list of timed steps on its object, one step at a time, late in the frame (after the regular
/// updates, so its value wins over theirs). Subclasses write what a step's progress means in `InterpolateTween`.
/// A tweener needs at least one step: without any it logs once and never plays.
template <class T>
class Tweener : public TweenerBase {
public:
    /// Plays from the first step (the last when `playReversed`) in `playLoopType`; `callback` is called once
    /// when a playback without looping ends. A `playDuration` other than -1 shares that many seconds among the
    /// steps.
    virtual void Play(std::function<void()> callback, bool playReversed, TweenLoopTypes playLoopType,
                      float playDuration) {
        if (!HasSteps()) return;
        tweenDataIndex = playReversed ? static_cast<int32_t>(tweenDatas.size()) - 1 : 0;
        tweenTime = 0.0f;
        reversed = playReversed;
        loopType = playLoopType;
        isPlaying_ = true;
        onTweenEndAction = std::move(callback);
        if (playDuration != -1.0f)
            for (T& step : tweenDatas) step.duration = playDuration / static_cast<float>(tweenDatas.size());
    }
    void Play() override { Play(nullptr, false, loopType, -1.0f); }
    void PlayReversed() override { Play(nullptr, true, loopType, -1.0f); }
    void Pause() override { isPlaying_ = false; }
    void Stop() override {
        ResetTween(true);
        onTweenEndAction = nullptr;
        isPlaying_ = false;
        reversed = false;
        // A later play starts its ping-pong with the forward leg again, as the first one did.
        isPingPongingBack = false;
    }
    bool IsPlaying() const override { return isPlaying_; }

    /// Back to the first step at time 0; with `resetInterpolation` the first step is shown at its start.
    void ResetTween(bool resetInterpolation) {
        onTweenEndAction = nullptr;
        tweenDataIndex = 0;
        tweenTime = 0.0f;
        if (resetInterpolation && !tweenDatas.empty()) InterpolateTween(tweenDatas.front(), 0.0f);
    }
    /// Shows the last step at its end and stops.
    void InterpolateToTarget() {
        if (!tweenDatas.empty()) InterpolateTween(tweenDatas.back(), 1.0f);
        isPlaying_ = false;
    }
    /// The first step's length.
    void SetDuration(float d) {
        if (T* first = FirstStep()) first->duration = d;
    }
    /// The step at `tweenDataIndex`, or nullptr when the index is outside the list.
    T* CurrentTween() {
        if (tweenDataIndex < 0 || tweenDataIndex >= static_cast<int32_t>(tweenDatas.size())) return nullptr;
        return &tweenDatas[static_cast<size_t>(tweenDataIndex)];
    }

    /// Designer note.
    std::string description;
    TweenPlayTypes playType = TweenPlayTypes::None;
    /// Advance with unscaled time.
    bool unscaled = false;
    TweenLoopTypes loopType = TweenLoopTypes::None;
    /// Play the steps backwards.
    bool reversed = false;
    /// The steps.
    std::vector<T> tweenDatas;
    int32_t tweenDataIndex = 0;
    /// Seconds into the current step.
    float tweenTime = 0.0f;
    bool isPingPongingBack = false;
    /// Given to `Play`: called once when a playback without looping ends.
    std::function<void()> onTweenEndAction;

protected:
    /// Shows `tween` at `progress`; the base does nothing.
    virtual void InterpolateTween(const T& tween, float progress) {
        (void)tween;
        (void)progress;
    }

    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::LateUpdate; }

    void OnCreate() override { designerReversed_ = reversed; }
    void OnEnable() override {
        if (playType == TweenPlayTypes::PlayOnEnable) PlayOnItsOwn();
    }
    void OnStart() override {
        if (playType == TweenPlayTypes::PlayOnStart) PlayOnItsOwn();
    }
    void OnDisable() override { Stop(); }

    void OnLateUpdate() override {
        if (!isPlaying_) return;
        T* step = CurrentTween();
        if (!step) {  // the steps changed under a playback
            isPlaying_ = false;
            return;
        }
        tweenTime += unscaled ? eng::Time::UnscaledDeltaTime() : eng::Time::DeltaTime();
        float p = step->GetProgress(tweenTime);
        if (reversed) p = 1.0f - p;
        InterpolateTween(*step, p);
        if (tweenTime < step->duration) return;
        step->NotifyEnded();
        tweenDataIndex += reversed ? -1 : 1;
        tweenTime = 0.0f;
        if (CurrentTween()) return;
        switch (loopType) {
            case TweenLoopTypes::PingPong:
                isPingPongingBack = !isPingPongingBack;
                Play(nullptr, isPingPongingBack, TweenLoopTypes::PingPong, -1.0f);
                break;
            case TweenLoopTypes::Looping:
                ResetTween(true);
                break;
            case TweenLoopTypes::None:
                isPlaying_ = false;
                break;
        }
        if (onTweenEndAction) {
            std::function<void()> callback = std::move(onTweenEndAction);
            onTweenEndAction = nullptr;
            callback();
        }
    }

    /// Whether there is a step; the first time there is none an error is logged.
    bool HasSteps() {
        if (!tweenDatas.empty()) return true;
        if (!emptyLogged_) {
            eng::Debug::LogError("Tweener [" + name() + "] has no steps to play.");
            emptyLogged_ = true;
        }
        return false;
    }

private:
    T* FirstStep() { return HasSteps() ? &tweenDatas.front() : nullptr; }
    // The automatic play of each showing: from the start, in the direction the designer set, which a `Stop`
    // at the last hiding cleared.
    void PlayOnItsOwn() {
        ResetTween(true);
        Play(nullptr, designerReversed_, loopType, -1.0f);
    }

    bool isPlaying_ = false;
    bool emptyLogged_ = false;
    bool designerReversed_ = false;
};

}  // namespace game
