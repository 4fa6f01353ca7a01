#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "eng/json/Json.h"
#include "meta/runtime/IGameInfo.h"
#include "meta/runtime/PackageInfo.h"
#include "sdk/proxy/IQuorlVantleBridge.h"

namespace meta {

/// The designer record "MetaSystems/Meta Services": what the runtime is given at its start. The objects are
/// named by type; the composition root registers how each named type is made (`MetaServices::RegisterProxyType`,
/// `RegisterGameInfoType`), since the runtime cannot see the game.
struct MetaServicesSettings {
    bool injectQuorlVantleProxy = false;
    /// The type of the object handed to the proxy holder; empty for none.
    std::string quorlVantleProxy;
    /// The type of the game-info object; empty for none.
    std::string gameInfo;
    /// The meta items started with the runtime (none of this game's features reads them).
    std::vector<std::string> assets;
};

/// Reads the record; an unknown field is ignored, a field of the wrong kind fails the record.
bool ReadAsset(const eng::Json& json, MetaServicesSettings& settings, std::string& error);

/// The meta runtime's services: the proxy injection, the game information, the package registry and the package
/// analytics. One per world; the settings object is made from the record the first time it is asked for.
class MetaServices {
public:
    /// Where the record is looked for: every record of this folder of the data folder.
    static constexpr std::string_view ResourcePath = "MetaSystems/Meta Services";
    /// Package analytics kept while the runtime is not initialised; past this the oldest are dropped.
    static constexpr std::size_t kMaxQueuedSends = 256;

    using ProxyFactory = std::function<std::shared_ptr<QuorlVantleProxy::IMetaServicesQuorlVantleProxy>()>;
    using GameInfoFactory = std::function<std::shared_ptr<IGameInfo>()>;

    /// Makes the objects the record names.
    explicit MetaServices(const MetaServicesSettings& settings);

    /// How a proxy type named by the record is made, for this world.
    static void RegisterProxyType(std::string typeName, ProxyFactory make);
    /// How a game-info type named by the record is made, for this world.
    static void RegisterGameInfoType(std::string typeName, GameInfoFactory make);

    /// The settings object; looked up once per world: none (an error) when no record is found, the first one
    /// (an error) when several are.
    static MetaServices* Instance();
    /// Right after the first scene: initialises the settings object when there is one. Runs once.
    static void Init();
    /// Whether `Initialize` has run; until then package analytics wait in order.
    static bool IsInitialized();
    static IGameInfo* GameInfo();
    /// The meta items of the record; none without a settings object.
    static const std::vector<std::string>* Assets();

    /// Adds a package; a second registration of the same id is ignored.
    static void RegisterPackage(PackageInfo info);
    /// The registered package, or none with an error.
    static const PackageInfo* GetPackageInfo(std::string_view id);

    /// The saved flags of a package, each an integer under `PackageFlagKey`.
    static constexpr std::string_view kInstalledFlag = "Installed";
    static constexpr std::string_view kEnabledFlag = "Enabled";
    static constexpr std::string_view kSuggestedFlag = "Suggested";
    static std::string PackageFlagKey(std::string_view packageId, std::string_view flag);

    /// "Installed" once per installation (the saved flag remembers it).
    static void PackageAnalyticsInstalled(std::string_view id);
    /// "Enabled" when the package turns on after being off (or never on); turning off sends nothing.
    static void PackageAnalyticsEnabled(std::string_view id, bool enabled);
    /// "Suggested" each time the package offers itself; false only clears the saved flag.
    static void PackageAnalyticsSuggested(std::string_view id, bool suggested);
    /// "Triggered" only while the last suggestion is standing.
    static void PackageAnalyticsTriggered(std::string_view id);
    /// "Interacted" every time.
    static void PackageAnalyticsInteracted(std::string_view id);

    /// "_" for a text that is empty or only white space; else the text with every blank made "_".
    static std::string Sanitize(std::string_view text);
    /// Package analytics waiting for the initialisation.
    static std::size_t QueuedSends();

    /// Injects the proxy, initialises the game information, then sends the waiting package analytics in order.
    void Initialize();
    /// The settings object goes: the game information is disposed of.
    void Dispose();

    bool injectQuorlVantleProxy = false;
    std::shared_ptr<QuorlVantleProxy::IMetaServicesQuorlVantleProxy> quorlVantleProxy;
    std::shared_ptr<IGameInfo> gameInfo;
    std::vector<std::string> assets;
};

}  // namespace meta
