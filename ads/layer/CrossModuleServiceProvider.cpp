/*
 * Keeps the process-wide list of provider factories and turns it into instances for each locator.
 * RegisterType fills the shared list under a mutex; a locator's first GetService reaches
 * EnsureCreated, which copies the list and runs the factories. Priorities belong to the single
 * locator.
 */
#include "ads/layer/CrossModuleServiceProvider.h"

#include <mutex>

namespace ads {

namespace {
std::vector<std::pair<std::string, CrossModuleServiceProvider::Factory>>& Types() {
    static std::vector<std::pair<std::string, CrossModuleServiceProvider::Factory>> types;
    return types;
}
std::mutex& TypesMutex() {
    static std::mutex m;
    return m;
}
}  // namespace

void CrossModuleServiceProvider::RegisterType(const std::string& fullName, Factory factory) {
    std::lock_guard lock(TypesMutex());
    for (auto& [name, f] : Types())
        if (name == fullName) {
            f = std::move(factory);
            return;
        }
    Types().emplace_back(fullName, std::move(factory));
}

void CrossModuleServiceProvider::SetPriority(const std::string& fullName, int priority) {
    priorities_[fullName] = priority;
}

int CrossModuleServiceProvider::PriorityOf(const std::string& fullName) const {
    auto it = priorities_.find(fullName);
    // An unset priority counts as 0, so a class set to -1 ranks below the unset ones.
    return it == priorities_.end() ? 0 : it->second;
}

void CrossModuleServiceProvider::EnsureCreated() {
    if (created_) return;
    // Set before the factories run, so creation happens once: types registered later do not reach
    // this locator.
    created_ = true;
    std::vector<std::pair<std::string, Factory>> types;
    {
        // Held only for the copy, so a factory may itself call RegisterType without deadlocking.
        std::lock_guard lock(TypesMutex());
        types = Types();
    }
    for (auto& [name, factory] : types) {
        try {
            if (auto provider = factory()) providers_.emplace_back(name, std::move(provider));
        } catch (...) {
            // A class that cannot be created is skipped.
        }
    }
}

}  // namespace ads
