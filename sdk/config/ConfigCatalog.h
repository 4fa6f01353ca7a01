#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "eng/json/Json.h"
#include "eng/task/Task.h"
#include "sdk/config/ConfigInfo.h"
#include "sdk/config/patching/Patching.h"
#include "sdk/core/ILogger.h"
#include "sdk/core/io/IFileSystem.h"

namespace sdk::configuration {

/// Where the catalog text comes from.
class ICatalogProvider {
public:
    virtual ~ICatalogProvider() = default;
    /// The catalog text, or none.
    virtual std::optional<std::string> GetCatalog() = 0;
};

/// The catalog file "Quorl/Configuration/Catalog.json" of the app's read-only data files.
class RuntimeCatalogProvider : public ICatalogProvider {
public:
    static constexpr const char* ConfigCatalogFilePath = "Quorl/Configuration/Catalog.json";
    /// Over the current world's file system.
    RuntimeCatalogProvider();
    explicit RuntimeCatalogProvider(std::shared_ptr<IFileSystem> fileSystem);
    std::optional<std::string> GetCatalog() override;

private:
    std::shared_ptr<ILogger> logger_;
    std::shared_ptr<IFileSystem> fileSystem_;
};

/// The catalog document, its patches and the records read from it.
class ConfigCatalog : public std::enable_shared_from_this<ConfigCatalog> {
public:
    /// `patchSources` none means the catalog takes no patches.
    ConfigCatalog(std::shared_ptr<ICatalogProvider> catalogProvider,
                  std::optional<std::vector<std::shared_ptr<IPatchSource>>> patchSources);

    /// Reads and parses the catalog; absent or empty text is "{}". Throws when the text is not a JSON object.
    void Load();
    /// A new record of the type from its entry, or null when the entry is absent, null or not an object (or
    /// nothing is loaded). Throws InvalidConfigTypeException for an invalid type.
    std::shared_ptr<const void> GetConfig(const ConfigTypeEntry& type) const;
    template <class T>
    std::shared_ptr<const T> GetConfig() const {
        return std::static_pointer_cast<const T>(GetConfig(ConfigInfo::Get<T>()));
    }
    /// The sources' current GUIDs differ, as a set, from those applied last.
    bool AreNewPatchesAvailable() const;
    bool IsUpdatePossible() const;
    bool IsUpdateInProgress() const { return isCatalogUpdateInProgress_; }
    bool HasPatchSources() const { return patchSources_.has_value(); }
    /// Merges every source's current patch into the document. Its modified ids start with those an earlier
    /// update changed but could not notify. Returns the unchanged document and no ids during another update.
    eng::Task<PatchingResult> UpdateAsync();
    /// The id's new record reached its handles.
    void MarkNotified(const std::string& configId);
    /// Every changed record of the update was notified: its patches count as applied.
    void CommitAppliedPatches(const std::vector<std::string>& guids);
    const std::shared_ptr<eng::Json>& CatalogJson() const { return catalogJson_; }
    const std::set<std::string>& AppliedPatchGuids() const { return appliedPatchGuids_; }

private:
    static eng::Task<PatchingResult> RunUpdate(std::shared_ptr<ConfigCatalog> self);
    int PriorityOf(const IPatchSource& source) const;

    std::shared_ptr<ICatalogProvider> catalogProvider_;
    std::optional<std::vector<std::shared_ptr<IPatchSource>>> patchSources_;
    bool isCatalogUpdateInProgress_ = false;
    std::set<std::string> appliedPatchGuids_;
    std::shared_ptr<eng::Json> catalogJson_;
    std::vector<std::string> unnotifiedConfigIds_;
};

}  // namespace sdk::configuration
