/*
 * Applies a set of patches to the JSON catalog in place. ApplyPatches flattens them into one list
 * of operations sorted by priority, runs each against its config record, and returns the catalog
 * with the changed ids and the patch GUIDs. A failing operation goes to the report and the next
 * one still runs. The sorted list points into the caller's patch vector, so that vector must stay
 * alive and unchanged until the run ends.
 */
#include "sdk/config/patching/Patching.h"

#include <algorithm>

#include "sdk/core/LoggerFactory.h"
#include "sdk/logging/LogCategories.h"

namespace sdk::configuration {

// Cuts after the last dot: "Quorl.Sdk.OrbaneConfiguration.VerdexPatchSource" gives
// "VerdexPatchSource". A name without a dot comes back whole, and a patch without a source gives
// an empty text.
std::string CompletePatchData::SourceName() const {
    if (!PatchSource) return {};
    const std::string full = PatchSource->TypeFullName();
    const size_t dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

std::string DescribeFully(std::exception_ptr error) {
    std::string text;
    while (error) {
        std::exception_ptr inner;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            if (!text.empty()) text += "\n ---> ";
            text += sdk::DescribeException(std::current_exception());
            try {
                // Does nothing when `e` carries no nested exception; `inner` then stays null and
                // the loop ends.
                std::rethrow_if_nested(e);
            } catch (...) {
                // Kept for the next turn of the loop, so a long chain of causes does not nest
                // handlers.
                inner = std::current_exception();
            }
        } catch (...) {
            if (!text.empty()) text += "\n ---> ";
            text += "unknown error";
        }
        error = inner;
    }
    return text;
}

void PatchingReport::LogFailedOperation(const IPatchOperation& operation, const CompletePatchData& patch,
                                        std::exception_ptr error) {
    LoggerFactory::Create(logging::categories::PatchingReport)
        ->LogError("Failed to apply patch operation '" + operation.TypeName() + "'\nConfig Id: " +
                   operation.TargetConfigId() + "\nSource: " + patch.SourceName() + "\n" + DescribeFully(error));
}

PatchingResult PatchApplier::ApplyPatches(std::shared_ptr<eng::Json> catalog,
                                          const std::vector<CompletePatchData>& patches, IPatchingReport& report) {
    PatchingResult result;
    // Must run before the move below, which empties `catalog`.
    result.ModifiedConfigIds = ApplyOperations(*catalog, GetSortedPatchOperations(patches), report);
    result.Catalog = std::move(catalog);
    // Lists every patch given, in the caller's order, including one whose operations failed.
    for (const CompletePatchData& patch : patches) result.AppliedPatchGuids.push_back(patch.Guid());
    result.Applied = true;
    return result;
}

std::vector<PatchApplier::OperationInfo> PatchApplier::GetSortedPatchOperations(
    const std::vector<CompletePatchData>& patches) {
    std::vector<const CompletePatchData*> order;
    for (const CompletePatchData& patch : patches) order.push_back(&patch);
    // Priorities 10, -1, 10 give the second patch, then the first, then the third. Later
    // operations work on the result of earlier ones.
    std::stable_sort(order.begin(), order.end(),
                     [](const CompletePatchData* a, const CompletePatchData* b) { return a->Priority < b->Priority; });
    std::vector<OperationInfo> operations;
    for (const CompletePatchData* patch : order)
        for (const auto& operation : patch->Operations())
            if (operation) operations.push_back({operation, patch});
    return operations;
}

std::vector<std::string> PatchApplier::ApplyOperations(eng::Json& catalog, const std::vector<OperationInfo>& operations,
                                                       IPatchingReport& report) {
    std::vector<std::string> changed;
    for (const OperationInfo& info : operations) {
        try {
            eng::Json* config = GetConfig(catalog, info.Operation->TargetConfigId());
            // Thrown into the handler below, so a record of the wrong kind is reported like a
            // failed edit.
            if (!config)
                throw std::invalid_argument("The config '" + info.Operation->TargetConfigId() +
                                            "' in the catalog is not a JSON object.");
            // ApplyTo stands first so that it runs even for an id already listed. Changes to A, B
            // and A again give A, B.
            if (info.Operation->ApplyTo(*config) &&
                std::find(changed.begin(), changed.end(), info.Operation->TargetConfigId()) == changed.end())
                changed.push_back(info.Operation->TargetConfigId());
        } catch (...) {
            report.LogFailedOperation(*info.Operation, *info.Patch, std::current_exception());
        }
    }
    return changed;
}

eng::Json* PatchApplier::GetConfig(eng::Json& catalog, const std::string& configId) {
    auto it = catalog.find(configId);
    // The pointer refers into the catalog itself; ApplyOperations uses it before it looks up the
    // next record.
    if (it == catalog.end()) return &(catalog[configId] = eng::Json::object());
    return it->is_object() ? &*it : nullptr;
}

}  // namespace sdk::configuration
