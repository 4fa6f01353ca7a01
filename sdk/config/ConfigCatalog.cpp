/*
 * Loads the catalog document, creates typed records from it and merges patches into it. An update
 * reads every source, ranks the patches, applies them and returns the ids whose handles must be
 * told. The caller then reports back through MarkNotified and CommitAppliedPatches; until it does,
 * AreNewPatchesAvailable keeps asking for another update.
 */
#include "sdk/config/ConfigCatalog.h"

#include <algorithm>

#include "sdk/config/patching/PatchingConfig.h"
#include "sdk/core/LoggerFactory.h"
#include "sdk/core/io/DefaultFileSystem.h"
#include "sdk/logging/LogCategories.h"

namespace sdk::configuration {

RuntimeCatalogProvider::RuntimeCatalogProvider() : RuntimeCatalogProvider(std::make_shared<DefaultFileSystem>()) {}

RuntimeCatalogProvider::RuntimeCatalogProvider(std::shared_ptr<IFileSystem> fileSystem)
    : logger_(LoggerFactory::Create(logging::categories::RuntimeCatalogProvider)), fileSystem_(std::move(fileSystem)) {}

// A missing file is only a warning, because Load turns the empty result into an empty object.
std::optional<std::string> RuntimeCatalogProvider::GetCatalog() {
    std::optional<std::string> text = fileSystem_->TryReadText(TargetDirectory::AppData, ConfigCatalogFilePath);
    if (!text) logger_->LogWarning("ConfigCatalog.json not found.");
    return text;
}

ConfigCatalog::ConfigCatalog(std::shared_ptr<ICatalogProvider> catalogProvider,
                             std::optional<std::vector<std::shared_ptr<IPatchSource>>> patchSources)
    : catalogProvider_(std::move(catalogProvider)), patchSources_(std::move(patchSources)) {}

// The document is replaced only after both checks pass, so a failed load keeps the previous one.
// Empty text gives an empty catalog, whereas "[]" parses but throws.
void ConfigCatalog::Load() {
    std::optional<std::string> text = catalogProvider_ ? catalogProvider_->GetCatalog() : std::nullopt;
    if (!text || text->empty()) text = "{}";
    std::string error;
    std::optional<eng::Json> json = eng::ParseJson(*text, &error);
    if (!json) throw std::runtime_error("The config catalog is not valid JSON: " + error);
    if (!json->is_object())
        throw std::runtime_error("The config catalog must be a JSON object, not " +
                                 std::string(eng::JsonKindName(*json)) + ".");
    catalogJson_ = std::make_shared<eng::Json>(std::move(*json));
}

std::shared_ptr<const void> ConfigCatalog::GetConfig(const ConfigTypeEntry& type) const {
    if (!catalogJson_) return nullptr;
    const ConfigAttribute& attribute = ConfigInfo::GetConfigAttribute(&type);
    const auto it = catalogJson_->find(std::string(attribute.Id));
    if (it == catalogJson_->end() || !it->is_object()) return nullptr;
    return type.make(&*it);
}

// Comparing sets ignores order and duplicates: applied {a, b} matches sources reporting b, a, b.
// Ids still waiting for notification force true even when the GUIDs match.
bool ConfigCatalog::AreNewPatchesAvailable() const {
    if (!patchSources_) return false;
    std::set<std::string> current;
    for (const auto& source : *patchSources_) current.insert(source->PatchGuid());
    return current != appliedPatchGuids_ || !unnotifiedConfigIds_.empty();
}

bool ConfigCatalog::IsUpdatePossible() const {
    return !isCatalogUpdateInProgress_ && patchSources_ && AreNewPatchesAvailable();
}

// With an explicit list, the priority is the position in it: for {B, null, A}, B gets 0, A gets 2
// and an unlisted source gets -1. Null entries are skipped but still take up an index.
int ConfigCatalog::PriorityOf(const IPatchSource& source) const {
    // As a new handle would read it: the current catalog's record, or the defaults.
    auto config = GetConfig<PatchingConfig>();
    if (!config) config = std::make_shared<const PatchingConfig>();
    if (config->UseAllPatchSources) return source.DefaultPatchPriority();
    const std::string name = source.TypeFullName();
    const auto& listed = config->IncludedPatchSources;
    for (size_t i = 0; i < listed.size(); ++i)
        if (listed[i] && listed[i]->fullName == name) return static_cast<int>(i);
    return -1;
}

eng::Task<PatchingResult> ConfigCatalog::UpdateAsync() {
    if (isCatalogUpdateInProgress_ || !patchSources_)
        return eng::Task<PatchingResult>::FromResult(PatchingResult{catalogJson_, {}, {}});
    return RunUpdate(shared_from_this());
}

// Holding a shared pointer to the catalog keeps it alive across the awaits, which a plain this
// pointer would not.
eng::Task<PatchingResult> ConfigCatalog::RunUpdate(std::shared_ptr<ConfigCatalog> self) {
    self->isCatalogUpdateInProgress_ = true;
    std::exception_ptr failure;
    PatchingResult result;
    try {
        const std::vector<std::shared_ptr<IPatchSource>> sources = *self->patchSources_;
        // All reads start together, then are awaited together.
        std::vector<eng::Task<Patch>> reads;
        for (const auto& source : sources) reads.push_back(source->ReadPatchAsync());
        std::vector<CompletePatchData> patches;
        // Awaiting in source order keeps the patches in that order whichever read finishes first.
        // One failed read abandons the update before anything is applied. Priorities come from the
        // document as it was before this update, so a patch to PatchingConfig affects the ranking
        // only from the next update.
        for (size_t i = 0; i < sources.size(); ++i) {
            Patch patch = co_await reads[i];
            patches.push_back(CompletePatchData{std::move(patch), sources[i], self->PriorityOf(*sources[i])});
        }
        if (!self->catalogJson_) self->catalogJson_ = std::make_shared<eng::Json>(eng::Json::object());
        PatchingReport report;
        result = PatchApplier::ApplyPatches(self->catalogJson_, patches, report);
        // Records changed by an earlier update whose handles were not all told come first, so they are retried.
        std::vector<std::string> ids = self->unnotifiedConfigIds_;
        // With b and a pending and a, c newly modified, the list becomes b, a, c, so no id is
        // reported twice.
        for (const std::string& id : result.ModifiedConfigIds)
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        result.ModifiedConfigIds = ids;
        self->unnotifiedConfigIds_ = std::move(ids);
    } catch (...) {
        // The exception is held so that the progress flag is cleared on success and failure alike;
        // left set, it would turn every later update into a no-op.
        failure = std::current_exception();
    }
    self->isCatalogUpdateInProgress_ = false;
    if (failure) std::rethrow_exception(failure);
    co_return result;
}

// Ids are cleared one at a time, so if notification stops halfway the rest stay pending for the
// next update. An unknown id changes nothing.
void ConfigCatalog::MarkNotified(const std::string& configId) { std::erase(unnotifiedConfigIds_, configId); }

// Replaces the applied set instead of adding to it, so the GUID of a source's superseded patch
// drops out and the comparison can match again.
void ConfigCatalog::CommitAppliedPatches(const std::vector<std::string>& guids) {
    appliedPatchGuids_ = std::set<std::string>(guids.begin(), guids.end());
}

}  // namespace sdk::configuration
