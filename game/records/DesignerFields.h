#pragma once

#include <string>
#include <string_view>

#include "eng/json/Json.h"
#include "eng/math/AnimationCurve.h"
#include "eng/math/Color.h"
#include "eng/math/Gradient.h"

namespace game {

/// Reads the designer fields of one record, field by field: a missing field keeps its value, a field of the
/// wrong kind keeps its value and is named in `Errors`, and every other field is still read.
class DesignerFields {
public:
    explicit DesignerFields(const eng::Json& json) : json_(json) {}

    template <class T>
    void Read(std::string_view field, T& out) {
        std::string error;
        if (!eng::ReadField(json_, field, out, error)) Add(error);
    }
    /// A colour written "#RRGGBB" or "#RRGGBBAA".
    void ReadColor(std::string_view field, eng::Color& out);
    /// A list of {"time", "color"} keys.
    void ReadGradient(std::string_view field, eng::Gradient& out);
    /// A list of {"time", "value"} keys, each with optional slopes "inTangent" and "outTangent".
    void ReadCurve(std::string_view field, eng::AnimationCurve& out);
    /// A nested record, read by its own `ReadAsset`.
    template <class T>
    void ReadRecord(std::string_view field, T& out) {
        auto it = json_.find(field);
        if (it == json_.end()) return;
        std::string error;
        if (!ReadAsset(*it, out, error)) Add("field '" + std::string(field) + "': " + error);
    }

    bool Ok() const { return errors_.empty(); }
    /// Every problem found, joined by "; ".
    const std::string& Errors() const { return errors_; }

private:
    void Add(const std::string& error) { errors_ += (errors_.empty() ? "" : "; ") + error; }

    const eng::Json& json_;
    std::string errors_;
};

}  // namespace game
