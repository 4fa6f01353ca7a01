#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "eng/json/Json.h"
#include "eng/task/Task.h"

namespace sdk::configuration {

/// One edit of one config record's JSON.
class IPatchOperation {
public:
    virtual ~IPatchOperation() = default;
    virtual const std::string& TargetConfigId() const = 0;
    /// Applies the edit to the record's JSON object; true when the JSON changed. Throws on failure.
    virtual bool ApplyTo(eng::Json& config) = 0;
    /// The class name, for reports.
    virtual std::string TypeName() const = 0;
};

/// A set of operations under one GUID (a new GUID means a new patch).
struct Patch {
    std::string Guid;
    std::vector<std::shared_ptr<IPatchOperation>> Operations;
};

/// Something that delivers patches of the catalog.
class IPatchSource {
public:
    static constexpr const char* FullName = "Quorl.Sdk.Configuration.IPatchSource";
    virtual ~IPatchSource() = default;
    virtual int DefaultPatchPriority() const = 0;
    /// Identifies the patch the source would deliver now.
    virtual const std::string& PatchGuid() const = 0;
    virtual void Initialize() = 0;
    virtual eng::Task<Patch> ReadPatchAsync() = 0;
    virtual void Deinitialize() = 0;
    /// The class's full name (dotted), as the type table and `PatchingConfig` name it.
    virtual std::string TypeFullName() const = 0;
};

/// A patch with its source and the priority it was given for this update.
struct CompletePatchData {
    configuration::Patch Patch;
    std::shared_ptr<IPatchSource> PatchSource;
    int Priority = 0;
    const std::string& Guid() const { return Patch.Guid; }
    const std::vector<std::shared_ptr<IPatchOperation>>& Operations() const { return Patch.Operations; }
    /// The source's class name without its namespace.
    std::string SourceName() const;
};

/// The catalog after an update and the ids whose JSON changed, in the order of first change.
struct PatchingResult {
    std::shared_ptr<eng::Json> Catalog;
    std::vector<std::string> ModifiedConfigIds;
    /// The GUIDs of the patches applied.
    std::vector<std::string> AppliedPatchGuids;
    /// False when no patch was read (another update was running, or the catalog takes none).
    bool Applied = false;
};

class IPatchingReport {
public:
    virtual ~IPatchingReport() = default;
    virtual void LogFailedOperation(const IPatchOperation& operation, const CompletePatchData& patch,
                                    std::exception_ptr error) = 0;
};

/// Logs each failed operation as one error naming the operation, the config id and the source.
class PatchingReport : public IPatchingReport {
public:
    void LogFailedOperation(const IPatchOperation& operation, const CompletePatchData& patch,
                            std::exception_ptr error) override;
};

/// Orders patches by priority and applies their operations, each failure isolated in the report.
class PatchApplier {
public:
    struct OperationInfo {
        std::shared_ptr<IPatchOperation> Operation;
        const CompletePatchData* Patch = nullptr;
        bool operator==(const OperationInfo&) const = default;
    };

    static PatchingResult ApplyPatches(std::shared_ptr<eng::Json> catalog,
                                       const std::vector<CompletePatchData>& patches, IPatchingReport& report);
    /// Ascending priority, the given order among equals; each patch's operations in their order.
    static std::vector<OperationInfo> GetSortedPatchOperations(const std::vector<CompletePatchData>& patches);
    static std::vector<std::string> ApplyOperations(eng::Json& catalog, const std::vector<OperationInfo>& operations,
                                                    IPatchingReport& report);
    /// The record's JSON object, added as {} when the catalog lacks the id; null when the id holds no object.
    static eng::Json* GetConfig(eng::Json& catalog, const std::string& configId);
};

/// The full text of an error and its nested causes, one per line.
std::string DescribeFully(std::exception_ptr error);

}  // namespace sdk::configuration
