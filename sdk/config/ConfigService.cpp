#include "sdk/config/ConfigService.h"

#include "sdk/core/LoggerFactory.h"
#include "sdk/logging/LogCategories.h"

namespace sdk::configuration {

ConfigService::ConfigService(std::shared_ptr<ICatalogProvider> catalogProvider,
                             std::vector<std::shared_ptr<IPatchSource>> patchSources)
    : patchSources_(std::move(patchSources)),
      configCatalog_(std::make_shared<ConfigCatalog>(std::move(catalogProvider), patchSources_)),
      logger_(LoggerFactory::Create(logging::categories::ConfigService)) {}

eng::Task<void> ConfigService::Initialize() {
    if (isInitialized_) return eng::Task<void>::FromResult();
    if (!initializing_ || initializing_->IsCompleted()) initializing_ = RunInitialize(shared_from_this());
    return *initializing_;
}

eng::Task<void> ConfigService::RunInitialize(std::shared_ptr<ConfigService> self) {
    self->configCatalog_->Load();
    // Handles can be made from here on: the sources read their own records while they start.
    self->isInitialized_ = true;
    // A source that cannot start, or a first update that fails, faults the start but leaves the file's
    // document: handles can still be made from it and later requests work as usual.
    for (const auto& source : self->patchSources_) source->Initialize();
    co_await UpdateCatalog(self);
    try {
        self->initialized_.Invoke();
    } catch (...) {
        self->logger_->LogError("Error invoking Initialized event.\n" + DescribeException(std::current_exception()));
    }
}

void ConfigService::Deinitialize() {
    for (const auto& source : patchSources_) source->Deinitialize();
    isInitialized_ = false;
}

std::shared_ptr<const void> ConfigService::GetConfig(const ConfigTypeEntry& type) {
    ThrowIfNotInitialized();
    if (auto config = configCatalog_->GetConfig(type)) return config;
    return type.make(nullptr);
}

void ConfigService::RequestCatalogUpdate() {
    ThrowIfNotInitialized();
    // A request during an update is dropped, not queued.
    if (configCatalog_->IsUpdateInProgress() || !configCatalog_->HasPatchSources() ||
        !configCatalog_->AreNewPatchesAvailable())
        return;
    RunRequestedUpdate(shared_from_this());
}

eng::Task<void> ConfigService::RunRequestedUpdate(std::shared_ptr<ConfigService> self) {
    std::exception_ptr failure;
    try {
        co_await UpdateCatalog(self);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) self->logger_->LogError("Error updating catalog: " + DescribeException(failure));
}

eng::Task<void> ConfigService::UpdateCatalog(std::shared_ptr<ConfigService> self) {
    const PatchingResult result = co_await self->configCatalog_->UpdateAsync();
    for (const std::string& id : result.ModifiedConfigIds) {
        if (const ConfigTypeEntry* type = ConfigInfo::GetConfigType(id)) {
            ConfigCatalog& catalog = *self->configCatalog_;
            self->configHandleSource_.NotifyConfigChanged(type->type, [&catalog, type] {
                if (auto config = catalog.GetConfig(*type)) return config;
                return type->make(nullptr);
            });
        }
        self->configCatalog_->MarkNotified(id);
    }
    // Only now do the patches count as applied: a failure above leaves them pending for the next request.
    if (result.Applied) self->configCatalog_->CommitAppliedPatches(result.AppliedPatchGuids);
    try {
        self->catalogUpdated_.Invoke();
    } catch (...) {
        self->logger_->LogError("Error invoking CatalogUpdated event: " + DescribeException(std::current_exception()));
    }
}

}  // namespace sdk::configuration
