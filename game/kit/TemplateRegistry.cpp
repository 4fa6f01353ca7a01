/*
 * Stores and looks up object templates by name in a registry that belongs to the current world, so
 * names registered in one world are unknown in the next.
 */
#include "game/kit/TemplateRegistry.h"

#include "eng/World.h"

namespace game {

TemplateRegistry& TemplateRegistry::Current() { return eng::World::Current().Service<TemplateRegistry>(); }

void TemplateRegistry::Register(std::string name, ObjectTemplate objectTemplate) {
    templates_.insert_or_assign(std::move(name), std::move(objectTemplate));
}

ObjectTemplate TemplateRegistry::Find(std::string_view name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? ObjectTemplate() : it->second;
}

}  // namespace game
