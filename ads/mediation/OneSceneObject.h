#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "eng/scene/Component.h"
#include "eng/scene/Facades.h"
#include "eng/scene/GameObject.h"

// A component of which one instance lives per world, kept across scene loads and made on first use: the
// mediation layer's scene-bound helpers.
namespace ads::max {

/// A second instance of a single-instance component; its object was destroyed.
class SingletonAlreadyExistsException : public std::runtime_error {
public:
    SingletonAlreadyExistsException(const std::string& typeName, const std::string& objectPath)
        : std::runtime_error("Singleton of type " + typeName + " already exists. Destroying \"" + objectPath + "\"") {}
};

class OneSceneObjectBase : public eng::Component {
public:
    /// True once the application quits: no instance is handed out or made from then on.
    static bool IsAppQuitting();

    /// "Scene/Root/.../Object": the object's name after its parents', with its scene's name in front.
    static std::string ScenePath(const eng::GameObject& object);
    /// A type's name, with its namespaces ("ads::max::Broadcaster") or without ("Broadcaster").
    static std::string TypeName(const std::type_info& type);
    static std::string ShortTypeName(const std::type_info& type);

protected:
    void OnApplicationQuit() override;
    /// Kept across scene loads: made a root of the persistent scene, unless another single-instance component
    /// on its object or above it carries it there.
    void MakePersistent();
    /// Destroys this component's object and throws `SingletonAlreadyExistsException`.
    [[noreturn]] void Refuse(const std::type_info& type);
};

template <class T>
class OneSceneObject : public OneSceneObjectBase {
public:
    /// The world's instance, made on an object named after T when there is none; none while quitting.
    static T* Instance() {
        if (IsAppQuitting()) return nullptr;
        if (!Current().Get()) eng::Objects::Create(ShortTypeName(typeid(T)))->template AddComponent<T>();
        return Current().Get();
    }

protected:
    void OnCreate() override {
        T* current = Current().Get();
        T* self = dynamic_cast<T*>(this);
        if ((current && current != self) || !self) Refuse(typeid(T));
        MakePersistent();
        Current() = self;
    }
    void OnDestroy() override {
        if (Current().Get() == dynamic_cast<T*>(this)) Current().Reset();
    }

private:
    struct Slot {
        eng::Handle<T> instance;
    };
    static eng::Handle<T>& Current() { return eng::WorldService<Slot>().instance; }
};

}  // namespace ads::max
