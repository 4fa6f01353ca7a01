/*
 * Decides for each ad revenue whether an attribution event is due. With a cadence of 0 or 1 each
 * revenue is judged alone; otherwise Accumulate adds it to per-type totals in the preferences and
 * CheckAccumulated sends and resets them when enough displays are in. As the totals live in the
 * preferences and not in the object, a count can continue across sessions.
 */
#include "sdk/core/analytics/AttributionAdViewEventManager.h"

#include <charconv>
#include <system_error>

#include "eng/prefs/Prefs.h"
#include "sdk/bridge/QuorlVantle.h"
#include "sdk/core/LoggerFactory.h"
#include "sdk/logging/LogCategories.h"

namespace sdk::analytics {

namespace {

// Invariant text of a double: the shortest form that reads back the same.
std::string InvariantText(double value) {
    // The shortest form of a double needs at most 24 characters, so 32 are enough.
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

double ParseInvariant(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number: an empty text or "1.5x" gives 0, so an unreadable total
    // starts again from nothing.
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

}  // namespace

AttributionAdViewEventManager::AttributionAdViewEventManager(
    std::shared_ptr<configuration::IConfigHandle<AttributionConfig>> configHandle)
    : configHandle_(std::move(configHandle)),
      logger_(LoggerFactory::Create(sdk::logging::categories::AttributionAdViewEventManager)) {}

std::string AttributionAdViewEventManager::DisplayKey(const std::string& adType) {
    return "quorl_" + adType + "_accumulated_display";
}
std::string AttributionAdViewEventManager::RevenueKey(const std::string& adType) {
    return "quorl_" + adType + "_accumulated_revenue";
}
std::string AttributionAdViewEventManager::CurrencyKey(const std::string& adType) {
    return "quorl_" + adType + "_accumulated_currency";
}

const AdViewEventSettings& AttributionAdViewEventManager::SettingsFor(const std::string& adType) const {
    // The config is fetched at each call, not cached. The type names are matched exactly,
    // including case, and the result refers into the config object.
    const AttributionConfig& config = *configHandle_->Config();
    if (adType == "banner") return config.BannerSettings;
    if (adType == "interstitial") return config.InterstitialSettings;
    if (adType == "rewarded_video") return config.RewardedVideoSettings;
    return config.DefaultSettings;
}

void AttributionAdViewEventManager::OnAdRevenue(const AdRevenueData& revenue) {
    const std::string& adType = revenue.AdType;
    const AdViewEventSettings& settings = SettingsFor(adType);
    if (!settings.Enabled) return;
    // Here a revenue below the threshold is dropped, not saved up for a later event.
    if (settings.Cadence <= 1) {
        if (revenue.Revenue >= settings.RevenueThreshold) Send(adType, revenue.Revenue, revenue.Currency);
        return;
    }
    Accumulate(adType, revenue);
    CheckAccumulated(adType, settings);
}

void AttributionAdViewEventManager::Accumulate(const std::string& adType, const AdRevenueData& revenue) {
    const double stored = ParseInvariant(eng::Prefs::GetString(RevenueKey(adType), "0"));
    const std::string storedCurrency = eng::Prefs::GetString(CurrencyKey(adType));
    // Sums in different currencies cannot be added, so a mismatching revenue changes neither the
    // total nor the display count. An empty stored currency accepts whichever comes first.
    if (!storedCurrency.empty() && storedCurrency != revenue.Currency) {
        logger_->LogError("Currency mismatch for ad type " + adType + ". Expected " + storedCurrency +
                          " but received " + revenue.Currency + ".");
        return;
    }
    eng::Prefs::SetString(CurrencyKey(adType), revenue.Currency);
    eng::Prefs::SetInt(DisplayKey(adType), eng::Prefs::GetInt(DisplayKey(adType)) + 1);
    // Stored as text that reads back to the same double, so repeated saving and loading adds no
    // rounding of its own.
    eng::Prefs::SetString(RevenueKey(adType), InvariantText(stored + revenue.Revenue));
}

void AttributionAdViewEventManager::CheckAccumulated(const std::string& adType, const AdViewEventSettings& settings) {
    const int count = eng::Prefs::GetInt(DisplayKey(adType));
    // At least, not exactly: with a cadence lowered below a count already stored, an exact match never comes
    // again and the type would stay silent for good.
    if (count < settings.Cadence) return;
    const double accumulated = ParseInvariant(eng::Prefs::GetString(RevenueKey(adType), "0"));
    std::string currency = eng::Prefs::GetString(CurrencyKey(adType));
    if (currency.empty()) currency = "USD";
    // With cadence 3 and threshold 0.05, revenues of 0.01, 0.02 and 0.03 send one event of 0.06 at
    // the third display. Had the sum stayed below 0.05, nothing would be sent, yet the totals
    // below are reset all the same, so revenue does not carry over into the next round.
    if (accumulated >= settings.RevenueThreshold) Send(adType, accumulated, currency);
    eng::Prefs::SetInt(DisplayKey(adType), 0);
    eng::Prefs::SetString(RevenueKey(adType), "0");
}

void AttributionAdViewEventManager::Send(const std::string& adType, double revenue, const std::string& currency) {
    eng::Json partner = eng::Json::object();
    partner["ad_type"] = adType;
    partner["revenue"] = InvariantText(revenue);
    partner["currency"] = currency;
    QuorlVantle::Bridge().TrackAttributionEventWithPartnerParameters(EventName, partner, eng::Json::object());
}

}  // namespace sdk::analytics
