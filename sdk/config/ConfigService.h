#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "eng/core/Event.h"
#include "eng/task/Task.h"
#include "sdk/config/ConfigCatalog.h"
#include "sdk/config/ConfigHandle.h"
#include "sdk/config/ConfigInfo.h"
#include "sdk/core/ILogger.h"

namespace sdk::configuration {

/// The configuration service: the catalog, its patch sources and the handles of its records.
class IConfigService {
public:
    virtual ~IConfigService() = default;
    virtual bool IsInitialized() const = 0;
    virtual eng::Task<void> Initialize() = 0;
    virtual void Deinitialize() = 0;
    /// A new handle of record type T; throws std::logic_error "ConfigService is not initialized." before the
    /// service is.
    template <class T>
    std::shared_ptr<IConfigHandle<T>> GetHandle() {
        ThrowIfNotInitialized();
        return HandleSource().GetHandle<T>([this] { return GetConfig<T>(); });
    }
    /// The catalog's record of T, or a new T with its defaults.
    template <class T>
    std::shared_ptr<const T> GetConfig() {
        return std::static_pointer_cast<const T>(GetConfig(ConfigInfo::Get<T>()));
    }
    virtual std::shared_ptr<const void> GetConfig(const ConfigTypeEntry& type) = 0;
    /// Starts a catalog update when new patches exist (fire and forget).
    virtual void RequestCatalogUpdate() = 0;

protected:
    virtual ConfigHandleSource& HandleSource() = 0;
    void ThrowIfNotInitialized() const {
        if (!IsInitialized()) throw std::logic_error("ConfigService is not initialized.");
    }
};

class ConfigService : public IConfigService, public std::enable_shared_from_this<ConfigService> {
public:
    ConfigService(std::shared_ptr<ICatalogProvider> catalogProvider,
                  std::vector<std::shared_ptr<IPatchSource>> patchSources);

    bool IsInitialized() const override { return isInitialized_; }
    /// Loads the catalog, starts the sources and runs the first update. A catalog that cannot be read leaves the
    /// service not initialised; a source or a first update that fails faults the start but leaves the service
    /// initialised over the file's document.
    eng::Task<void> Initialize() override;
    void Deinitialize() override;
    std::shared_ptr<const void> GetConfig(const ConfigTypeEntry& type) override;
    void RequestCatalogUpdate() override;

    eng::EventToken AddInitialized(std::function<void()> handler) { return initialized_.Add(std::move(handler)); }
    eng::EventToken AddCatalogUpdated(std::function<void()> handler) { return catalogUpdated_.Add(std::move(handler)); }
    void RemoveCatalogUpdated(eng::EventToken token) { catalogUpdated_.Remove(token); }
    const ConfigCatalog& Catalog() const { return *configCatalog_; }
    const std::vector<std::shared_ptr<IPatchSource>>& PatchSources() const { return patchSources_; }

protected:
    ConfigHandleSource& HandleSource() override { return configHandleSource_; }

private:
    static eng::Task<void> RunInitialize(std::shared_ptr<ConfigService> self);
    static eng::Task<void> UpdateCatalog(std::shared_ptr<ConfigService> self);
    static eng::Task<void> RunRequestedUpdate(std::shared_ptr<ConfigService> self);

    eng::Event<ConfigService> catalogUpdated_;
    ConfigHandleSource configHandleSource_;
    std::vector<std::shared_ptr<IPatchSource>> patchSources_;
    std::shared_ptr<ConfigCatalog> configCatalog_;
    eng::Event<ConfigService> initialized_;
    bool isInitialized_ = false;
    std::optional<eng::Task<void>> initializing_;
    std::shared_ptr<ILogger> logger_;
};

}  // namespace sdk::configuration
