#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/dummy/DummyPages.h"
#include "eng/task/MainThread.h"
#include "eng/task/Task.h"

namespace ads::dummy {

/// One load waiting on the tester: skip succeeds, cancel fails, add-time adds a second; left alone, it succeeds
/// when its bar is full.
class AdLoadPrompt {
public:
    AdLoadPrompt();
    /// Shows the prompt for the unit's load ("Interstitial" gives "Interstitial loading") and gives its outcome.
    eng::Task<bool> Run(const std::string& adUnitId, const std::string& adName, double loadTime);
    /// One frame of `seconds` (unscaled: a prompt runs while the game's time is stopped, as during a video).
    void Advance(double seconds);
    /// Presses the named button; true when pressed.
    bool Press(std::string_view button);

    PageDocument& Document() { return document_; }
    const PageDocument& Document() const { return document_; }
    bool Completed() const { return completed_; }
    double LoadTime() const { return loadTime_; }
    double Elapsed() const { return elapsed_; }
    std::string_view Format() const { return format_; }
    /// Cleared once the prompt is done; a done prompt leaves the column once no running one is below it.
    bool visible = true;

private:
    void Complete(bool ok);
    void ShowProgress();

    PageDocument document_;
    eng::TaskCompletionSource<bool> completion_;
    std::string unit_;
    std::string_view format_;
    double loadTime_ = 0;
    double elapsed_ = 0;
    bool completed_ = false;
};

/// The full-screen panel that holds the running load prompts in a column, clear of the notch and of a banner.
/// One exists while any prompt runs.
class LoadAdPromptContainer final : public eng::Component {
public:
    LoadAdPromptContainer();
    /// Runs a prompt for the unit's load: true when the load is to succeed.
    static eng::Task<bool> Show(std::string adUnitId, std::string adName, double loadDuration);

    /// The prompts in the column, the first shown on top.
    const std::vector<std::unique_ptr<AdLoadPrompt>>& Prompts() const { return column_; }
    /// The first prompt still running, or null.
    AdLoadPrompt* RunningPrompt() const;
    const PageDocument& Document() const { return document_; }

    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    eng::Task<void> KeepClearOfBanner(eng::CancellationToken cancel);
    void ApplySafeArea();
    void RemoveFinished();

    PageDocument document_;
    std::vector<std::unique_ptr<AdLoadPrompt>> column_;
    int usageCount_ = 0;
    std::unique_ptr<eng::CancellationTokenSource> updater_;
};

}  // namespace ads::dummy
