#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "eng/core/Object.h"
#include "eng/scene/Component.h"
#include "eng/scene/Transform.h"

namespace eng {

class Scene;

/// A tag interned as a small number: code that asks about tags often (every frame) compares these, not
/// strings. Equal names give equal tags, in every world.
class Tag {
public:
    /// The tag of that name.
    static Tag Of(std::string_view name);
    bool operator==(const Tag&) const = default;

private:
    explicit Tag(uint32_t id) : id_(id) {}
    uint32_t id_;
};

/// A scene object: name, tag, layer, active flag, transform and components. Its scene owns it; create one
/// with `Scene::CreateObject` or `World::CreateObject`.
class GameObject : public Object {
public:
    GameObject(Scene* scene, std::string&& name);
    ~GameObject() override;

    /// The object's name.
    const std::string& name() const { return name_; }
    /// Renames the object.
    void SetName(std::string name) { name_ = std::move(name); }
    /// The object's tag ("Untagged" unless set).
    const std::string& tag() const { return tag_; }
    /// Sets the tag.
    void SetTag(std::string tag) {
        tagId_ = Tag::Of(tag);
        tag_ = std::move(tag);
    }
    /// Whether the object has this tag.
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// Whether the object has this tag, without comparing strings.
    bool CompareTag(Tag tag) const { return tagId_ == tag; }
    /// Whether it, or an object above it, is to be destroyed at the end of this frame (or after a delay that ran
    /// out): it is still alive, but on its way out.
    bool IsDestroyPending() const;
    /// The object's layer.
    int layer() const { return layer_; }
    /// Sets the layer (the physics hears of it: its colliders are looked at again at the next step).
    void SetLayer(int layer);

    /// The object's own active flag, whatever its parents are.
    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every parent active.
    bool activeInHierarchy() const;
    /// Shows or hides the object; components below it get `OnEnable`/`OnDisable` (and `OnCreate` the first time).
    void SetActive(bool active);

    /// The object's transform.
    Transform* transform() { return &transform_; }
    /// The object's transform, read-only.
    const Transform* transform() const { return &transform_; }
    /// The scene that owns the object.
    Scene* scene() const { return scene_; }

    /// Adds a component; outside a scene or template build its `OnCreate` and `OnEnable` run at once when the
    /// object is active.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = component.get();
        raw->Component::type_ = &detail::ComponentTypeOf<T>();
        Attach(std::move(component));
        return raw;
    }
    /// The first component of type T (by attachment order) that is not destroyed, or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (c->IsAlive())
                if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    /// Every live component of type T on this object, in attachment order.
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (c->IsAlive())
                if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    /// Depth first from this object; inactive objects only with `includeInactive`.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitDepthFirst(includeInactive, [&](const GameObject& go) {
            found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    /// Every live T on this object and below, depth first; inactive objects only with `includeInactive`.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        // Straight into the one list: a list per object visited would cost a heap block each.
        VisitDepthFirst(includeInactive, [&](const GameObject& go) {
            for (const auto& c : go.components_)
                if (c->IsAlive())
                    if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
            return true;
        });
        return out;
    }
    /// This object or the nearest parent holding a T.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    /// Every component attached, dead ones included until the end of the frame.
    using ComponentList = std::vector<std::unique_ptr<Component>, detail::BlockAllocator<std::unique_ptr<Component>>>;
    const ComponentList& components() const { return components_; }
    /// Those of `components()` whose type takes some contact callback, in the same order, and the union of what
    /// they take (a `Component::ContactCallbacks` mask): a contact asks only these.
    const std::vector<Component*>& contactReceivers() const { return contactReceivers_; }
    uint8_t contactCallbacks() const { return contactCallbacks_; }

private:
    friend class World;
    friend class Scene;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    template <class F>
    bool VisitDepthFirst(bool includeInactive, F&& f) const {
        if (!includeInactive && !activeInHierarchy()) return true;
        if (!f(*this)) return false;
        for (Transform* child : transform_.children())
            if (!child->gameObject()->VisitDepthFirst(includeInactive, f)) return false;
        return true;
    }

    Scene* scene_;
    size_t sceneSlot_ = 0;  // its place in the scene's object list
    std::string name_;
    std::string tag_ = "Untagged";
    Tag tagId_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    bool tornDown_ = false;
    Transform transform_;
    ComponentList components_;
    std::vector<Component*> contactReceivers_;
    uint8_t contactCallbacks_ = 0;
};

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}

}  // namespace eng
