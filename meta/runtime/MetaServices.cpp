/*
 * Starts the meta runtime from a settings asset and reports package events through an analytics
 * bridge. Factories are registered by type name, the first `Instance` call loads the settings and
 * builds the proxy and game info from them, and `Init` starts both. Package events raised before
 * that wait in a bounded queue, which initialisation empties in order; later ones go out directly.
 * State is kept per world, while the flags that suppress repeated package events are in the
 * preferences.
 */
#include "meta/runtime/MetaServices.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>

#include "eng/assets/Assets.h"
#include "eng/core/Format.h"
#include "eng/core/Log.h"
#include "eng/prefs/Prefs.h"
#include "eng/scene/Facades.h"
#include "sdk/proxy/QuorlVantleProxy.h"

namespace meta {

namespace {

constexpr std::string_view kInstalled = MetaServices::kInstalledFlag;
constexpr std::string_view kEnabled = MetaServices::kEnabledFlag;
constexpr std::string_view kSuggested = MetaServices::kSuggestedFlag;
constexpr std::string_view kTriggered = "Triggered";
constexpr std::string_view kInteracted = "Interacted";

struct PendingSend {
    const PackageInfo* package;  // the registry never drops a package, so the record outlives the queue
    std::string_view action;     // one of the constants above
};

// Everything the runtime keeps, once per world.
struct State {
    // Map nodes stay in place when others are added, which keeps the package pointers in the queue
    // valid.
    std::map<std::string, PackageInfo, std::less<>> packages;
    std::deque<PendingSend> queue;
    bool initialized = false;
    // Separate from `initialized`: this one blocks a second `Init` from its first line on, while
    // the other turns true once the queue is empty.
    bool initCalled = false;
    bool lookedUp = false;
    bool queueFullWarned = false;
    std::shared_ptr<MetaServices> instance;
    std::map<std::string, MetaServices::ProxyFactory, std::less<>> proxyTypes;
    std::map<std::string, MetaServices::GameInfoFactory, std::less<>> gameInfoTypes;
};

State& Current() { return eng::WorldService<State>(); }

std::string FlagKey(const PackageInfo& package, std::string_view flag) {
    return MetaServices::PackageFlagKey(package.Id, flag);
}

void Run(const PendingSend& send) {
    QuorlVantleProxy::IQuorlVantleBridge* bridge = QuorlVantleProxy::QuorlVantleProxy::Instance();
    // With no bridge the event is dropped, not put back in the queue.
    if (!bridge) return;
    const PackageInfo& p = *send.package;
    // Package "My Pack", version 1.0, action Enabled gives "InternalPackage:My_Pack:1.0:Enabled".
    bridge->TrackDesignEvent(
        MetaServices::Sanitize("InternalPackage:" + p.AnalyticsName + ":" + p.Version + ":" + std::string(send.action)),
        0);
}

void Send(const PackageInfo& package, std::string_view action) {
    State& state = Current();
    const PendingSend send{&package, action};
    if (state.initialized) {
        Run(send);
        return;
    }
    // Without settings the runtime never initialises; a whole run's sends are not worth keeping.
    if (state.queue.size() >= MetaServices::kMaxQueuedSends) {
        // Dropping one before adding one holds the queue at its limit. The warning is given once
        // per world, not for each lost event.
        state.queue.pop_front();
        if (!state.queueFullWarned) {
            state.queueFullWarned = true;
            eng::Debug::LogWarning(eng::Format(
                "Meta Services is not initialized: more than {0} package analytics are waiting, the oldest are dropped",
                MetaServices::kMaxQueuedSends));
        }
    }
    state.queue.push_back(send);
}

// Leaves `out` untouched when the name is empty, which is a valid way to ask for none, or when it
// has no usable factory, which is logged.
template <class Factories, class Made>
void Make(const Factories& factories, const std::string& typeName, std::string_view what, Made& out) {
    if (typeName.empty()) return;
    auto it = factories.find(typeName);
    if (it == factories.end() || !it->second) {
        eng::Debug::LogError(
            eng::Format("Meta Services names the {0} type {1}, which is not registered", what, typeName));
        return;
    }
    out = it->second();
}

}  // namespace

bool ReadAsset(const eng::Json& json, MetaServicesSettings& settings, std::string& error) {
    if (!json.is_object()) {
        error = "the record is not an object";
        return false;
    }
    // A missing key keeps the field's default. A key of the wrong kind adds to `error` without
    // stopping, so one pass reports all bad fields.
    auto read = [&](const char* key, auto& field, auto isKind, const char* kind) {
        auto it = json.find(key);
        if (it == json.end()) return;
        if (!isKind(*it)) {
            error += std::string(error.empty() ? "" : "; ") + key + " is not " + kind;
            return;
        }
        it->get_to(field);
    };
    read(
        "injectQuorlVantleProxy", settings.injectQuorlVantleProxy, [](const eng::Json& v) { return v.is_boolean(); },
        "a boolean");
    read(
        "quorlVantleProxy", settings.quorlVantleProxy, [](const eng::Json& v) { return v.is_string(); }, "a text");
    read(
        "gameInfo", settings.gameInfo, [](const eng::Json& v) { return v.is_string(); }, "a text");
    read(
        "assets", settings.assets,
        [](const eng::Json& v) {
            // Each element is checked too, since converting a non-text element to a string would
            // throw. An empty list passes.
            return v.is_array() && std::all_of(v.begin(), v.end(), [](const eng::Json& e) { return e.is_string(); });
        },
        "a list of texts");
    // Fields that were read correctly are already set even when this returns false.
    return error.empty();
}

// The factories run here, so types have to be registered before the first `Instance` call; one
// registered later has no effect on the instance already built.
MetaServices::MetaServices(const MetaServicesSettings& settings)
    : injectQuorlVantleProxy(settings.injectQuorlVantleProxy), assets(settings.assets) {
    const State& state = Current();
    Make(state.proxyTypes, settings.quorlVantleProxy, "proxy", quorlVantleProxy);
    Make(state.gameInfoTypes, settings.gameInfo, "game info", gameInfo);
}

void MetaServices::RegisterProxyType(std::string typeName, ProxyFactory make) {
    // Registering a name again replaces its factory.
    Current().proxyTypes[std::move(typeName)] = std::move(make);
}

void MetaServices::RegisterGameInfoType(std::string typeName, GameInfoFactory make) {
    Current().gameInfoTypes[std::move(typeName)] = std::move(make);
}

MetaServices* MetaServices::Instance() {
    State& state = Current();
    // A separate flag, because a null instance can also mean that the lookup failed. A failure is
    // remembered, so the search and its error happen once per world.
    if (state.lookedUp) return state.instance.get();
    state.lookedUp = true;
    const auto found = eng::Resources::Store().LoadAll<MetaServicesSettings>(ResourcePath);
    if (found.empty()) {
        eng::Debug::LogError(
            "Cannot find Meta Services. Please create one inside Resources/MetaSystems and name it Meta Services");
        return nullptr;
    }
    if (found.size() > 1)
        eng::Debug::LogError(
            "Multiple Meta Services found inside Resources/MetaSystems. You can only use one. The first one found will "
            "be used");
    // The constructor copies what it needs from the settings, so the loaded list can go out of
    // scope.
    state.instance = std::make_shared<MetaServices>(*found.front());
    return state.instance.get();
}

void MetaServices::Init() {
    State& state = Current();
    if (state.initCalled) return;
    // Set before the work, so a nested call returns at once; a run without settings is not tried
    // again either.
    state.initCalled = true;
    if (MetaServices* services = Instance()) services->Initialize();
}

bool MetaServices::IsInitialized() { return Current().initialized; }

IGameInfo* MetaServices::GameInfo() {
    MetaServices* services = Instance();
    return services ? services->gameInfo.get() : nullptr;
}

const std::vector<std::string>* MetaServices::Assets() {
    MetaServices* services = Instance();
    return services ? &services->assets : nullptr;
}

void MetaServices::Initialize() {
    eng::Debug::Log("Initialize Meta Services");
    // The proxy goes in before the queue is sent, because `Run` drops events while there is no
    // bridge.
    if (injectQuorlVantleProxy) {
        if (quorlVantleProxy)
            quorlVantleProxy->Inject();
        else
            eng::Debug::LogWarning("Meta Services should inject Quorl Vantle proxy but no proxy is provided");
    }
    // The meta items need no start of their own in this game.
    if (gameInfo) gameInfo->Initialize();
    State& state = Current();
    while (!state.queue.empty()) {
        const PendingSend send = state.queue.front();
        // Taken off before it is sent, so an event raised during the send can join the back of the
        // queue safely and is handled by this same loop.
        state.queue.pop_front();
        Run(send);
    }
    // Set last: until the queue is empty, new events still line up behind the older ones instead
    // of overtaking them.
    state.initialized = true;
}

void MetaServices::Dispose() {
    if (gameInfo) gameInfo->Dispose();
}

void MetaServices::RegisterPackage(PackageInfo info) {
    State& state = Current();
    // The first registration of an id wins; a later one with another version or name is ignored.
    if (state.packages.contains(info.Id)) return;
    // Copied because `info` is moved from on the next line, while the id is still needed for the
    // log.
    const std::string id = info.Id;
    state.packages.emplace(id, std::move(info));
    eng::Debug::Log(eng::Format("Registered package {0}", id));
}

const PackageInfo* MetaServices::GetPackageInfo(std::string_view id) {
    State& state = Current();
    if (auto it = state.packages.find(id); it != state.packages.end()) return &it->second;
    eng::Debug::LogError(eng::Format("Cannot find package info for id {0}", id));
    return nullptr;
}

void MetaServices::PackageAnalyticsInstalled(std::string_view id) {
    const PackageInfo* package = GetPackageInfo(id);
    if (!package) return;
    const std::string key = FlagKey(*package, kInstalled);
    // Any value other than 0 counts as sent; a missing entry reads as 0.
    if (eng::Prefs::GetInt(key) != 0) return;
    // The flag is set after the send or the queueing, so an event still waiting in the queue is
    // already marked as sent.
    Send(*package, kInstalled);
    eng::Prefs::SetInt(key, 1);
    // Once per installation: a run that ends without a quit must not send it again.
    eng::Prefs::Save();
}

void MetaServices::PackageAnalyticsEnabled(std::string_view id, bool enabled) {
    const PackageInfo* package = GetPackageInfo(id);
    if (!package) return;
    const std::string key = FlagKey(*package, kEnabled);
    if (!enabled) {
        // Clearing the flag lets the next switch to enabled be reported again: on, on, off, on
        // sends two events.
        eng::Prefs::SetInt(key, 0);
        return;
    }
    if (eng::Prefs::GetInt(key) != 0) return;
    Send(*package, kEnabled);
    eng::Prefs::SetInt(key, 1);
}

void MetaServices::PackageAnalyticsSuggested(std::string_view id, bool suggested) {
    const PackageInfo* package = GetPackageInfo(id);
    if (!package) return;
    // Unlike the enabled event, this one goes out on every call with true, whatever the flag
    // holds.
    if (suggested) Send(*package, kSuggested);
    eng::Prefs::SetInt(FlagKey(*package, kSuggested), suggested ? 1 : 0);
}

void MetaServices::PackageAnalyticsTriggered(std::string_view id) {
    const PackageInfo* package = GetPackageInfo(id);
    if (!package) return;
    // Counts a trigger just while the package's last saved suggestion was true; otherwise nothing
    // is sent.
    if (eng::Prefs::GetInt(FlagKey(*package, kSuggested)) == 1) Send(*package, kTriggered);
}

void MetaServices::PackageAnalyticsInteracted(std::string_view id) {
    if (const PackageInfo* package = GetPackageInfo(id)) Send(*package, kInteracted);
}

std::string MetaServices::Sanitize(std::string_view text) {
    // `all_of` is true for an empty range, so empty text also becomes "_". The lambda takes
    // `unsigned char` because `isspace` is undefined for negative values.
    if (std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; })) return "_";
    std::string out(text);
    // Replaces plain spaces only; a tab between words stays as it is.
    std::replace(out.begin(), out.end(), ' ', '_');
    return out;
}

std::size_t MetaServices::QueuedSends() { return Current().queue.size(); }

std::string MetaServices::PackageFlagKey(std::string_view packageId, std::string_view flag) {
    // Id "shop" with flag "Enabled" gives "PackageAnalytics_shop_Enabled". Saved flags are found
    // by this exact form, so changing it would make installed games send their events again.
    return "PackageAnalytics_" + std::string(packageId) + "_" + std::string(flag);
}

}  // namespace meta
