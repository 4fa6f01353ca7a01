#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "eng/json/Json.h"
#include "sdk/config/patching/Patching.h"

namespace sdk::configuration {

/// A place inside a record's JSON: names, indices and quoted keys, written `a.b[0]["c d"]`.
class PropertyPath {
public:
    struct Part {
        enum class Kind { Name, Index, Key } kind = Kind::Name;
        std::string text;  ///< the name or key
        size_t index = 0;
        bool operator==(const Part&) const = default;
    };

    PropertyPath() = default;
    explicit PropertyPath(std::vector<Part> parts) : parts_(std::move(parts)) {}

    /// The parsed path; empty or blank text is the empty path; nullopt for text that does not parse (an empty
    /// name, an unclosed bracket or quote, an index that is not a non-negative decimal).
    static std::optional<PropertyPath> Parse(std::string_view text);

    const std::vector<Part>& Parts() const { return parts_; }
    bool Empty() const { return parts_.empty(); }
    std::string ToString() const;
    bool operator==(const PropertyPath&) const = default;

private:
    std::vector<Part> parts_;
};

/// The merge rules of config patches, fixed: arrays are replaced, nulls are merged (as null), names compare
/// case-sensitively.
struct MergeSettings {
    eng::MergeArrays arrays = eng::MergeArrays::Replace;
};

class JsonMerger {
public:
    /// Merges `content` at `path` of `record`; false when the value there already deeply equals it.
    static bool Merge(eng::Json& record, const eng::Json& content, const PropertyPath& path,
                      const MergeSettings& settings);
    /// Merges a whole object into the record; false when they are already deeply equal.
    static bool Merge(eng::Json& record, const eng::Json& content, const MergeSettings& settings);
    /// The value at `path` (names in objects, indices in arrays), or null when there is none; key parts are not
    /// followed.
    static const eng::Json* Find(const PropertyPath& path, const eng::Json& container);
};

class JsonBuilder {
public:
    /// The value wrapped in one single-property object per part, last part innermost.
    static eng::Json CreateWithProperty(const PropertyPath& propertyPath, const eng::Json& propertyValue);
    /// Rejects index parts (std::invalid_argument).
    static void ThrowIfPathIsInvalid(const PropertyPath& path);
};

/// Merges a value into one record at a property path.
class MergePatchOperation : public IPatchOperation {
public:
    MergePatchOperation(std::string targetConfigId, PropertyPath propertyPath, eng::Json newValue);

    const std::string& TargetConfigId() const override { return targetConfigId_; }
    bool ApplyTo(eng::Json& config) override;
    std::string TypeName() const override { return "MergePatchOperation"; }
    const PropertyPath& Path() const { return propertyPath_; }
    const eng::Json& NewValue() const { return newValue_; }

private:
    std::string targetConfigId_;
    PropertyPath propertyPath_;
    MergeSettings mergeSettings_;
    eng::Json newValue_;
};

}  // namespace sdk::configuration
