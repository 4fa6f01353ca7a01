/*
 * Keeps a process-wide map from module id to version behind a mutex, seeded with the core module
 * so that its id is found before anything registers.
 */
#include "sdk/core/SdkInfo.h"

#include <map>
#include <mutex>

namespace sdk {

namespace {

struct ModuleTable {
    std::mutex mutex;
    std::map<std::string, std::string, std::less<>> versions{{SdkInfo::CoreModuleId, "1.0.0"}};
};

ModuleTable& Table() {
    static ModuleTable table;
    return table;
}

}  // namespace

std::optional<std::string> SdkInfo::GetModuleVersionString(std::string_view moduleId) {
    ModuleTable& t = Table();
    std::lock_guard lock(t.mutex);
    auto it = t.versions.find(moduleId);
    if (it == t.versions.end()) return std::nullopt;
    return it->second;
}

void SdkInfo::RegisterModule(std::string moduleId, std::string version, std::string_view company) {
    if (company != Company) return;
    ModuleTable& t = Table();
    std::lock_guard lock(t.mutex);
    // emplace leaves an existing id untouched, so the seeded core version cannot be replaced
    // either.
    t.versions.emplace(std::move(moduleId), std::move(version));
}

}  // namespace sdk
