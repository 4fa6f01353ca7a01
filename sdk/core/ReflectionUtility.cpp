/*
 * Keeps one process-wide table of type entries behind a mutex and answers lookups by name and by
 * base. Register fills it, while GetType and GetImplementingTypes hand out pointers into it. Those
 * pointers stay usable after the lock is released because entries are only appended, never erased
 * or moved. CreateInstance works from such a pointer and does not touch the table.
 */
#include "sdk/core/ReflectionUtility.h"

#include <algorithm>
#include <deque>
#include <mutex>

namespace sdk {

namespace {

struct TypeTable {
    std::mutex mutex;
    std::deque<TypeEntry> entries;  // a deque keeps entry addresses stable as the table grows
};

// Built on the first call, so a type may register during static initialisation, whatever the order
// of the source files.
TypeTable& Table() {
    static TypeTable table;
    return table;
}

}  // namespace

void ReflectionUtility::Register(TypeEntry entry) {
    TypeTable& t = Table();
    std::lock_guard lock(t.mutex);
    for (const auto& e : t.entries)
        if (e.fullName == entry.fullName) return;
    t.entries.push_back(std::move(entry));
}

const TypeEntry* ReflectionUtility::GetType(std::string_view name) {
    TypeTable& t = Table();
    std::lock_guard lock(t.mutex);
    for (const auto& e : t.entries)
        if (e.fullName == name) return &e;
    // Former names are tried only after the whole table has failed on full names. If an early
    // entry was once called "B" and a later one is called "B" now, "B" finds the later one.
    for (const auto& e : t.entries)
        if (std::find(e.formerNames.begin(), e.formerNames.end(), name) != e.formerNames.end()) return &e;
    return nullptr;
}

std::shared_ptr<void> ReflectionUtility::CreateInstance(const TypeEntry* type) {
    if (!type || !type->create || type->isAbstract || type->isInterface) return nullptr;
    return type->create();
}

std::vector<const TypeEntry*> ReflectionUtility::GetImplementingTypes(std::string_view baseFullName,
                                                                      TypeFilters filters) {
    TypeTable& t = Table();
    std::lock_guard lock(t.mutex);
    std::vector<const TypeEntry*> out;
    for (const auto& e : t.entries) {
        if (std::find(e.bases.begin(), e.bases.end(), baseFullName) == e.bases.end()) continue;
        if (e.isInterface && !HasFlag(filters, TypeFilters::IncludeInterfaces)) continue;
        // An entry flagged both interface and abstract is judged by the interface filter alone, so
        // IncludeInterfaces is enough to list it.
        if (e.isAbstract && !e.isInterface && !HasFlag(filters, TypeFilters::IncludeAbstract)) continue;
        out.push_back(&e);
    }
    return out;
}

}  // namespace sdk
