/*
 * Implements the static configuration facade over state held by the current world, so separate
 * worlds do not share a service. Initialize builds and stores a service, waits for its start, then
 * raises the initialized event; Deinitialize takes the service out again. Until a start succeeds,
 * ServiceOrDefaults hands out a second service that is built on demand over an empty catalog.
 */
#include "sdk/config/Config.h"

#include "eng/World.h"
#include "sdk/config/patching/VerdexPatchSource.h"
#include "sdk/config/serialization/ConfigSerialization.h"
#include "sdk/core/LoggerFactory.h"
#include "sdk/core/ReflectionUtility.h"
#include "sdk/logging/LogCategories.h"

namespace sdk::configuration {

namespace {

struct FacadeState {
    std::shared_ptr<ConfigService> service;
    std::shared_ptr<ConfigService> defaults;  // made the first time a part asks for records without a service
    eng::Event<FacadeState> initialized;
    void NotifyInitialized() const { initialized.Invoke(); }
    bool quitRegistered = false;
};

FacadeState& State() { return eng::World::Current().Service<FacadeState>(); }

// Registration comes first so that the type lookup can find the built-in source. A type that
// yields no instance is skipped, and the static cast relies on the lookup returning only
// implementers of IPatchSource.
std::vector<std::shared_ptr<IPatchSource>> DiscoverPatchSources() {
    VerdexPatchSource::RegisterType();
    std::vector<std::shared_ptr<IPatchSource>> sources;
    for (const TypeEntry* type : ReflectionUtility::GetImplementingTypes(IPatchSource::FullName))
        if (auto instance = ReflectionUtility::CreateInstance(type))
            sources.push_back(std::static_pointer_cast<IPatchSource>(instance));
    return sources;
}

// The service is taken by value so the coroutine keeps it alive while suspended, even if the
// facade drops it. A failed start leaves at the await, so neither the quit flag nor the event is
// touched.
eng::Task<void> RunInitialize(std::shared_ptr<ConfigService> service) {
    co_await service->Initialize();
    FacadeState& s = State();
    s.quitRegistered = true;
    // A throwing subscriber is logged and does not fault the start, which has already succeeded.
    try {
        s.NotifyInitialized();
    } catch (...) {
        LoggerFactory::Create(logging::categories::Config)
            ->LogError("Exception while invoking Config.Initialized", std::current_exception());
    }
}

}  // namespace

ConfigService* Config::Service() { return State().service.get(); }

namespace {
// No file, no sources: every record reads as its defaults.
class NoCatalog final : public ICatalogProvider {
public:
    std::optional<std::string> GetCatalog() override { return std::string("{}"); }
};
}  // namespace

// The fallback is kept after the real service starts, so a reference obtained earlier still reads
// defaults; call again to get the real one.
ConfigService& Config::ServiceOrDefaults() {
    FacadeState& s = State();
    if (s.service && s.service->IsInitialized()) return *s.service;
    if (!s.defaults) {
        LoggerFactory::Create(logging::categories::Config)
            ->LogWarning("The configuration service is not initialized; its records are read as their defaults.");
        s.defaults = std::make_shared<ConfigService>(std::make_shared<NoCatalog>(),
                                                     std::vector<std::shared_ptr<IPatchSource>>{});
        // With nothing to read or patch, the start is done when the call returns.
        s.defaults->Initialize();
    }
    return *s.defaults;
}

// No check is made for a start that has already happened, so a late subscriber should test
// IsInitialized as well.
eng::EventToken Config::AddInitialized(std::function<void()> handler) {
    return State().initialized.Add(std::move(handler));
}

void Config::RemoveInitialized(eng::EventToken token) { State().initialized.Remove(token); }

eng::Task<void> Config::Initialize() {
    if (IsInitialized()) return eng::Task<void>::FromResult();
    SerializationExtensions::RegisterBuiltInTypes();
    return Initialize(std::make_shared<RuntimeCatalogProvider>(), DiscoverPatchSources());
}

eng::Task<void> Config::Initialize(std::shared_ptr<ICatalogProvider> provider,
                                   std::vector<std::shared_ptr<IPatchSource>> sources) {
    // After a failed start this test is false, so another call replaces the failed service with a
    // new one.
    if (IsInitialized()) return eng::Task<void>::FromResult();
    FacadeState& s = State();
    // Stored before it starts: its sources reach it through the facade while it initialises.
    s.service = std::make_shared<ConfigService>(std::move(provider), std::move(sources));
    return RunInitialize(s.service);
}

void Config::Deinitialize() {
    FacadeState& s = State();
    s.quitRegistered = false;
    if (!s.service) return;
    // The local owner keeps the service alive through its shutdown, while the facade already
    // reports none to code that asks during it.
    const std::shared_ptr<ConfigService> service = std::move(s.service);
    s.service.reset();
    service->Deinitialize();
}

bool Config::IsInitialized() {
    const ConfigService* service = Service();
    return service && service->IsInitialized();
}

void Config::RequestCatalogUpdate() {
    if (IsInitialized()) Service()->RequestCatalogUpdate();
}

// A start that failed never set the flag, so quitting then leaves its service in place.
void Config::OnApplicationQuit() {
    if (State().quitRegistered) Deinitialize();
}

}  // namespace sdk::configuration
