#include <cxxabi.h>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>

#include "eng/World.h"
#include "eng/physics/PhysicsWorld.h"

namespace eng {

// ---------------------------------------------------------------- Tag

namespace {
// is_transparent, together with std::equal_to<>, lets find take a string_view without building a
// std::string.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
}  // namespace

Tag Tag::Of(std::string_view name) {
    static std::unordered_map<std::string, uint32_t, NameHash, std::equal_to<>> ids;
    if (auto it = ids.find(name); it != ids.end()) return Tag(it->second);
    // The size before the insert is the next free id: the first name gets 0, the second 1. Ids
    // depend on the order of first use, so they must not be saved between runs.
    const auto id = static_cast<uint32_t>(ids.size());
    ids.emplace(std::string(name), id);
    return Tag(id);
}

// ---------------------------------------------------------------- GameObject

namespace {
Tag Untagged() {
    // Looked up once, so creating an object needs no map search for its default tag.
    static const Tag untagged = Tag::Of("Untagged");
    return untagged;
}
}  // namespace

GameObject::GameObject(Scene* scene, std::string&& name)
    : scene_(scene), name_(std::move(name)), tagId_(Untagged()), transform_(this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    if (scene_->dormant_) return false;
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

bool GameObject::IsDestroyPending() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (t->gameObject()->destroyPending_) return true;
    return false;
}

void GameObject::SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    scene_->world()->Physics().ObjectChanged(*this);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || !IsAlive()) return;
    // The hierarchy's answer turns with the object's own flag exactly when every parent is active: one walk.
    const Transform* parent = transform_.parent();
    const bool parentsActive = !parent || parent->gameObject()->activeInHierarchy();
    activeSelf_ = active;
    if (parentsActive) scene_->world()->OnActiveChanged(this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    // Most objects hold one to three components: room for three costs no more than room for one.
    if (components_.capacity() == 0) components_.reserve(3);
    components_.push_back(std::move(component));
    raw->contactCallbacks_ = static_cast<uint8_t>(raw->ContactCallbacksUsed());
    raw->frameCallbacks_ = static_cast<uint8_t>(raw->FrameCallbacksUsed());
    if (raw->contactCallbacks_ != 0) {
        contactReceivers_.push_back(raw);
        contactCallbacks_ |= raw->contactCallbacks_;
    }
    scene_->world()->OnComponentAttached(raw);
}

// ---------------------------------------------------------------- Component

namespace {
// What the lineage asks of one class's run-time type record: its name's hash, and whether it has no base, one
// public base or several (or virtual) bases. Kept per record, so that the classes many component types share
// (the engine's bases) are hashed and told apart once, not once per type that derives from them.
struct ClassRecord {
    const std::type_info* type = nullptr;
    size_t nameHash = 0;
    enum Kind : uint8_t { NoBase, OneBase, SeveralBases } kind = NoBase;
};
void Fill(ClassRecord& r, const std::type_info& type) {
    r.type = &type;
    r.nameHash = std::hash<std::string_view>{}(type.name());
    // The record's own kind, told by its type rather than by a cast.
    const std::type_info& kind = typeid(type);
    r.kind = kind == typeid(abi::__si_class_type_info)    ? ClassRecord::OneBase
             : kind == typeid(abi::__vmi_class_type_info) ? ClassRecord::SeveralBases
                                                          : ClassRecord::NoBase;
}
const ClassRecord& RecordOf(const std::type_info& type) {
    // Open addressing by the record's address; a program has a few hundred classes, far below the room.
    constexpr size_t kRoom = 1024;
    static ClassRecord records[kRoom];
    size_t at = (reinterpret_cast<uintptr_t>(&type) >> 3) * 0x9E3779B97F4A7C15ull >> 54;
    for (size_t tries = 0; tries < kRoom; ++tries, at = (at + 1) & (kRoom - 1)) {
        ClassRecord& r = records[at];
        if (r.type == &type) return r;
        if (r.type) continue;
        Fill(r, type);
        return r;
    }
    // Never met with the room above; a record not kept is worked out again at each ask.
    static thread_local ClassRecord spare;
    Fill(spare, type);
    return spare;
}
}  // namespace

size_t detail::TypeNameHash(const std::type_info& type) { return RecordOf(type).nameHash; }

namespace {
// The class and every class it derives from, as the run-time type records list them, into `out` (room for
// `room`); the count, which may pass `room` (only `room` are written then).
size_t CollectLineage(const std::type_info& type, size_t* out, size_t n, size_t room) {
    const ClassRecord& record = RecordOf(type);
    if (n < room) out[n] = record.nameHash;
    ++n;
    if (record.kind == ClassRecord::OneBase) {
        n = CollectLineage(*static_cast<const abi::__si_class_type_info&>(type).__base_type, out, n, room);
    } else if (record.kind == ClassRecord::SeveralBases) {
        const auto& several = static_cast<const abi::__vmi_class_type_info&>(type);
        for (unsigned i = 0; i < several.__base_count; ++i)
            n = CollectLineage(*several.__base_info[i].__base_type, out, n, room);
    }
    return n;
}

// Lineages are kept in chunks for the process's life, like the component types that point at them: a new type
// costs no allocation of its own.
std::span<const size_t> KeepLineage(const size_t* from, size_t n) {
    constexpr size_t kChunk = 1024;
    static std::vector<std::unique_ptr<size_t[]>> chunks;
    static size_t used = kChunk;
    if (n > kChunk) {
        chunks.push_back(std::make_unique_for_overwrite<size_t[]>(n));
        std::copy(from, from + n, chunks.back().get());
        return {chunks.back().get(), n};
    }
    if (used + n > kChunk) {
        chunks.push_back(std::make_unique_for_overwrite<size_t[]>(kChunk));
        used = 0;
    }
    size_t* at = chunks.back().get() + used;
    std::copy(from, from + n, at);
    used += n;
    return {at, n};
}
}  // namespace

std::span<const size_t> detail::Lineage(ComponentType& type, const Component& c) {
    if (!type.lineageKnown) {
        constexpr size_t kRoom = 32;
        size_t gathered[kRoom];
        std::vector<size_t> deep;  // only for a derivation of more than kRoom classes
        size_t* names = gathered;
        size_t n = CollectLineage(typeid(c), gathered, 0, kRoom);
        if (n > kRoom) {
            deep.resize(n);
            names = deep.data();
            CollectLineage(typeid(c), names, 0, n);
        }
        std::sort(names, names + n);
        // A class reached twice (a diamond) is listed once.
        n = static_cast<size_t>(std::unique(names, names + n) - names);
        type.lineage = KeepLineage(names, n);
        type.lineageKnown = true;
    }
    return type.lineage;
}

bool detail::MayBeA(ComponentType& type, const Component& c, size_t target) {
    // Equal types have equal names: a name not in the lineage is no class of it. A hash met by chance only
    // leaves the answer to `dynamic_cast`.
    const std::span<const size_t> lineage = Lineage(type, c);
    return std::binary_search(lineage.begin(), lineage.end(), target);
}

Transform* Component::transform() const { return owner_ ? owner_->transform() : nullptr; }

const std::string& Component::name() const {
    // Gives the returned reference something lasting to point at when there is no owner.
    static const std::string none;
    return owner_ ? owner_->name() : none;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (owner_ && IsAlive()) owner_->scene()->world()->OnEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const { return IsAlive() && enabledCalled_; }

RoutineHandle Component::StartRoutine(Coroutine routine) {
    return World::Current().StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle routine) { World::Current().StopRoutine(routine); }

void Component::StopAllRoutines() { World::Current().StopRoutinesOf(this); }

// ---------------------------------------------------------------- Scene

Scene::~Scene() = default;

GameObject* Scene::CreateObject(std::string name, Transform* parent) { return Make(std::move(name), parent); }

GameObject* Scene::Make(std::string&& name, Transform* parent) {
    auto object = std::make_unique<GameObject>(this, std::move(name));
    GameObject* raw = object.get();
    Adopt(std::move(object));
    if (parent) raw->transform_.JoinFirstParent(parent);
    return raw;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    // Must stay equal to the object's index in objects_, since Release finds it by this slot
    // without a search.
    object->sceneSlot_ = objects_.size();
    objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    const size_t slot = object->sceneSlot_;
    // Refuses an object this scene does not hold, such as one released before.
    if (slot >= objects_.size() || objects_[slot].get() != object) return nullptr;
    // Leaves a null in the slot, so the other objects keep their indices; loops over objects_ must
    // skip such holes.
    std::unique_ptr<GameObject> out = std::move(objects_[slot]);
    ++holes_;
    // Holes are squeezed out once there are at least 32 and they fill half the list: of 100
    // objects, the 50th release shrinks it to 50 entries in their old order.
    if (holes_ >= 32 && 2 * holes_ >= objects_.size()) {
        size_t kept = 0;
        for (auto& o : objects_)
            if (o) {
                // Written before the move, which can leave o null.
                o->sceneSlot_ = kept;
                objects_[kept++] = std::move(o);
            }
        objects_.resize(kept);
        holes_ = 0;
    }
    return out;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (o && !o->transform()->parent()) roots.push_back(o.get());
    return roots;
}

// ---------------------------------------------------------------- Transform

const std::shared_ptr<LifeToken>& Transform::Life() const { return owner_->Life(); }

Vector3 Transform::position() const {
    if (positionKnown_) return position_;
    position_ = parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
    positionKnown_ = true;
    Known();
    return position_;
}

void Transform::Forget() {
    knownBelow_ = false;
    positionKnown_ = rotationKnown_ = scaleKnown_ = false;
    Bump();
    for (Transform* child : children_) child->Moved();
}

void Transform::Tell() {
    watched_ = false;
    owner_->scene()->world()->Physics().ObjectChanged(*owner_);
}

void Transform::SetPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    Bump();
    Moved();
}

Quaternion Transform::rotation() const {
    if (rotationKnown_) return rotation_;
    // The parent's rotation stands on the left, so the local one is applied first.
    rotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
    rotationKnown_ = true;
    Known();
    return rotation_;
}

void Transform::SetRotation(Quaternion world) {
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world;
    Bump();
    Turned();
}

Vector3 Transform::lossyScale() const {
    if (scaleKnown_) return scale_;
    // Multiplies scales axis by axis and ignores rotation, so skew from a turned, unevenly scaled
    // parent is not represented.
    scale_ = parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
    scaleKnown_ = true;
    Known();
    return scale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotate, then translate: with scale 2, no rotation and position (1, 0, 0), the
    // local point (3, 0, 0) becomes (7, 0, 0) in the parent's space.
    Vector3 p = localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes TransformPoint in reverse, the outermost parent first.
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vector3 unrotated = Quaternion::Inverse(localRotation_) * (p - localPosition_);
    // A zero scale flattens its axis and loses the coordinate; 0 stands in for it instead of an
    // infinity or NaN.
    auto safeDiv = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
    return Vector3{safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
                   safeDiv(unrotated.z, localScale_.z)};
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vector3 eulerDegrees, bool worldSpace) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the object's own.
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(localRotation_ * q);
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 dir = target - position();
    // A target within about 1e-6 of the position gives no usable direction, so the rotation is
    // kept.
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    Moved();
    parent_->children_.Remove(this);
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    // Would make a cycle; a transform without children (every new object) has nothing below it to ask.
    if (parent && !children_.empty() && parent->IsChildOf(this)) return;
    if (parent && !parent->owner_->IsAlive()) return;  // a dead parent is freed at the end of the frame
    const bool wasActive = owner_->activeInHierarchy();
    // The world pose is read (before the move) only to be kept.
    Vector3 worldPos, worldScale;
    Quaternion worldRot;
    if (worldPositionStays) {
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    DetachFromParent();
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    Bump();
    Moved();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::One();
        auto safeDiv = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
        SetLocalScale(Vector3{safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
    }
    if (wasActive != owner_->activeInHierarchy()) owner_->scene()->world()->OnActiveChanged(owner_);
}

void Transform::JoinFirstParent(Transform* parent) {
    // Nothing below it to make a cycle, nothing known of its pose to keep or forget, and it was active.
    if (!parent->owner_->IsAlive()) return;
    parent_ = parent;
    parent_->children_.push_back(this);
    Bump();
    if (!parent_->owner_->activeInHierarchy()) owner_->scene()->world()->OnActiveChanged(owner_);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.Remove(this);
    if (index < 0 || index > static_cast<int>(s.size())) index = static_cast<int>(s.size());
    s.Insert(static_cast<size_t>(index), this);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // Starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::Find(std::string_view name) const {
    // Depth first: a match below an earlier child wins over a later direct child. This transform's
    // own name is not tested.
    for (Transform* c : children_) {
        if (c->owner_->name() == name) return c;
        if (Transform* deeper = c->Find(name)) return deeper;
    }
    return nullptr;
}

}  // namespace eng
