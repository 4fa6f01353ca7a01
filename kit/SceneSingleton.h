#pragma once

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "eng/core/Format.h"
#include "eng/core/Log.h"
#include "eng/scene/Component.h"
#include "eng/scene/Facades.h"
#include "eng/scene/GameObject.h"

namespace kit {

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

/// Every object of one singleton type in the current world, in creation order, and the cached instance.
/// Objects enter when they are made and read as gone once destroyed, so a lookup never walks the scene.
template <class T>
struct SingletonRegistry {
    eng::Handle<T> instance;
    std::vector<eng::Handle<eng::Component>> members;

    static bool Active(const eng::Component* c) {
        const eng::GameObject* owner = c->gameObject();
        return owner && owner->IsAlive() && owner->activeInHierarchy();
    }
    /// The first member on an active object; destroyed members leave the list here.
    T* FirstActive() {
        std::erase_if(members, [](const eng::Handle<eng::Component>& m) { return !m; });
        for (const auto& m : members)
            if (Active(m.Get())) return static_cast<T*>(m.Get());
        return nullptr;
    }
    int CountActive() const {
        return static_cast<int>(std::count_if(
            members.begin(), members.end(), [](const eng::Handle<eng::Component>& m) { return m && Active(m.Get()); }));
    }
};

}  // namespace detail

/// Base of every manager and screen controller: one instance of T per scene, reached through `Instance`.
/// The registry lives in the current world, so a fresh world starts with none.
template <class T>
class SceneSingleton : public eng::Component {
public:
    /// The cached instance; else the first active T in the scene, which is then cached; else a warning and nullptr.
    static T* Instance() {
        if (T* found = FindInstance()) return found;
        eng::Debug::LogWarning(
            eng::Format("Could not find [{0}] Singleton! Make sure one is present in your game before using it!",
                        detail::TypeName<T>()));
        return nullptr;
    }
    /// As `Instance`, but nullptr without the warning when the scene has none: for collaborators a scene may
    /// leave out (test tracks, the level editor).
    static T* InstanceIfPresent() { return FindInstance(); }
    /// Whether an instance is cached; never searches the scene.
    static bool Exists() { return Loaded(Registry().instance.Get()) != nullptr; }

protected:
    SceneSingleton() { Registry().members.emplace_back(this); }

    /// The duplicate check. Subclasses that override it call it first and stop when the object is gone
    /// (`!IsAlive()`).
    void OnCreate() override {
        auto& registry = Registry();
        const eng::Component* cached = registry.instance.Get();
        if (registry.CountActive() > 1 && cached != this) {
            eng::Debug::LogWarning(gameObject()->name() + " - Instance already created!");
            // At once, so that the survivor's own check no longer counts this object.
            eng::Objects::DestroyImmediate(gameObject());
        }
    }

private:
    // The cached instance, unless its scene, built ahead of its activation, still waits for it: a build's own
    // lookups cache what it makes, and until the activation nothing else may see it.
    static T* Loaded(T* cached) { return cached && cached->gameObject()->scene()->isLoaded() ? cached : nullptr; }
    static T* FindInstance() {
        auto& registry = Registry();
        if (T* cached = Loaded(registry.instance.Get())) return cached;
        T* found = registry.FirstActive();
        if (found) registry.instance = eng::Handle<T>(found);
        return found;
    }
    static detail::SingletonRegistry<T>& Registry() { return eng::WorldService<detail::SingletonRegistry<T>>(); }
};

}  // namespace kit
