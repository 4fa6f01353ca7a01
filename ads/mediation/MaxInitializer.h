#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/mediation/AdAnalytics.h"
#include "ads/mediation/IMaxInitializer.h"
#include "sdk/config/ConfigService.h"
#include "sdk/core/ILogger.h"
#include "sdk/core/privacy/PrivacyService.h"

namespace ads::max {

/// Starts the mediation service once for the three providers: consent, the configured ad units and the user id,
/// then the service's initialised callback, which is awaited for at most `VendorTimeouts::SdkInitializedSeconds`.
/// A start that fails (the analytics, the configuration, the service not answering) fails the task of the caller
/// that started it and leaves the initializer not started, so the next `Initialize` tries again.
class MaxInitializer final : public IMaxInitializer {
public:
    /// A null configuration service is looked up (`Config::Service`) when the start runs.
    MaxInitializer(std::shared_ptr<IExternalAnalytics> externalAnalytics,
                   sdk::configuration::IConfigService* configService, sdk::privacy::PrivacyService* privacyService,
                   std::shared_ptr<sdk::ILogger> logger);
    ~MaxInitializer() override;

    /// The first caller waits for the whole start; while it runs, or once it succeeded, later callers get a
    /// completed task at once.
    eng::Task<void> Initialize() override;
    /// The service's initialised callback came.
    bool IsStarted() const { return state_ == State::Started; }

    /// The ad units of every waterfall record in the order the service is told them (duplicates kept).
    static std::vector<std::string> CollectAdUnitIds(sdk::configuration::IConfigService& configService);

private:
    enum class State { NotStarted, Starting, Started };

    eng::Task<void> Start();
    eng::Task<void> WaitForSdkInitialized(std::vector<std::string> adUnitIds);
    void BindConsent();
    static void ApplyConsent(sdk::privacy::ConsentKind kind, sdk::privacy::ConsentStatus status);

    std::shared_ptr<IExternalAnalytics> externalAnalytics_;
    sdk::configuration::IConfigService* configService_;
    sdk::privacy::PrivacyService* privacyService_;
    std::shared_ptr<sdk::ILogger> logger_;
    State state_ = State::NotStarted;
    bool consentBound_ = false;
    // The consent handler outlives nothing: it checks this before touching the vendor.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace ads::max
