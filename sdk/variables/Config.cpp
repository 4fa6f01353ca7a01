/*
 * Connects the variant-testing service to the world's variable store. RunInitialize hooks the
 * service's announcements, awaits its start and one fetch, and then marks the state initialised.
 * An announced configuration reaches OnConfigUpdated, which copies it into the database when
 * automatic applying is on; segmentation takes its own path through OnSegmentationInfoUpdated.
 * Both paths end by raising events for the game, and all of it shares the ConfigState of the
 * current world.
 */
#include "sdk/variables/Config.h"

#include <memory>

#include "eng/World.h"
#include "sdk/core/Identifiers.h"
#include "sdk/core/LoggerFactory.h"
#include "sdk/core/QuorlVantleManifestConfiguration.h"
#include "sdk/logging/LogCategories.h"
#include "sdk/variables/VerdexConfigRefreshRelay.h"
#include "sdk/variants/VerdexService.h"

namespace Orbane {

namespace {

struct ConfigState {
    bool initialized = false;
    eng::Event<ConfigState> onInitialized;
    Orbane::PexoDatabase database;
    Orbane::SegmentationIdentifiers segmentation;
    Observable<std::optional<std::string>> verdexId;
    // This id and the two below hold "000" until a caller sets them through the references Config
    // returns; a segmentation update changes only verdexId and variantIds.
    Observable<std::string> scopeId{Config::DefaultId};
    Observable<std::string> variantId{Config::DefaultId};
    Observable<std::string> overrideId{Config::DefaultId};
    Observable<std::vector<std::string>> variantIds;
    bool automaticallyApply = true;
    eng::Event<ConfigState> configUpdated;
    void NotifyInitialized() const { onInitialized.Invoke(); }
    void NotifyConfigUpdated() const { configUpdated.Invoke(); }
    VerdexConfigRefreshRelay relay;
    std::optional<eng::Task<void>> initializing;
    std::shared_ptr<sdk::ILogger> logger = sdk::LoggerFactory::Create(sdk::logging::categories::OrbaneConfig);
};

ConfigState& State() { return eng::World::Current().Service<ConfigState>(); }

// An empty list gives "[]", so VERDEX_ID distinguishes segmentation without variants from
// segmentation that has not arrived (nullopt).
std::string JsonArrayText(const std::vector<std::string>& ids) {
    eng::Json array = eng::Json::array();
    for (const auto& id : ids) array.push_back(id);
    return array.dump();
}

void OnConfigUpdated() {
    ConfigState& s = State();
    if (s.automaticallyApply) {
        try {
            Config::ApplyPendingConfigUpdates();
        } catch (...) {
            // Caught here so that ConfigUpdated is still raised below when applying fails.
            s.logger->LogError("Failed to apply the Verdex configuration.", std::current_exception());
        }
    }
    s.NotifyConfigUpdated();
}

void OnSegmentationInfoUpdated() {
    ConfigState& s = State();
    try {
        const Verdex::SegmentationInfo& info = Verdex::VerdexService::Instance().SegmentationInfo();
        // Setting a cell calls its handlers at once, so a VariantIds handler runs while VERDEX_ID
        // and the segmentation fields still hold the previous answer. IdentifiersChanged is raised
        // last, when all of them are in place.
        s.variantIds.SetValue(info.VariantIds);
        s.verdexId.SetValue(JsonArrayText(info.VariantIds));
        s.segmentation.PlayerSegmentsId = info.SegmentBitArray;
        s.segmentation.SegmentationNames = info.SegmentNames;
        s.relay.EventPredicatesForRefresh = info.SegmentationEventPredicates;
        s.segmentation.NotifyIdentifiersChanged();
    } catch (...) {
        s.logger->LogError(std::current_exception(), nullptr);
    }
}

void OnRefreshRequested() { Config::UpdateConfiguration(); }

eng::Task<void> RunInitialize() {
    ConfigState& s = State();
    std::optional<std::string> token = sdk::QuorlVantleManifestConfiguration::QuorlLabToken();
    Verdex::VerdexService& service = Verdex::VerdexService::Instance();
    // Hooked before the service starts, so that announcements made during its start or the first
    // fetch are handled too.
    service.ConfigUpdated.Add(&OnConfigUpdated);
    service.SegmentationInfoUpdated.Add(&OnSegmentationInfoUpdated);
    s.relay.Attach();
    co_await service.Initialize(std::move(token));
    co_await Config::UpdateConfiguration();
    // Connected only after the first fetch, so a refresh request raised earlier does not start a
    // second one.
    s.relay.ConfigRefreshRequested.Add(&OnRefreshRequested);
    // Set before the event is raised, so that its handlers already get stored values from
    // DynamicVariable::Get instead of the defaults.
    s.initialized = true;
    s.NotifyInitialized();
}

}  // namespace

bool Config::Initialized() { return State().initialized; }

eng::EventToken Config::AddOnInitialized(std::function<void()> handler) {
    ConfigState& s = State();
    if (!s.initialized) return s.onInitialized.Add(std::move(handler));
    eng::PostToMainThread(std::move(handler));
    // The posted handler was never added to the event, so this empty token cannot withdraw it.
    return {};
}

void Config::RemoveOnInitialized(eng::EventToken token) { State().onInitialized.Remove(token); }

PexoDatabase& Config::PexoDatabase() { return State().database; }
SegmentationIdentifiers& Config::SegmentationIdentifiers() { return State().segmentation; }
Observable<std::optional<std::string>>& Config::VERDEX_ID() { return State().verdexId; }
Observable<std::string>& Config::ScopeId() { return State().scopeId; }
Observable<std::string>& Config::VariantId() { return State().variantId; }
Observable<std::string>& Config::OverrideId() { return State().overrideId; }
Observable<std::vector<std::string>>& Config::VariantIds() { return State().variantIds; }
bool Config::AutomaticallyApplyConfigUpdates() { return State().automaticallyApply; }
// Switching this on applies nothing that is already waiting; it counts from the next announcement,
// or call ApplyPendingConfigUpdates.
void Config::SetAutomaticallyApplyConfigUpdates(bool apply) { State().automaticallyApply = apply; }
eng::EventSink<>& Config::ConfigUpdated() { return State().configUpdated; }
VerdexConfigRefreshRelay& Config::RefreshRelay() { return State().relay; }
// Read from the service, so it can differ from the ConfigHash in SegmentationIdentifiers while a
// configuration waits to be applied.
std::string Config::LastConfigHash() { return Verdex::VerdexService::Instance().Config().Hash; }

eng::Task<void> Config::Initialize() {
    ConfigState& s = State();
    // A second call joins the first: the service must be wired and fetched once.
    if (!s.initializing) s.initializing = RunInitialize();
    return *s.initializing;
}

eng::Task<void> Config::UpdateConfiguration() {
    return Verdex::VerdexService::Instance().FetchConfig(sdk::Identifiers::GetUserId());
}

void Config::ApplyPendingConfigUpdates() {
    ConfigState& s = State();
    const Verdex::VerdexConfig& config = Verdex::VerdexService::Instance().Config();
    // The store goes first, so IdentifiersChanged handlers find the new values. Cell handlers that
    // run during Update still see the old ConfigHash.
    s.database.Update(config.Parameters);
    s.segmentation.ConfigHash = config.Hash;
    s.segmentation.NotifyIdentifiersChanged();
}

eng::Task<void> Config::SendUserAttributes(eng::Json attributes) {
    return Verdex::VerdexService::Instance().PushAttributes(sdk::Identifiers::GetUserId(), std::move(attributes));
}

}  // namespace Orbane
