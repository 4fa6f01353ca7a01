/*
 * Keeps a label's named parameters in a small list searched in order, one entry per name, and
 * passes each new value on to the translation.
 */
#include "game/screens/LocalizationParams.h"

#include "eng/scene/GameObject.h"
#include "eng/ui/Localization.h"

namespace game {

void LocalizationParams::SetParameterValue(std::string_view name, std::string value) {
    // This must come first and take a copy, as the value is moved into the list below.
    if (eng::ui::Localize* localize = gameObject()->GetComponent<eng::ui::Localize>())
        localize->SetParameterValue(name, value);
    for (auto& [key, current] : parameters_)
        if (key == name) {
            current = std::move(value);
            return;
        }
    parameters_.emplace_back(std::string(name), std::move(value));
}

const std::string* LocalizationParams::ParameterValue(std::string_view name) const {
    for (const auto& [key, value] : parameters_)
        if (key == name) return &value;
    return nullptr;
}

}  // namespace game
