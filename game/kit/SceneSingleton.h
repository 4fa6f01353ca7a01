#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "eng/World.h"
#include "eng/core/Format.h"
#include "eng/core/Log.h"
#include "eng/scene/Component.h"

namespace game {

namespace detail {

/// T's name without its namespace, as messages show it.
template <class T>
std::string TypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : typeid(T).name();
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

template <class T>
struct SingletonCache {
    eng::Handle<T> instance;
};

}  // namespace detail

/// Base of every manager and screen controller: one instance of T per scene, reached through `Instance`.
/// The cache lives in the current world, so a fresh world starts with none.
template <class T>
class SceneSingleton : public eng::Component {
public:
    /// The cached instance; else the first active T in the scene, which is then cached; else a warning and nullptr.
    static T* Instance() {
        auto& cache = Cache();
        if (T* cached = cache.instance.Get()) return cached;
        T* found = eng::World::Current().FindObjectOfType<T>();
        if (!found) {
            eng::Debug::LogWarning(
                eng::Format("Could not find [{0}] Singleton! Make sure one is present in your game before using it!",
                            detail::TypeName<T>()));
            return nullptr;
        }
        cache.instance = eng::Handle<T>(found);
        return found;
    }
    /// As `Instance`, but nullptr without the warning when the scene has none: for collaborators a scene may
    /// leave out (test tracks, the level editor).
    static T* InstanceIfPresent() {
        if (Exists() || eng::World::Current().FindObjectOfType<T>()) return Instance();
        return nullptr;
    }
    /// Whether an instance is cached; never searches the scene.
    static bool Exists() { return static_cast<bool>(Cache().instance); }

protected:
    /// The duplicate check. Subclasses that override it call it first and stop when the object is gone
    /// (`!IsAlive()`).
    void OnCreate() override {
        const eng::Component* cached = Cache().instance.Get();
        if (eng::World::Current().CountObjectsOfType<T>() > 1 && cached != this) {
            eng::Debug::LogWarning(gameObject()->name() + " - Instance already created!");
            // At once, so that the survivor's own check no longer counts this object.
            eng::World::Current().DestroyImmediate(gameObject());
        }
    }

private:
    static detail::SingletonCache<T>& Cache() { return eng::World::Current().Service<detail::SingletonCache<T>>(); }
};

}  // namespace game
