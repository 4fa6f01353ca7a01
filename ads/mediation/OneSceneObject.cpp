/*
 * Holds the type-independent half of the single-instance components: the quit flag, the names used
 * in errors, persistence and refusal. The template's creation hook refuses a duplicate first and
 * makes only the survivor persistent; its quit hook sets the per-world flag that stops later
 * lookups.
 */
#include "ads/mediation/OneSceneObject.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "eng/World.h"
#include "eng/app/Application.h"
#include "eng/scene/Scene.h"

namespace ads::max {

namespace {

struct QuitState {
    bool quitting = false;
};

}  // namespace

bool OneSceneObjectBase::IsAppQuitting() {
    return eng::WorldService<QuitState>().quitting || eng::Application::isQuitting();
}

void OneSceneObjectBase::MarkAppQuitting() { eng::WorldService<QuitState>().quitting = true; }

std::string OneSceneObjectBase::ScenePath(const eng::GameObject& object) {
    std::string path = "/" + object.name();
    for (const eng::Transform* parent = object.transform()->parent(); parent; parent = parent->parent())
        path = "/" + parent->gameObject()->name() + path;
    // For C under B under A in scene S, the path grows from /C to /B/C to /A/B/C and ends as
    // S/A/B/C; without a scene it starts with the slash.
    return (object.scene() ? object.scene()->name() : std::string()) + path;
}

std::string OneSceneObjectBase::TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence the free deleter; if it fails, the raw
    // type name is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string OneSceneObjectBase::ShortTypeName(const std::type_info& type) {
    std::string name = TypeName(type);
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void OneSceneObjectBase::MakePersistent(eng::Component& self) {
    eng::GameObject* object = self.gameObject();
    for (const auto& component : object->components())
        if (component.get() != &self && component->IsAlive() && dynamic_cast<OneSceneObjectBase*>(component.get()))
            return;
    for (const eng::Transform* parent = object->transform()->parent(); parent; parent = parent->parent())
        if (parent->gameObject()->GetComponent<OneSceneObjectBase>()) return;
    eng::World::Current().DontDestroyOnLoad(object);
}

void OneSceneObjectBase::Refuse(eng::Component& self, const std::type_info& type) {
    // The path is built before Destroy, while the object can still be asked for its name and
    // parents.
    const std::string path = ScenePath(*self.gameObject());
    eng::Objects::Destroy(self.gameObject());
    throw SingletonAlreadyExistsException(TypeName(type), path);
}

}  // namespace ads::max
