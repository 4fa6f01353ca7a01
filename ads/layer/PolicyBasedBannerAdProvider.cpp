#include "ads/layer/PolicyBasedBannerAdProvider.h"

#include "eng/core/Event.h"

// Least form until the banner front end is built: no banner is ever loaded or shown.
namespace ads {

namespace {
class NoBannerEvents final : public sdk::IBannerAdEvents {
public:
    eng::EventToken AddAdLoaded(sdk::AdInfoHandler) override { return {}; }
    void RemoveAdLoaded(eng::EventToken) override {}
    eng::EventToken AddAdLoadFailed(sdk::AdInfoHandler) override { return {}; }
    void RemoveAdLoadFailed(eng::EventToken) override {}
};
}  // namespace

struct PolicyBasedBannerAdProvider::State {
    sdk::BannerStyle style;
    NoBannerEvents events;
};

PolicyBasedBannerAdProvider::PolicyBasedBannerAdProvider(std::shared_ptr<sdk::IBannerAdProvider>,
                                                         sdk::configuration::IConfigService&,
                                                         std::shared_ptr<ITypedAdBlocker>, std::shared_ptr<IGameClock>,
                                                         std::shared_ptr<IConnectivity>, std::shared_ptr<sdk::ILogger>)
    : state_(std::make_unique<State>()) {}
PolicyBasedBannerAdProvider::~PolicyBasedBannerAdProvider() = default;
eng::Task<void> PolicyBasedBannerAdProvider::InitializeAsync() { return eng::Task<void>::FromResult(); }
sdk::IBannerAdEvents& PolicyBasedBannerAdProvider::Events() { return state_->events; }
sdk::IBannerStyle& PolicyBasedBannerAdProvider::AdStyle() { return state_->style; }
void PolicyBasedBannerAdProvider::LoadAd(const std::string&) {}
void PolicyBasedBannerAdProvider::ShowAd() {}
void PolicyBasedBannerAdProvider::HideAd() {}
eng::RectInt PolicyBasedBannerAdProvider::GetAdRect() { return {}; }
void PolicyBasedBannerAdProvider::DestroyAd() {}

}  // namespace ads
