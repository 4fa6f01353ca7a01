/*
 * Keeps one table per world from names to object templates and answers lookups with either a copy
 * or a pointer into the table.
 */
#include "kit/TemplateRegistry.h"

#include <map>

#include "eng/scene/Facades.h"

namespace kit {

namespace {

struct TemplateTable {
    // The transparent std::less<> lets a string_view be looked up without building a std::string.
    std::map<std::string, ObjectTemplate, std::less<>> templates;
};

TemplateTable& Table() { return eng::WorldService<TemplateTable>(); }

}  // namespace

void TemplateRegistry::Register(std::string name, ObjectTemplate objectTemplate) {
    // Map nodes never move and a replacement is assigned in place, so pointers from Lookup stay
    // valid.
    Table().templates.insert_or_assign(std::move(name), std::move(objectTemplate));
}

ObjectTemplate TemplateRegistry::Find(std::string_view name) {
    auto& templates = Table().templates;
    auto it = templates.find(name);
    return it == templates.end() ? ObjectTemplate() : it->second;
}

const ObjectTemplate* TemplateRegistry::Lookup(std::string_view name) {
    auto& templates = Table().templates;
    auto it = templates.find(name);
    return it == templates.end() ? nullptr : &it->second;
}

}  // namespace kit
