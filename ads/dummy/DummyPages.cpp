/*
 * Builds the dummy ads' test pages as lists of named elements and turns button presses into
 * outcomes. Fixed layouts are found by path and copied into a page's document, and the page
 * constructors then bind behaviour to elements by name. On a full-screen page the button that ends
 * it marks the page ended, raises the outcome event and destroys the page's object, in that order.
 * Such pages enter the world's DummyAdScreen when they receive their ad info and leave it on
 * destruction; the banner is not listed there.
 */
#include "ads/dummy/DummyPages.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "ads/dummy/LoadAdPrompt.h"
#include "eng/app/Application.h"
#include "eng/core/Log.h"
#include "eng/scene/Facades.h"
#include "eng/scene/GameObject.h"
#include "eng/trace/Trace.h"

namespace ads::dummy {

namespace {

using K = ElementKind;

// The layouts a designer would draw; only the names are relied on, the texts are what a tester reads.
const std::vector<PageAsset>& Assets() {
    // Built at first use and not changed afterwards, so pointers to its entries can be handed out
    // and kept. The element names must match the strings given to Q: the pages skip an element
    // they cannot find, so a renamed button would silently stop working.
    static const std::vector<PageAsset> assets = {
        {"QuorlDummyAds/InterstitialAd",
         {{"background", K::Box},
          {"page", K::Box},
          {"title", K::Label, "Interstitial ad"},
          {"placement-name-field", K::TextField},
          {"ad-unit-id-field", K::TextField},
          {"fail-to-show-button", K::Button, "Fail to show"},
          {"close-button", K::Button, "Close"}}},
        {"QuorlDummyAds/RewardedAd",
         {{"background", K::Box},
          {"page", K::Box},
          {"title", K::Label, "Rewarded ad"},
          {"placement-name-field", K::TextField},
          {"ad-unit-id-field", K::TextField},
          {"reward-name-field", K::TextField, "coins"},
          {"amount-field", K::IntegerField, "", 1},
          {"fail-to-show-button", K::Button, "Fail to show"},
          {"grant-reward-button", K::Button, "Grant reward"},
          {"close-button", K::Button, "Close"}}},
        {"QuorlDummyAds/BannerAd",
         {{"banner-container", K::Box}, {"banner-background", K::Box}, {"banner", K::Button, "Test banner", 0, 150}}},
        {"QuorlDummyAds/AdLoadPrompt",
         {{"ad-load-header", K::Label},
          {"ad-unit-id-label", K::Label},
          {"cancel-button", K::Button, "Cancel"},
          {"add-time-button", K::Button, "+1 s"},
          {"skip-button", K::Button, "Skip"},
          {"progress-bar-container", K::Box},
          {"progress-bar", K::ProgressBar}}},
        {"QuorlDummyAds/LoadAdPromptContainer", {{"panel", K::Box}, {"prompt-column", K::Box}}},
    };
    return assets;
}

// Gives the functions that return a string by reference something lasting to refer to when there
// is no element or no ad info.
const std::string kEmpty;

}  // namespace

const PageAsset* LoadPageAsset(std::string_view path) {
    for (const PageAsset& asset : Assets())
        if (asset.path == path) return &asset;
    eng::Debug::LogError("Dummy ad layout not found: " + std::string(path));
    return nullptr;
}

PageDocument::PageDocument(const PageAsset* asset) {
    if (!asset) return;
    for (const PageAsset::Element& e : asset->elements) {
        // Each element has its own allocation, so pointers obtained from Q stay valid while the
        // list grows. The page works on copies, and text put into a field does not reach the
        // shared layout.
        auto element = std::make_unique<PageElement>();
        element->name = e.name;
        element->kind = e.kind;
        element->text = e.text;
        element->value = e.value;
        element->height = e.height;
        elements_.push_back(std::move(element));
    }
}

PageElement* PageDocument::Q(std::string_view name) {
    // The first match wins, so names have to be unique within a layout.
    for (auto& e : elements_)
        if (e->name == name) return e.get();
    return nullptr;
}

const PageElement* PageDocument::Q(std::string_view name) const {
    for (const auto& e : elements_)
        if (e->name == name) return e.get();
    return nullptr;
}

const std::string& PageDocument::Text(std::string_view name) const {
    const PageElement* e = Q(name);
    return e ? e->text : kEmpty;
}

void TraceDummyAd(std::string_view op, std::string_view format, std::string_view unit, std::string_view button) {
    // Checked first, so no record is built while tracing is off.
    if (!eng::Trace::Enabled()) return;
    // The ordered type keeps the fields as inserted: op, format, unit and then the button.
    nlohmann::ordered_json fields{{"op", op}, {"format", format}, {"unit", unit}};
    if (!button.empty()) fields["button"] = button;
    eng::Trace::Emit("dummyAd", std::move(fields));
}

// ---- pages ----

DummyAdPage::DummyAdPage(std::string_view format, std::string_view assetPath)
    : format_(format), document_(LoadPageAsset(assetPath)) {}

bool DummyAdPage::Press(std::string_view button) {
    // Refused presses leave before the trace call, so the trace holds only presses that reached a
    // visible button on a live page.
    if (!IsAlive() || !isActiveAndEnabled() || Ended()) return false;
    PageElement* e = document_.Q(button);
    if (!e || e->kind != ElementKind::Button || !e->visible) return false;
    // Traced before the listeners run, so the press precedes any record that they cause.
    TraceDummyAd("press", format_, Unit(), button);
    // The listeners may end the page and destroy its object, so nothing of the page is used after
    // this call.
    e->Press();
    return true;
}

// Buttons are bound once, when the page is built: the page owns its elements, so the bindings die with it.
DummyFullScreenAd::DummyFullScreenAd(std::string_view format, std::string_view assetPath)
    : DummyAdPage(format, assetPath) {
    if (PageElement* e = Document().Q("fail-to-show-button"))
        e->clicked.Add([this] {
            if (ended_) return;
            // Set before the event, so a listener that presses a button or closes the page from
            // inside it finds the page already ended and cannot cause a second outcome.
            ended_ = true;
            FailedToShow.Invoke();
            eng::Objects::Destroy(gameObject());
        });
    if (PageElement* e = Document().Q("close-button")) e->clicked.Add([this] { Close(); });
}

void DummyFullScreenAd::SetAdInfo(std::shared_ptr<const AdInfo> info) {
    info_ = std::move(info);
    if (PageElement* e = Document().Q("placement-name-field")) e->text = info_ ? info_->PlacementName() : kEmpty;
    if (PageElement* e = Document().Q("ad-unit-id-field")) e->text = info_ ? info_->AdUnitId() : kEmpty;
    // The page is listed once its ad is known, not on creation. A repeated call does not list it
    // twice.
    DummyAdScreen::Current().Opened(this);
    TraceDummyAd("open", Format(), Unit());
}

const std::string& DummyFullScreenAd::Unit() const { return info_ ? info_->AdUnitId() : kEmpty; }

// Shared by the close button and the grant button, so a granted reward ends the page just as a
// plain close does.
void DummyFullScreenAd::Close() {
    if (ended_) return;
    ended_ = true;
    Closed.Invoke();
    eng::Objects::Destroy(gameObject());
}

void DummyFullScreenAd::OnEnable() {
    // Clear of the notch and the system bars.
    const eng::Rect safe = eng::Screen::safeArea();
    const float width = static_cast<float>(eng::Screen::width());
    const float height = static_cast<float>(eng::Screen::height());
    if (PageElement* page = Document().Q("page")) {
        // The safe area is measured from the bottom-left corner, so y and x are the bottom and
        // left margins and the other two are what remains. On a screen 2400 high with y 60 and a
        // safe height of 2240, the top margin is 2400 - (2240 + 60) = 100.
        page->margin.bottom = safe.y;
        page->margin.left = safe.x;
        page->margin.top = height - (safe.height + safe.y);
        page->margin.right = width - (safe.width + safe.x);
    }
}

void DummyFullScreenAd::OnDestroy() {
    DummyAdScreen::Current().Closed(this);
    // A page destroyed before it received its info was not traced as opened, so it gets no close
    // record either.
    if (info_) TraceDummyAd("close", Format(), Unit());
}

DummyInterstitialAd::DummyInterstitialAd() : DummyFullScreenAd(kInterstitialFormat, "QuorlDummyAds/InterstitialAd") {}

DummyRewardedAd::DummyRewardedAd() : DummyFullScreenAd(kRewardedFormat, "QuorlDummyAds/RewardedAd") {
    if (PageElement* e = Document().Q("grant-reward-button"))
        e->clicked.Add([this] {
            if (ended_) return;
            const PageElement* amount = Document().Q("amount-field");
            // The fields are read at the press, so a tester's edits count; an untouched page
            // grants 1 of "coins". The reward must be stored before Close, because the listeners
            // of Closed read it from the page.
            reward_ = std::make_shared<const AdReward>(Document().Text("reward-name-field"), amount ? amount->value : 0,
                                                       Info() ? Info()->PlacementName() : kEmpty);
            Close();
        });
}

DummyBannerAd::DummyBannerAd() : DummyAdPage(kBannerFormat, "QuorlDummyAds/BannerAd") {
    if (PageElement* e = Document().Q("banner")) e->clicked.Add([this] { BannerClicked.Invoke(); });
}

void DummyBannerAd::SetBannerStyle(const sdk::IReadOnlyBannerStyle& style) {
    const sdk::BannerPosition position = style.Position();
    // Checked before anything is changed, so a throw leaves the previous style and layout as they
    // were.
    if (position != sdk::BannerPosition::Top && position != sdk::BannerPosition::Bottom)
        throw std::out_of_range("Unknown banner position " + std::to_string(static_cast<int>(position)));
    style_ = sdk::BannerStyle(style);
    const eng::Rect safe = eng::Screen::safeArea();
    const float width = static_cast<float>(eng::Screen::width());
    const float height = static_cast<float>(eng::Screen::height());
    if (PageElement* container = Document().Q("banner-container"))
        container->direction =
            position == sdk::BannerPosition::Top ? FlexDirection::TopToBottom : FlexDirection::BottomToTop;
    if (PageElement* background = Document().Q("banner-background")) {
        background->padding.left = safe.x;
        background->padding.right = width - (safe.x + safe.width);
        // Only the edge that the banner touches is inset by the safe area. The opposite padding is
        // reset to 0, since an earlier style may have set it.
        if (position == sdk::BannerPosition::Bottom) {
            background->padding.bottom = safe.y;
            background->padding.top = 0;
        } else {
            background->padding.top = height - (safe.y + safe.height);
            background->padding.bottom = 0;
        }
        background->background = style.BackgroundColor();
    }
}

eng::Rect DummyBannerAd::BannerRect() const {
    // The panel is laid out in screen pixels, so the container spans the screen.
    const float width = static_cast<float>(eng::Screen::width());
    const float height = static_cast<float>(eng::Screen::height());
    const PageElement* background = Document().Q("banner-background");
    const PageElement* banner = Document().Q("banner");
    if (!background || !banner) return {};
    const float bannerHeight = banner->height;
    const float left = background->padding.left;
    const float bannerWidth = width - background->padding.left - background->padding.right;
    // Measured downwards from the screen's upper edge; the return below converts it.
    const float top = style_.Position() == sdk::BannerPosition::Top
                          ? background->padding.top
                          : height - background->padding.bottom - bannerHeight;
    // Turned to count from the bottom: on a screen 2400 high with a bottom padding of 60 and a
    // banner 150 high, top is 2400 - 60 - 150 = 2190 and y becomes 2400 - 2190 - 150 = 60.
    return {left, height - top - bannerHeight, bannerWidth, bannerHeight};
}

// ---- the screen ----

DummyAdScreen& DummyAdScreen::Current() { return eng::WorldService<DummyAdScreen>(); }

DummyFullScreenAd* DummyAdScreen::TopPage() const {
    // Runs from the latest page back and skips handles whose page is gone, so a dead entry does
    // not hide an open page below it.
    for (size_t i = pages_.size(); i-- > 0;)
        if (DummyFullScreenAd* page = pages_[i].Get()) return page;
    return nullptr;
}

LoadAdPromptContainer* DummyAdScreen::PromptContainer() const { return container.Get(); }

void DummyAdScreen::Opened(DummyFullScreenAd* page) {
    for (const auto& p : pages_)
        if (p.Get() == page) return;
    pages_.emplace_back(page);
}

void DummyAdScreen::Closed(DummyFullScreenAd* page) {
    // Removes dead handles along with the given page. Going backwards, an erase shifts only
    // entries that were already examined, so none is skipped.
    for (size_t i = pages_.size(); i-- > 0;)
        if (!pages_[i].Get() || pages_[i].Get() == page) pages_.erase(pages_.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace ads::dummy
