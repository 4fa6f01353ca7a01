/*
 * Turns a pending dummy ad load into a bool that a tester's press or a full progress bar decides.
 * Show finds or creates the container kept on the current DummyAdScreen, appends a prompt and
 * awaits its Run, while OnUpdate advances the column by unscaled frame time until Complete
 * resolves the task. A finished prompt is hidden first and erased in a later update. The usage
 * count tells when the last awaiting load is over and the container object can be destroyed.
 */
#include "ads/dummy/LoadAdPrompt.h"

#include <algorithm>

#include "eng/World.h"
#include "eng/app/Application.h"
#include "eng/core/Time.h"
#include "eng/scene/Facades.h"
#include "eng/scene/GameObject.h"
#include "sdk/core/BannerSafeAreaHelper.h"

namespace ads::dummy {

namespace {
// An unmatched name comes back as a view of the caller's own text, so that text must live as long
// as the result is used.
std::string_view FormatOf(std::string_view adName) {
    if (adName == "Interstitial") return kInterstitialFormat;
    if (adName == "Rewarded") return kRewardedFormat;
    if (adName == "Banner") return kBannerFormat;
    return adName;
}
}  // namespace

AdLoadPrompt::AdLoadPrompt() : document_(LoadPageAsset("QuorlDummyAds/AdLoadPrompt")) {}

// A plain function, not a coroutine: the page is filled and the handlers are attached before the
// caller receives the task. Call it once per prompt, since a second call would attach the click
// handlers again.
eng::Task<bool> AdLoadPrompt::Run(const std::string& adUnitId, const std::string& adName, double loadTime) {
    unit_ = adUnitId;
    format_ = FormatOf(adName);
    loadTime_ = loadTime;
    if (PageElement* header = document_.Q("ad-load-header")) header->text = adName + " loading";
    if (PageElement* label = document_.Q("ad-unit-id-label")) label->text = adUnitId;
    if (PageElement* bar = document_.Q("progress-bar")) bar->widthPercent = 0;
    if (PageElement* skip = document_.Q("skip-button")) skip->clicked.Add([this] { Complete(true); });
    if (PageElement* cancel = document_.Q("cancel-button")) cancel->clicked.Add([this] { Complete(false); });
    if (PageElement* more = document_.Q("add-time-button"))
        more->clicked.Add([this] {
            if (completed_) return;
            // The bar falls back as the total grows: 2 s into a 4 s load it stands at 50 percent,
            // and one more second makes it 40.
            loadTime_ += 1.0;
            ShowProgress();
        });
    TraceDummyAd("prompt", format_, unit_);
    return completion_.GetTask();
}

void AdLoadPrompt::Advance(double seconds) {
    if (completed_) return;
    elapsed_ += seconds;
    ShowProgress();
    // A load time of zero succeeds on the first frame. Complete comes last because the awaiting
    // load resumes inside it.
    if (elapsed_ >= loadTime_) Complete(true);
}

void AdLoadPrompt::ShowProgress() {
    // The last frame usually overshoots, so 3.1 s of a 3 s load is clamped to a full bar; the test
    // on loadTime_ avoids dividing by zero.
    const double share = loadTime_ > 0 ? std::clamp(elapsed_ / loadTime_, 0.0, 1.0) : 1.0;
    if (PageElement* bar = document_.Q("progress-bar")) bar->widthPercent = static_cast<float>(share * 100.0);
}

bool AdLoadPrompt::Press(std::string_view button) {
    if (completed_ || !visible) return false;
    PageElement* e = document_.Q(button);
    if (!e || e->kind != ElementKind::Button || !e->visible) return false;
    // Traced before the press, which may complete the prompt and write its own promptDone record.
    TraceDummyAd("press", format_, unit_, button);
    e->Press();
    return true;
}

void AdLoadPrompt::Complete(bool ok) {
    // The first outcome wins: a cancel press after the bar has filled changes nothing.
    if (completed_) return;
    completed_ = true;
    if (PageElement* bar = document_.Q("progress-bar")) bar->widthPercent = 0;
    if (PageElement* label = document_.Q("ad-unit-id-label")) label->text.clear();
    TraceDummyAd("promptDone", format_, unit_);
    // Last: the awaiting load resumes inside this call.
    completion_.TrySetResult(ok);
}

// ---- the container ----

LoadAdPromptContainer::LoadAdPromptContainer() : document_(LoadPageAsset("QuorlDummyAds/LoadAdPromptContainer")) {}

// The strings are taken by value so that they live in the coroutine frame while the prompt runs.
eng::Task<bool> LoadAdPromptContainer::Show(std::string adUnitId, std::string adName, double loadDuration) {
    DummyAdScreen& screen = DummyAdScreen::Current();
    LoadAdPromptContainer* container = screen.PromptContainer();
    if (!container) {
        eng::GameObject* object = eng::Objects::Create("LoadAdPromptContainer");
        eng::World::Current().DontDestroyOnLoad(object);
        container = object->AddComponent<LoadAdPromptContainer>();
        screen.container = container;
    }
    ++container->usageCount_;
    // Each prompt is held by pointer, so its address stays valid when the column grows during the
    // await.
    container->column_.push_back(std::make_unique<AdLoadPrompt>());
    AdLoadPrompt* prompt = container->column_.back().get();
    // The component may be gone when the await returns. The handle tells, and prompt, which the
    // column owns, is touched only if it still resolves.
    const eng::Handle<LoadAdPromptContainer> kept(container);
    const bool ok = co_await prompt->Run(adUnitId, adName, loadDuration);
    // A container torn down with its world leaves nothing to tidy.
    if (LoadAdPromptContainer* live = kept.Get()) {
        prompt->visible = false;
        // Done prompts leave the column at the container's next frame, not inside the press that ended them.
        if (--live->usageCount_ == 0) {
            // Forgetting the container here makes a later Show create a new one instead of joining
            // the one being destroyed.
            if (DummyAdScreen::Current().container == live) DummyAdScreen::Current().container = nullptr;
            eng::Objects::Destroy(live->gameObject());
        }
    }
    co_return ok;
}

AdLoadPrompt* LoadAdPromptContainer::RunningPrompt() const {
    for (const auto& prompt : column_)
        if (prompt->visible && !prompt->Completed()) return prompt.get();
    return nullptr;
}

void LoadAdPromptContainer::OnEnable() {
    // The panel and its column let touches through to the game around the prompts.
    if (PageElement* panel = document_.Q("panel")) panel->ignorePointer = true;
    if (PageElement* column = document_.Q("prompt-column")) column->ignorePointer = true;
    // Each enable gets its own source, so the loop started here ends with the matching OnDisable.
    updater_ = std::make_unique<eng::CancellationTokenSource>();
    KeepClearOfBanner(updater_->Token());
}

void LoadAdPromptContainer::OnDisable() {
    if (updater_) updater_->Cancel();
    updater_.reset();
}

void LoadAdPromptContainer::OnUpdate() {
    // Runs before the advance loop, so no prompt is erased while its own Advance is still on the
    // stack.
    RemoveFinished();
    const double dt = eng::Time::UnscaledDeltaTime();
    // By index: a load that ends here may start the next one, which joins the column.
    for (size_t i = 0; i < column_.size(); ++i) column_[i]->Advance(dt);
}

// Only the tail is trimmed: with A running and B and C done, both go; with A done and B running, A
// stays until B is done.
void LoadAdPromptContainer::RemoveFinished() {
    while (!column_.empty() && !column_.back()->visible) column_.pop_back();
}

eng::Task<void> LoadAdPromptContainer::KeepClearOfBanner(eng::CancellationToken cancel) {
    while (!cancel.IsCancellationRequested()) {
        ApplySafeArea();
        // False means the wait was cancelled, and the loop then leaves without touching the
        // component again.
        const bool elapsed = co_await eng::Delay{0.3, cancel};
        if (!elapsed) co_return;
    }
}

void LoadAdPromptContainer::ApplySafeArea() {
    PageElement* column = document_.Q("prompt-column");
    if (!column) return;
    const float height = static_cast<float>(eng::Screen::height());
    // The rectangle's y counts up from the bottom edge: on a 2000 pixel screen, y 150 and height
    // 1750 give 100 of padding on top and 150 below.
    const eng::Rect safe = sdk::BannerSafeAreaHelper::GetBannerAdjustedSafeArea();
    // The panel is laid out in screen pixels (its resolved height is the screen's).
    column->padding.top = height - (safe.y + safe.height);
    column->padding.bottom = safe.y;
}

}  // namespace ads::dummy
