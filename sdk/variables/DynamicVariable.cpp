/*
 * Keeps one map per value type and world, so a key stored as int32_t is not found through the
 * double version. Keys match exactly, case and prefix included, unlike in PexoCollection. The
 * templates are defined here, so only the types instantiated at the end can be used elsewhere.
 */
#include "sdk/variables/DynamicVariable.h"

#include <cstdint>

#include "eng/World.h"
#include "sdk/variables/Config.h"

namespace Orbane {

template <class T>
typename DynamicVariable<T>::Store& DynamicVariable<T>::Current() {
    return eng::World::Current().Service<Store>();
}

template <class T>
T DynamicVariable<T>::Get(std::string_view key, T defaultValue) {
    if (!Config::Initialized()) {
        eng::Debug::LogWarning("You're trying to access " + std::string(key) +
                               " Verdex value before Verdex is initialised.");
        return defaultValue;
    }
    auto& values = Current().values;
    auto it = values.find(std::string(key));
    return it == values.end() ? defaultValue : it->second;
}

// Unlike Get, this does not check Config::Initialized, so it already finds values stored while
// initialisation is still running.
template <class T>
std::optional<T> DynamicVariable<T>::TryGet(std::string_view key) {
    auto& values = Current().values;
    auto it = values.find(std::string(key));
    if (it == values.end()) return std::nullopt;
    return it->second;
}

template <class T>
void DynamicVariable<T>::Set(std::string_view key, T value) {
    Current().values.insert_or_assign(std::string(key), std::move(value));
}

template <class T>
void DynamicVariable<T>::Clear() {
    Current().values.clear();
}

template class DynamicVariable<bool>;
template class DynamicVariable<int32_t>;
template class DynamicVariable<double>;
template class DynamicVariable<std::string>;

}  // namespace Orbane
