#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "eng/scene/Component.h"

namespace game {

/// The named parameters of a translated label, beside its `eng::ui::Label`: the localization service writes the
/// label's text from its term and these. Until that service is attached the parameters are only kept, and the
/// label's text stays as it was.
class LocalizationParams : public eng::Component {
public:
    void SetParameterValue(std::string_view name, std::string value);
    /// The parameter's value; nullptr when it was never set.
    const std::string* ParameterValue(std::string_view name) const;

private:
    std::vector<std::pair<std::string, std::string>> parameters_;
};

}  // namespace game
