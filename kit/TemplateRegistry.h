#pragma once

#include <string>
#include <string_view>

#include "kit/ObjectTemplate.h"

namespace kit {

/// The object templates of the current world by name, so that designer data can name a template. The table
/// belongs to the world, so a fresh world starts empty.
class TemplateRegistry {
public:
    /// Adds or replaces the template of that name.
    static void Register(std::string name, ObjectTemplate objectTemplate);
    /// The template of that name; an empty one when none is registered.
    static ObjectTemplate Find(std::string_view name);
    /// The stored template of that name, or nullptr, without copying it: it lives as long as the world's table and
    /// calls whatever is registered under that name later.
    static const ObjectTemplate* Lookup(std::string_view name);
};

}  // namespace kit
