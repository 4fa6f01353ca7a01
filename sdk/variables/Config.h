#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "eng/core/Event.h"
#include "eng/json/Json.h"
#include "eng/task/Task.h"
#include "sdk/variables/Observable.h"
#include "sdk/variables/PexoDatabase.h"
#include "sdk/variables/SegmentationIdentifiers.h"

namespace Orbane {

class VerdexConfigRefreshRelay;

/// The remote-variable runtime: the store, the testing identifiers, and its wiring to the variant-testing
/// service. State is per world.
class Config {
public:
    static constexpr const char* DefaultId = "000";

    /// True once the first answer (cached or default, then the first fetch) has been loaded.
    static bool Initialized();
    /// Adds a handler of the initialised event. Once initialised, the handler is not added but called once on a
    /// later turn of the main thread, never inside this call.
    static eng::EventToken AddOnInitialized(std::function<void()> handler);
    static void RemoveOnInitialized(eng::EventToken token);

    static Orbane::PexoDatabase& PexoDatabase();
    static Orbane::SegmentationIdentifiers& SegmentationIdentifiers();
    /// The variant ids as a JSON array text; none until segmentation arrives.
    static Observable<std::optional<std::string>>& VERDEX_ID();
    static Observable<std::string>& ScopeId();
    static Observable<std::string>& VariantId();
    static Observable<std::string>& OverrideId();
    static Observable<std::vector<std::string>>& VariantIds();
    static bool AutomaticallyApplyConfigUpdates();
    static void SetAutomaticallyApplyConfigUpdates(bool apply);
    /// Raised after every configuration the service announces (applied or not).
    static eng::EventSink<>& ConfigUpdated();
    static VerdexConfigRefreshRelay& RefreshRelay();

    /// The service's current configuration hash.
    static std::string LastConfigHash();
    static std::string ExternalToken0() { return {}; }
    static std::string ExternalToken1() { return {}; }
    static std::string ExternalToken2() { return {}; }
    static std::string ExternalToken3() { return {}; }
    static std::string ExternalToken4() { return {}; }

    /// Loads the first answer: the testing token from the manifest, the service's cached or default answer,
    /// then one fetch; then reports initialised. Faults when a step fails (the store then stays uninitialised).
    static eng::Task<void> Initialize();
    /// Asks the service for a fresh configuration with the SDK's user id.
    static eng::Task<void> UpdateConfiguration();
    /// Applies the service's current configuration to the store.
    static void ApplyPendingConfigUpdates();
    /// Pushes user attributes through the service with the SDK's user id.
    static eng::Task<void> SendUserAttributes(eng::Json attributes);
};

}  // namespace Orbane
