#pragma once

#include <map>
#include <string>
#include <string_view>

#include "game/kit/ObjectTemplate.h"

namespace game {

/// The object templates of the current world by name, so that designer data can name a template.
class TemplateRegistry {
public:
    static TemplateRegistry& Current();

    /// Adds or replaces the template of that name.
    void Register(std::string name, ObjectTemplate objectTemplate);
    /// The template of that name; an empty one when none is registered.
    ObjectTemplate Find(std::string_view name) const;

private:
    std::map<std::string, ObjectTemplate, std::less<>> templates_;
};

}  // namespace game
