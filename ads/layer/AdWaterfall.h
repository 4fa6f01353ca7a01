#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "ads/layer/AdWaterfallConfig.h"
#include "eng/task/MainThread.h"
#include "eng/task/Task.h"
#include "sdk/config/ConfigHandle.h"
#include "sdk/core/ILogger.h"

namespace ads {

/// Loads one ad unit: true when an ad of it is loaded.
using AdLoader = std::function<eng::Task<bool>(const std::string& adUnitId)>;

class IAdWaterfall {
public:
    virtual ~IAdWaterfall() = default;
    /// Failed attempts in a row, across requests.
    virtual int32_t FailedWaterfallAttempts() const = 0;
    virtual bool IsInProgress() const = 0;
    /// The first unit that loads, or none.
    virtual eng::Task<std::optional<AdPlacementConfig>> LoadAd(eng::CancellationToken cancel) = 0;
};

/// Walks a format's waterfall record: attempts of every unit in order, each ending with extra tries of the last
/// unit after growing delays. After `MaxWaterfallAttempts` failed attempts in a row it loads nothing until
/// `ResetFailedAttempts` (the front end decides when a spent waterfall may try again).
template <class TConfig>
class AdWaterfall final : public IAdWaterfall {
public:
    AdWaterfall(AdLoader adLoader, std::shared_ptr<sdk::configuration::IConfigHandle<TConfig>> configHandle,
                std::shared_ptr<sdk::ILogger> logger)
        : adLoader_(std::move(adLoader)), configHandle_(std::move(configHandle)), logger_(std::move(logger)) {
        if (!adLoader_) throw std::invalid_argument("adLoader");
    }

    int32_t FailedWaterfallAttempts() const override { return failedWaterfallAttempts_; }
    bool IsInProgress() const override { return inProgress_ > 0; }
    /// The current record's units.
    const std::vector<AdPlacementConfig>& AdPlacements() const { return configHandle_->Config()->Ads; }
    void ResetFailedAttempts() { failedWaterfallAttempts_ = 0; }

    eng::Task<std::optional<AdPlacementConfig>> LoadAd(eng::CancellationToken cancel) override {
        return Run(this, std::move(cancel));
    }

private:
    static eng::Task<std::optional<AdPlacementConfig>> Run(AdWaterfall* self, eng::CancellationToken cancel) {
        self->configHandle_->UpdateConfig();
        ++self->inProgress_;
        std::optional<AdPlacementConfig> found;
        for (int i = 0; i < self->configHandle_->Config()->MaxWaterfallAttempts; ++i) {
            found = co_await self->RunWaterfallAdLoadOnce(cancel);
            if (found) break;
        }
        --self->inProgress_;
        co_return found;
    }

    eng::Task<std::optional<AdPlacementConfig>> RunWaterfallAdLoadOnce(eng::CancellationToken cancel) {
        return RunOnce(this, std::move(cancel));
    }
    static eng::Task<std::optional<AdPlacementConfig>> RunOnce(AdWaterfall* self, eng::CancellationToken cancel) {
        if (self->failedWaterfallAttempts_ >= self->configHandle_->Config()->MaxWaterfallAttempts)
            co_return std::nullopt;
        std::optional<AdPlacementConfig> found = co_await GetFirstAdConfigThatLoads(self, cancel);
        if (found)
            self->failedWaterfallAttempts_ = 0;
        else
            ++self->failedWaterfallAttempts_;
        co_return found;
    }

    static eng::Task<std::optional<AdPlacementConfig>> GetFirstAdConfigThatLoads(AdWaterfall* self,
                                                                                 eng::CancellationToken cancel) {
        // The record is held for the whole search: a catalog update meanwhile must not pull units from under it.
        std::shared_ptr<const TConfig> config = self->configHandle_->Config();
        std::exception_ptr failure;
        try {
            if (config->Ads.empty()) co_return std::nullopt;
            for (const AdPlacementConfig& unit : config->Ads) {
                const bool loaded = co_await self->adLoader_(unit.AdUnitId);
                if (loaded) co_return unit;
            }
            const AdPlacementConfig& last = config->Ads.back();
            for (int n = 0; n < config->ExtraLoadAttempts; ++n) {
                auto waitMs = static_cast<int32_t>(config->ExtraLoadDelay.GetExponentialGrowth(n));
                // Awaited as statements: a co_await inside a condition is where GCC 12 miscompiles coroutines.
                const bool waited = co_await eng::Delay(waitMs / 1000.0, cancel);
                if (!waited) throw std::runtime_error("The load was cancelled.");
                const bool loaded = co_await self->adLoader_(last.AdUnitId);
                if (loaded) co_return last;
            }
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) self->logger_->LogError(failure, nullptr);
        co_return std::nullopt;
    }

    AdLoader adLoader_;
    std::shared_ptr<sdk::configuration::IConfigHandle<TConfig>> configHandle_;
    std::shared_ptr<sdk::ILogger> logger_;
    int32_t failedWaterfallAttempts_ = 0;
    int32_t inProgress_ = 0;
};

}  // namespace ads
