#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "eng/scene/Component.h"

namespace game {

/// The named parameters of a translated label, beside its `eng::ui::Label`: each value set is handed to the
/// label's `eng::ui::Localize`, which writes the term's text with it. Without a `Localize` beside it the values
/// are only kept, and the label's text stays as code set it.
class LocalizationParams : public eng::Component {
public:
    void SetParameterValue(std::string_view name, std::string value);
    /// The parameter's value; nullptr when it was never set.
    const std::string* ParameterValue(std::string_view name) const;

private:
    std::vector<std::pair<std::string, std::string>> parameters_;
};

}  // namespace game
