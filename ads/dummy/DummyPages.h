#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/dummy/DummyAdRecords.h"
#include "eng/core/Event.h"
#include "eng/core/Object.h"
#include "eng/math/Color.h"
#include "eng/math/Rect.h"
#include "eng/scene/Component.h"
#include "sdk/ads/BannerStyle.h"

// The dummy ads' pages as a tester sees them: a small document of named elements (labels, fields, buttons, bars),
// kept without drawing. Tests and the autopilot press the buttons by name.
namespace ads::dummy {

class LoadAdPromptContainer;

enum class ElementKind { Box, Label, Button, TextField, IntegerField, ProgressBar };
enum class FlexDirection { TopToBottom, BottomToTop };

/// Distances on the four sides, in panel units.
struct Edges {
    float left = 0, top = 0, right = 0, bottom = 0;
};

/// One named element of a page.
struct PageElement {
    std::string name;
    ElementKind kind = ElementKind::Box;
    /// A label's or a text field's text.
    std::string text;
    /// An integer field's value.
    int32_t value = 0;
    bool visible = true;
    /// Pointer input passes through (the prompt's panel and column).
    bool ignorePointer = false;
    /// A progress bar's width, percent of its container.
    float widthPercent = 0;
    /// Height in panel units (the banner's; 0 elsewhere).
    float height = 0;
    Edges margin, padding;
    FlexDirection direction = FlexDirection::TopToBottom;
    eng::Color background{0, 0, 0, 0};
    /// A button's press.
    eng::Event<PageElement> clicked;
    /// Presses the element: its `clicked` listeners run.
    void Press() const { clicked.Invoke(); }
};

/// A page's layout asset: its elements in document order with their first texts and values.
struct PageAsset {
    struct Element {
        const char* name;
        ElementKind kind;
        const char* text = "";
        int32_t value = 0;
        float height = 0;
    };
    std::string_view path;
    std::vector<Element> elements;
};

/// The dummy layouts shipped with the program, by resource path ("QuorlDummyAds/InterstitialAd", ...); null for an
/// unknown path, which is logged.
const PageAsset* LoadPageAsset(std::string_view path);

/// Elements built from an asset; a missing asset gives an empty document (every lookup answers null).
class PageDocument {
public:
    PageDocument() = default;
    explicit PageDocument(const PageAsset* asset);
    PageElement* Q(std::string_view name);
    const PageElement* Q(std::string_view name) const;
    /// The text of a label or field, or empty.
    const std::string& Text(std::string_view name) const;

private:
    std::vector<std::unique_ptr<PageElement>> elements_;
};

/// The dummies' names of the formats, as traced.
inline constexpr std::string_view kInterstitialFormat = "interstitial";
inline constexpr std::string_view kRewardedFormat = "rewarded";
inline constexpr std::string_view kBannerFormat = "banner";

/// Traces a `dummyAd` record (when tracing); `button` only when not empty.
void TraceDummyAd(std::string_view op, std::string_view format, std::string_view unit, std::string_view button = {});

/// A page on its scene object: the interstitial, rewarded and banner pages.
class DummyAdPage : public eng::Component {
public:
    DummyAdPage(std::string_view format, std::string_view assetPath);
    PageDocument& Document() { return document_; }
    const PageDocument& Document() const { return document_; }
    std::string_view Format() const { return format_; }
    /// Presses the named button as a finger would: nothing unless the page is shown and the button is there and
    /// visible. True when pressed.
    bool Press(std::string_view button);
    /// The unit the page is about, as traced.
    virtual const std::string& Unit() const = 0;
    /// Whether the page has had its outcome (its buttons then do nothing).
    virtual bool Ended() const { return false; }

private:
    std::string_view format_;
    PageDocument document_;
};

/// The full-screen pages' common part: the ad shown, the close and fail-to-show buttons.
class DummyFullScreenAd : public DummyAdPage {
public:
    DummyFullScreenAd(std::string_view format, std::string_view assetPath);
    /// Shows the ad's placement and unit in the page's two fields.
    void SetAdInfo(std::shared_ptr<const AdInfo> info);
    const std::shared_ptr<const AdInfo>& Info() const { return info_; }

    /// The page ends without showing; the page's object is destroyed after it.
    eng::Event<DummyFullScreenAd> FailedToShow;
    /// The page is closed; the page's object is destroyed after it.
    eng::Event<DummyFullScreenAd> Closed;
    /// Drops the listeners of both outcomes (the provider's, once the show has ended).
    void ForgetOutcomeListeners() {
        FailedToShow.Clear();
        Closed.Clear();
    }

    const std::string& Unit() const override;
    bool Ended() const override { return ended_; }

protected:
    void OnEnable() override;
    void OnDestroy() override;
    /// Raises `Closed` and removes the page.
    void Close();
    // A page ends once: a second press in the frame of its end changes nothing.
    bool ended_ = false;

private:
    std::shared_ptr<const AdInfo> info_;
};

class DummyInterstitialAd final : public DummyFullScreenAd {
public:
    DummyInterstitialAd();
};

class DummyRewardedAd final : public DummyFullScreenAd {
public:
    DummyRewardedAd();
    /// The reward granted on this page, or null.
    const std::shared_ptr<const AdReward>& Reward() const { return reward_; }

private:
    std::shared_ptr<const AdReward> reward_;
};

/// The test banner: a container that puts the banner at the top or the bottom of the screen.
class DummyBannerAd final : public DummyAdPage {
public:
    DummyBannerAd();
    void SetAdUnitId(std::string adUnitId) { adUnitId_ = std::move(adUnitId); }
    /// Lays the banner out for `style`; an unknown position throws std::out_of_range.
    void SetBannerStyle(const sdk::IReadOnlyBannerStyle& style);
    const sdk::BannerStyle& Style() const { return style_; }
    /// The banner's rectangle in screen pixels, from the bottom-left corner.
    eng::Rect BannerRect() const;

    eng::Event<DummyBannerAd> BannerClicked;
    const std::string& Unit() const override { return adUnitId_; }

private:
    std::string adUnitId_;
    sdk::BannerStyle style_;
};

/// What of the dummy ads is on the screen of one world, for those who answer it (tests, the autopilot).
class DummyAdScreen {
public:
    DummyAdScreen() { pages_.reserve(4); }
    /// The current world's.
    static DummyAdScreen& Current();
    /// Full-screen pages open now, the latest last.
    const std::vector<eng::Handle<DummyFullScreenAd>>& Pages() const { return pages_; }
    /// The topmost full-screen page, or null.
    DummyFullScreenAd* TopPage() const;
    /// The load prompts' container while one is shown, or null.
    LoadAdPromptContainer* PromptContainer() const;

    // ---- kept up to date by the pages and the container ----
    void Opened(DummyFullScreenAd* page);
    void Closed(DummyFullScreenAd* page);
    eng::Handle<LoadAdPromptContainer> container;

private:
    std::vector<eng::Handle<DummyFullScreenAd>> pages_;
};

}  // namespace ads::dummy
