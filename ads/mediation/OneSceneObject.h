#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "eng/scene/Component.h"
#include "eng/scene/Facades.h"
#include "eng/scene/GameObject.h"
#include "kit/SceneSingleton.h"

// A component of which one instance lives per world, kept across scene loads and made on first use: the
// mediation layer's scene-bound helpers.
namespace ads::max {

/// A second instance of a single-instance component; its object was destroyed.
class SingletonAlreadyExistsException : public std::runtime_error {
public:
    SingletonAlreadyExistsException(const std::string& typeName, const std::string& objectPath)
        : std::runtime_error("Singleton of type " + typeName + " already exists. Destroying \"" + objectPath + "\"") {}
};

/// What every single-instance component shares: the quit flag, the names its refusal shows, and how it is kept
/// across scene loads.
class OneSceneObjectBase {
public:
    virtual ~OneSceneObjectBase() = default;

    /// True once the application quits: no instance is handed out or made from then on.
    static bool IsAppQuitting();

    /// "Scene/Root/.../Object": the object's name after its parents', with its scene's name in front.
    static std::string ScenePath(const eng::GameObject& object);
    /// A type's name, with its namespaces ("ads::max::Broadcaster") or without ("Broadcaster").
    static std::string TypeName(const std::type_info& type);
    static std::string ShortTypeName(const std::type_info& type);

protected:
    static void MarkAppQuitting();
    /// Kept across scene loads: made a root of the persistent scene, unless another single-instance component
    /// on its object or above it carries it there.
    static void MakePersistent(eng::Component& self);
    /// Destroys the component's object and throws `SingletonAlreadyExistsException`.
    [[noreturn]] static void Refuse(eng::Component& self, const std::type_info& type);
};

/// A scene singleton that is made on first use and kept across scene loads, and that refuses a second instance
/// by throwing rather than by the warning of a plain scene singleton. Lookups are the scene singleton's own.
template <class T>
class OneSceneObject : public kit::SceneSingleton<T>, public OneSceneObjectBase {
    using Singleton = kit::SceneSingleton<T>;

public:
    /// The world's instance, made on an object named after T when there is none; none while quitting.
    static T* Instance() {
        if (IsAppQuitting()) return nullptr;
        if (T* found = Singleton::InstanceIfPresent()) return found;
        eng::Objects::Create(ShortTypeName(typeid(T)))->template AddComponent<T>();
        return Singleton::InstanceIfPresent();
    }

protected:
    void OnCreate() override {
        // The first active instance in creation order is the world's; any later one is refused.
        if (Singleton::InstanceIfPresent() != this) Refuse(*this, typeid(T));
        MakePersistent(*this);
    }
    void OnApplicationQuit() override { MarkAppQuitting(); }
};

}  // namespace ads::max
