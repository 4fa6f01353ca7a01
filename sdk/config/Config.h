#pragma once

#include <functional>
#include <memory>
#include <stdexcept>

#include "eng/core/Event.h"
#include "eng/task/Task.h"
#include "sdk/config/ConfigService.h"

namespace sdk::configuration {

class ConfigNotInitializedException : public std::logic_error {
public:
    ConfigNotInitializedException()
        : std::logic_error(
              "Configuration has not been initialized. Call 'Config.Initialize' before accessing Config.") {}
};

/// The SDK's configuration (not the remote-variable store `Orbane::Config`): one service per world, which the
/// SDK start-up initialises first.
class Config {
public:
    /// The service, or null before `Initialize` and after `Deinitialize`.
    static ConfigService* Service();
    /// The service when it is initialised; otherwise (no catalog could be read) one that holds no catalog, so a
    /// part that cannot do without records runs on their defaults. Logs the fallback once a world.
    static ConfigService& ServiceOrDefaults();
    static eng::EventToken AddInitialized(std::function<void()> handler);
    static void RemoveInitialized(eng::EventToken token);

    /// Builds the service over the catalog file and the registered patch sources and initialises it; faults
    /// when that fails (the service then stays, not initialised).
    static eng::Task<void> Initialize();
    /// Builds the service over `provider` and `sources` instead (tests).
    static eng::Task<void> Initialize(std::shared_ptr<ICatalogProvider> provider,
                                      std::vector<std::shared_ptr<IPatchSource>> sources);
    static void Deinitialize();
    static bool IsInitialized();
    static void RequestCatalogUpdate();
    /// The quit notification: deinitialises when `Initialize` registered for it.
    static void OnApplicationQuit();

    /// A new handle of record type T; throws ConfigNotInitializedException without a service.
    template <class T>
    static std::shared_ptr<IConfigHandle<T>> GetHandle() {
        ConfigService* service = Service();
        if (!service) throw ConfigNotInitializedException();
        return service->GetHandle<T>();
    }
};

}  // namespace sdk::configuration
