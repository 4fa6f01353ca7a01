/*
 * Gives fixed dotted category names as compile-time constants, so that logging code and filter
 * rules can agree on the same text. A logger built from one of them expands it into the name plus
 * each parent up to a dot, and the filter looks these up longest first, so the dots decide which
 * rules reach a class. Changing the text moves its messages under other rules without any compile
 * error.
 */
#pragma once

#include <string_view>

namespace sdk::logging {

/// The category of every SDK class that logs: its full name in the SDK's namespaces. The default "sdk-logger"
/// record drops Trace for "Quorl.Sdk" and "QuorlGames", so where a class sits here decides what a run shows.
namespace categories {
// These views point at string literals, which last for the whole run, so a view can be kept or
// passed on without copying the text.
inline constexpr std::string_view QuorlBridge = "Quorl.Sdk.QuorlBridge";
inline constexpr std::string_view InitializationStatus = "Quorl.Sdk.InitializationStatus";
inline constexpr std::string_view DeviceIdentity = "Quorl.Sdk.DeviceIdentity";
// This name is also the parent of the two below it: a rule for "Quorl.Sdk.Analytics" governs their
// messages too, unless a rule names them in full.
inline constexpr std::string_view Analytics = "Quorl.Sdk.Analytics";
inline constexpr std::string_view AnalyticsEventTracker = "Quorl.Sdk.Analytics.AnalyticsEventTracker";
inline constexpr std::string_view AnalyticsRecord = "Quorl.Sdk.Analytics.AnalyticsRecord";
inline constexpr std::string_view FirebasePushNotifications = "Quorl.Sdk.Push.FirebasePushNotifications";
inline constexpr std::string_view DefaultFileSystem = "Quorl.Sdk.IO.DefaultFileSystem";
inline constexpr std::string_view HttpRequestRunner = "Quorl.Sdk.Http.HttpRequestRunner";
inline constexpr std::string_view FilteredLogStream = "Quorl.Sdk.Logging.FilteredLogStream";
inline constexpr std::string_view AsyncMessageProcessor = "Quorl.Sdk.Logging.AsyncMessageProcessor";
inline constexpr std::string_view QuorlVantleProxyImplementation = "Quorl.Sdk.QuorlVantleProxyImplementation";
inline constexpr std::string_view VerdexService = "Quorl.Sdk.Verdex.VerdexService";
inline constexpr std::string_view VerdexClient = "Quorl.Sdk.Verdex.VerdexClient";
inline constexpr std::string_view VerdexResponseCache = "Quorl.Sdk.Verdex.VerdexResponseCache";
inline constexpr std::string_view ActiveEnvironmentProvider = "Quorl.Sdk.Verdex.ActiveEnvironmentProvider";
// This and the next name sit outside "Quorl.Sdk", so a rule for that prefix does not touch them;
// one for "QuorlGames.Orbane" covers both.
inline constexpr std::string_view OrbaneConfig = "QuorlGames.Orbane.Config";
inline constexpr std::string_view PexoDatabase = "QuorlGames.Orbane.PexoDatabase";
inline constexpr std::string_view LocalizationXml = "Quorl.Sdk.Localization.XmlHelper";
// Parents end at a dot, so a rule for this name does not reach
// "Quorl.Sdk.Configuration.ConfigHandle", although the text begins the same way.
inline constexpr std::string_view Config = "Quorl.Sdk.Configuration.Config";
inline constexpr std::string_view RuntimeCatalogProvider = "Quorl.Sdk.Configuration.RuntimeCatalogProvider";
inline constexpr std::string_view BindingsRegistry = "Quorl.Sdk.OrbaneConfiguration.BindingsRegistry";
inline constexpr std::string_view VerdexPatchSource = "Quorl.Sdk.OrbaneConfiguration.VerdexPatchSource";
inline constexpr std::string_view PatchingReport = "Quorl.Sdk.Configuration.PatchingReport";
inline constexpr std::string_view ConfigHandle = "Quorl.Sdk.Configuration.ConfigHandle";
inline constexpr std::string_view ConfigService = "Quorl.Sdk.Configuration.ConfigService";
inline constexpr std::string_view SerializationExtensions =
    "Quorl.Sdk.Configuration.Serialization.SerializationExtensions";
inline constexpr std::string_view ConfigSerializerSettings = "Quorl.Sdk.Configuration.ConfigSerializerSettings";
inline constexpr std::string_view LoggerFactory = "Quorl.Sdk.Logging.LoggerFactory";
inline constexpr std::string_view QuorlSdkRuntime = "Quorl.Sdk.QuorlSdkRuntime";
// The banner front end.
inline constexpr std::string_view BannerAds = "Quorl.Sdk.Ads.BannerAds";
}  // namespace categories

}  // namespace sdk::logging
