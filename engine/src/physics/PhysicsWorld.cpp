#include "eng/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <ranges>
#include <span>

#include "Geometry.h"
#include "KeptShape.h"
#include "PairFinder.h"
#include "eng/World.h"
#include "eng/physics/Physics.h"

namespace eng {

namespace {

// Solid shapes this close still touch, so a body resting on a floor keeps one contact instead of flickering.
constexpr float kContactOffset = 0.01f;
constexpr int kMaxSubSteps = 32;
constexpr int kPushIterations = 4;
// Sub-steps are sized by the body's thinnest shape; below this it would take too many.
constexpr float kMinExtent = 0.01f;
// A moving body whose speed (linear in m/s and angular in rad/s, squared and summed) stays below this for
// this many steps in a row falls asleep.
constexpr float kSleepSpeed2 = 0.01f;
constexpr uint32_t kSleepSteps = 25;
// A body pressed on by others (one of a pile, a limb under another) is pushed back and forth every step, faster
// than the sleeping speed, and stays in place: one that keeps within this distance (squared) of where its run of
// still steps began counts as still too.
constexpr float kRestDistance2 = 0.02f * 0.02f;
// A moving body this far below the lowest shape that is not moving has nothing left to land on: it sleeps.
constexpr float kLostDepth = 20.0f;

// The box the contacts' search compares: solid shapes this close still touch.
Bounds ContactBox(const detail::Shape& shape) {
    Bounds box = shape.aabb;
    box.Expand(2.0f * kContactOffset);
    return box;
}

bool Zero(Vector3 v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

// `std::fmin` and `std::fmax` as the C library computes them on this platform, without its call: the smaller (larger)
// of two ordered values, the second of two equal ones (zeros of either sign too: its `minss` and `maxss`), and of a
// value and one that is not a number the value (of two such, the first).
float Lower(float x, float y) { return x < y ? x : (y != y ? x : y); }
float Higher(float x, float y) { return x > y ? x : (y != y ? x : y); }

// `box.Encapsulate(other)`, the same operations on the same values, with its minimum and maximum taken inline.
void Encapsulate(Bounds& box, const Bounds& other) {
    const Vector3 a0 = box.min(), a1 = box.max(), b0 = other.min(), b1 = other.max();
    box = Bounds::FromMinMax({Lower(a0.x, b0.x), Lower(a0.y, b0.y), Lower(a0.z, b0.z)},
                             {Higher(a1.x, b1.x), Higher(a1.y, b1.y), Higher(a1.z, b1.z)});
}

// Two shapes whose boxes lie this far apart along an axis cannot overlap, however the shape tests round: the
// sweep skips their test, whose answer is known.
constexpr float kApart = 2.0f * kContactOffset;

bool Apart(const Bounds& a, const Bounds& b) {
    const Vector3 a0 = a.min(), a1 = a.max(), b0 = b.min(), b1 = b.max();
    return a0.x > b1.x + kApart || b0.x > a1.x + kApart || a0.y > b1.y + kApart || b0.y > a1.y + kApart ||
           a0.z > b1.z + kApart || b0.z > a1.z + kApart;
}

// How far two boxes' projections on `axis` overlap, to the bit as the box test works it out for each axis it
// tries: the radius of `a`'s projection plus `b`'s, less the distance of their centres along the axis. Along an
// axis it tries, a result not above zero is its answer of no contact. A contact's normal is such an axis (the
// sign aside, which changes no bit here), and the axes it tries depend only on the boxes' axes, which a move
// leaves alone.
float BoxOverlapAlong(const detail::Shape& a, const detail::Shape& b, Vector3 axis) {
    auto radius = [axis](const detail::Shape& box) {
        return box.half.x * std::fabs(Vector3::Dot(box.axis[0], axis)) +
               box.half.y * std::fabs(Vector3::Dot(box.axis[1], axis)) +
               box.half.z * std::fabs(Vector3::Dot(box.axis[2], axis));
    };
    return radius(a) + radius(b) - std::fabs(Vector3::Dot(a.center - b.center, axis));
}

// Whether a sleeping body was asked to move since it fell asleep.
bool Stirred(const Rigidbody& body, bool moveRequested, bool pushed, bool gravityWhenAsleep) {
    return moveRequested || pushed || !Zero(body.velocity) || !Zero(body.angularVelocity) ||
           body.useGravity != gravityWhenAsleep;
}

Vector3 FreeAxes(const Rigidbody& body) {
    const auto c = body.constraints;
    return {HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

Vector3 FreeRotationAxes(const Rigidbody& body) {
    const auto c = body.constraints;
    return {HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
            HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
            HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

float InverseMass(const Rigidbody& body) { return body.mass > 1e-7f ? 1.0f / body.mass : 1e7f; }

Vector3 VelocityOf(const Rigidbody* body) { return body ? body->velocity : Vector3{}; }

bool SameBits(Vector3 a, Vector3 b) {
    return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
           std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
           std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z);
}

// `t.SetPosition(world)`, which sets the local position that places it at `world` under its parent, bumps its pose
// stamp and forgets the world poses remembered at and below it; unless that local position is the one it has, bit
// for bit (a body the sweep or a push moved by nothing, zeros of either sign kept): its pose is then what it was,
// every world pose worked out again would come out the same, and its stamp stands, so what was kept from it stays.
void PlaceAt(Transform& t, Vector3 world) {
    const Vector3 local = t.parent() ? t.parent()->InverseTransformPoint(world) : world;
    if (SameBits(local, t.localPosition())) return;
    t.SetLocalPosition(local);
}

}  // namespace

struct PhysicsWorld::Entry {
    Handle<Collider> handle;
    Collider* collider = nullptr;
    uint64_t serial = 0;
    // Kept from the last step the collider took part in; refreshed at the start of each step.
    detail::KeptShape kept;
    Rigidbody* body = nullptr;
    // The body it would belong to were that body live (the nearest object up the chain that holds one), as
    // looked up at `bodyEpoch`; `body` is that one while it is active and enabled.
    Rigidbody* holder = nullptr;
    uint64_t bodyEpoch = 0;  // `bodyEpoch_` when `holder` was looked up
    int layer = 0;
    bool trigger = false;
    // Steps in a row at whose end the shape, layer, kind and body were those of the step before (`Steady`; 0: it
    // changed in the last one). Two such shapes met as they did at the last step, as long as neither swept then.
    // Kept as the refresh at which that run began, so a step that does not look at the entry leaves it counting;
    // while the entry is not live, as the run's length, which waits.
    uint64_t since = 0;
    // Its slot among the standing shapes that the moving bodies' search keeps (see `FindNearby`).
    uint32_t nearSlot = detail::StandingBoxes::kNone;
    // Its slot among the steady shapes that the contacts' search keeps (see `FindPairs`).
    uint32_t pairSlot = detail::StandingBoxes::kNone;

    bool live = false;       // in `live_`
    bool listed = false;     // in `changed_` or `visit_`
    bool unwatched = false;  // in `unwatched_`

    detail::Shape& shape() { return kept.shape; }
    const detail::Shape& shape() const { return kept.shape; }
};

PhysicsWorld::Entry& PhysicsWorld::Live(size_t i) { return entries_[live_[i]]; }

namespace {

size_t HashKey(std::pair<uint64_t, uint64_t> key) {
    uint64_t h = key.first * 0x9E3779B97F4A7C15ull ^ (key.second + 0x632BE59BD9B4E019ull);
    h ^= h >> 29;
    return static_cast<size_t>(h * 0xBF58476D1CE4E5B9ull);
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : nearbyFinder_(std::make_unique<detail::PairFinder>()),
      separationFinder_(std::make_unique<detail::PairFinder>()),
      contactFinder_(std::make_unique<detail::PairFinder>()),
      standing_(std::make_unique<detail::StandingBoxes>()),
      steadyBoxes_(std::make_unique<detail::StandingBoxes>()) {
    layerNames_[0] = "Default";
    layerNames_[1] = "TransparentFX";
    layerNames_[2] = "Ignore Raycast";
    layerNames_[4] = "Water";
    layerNames_[5] = "UI";
    // A contact's receivers are the few components of its four objects that take contacts: room made once, so
    // that the first contact of a crowded object does not grow the list in the middle of play.
    receivers_.reserve(64);
}

PhysicsWorld::~PhysicsWorld() = default;

uint64_t PhysicsWorld::Register(Collider* collider) {
    Entry& e = entries_.emplace_back();
    e.handle = Handle<Collider>(collider);
    e.collider = collider;
    e.serial = ++nextSerial_;
    collider->entry_ = static_cast<uint32_t>(entries_.size() - 1);
    return e.serial;
}

// Colliders register while a scene or a level is built; the next step makes the per-step buffers' room, for
// twice as many colliders and a few contacts each, so the steps of play do not grow them when more wake up. Not
// at registration: a contact callback may create colliders while the step walks its pair lists.
void PhysicsWorld::Reserve(size_t colliders) {
    constexpr size_t kPairsPerCollider = 4;
    reservedColliders_ = colliders;
    const size_t pairs = kPairsPerCollider * colliders;
    live_.reserve(colliders);
    boxes_.reserve(colliders);
    wanted_.reserve(colliders);
    shapeStart_.reserve(colliders + 1);
    shapeList_.reserve(colliders);
    nearStart_.reserve(colliders + 1);
    near_.reserve(colliders);
    separating_.reserve(colliders);
    liveBodies_.reserve(colliders);
    for (auto* list : {&nearList_, &nearSorted_}) list->reserve(pairs);
    for (auto* list : {&pairs_, &previous_, &swept_, &narrow_}) list->reserve(pairs);
    sweptTriggers_.reserve(pairs);
    events_.reserve(2 * pairs);
    for (const auto& finder : {nearbyFinder_.get(), separationFinder_.get(), contactFinder_.get()})
        finder->Reserve(colliders, pairs);
}

uint64_t PhysicsWorld::Register(Rigidbody* body) {
    bodies_.emplace_back(body);
    bodyLive_.push_back(0);
    ++bodyEpoch_;
    return ++nextSerial_;
}

// ---------------------------------------------------------------- settings

void PhysicsWorld::DefineLayer(int layer, std::string name) {
    if (layer < 0 || layer >= 32) {
        Debug::LogError("Physics layer " + std::to_string(layer) + " is out of range 0 to 31");
        return;
    }
    layerNames_[static_cast<size_t>(layer)] = std::move(name);
}

int PhysicsWorld::NameToLayer(std::string_view name) const {
    if (name.empty()) return -1;
    for (size_t i = 0; i < layerNames_.size(); ++i)
        if (layerNames_[i] == name) return static_cast<int>(i);
    return -1;
}

std::string PhysicsWorld::LayerToName(int layer) const {
    return layer >= 0 && layer < 32 ? layerNames_[static_cast<size_t>(layer)] : std::string();
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Debug::LogError("Physics layers " + std::to_string(a) + " and " + std::to_string(b) +
                        " are not both in range 0 to 31");
        return;
    }
    const std::array<uint32_t, 32> before = ignored_;
    auto set = [&](int x, int y) {
        if (ignore)
            ignored_[static_cast<size_t>(x)] |= uint32_t{1} << y;
        else
            ignored_[static_cast<size_t>(x)] &= ~(uint32_t{1} << y);
    };
    set(a, b);
    set(b, a);
    // Pairs of steady shapes that did not meet may meet now.
    if (ignored_ != before) ++layerChanges_;
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
    return (ignored_[static_cast<size_t>(a)] & (uint32_t{1} << b)) == 0;
}

bool PhysicsWorld::Collides(const Entry& a, const Entry& b) const { return LayersCollide(a.layer, b.layer); }

Rigidbody* PhysicsWorld::BodyOf(const Collider& collider) {
    if (!collider.gameObject()) return nullptr;
    for (const Transform* t = collider.transform(); t; t = t->parent())
        if (Rigidbody* body = t->gameObject()->GetComponent<Rigidbody>())
            return body->isActiveAndEnabled() ? body : nullptr;
    return nullptr;
}

namespace {

size_t HashObject(const GameObject* object) {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(object) >> 4) * 0x9E3779B97F4A7C15ull);
}

}  // namespace

void PhysicsWorld::IndexBodyObjects() {
    size_t count = 0;
    bool complete = true;
    for (const Handle<Rigidbody>& h : bodies_)
        if (const Rigidbody* b = h.Get()) {
            ++count;
            complete = complete && b->gameObject() != nullptr;
        }
    // A body not yet on an object (while it is being added) leaves the set unknown until the next epoch.
    bodyObjectsEpoch_ = complete ? bodyEpoch_ : 0;
    bodyObjects_.assign(std::bit_ceil(std::max<size_t>(16, 2 * count)), BodyObject{});
    const size_t mask = bodyObjects_.size() - 1;
    for (const Handle<Rigidbody>& h : bodies_)
        if (Rigidbody* b = h.Get(); b && b->gameObject()) {
            size_t k = HashObject(b->gameObject()) & mask;
            while (bodyObjects_[k].object && bodyObjects_[k].object != b->gameObject()) k = (k + 1) & mask;
            BodyObject& slot = bodyObjects_[k];
            slot.body = slot.object ? nullptr : b;  // more than one: asked as `BodyOf` asks
            slot.object = b->gameObject();
        }
}

Rigidbody* PhysicsWorld::FindHolder(const Collider& collider) {
    if (bodyObjectsEpoch_ != bodyEpoch_) IndexBodyObjects();
    if (!collider.gameObject()) return nullptr;
    if (bodyObjectsEpoch_ != bodyEpoch_) {
        for (const Transform* t = collider.transform(); t; t = t->parent())
            if (Rigidbody* body = t->gameObject()->GetComponent<Rigidbody>()) return body;
        return nullptr;
    }
    for (const Transform* t = collider.transform(); t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        const BodyObject* slot = BodyObjectOf(go);
        if (!slot) continue;
        // A destroyed single body still stops the walk, as `BodyOf` would find it (and not take it).
        if (Rigidbody* body = slot->body ? slot->body : go->GetComponent<Rigidbody>()) return body;
    }
    return nullptr;
}

const PhysicsWorld::BodyObject* PhysicsWorld::BodyObjectOf(const GameObject* object) const {
    const size_t mask = bodyObjects_.size() - 1;
    size_t k = HashObject(object) & mask;
    while (bodyObjects_[k].object && bodyObjects_[k].object != object) k = (k + 1) & mask;
    return bodyObjects_[k].object ? &bodyObjects_[k] : nullptr;
}

Bounds PhysicsWorld::BoundsOf(const Collider& collider) const {
    if (collider.entry_ < entries_.size()) {
        const Entry& e = entries_[collider.entry_];
        // A collider refreshed before knows its kind; the shape made for this query is kept for the next.
        if (e.collider == &collider && e.kept.Known()) return e.kept.ShapeNow(collider).aabb;
    }
    return detail::MakeShape(collider).aabb;
}

Rigidbody* PhysicsWorld::FindBody(const Collider& collider) {
    // The holder the last step looked up stands while no body came or went, the collider's chain is the same
    // objects and the holder lives; whether it takes part is asked anew.
    if (collider.entry_ < entries_.size()) {
        const Entry& e = entries_[collider.entry_];
        if (e.collider == &collider && e.bodyEpoch == bodyEpoch_ && collider.gameObject() &&
            (!e.holder || e.holder->IsAlive()) && e.kept.SameChain(collider))
            return e.holder && e.holder->isActiveAndEnabled() ? e.holder : nullptr;
    }
    if (bodyObjectsEpoch_ != bodyEpoch_) IndexBodyObjects();
    if (bodyObjectsEpoch_ != bodyEpoch_) return BodyOf(collider);
    if (!collider.gameObject()) return nullptr;
    // Every body ever added registered itself and moved the epoch, so an object missing from the set holds
    // none, and one that holds a single body holds that one, destroyed or not.
    for (const Transform* t = collider.transform(); t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        const BodyObject* slot = BodyObjectOf(go);
        if (!slot) continue;
        Rigidbody* body = slot->body ? (slot->body->IsAlive() ? slot->body : nullptr) : go->GetComponent<Rigidbody>();
        if (body) return body->isActiveAndEnabled() ? body : nullptr;
    }
    return nullptr;
}

// ---------------------------------------------------------------- step

void PhysicsWorld::Refresh() {
    // Which entries are live and the bodies they belong to change only when a collider comes, begins or stops
    // taking part (it tells, also when destroyed), when a body does (the step's body list tells) or when a body
    // comes or goes (the epoch): then every entry is walked. Otherwise the live entries stay as they were, in
    // the same order, and only those that may have changed are looked at, in live order: those told of a change
    // (a setting, their object's layer, a move of their watched transform), those of awake bodies, and those the
    // last step looked at without watching them. Each is asked what the others are known to keep: its shape (its
    // chain's `PoseStamp` and its parameters), its layer and trigger flag, and whether its body is awake.
    ++refreshes_;
    if (changed_.capacity() < reservedColliders_) {
        changed_.reserve(reservedColliders_);
        unwatched_.reserve(reservedColliders_);
        visit_.reserve(reservedColliders_);
    }
    if (toggles_ == walkedToggles_ && bodyEpoch_ == walkedEpoch_ && !bodyToggled_ &&
        entries_.size() == walkedEntries_ && shapesIndexed_) {
        visit_.swap(changed_);
        auto add = [this](uint32_t index) {
            if (entries_[index].listed) return;
            entries_[index].listed = true;
            visit_.push_back(index);
        };
        for (const uint32_t index : unwatched_) {
            entries_[index].unwatched = false;
            add(index);
        }
        unwatched_.clear();
        // The bodies' slots and their shapes' live indices are those the last step indexed: nothing came or went.
        auto addShapesOf = [this, &add](const Rigidbody& b, int64_t after) {
            for (uint32_t k = shapeStart_[b.slot_]; k < shapeStart_[b.slot_ + 1]; ++k)
                if (const uint32_t index = live_[shapeList_[k]]; index > after) add(index);
        };
        for (const Rigidbody* b : liveBodies_)
            if (!b->asleep_) addShapesOf(*b, -1);
        std::sort(visit_.begin(), visit_.end());
        // The fixed shapes not looked at keep their part; the kinematic ones are all looked at (their bodies are
        // awake), and the static ones looked at may give up the lowest.
        float lowestKinematic = std::numeric_limits<float>::infinity();
        bool gone = false, restudy = false;
        for (size_t p = 0; p < visit_.size(); ++p) {
            const uint32_t index = visit_[p];
            Entry& e = entries_[index];
            e.listed = false;
            if (!e.live) continue;  // as every entry that does not take part, it waits for a full walk
            // A collider stops being enabled before it dies, and tells; should one ever die untold, the lists
            // are made anew rather than read through it.
            Collider* const alive = e.handle.Get();
            if (!alive || !alive->enabledCalled_) {
                e.since = refreshes_;
                gone = true;
                continue;
            }
            Collider& c = *alive;
            const bool wasStatic = !e.body;
            const float lowWas = e.shape().aabb.min().y;
            if ((!e.body || e.body->asleep_) && e.trigger == c.isTrigger && e.layer == c.gameObject()->layer() &&
                e.kept.Current(c)) {
                // What the full refresh finds for an unchanged shape: it stays steady, and stands where it was.
            } else {
                Rigidbody* const bodyBefore = e.body;
                const bool woke = RefreshEntry(e, c);
                if (e.body != bodyBefore) shapesIndexed_ = false;
                // A body woken here is awake for its shapes that come later in live order.
                if (woke) {
                    addShapesOf(*e.body, index);
                    std::sort(visit_.begin() + static_cast<std::ptrdiff_t>(p) + 1, visit_.end());
                }
            }
            const float low = e.shape().aabb.min().y;
            // The static part is found anew when the lowest static shape may have risen or become a body's.
            if (wasStatic && lowWas == lowestStatic_ && !(!e.body && low <= lowWas)) restudy = true;
            if (!e.body)
                lowestStatic_ = std::min(lowestStatic_, low);
            else if (e.body->isKinematic)
                lowestKinematic = std::min(lowestKinematic, low);
            Watch(e, index, c);
        }
        visit_.clear();
        if (gone) Compact(false);
        if (gone || restudy) lowestStatic_ = LowestStatic();
        lowestFixed_ = std::min(lowestStatic_, lowestKinematic);
        return;
    }
    // The body a collider would belong to changes only when a body comes or goes (the epoch) or when the
    // objects above the collider are others (its kept shape tells); whether that body takes part is asked anew.
    bodyToggled_ = false;
    walkedToggles_ = toggles_;
    walkedEpoch_ = bodyEpoch_;
    // Every live entry is looked at: the lists are made anew.
    for (auto* list : {&changed_, &unwatched_})
        for (const uint32_t index : *list)
            if (index < entries_.size()) entries_[index].listed = entries_[index].unwatched = false;
    changed_.clear();
    unwatched_.clear();
    Compact(true);
}

float PhysicsWorld::LowestStatic() {
    float lowest = std::numeric_limits<float>::infinity();
    for (const uint32_t index : live_)
        if (const Entry& e = entries_[index]; !e.body) lowest = std::min(lowest, e.shape().aabb.min().y);
    return lowest;
}

void PhysicsWorld::Watch(Entry& e, uint32_t index, Collider& c) {
    // An awake body's shapes are looked at while it is awake, and at the step after it fell asleep; a shape too
    // deep to keep is made again at every step.
    if ((e.body && !e.body->asleep_) || !e.kept.Watchable()) {
        e.unwatched = true;
        unwatched_.push_back(index);
        return;
    }
    c.transform()->WatchPose();
}

uint64_t PhysicsWorld::Steady(const Entry& e) const { return refreshes_ - e.since; }

void PhysicsWorld::ColliderChanged(const Collider& collider) {
    if (collider.entry_ >= entries_.size()) return;
    Entry& e = entries_[collider.entry_];
    if (e.collider != &collider || e.listed) return;
    e.listed = true;
    changed_.push_back(collider.entry_);
}

void PhysicsWorld::ObjectChanged(const GameObject& object) {
    for (const auto& component : object.components())
        if (const Collider* c = ComponentCast<Collider>(component.get())) ColliderChanged(*c);
}

void PhysicsWorld::Compact(bool refresh) {
    shapesIndexed_ = false;
    size_t kept = 0;
    live_.clear();
    if (refresh) lowestStatic_ = lowestFixed_ = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < entries_.size(); ++i) {
        Collider* c = entries_[i].handle.Get();
        if (!c) continue;
        if (kept != i) entries_[kept] = std::move(entries_[i]);
        c->entry_ = static_cast<uint32_t>(kept);
        Entry& e = entries_[kept++];
        if (!c->isActiveAndEnabled()) {
            // Its run of steady steps waits while it does not take part; the full walk restarts it.
            if (refresh)
                e.since = 0;
            else if (e.live)
                e.since = Steady(e);
            e.live = false;
            continue;
        }
        const uint32_t index = static_cast<uint32_t>(kept - 1);
        if (refresh) {
            RefreshEntry(e, *c);
            const float low = e.shape().aabb.min().y;
            if (!e.body)
                lowestStatic_ = std::min(lowestStatic_, low);
            else if (e.body->isKinematic)
                lowestFixed_ = std::min(lowestFixed_, low);
            e.live = true;
            Watch(e, index, *c);
        } else if (!e.live) {
            e.since = refreshes_ - e.since;
            e.live = true;
        }
        live_.push_back(index);
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
    walkedEntries_ = entries_.size();
    if (refresh) {
        lowestFixed_ = std::min(lowestFixed_, lowestStatic_);
    } else {
        // The entries moved: the unwatched ones are listed at their new places.
        unwatched_.clear();
        for (const uint32_t index : live_)
            if (entries_[index].unwatched) unwatched_.push_back(index);
    }
}

bool PhysicsWorld::RefreshEntry(Entry& e, Collider& c) {
    const detail::KeptShape::Change change = e.kept.Refresh(c);
    Rigidbody* const bodyBefore = e.body;
    if (change == detail::KeptShape::Change::Reparented || e.bodyEpoch != bodyEpoch_) {
        e.holder = FindHolder(c);
        e.bodyEpoch = bodyEpoch_;
    }
    // The epoch moved if the holder went, so it is still in memory here.
    e.body = e.holder && e.holder->IsAlive() && e.holder->isActiveAndEnabled() ? e.holder : nullptr;
    // A sleeping body whose shape was moved from outside moves again.
    const bool woke = change != detail::KeptShape::Change::None && e.body && e.body->asleep_;
    if (woke) e.body->WakeUp();
    const int layer = c.gameObject()->layer();
    // A body that moves this step remakes its shapes: they count as changed.
    const bool same = change == detail::KeptShape::Change::None && e.body == bodyBefore && layer == e.layer &&
                      c.isTrigger == e.trigger && !(e.body && !e.body->asleep_);
    // One more steady step, or a new run; an entry that did not take part at the last step resumes its count.
    const uint64_t steadyBefore = e.live ? refreshes_ - 1 - e.since : e.since;
    e.since = same ? refreshes_ - (steadyBefore + 1) : refreshes_;
    e.layer = layer;
    e.trigger = c.isTrigger;
    return woke;
}

void PhysicsWorld::Step() {
    const float dt = World::Current().Time().fixedDeltaTime;
    if (!(dt > 0.0f)) return;
    if (entries_.size() > reservedColliders_) Reserve(2 * entries_.size());

    liveBodies_.clear();
    size_t keptBodies = 0;
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody* b = bodies_[i].Get();
        if (!b) {
            ++bodyEpoch_;
            continue;
        }
        const char live = b->isActiveAndEnabled() ? 1 : 0;
        // Which colliders belong to a live body is asked again when one begins or stops taking part.
        if (live != bodyLive_[i]) bodyToggled_ = true;
        if (keptBodies != i) bodies_[keptBodies] = std::move(bodies_[i]);
        bodyLive_[keptBodies++] = live;
        if (live) {
            b->slot_ = static_cast<uint32_t>(liveBodies_.size());
            liveBodies_.push_back(b);
        }
    }
    bodies_.erase(bodies_.begin() + static_cast<std::ptrdiff_t>(keptBodies), bodies_.end());
    bodyLive_.resize(keptBodies);

    // Kinematic bodies go first, so the moving ones meet them where they are in this step. A sleeping body
    // asked to move wakes first.
    for (Rigidbody* b : liveBodies_)
        if (b->isKinematic) {
            b->WakeUp();
            MoveKinematic(*b, dt);
        }
    for (Rigidbody* b : liveBodies_) {
        if (b->isKinematic) continue;
        if (b->asleep_) {
            const bool moveRequested = b->hasMovePosition_ || b->hasMoveRotation_;
            const bool pushed =
                !Zero(b->force_) || !Zero(b->velocityChange_) || !Zero(b->torque_) || !Zero(b->angularChange_);
            if (!Stirred(*b, moveRequested, pushed, b->sleptWithGravity_)) continue;
            b->WakeUp();
        }
        b->stepFrom_ = b->position();
        Integrate(*b, dt);
    }

    Refresh();
    swept_.clear();
    std::fill(sweptIndex_.begin(), sweptIndex_.end(), 0u);
    IndexShapes();
    FindNearby(dt);
    for (Rigidbody* b : liveBodies_)
        if (!b->isKinematic && !b->asleep_) Sweep(*b, dt);
    SeparateMovingBodies();
    // Pushes moved whole bodies; shapes below them (on bodies of their own) follow their transforms. Static
    // shapes have not moved: a shape below a body would belong to it, and a sleeping body has not moved. A
    // kinematic body is neither swept nor pushed: its shape is the one this step's refresh made, unless a body
    // above it moved it (its chain's stamp then tells).
    for (size_t i = 0; i < live_.size(); ++i)
        if (Entry& e = Live(i); e.body && !e.body->asleep_) {
            if (!e.body->isKinematic || !e.kept.Current(*e.collider)) e.kept.Remake(*e.collider);
            e.since = refreshes_;  // woken by a separation, too
        }
    // Bodies slow for long enough fall asleep, still: from the next step they cost only their contacts.
    for (Rigidbody* b : liveBodies_) {
        if (b->isKinematic || b->asleep_) continue;
        if (Lost(*b)) {
            b->asleep_ = true;
            b->sleptWithGravity_ = b->useGravity;
            b->velocity = b->angularVelocity = Vector3{};
            continue;
        }
        // Its velocity, or how far it got this step when that is slower: a body resting on another keeps the
        // speed gravity gives it each step, but the pushes out of its support hold it in place.
        const Vector3 moved = (b->position() - b->stepFrom_) / dt;
        const float speed2 = std::min(b->velocity.SqrMagnitude(), moved.SqrMagnitude());
        const float turn2 = b->angularVelocity.SqrMagnitude();
        if (b->stillSteps_ == 0) b->restFrom_ = b->stepFrom_;
        const bool resting = (b->position() - b->restFrom_).SqrMagnitude() < kRestDistance2 && turn2 < kSleepSpeed2;
        if (speed2 + turn2 >= kSleepSpeed2 && !resting) {
            b->stillSteps_ = 0;
        } else if (++b->stillSteps_ >= kSleepSteps) {
            b->asleep_ = true;
            b->sleptWithGravity_ = b->useGravity;
            b->velocity = b->angularVelocity = Vector3{};
        }
    }

    previous_.swap(pairs_);
    FindPairs();
    events_.clear();
    auto p = previous_.cbegin();
    auto c = pairs_.cbegin();
    while (p != previous_.cend() || c != pairs_.cend()) {
        if (c == pairs_.cend() || (p != previous_.cend() && p->key < c->key)) {
            events_.emplace_back(&*p, Phase::Exit);
            ++p;
        } else if (p == previous_.cend() || c->key < p->key) {
            events_.emplace_back(&*c, Phase::Enter);
            ++c;
        } else {
            if (p->trigger != c->trigger) {
                events_.emplace_back(&*p, Phase::Exit);
                events_.emplace_back(&*c, Phase::Enter);
            } else {
                events_.emplace_back(&*c, Phase::Stay);
            }
            ++p;
            ++c;
        }
    }
    // A solid contact that ends may free a sleeping body (its floor gone): it moves again from the next step. One
    // that begins needs no wake: a body that pushes into a sleeper wakes it in the separation.
    for (const auto& [pair, phase] : events_)
        if (phase == Phase::Exit && !pair->trigger)
            for (const Handle<Collider>* side : {&pair->first, &pair->second})
                if (const Collider* collider = side->Get())
                    if (Rigidbody* b = FindBody(*collider); b && b->asleep_) b->WakeUp();
    calledBack_ = false;
    for (const auto& [pair, phase] : events_) Dispatch(*pair, phase);
}

bool PhysicsWorld::Lost(const Rigidbody& body) const {
    const uint32_t begin = shapeStart_[body.slot_], end = shapeStart_[body.slot_ + 1];
    // With nothing fixed to fall past, a body only meets other moving ones: it is never lost.
    if (begin == end || lowestFixed_ == std::numeric_limits<float>::infinity()) return false;
    float top = -std::numeric_limits<float>::infinity();
    for (uint32_t k = begin; k < end; ++k) top = std::max(top, entries_[live_[shapeList_[k]]].shape().aabb.max().y);
    return top < lowestFixed_ - kLostDepth;
}

void PhysicsWorld::MoveKinematic(Rigidbody& body, float dt) {
    const Vector3 before = body.position();
    if (body.hasMoveRotation_) body.transform()->SetRotation(body.moveRotation_);
    if (body.hasMovePosition_) body.transform()->SetPosition(body.movePosition_);
    // A kinematic body's velocity reads as the motion it was asked for, which contacts use.
    body.velocity = body.hasMovePosition_ ? (body.position() - before) / dt : Vector3{};
    body.hasMovePosition_ = body.hasMoveRotation_ = false;
    body.force_ = body.velocityChange_ = body.torque_ = body.angularChange_ = Vector3{};
}

void PhysicsWorld::Integrate(Rigidbody& body, float dt) {
    if (body.hasMoveRotation_) body.transform()->SetRotation(body.moveRotation_);
    if (body.hasMovePosition_) body.transform()->SetPosition(body.movePosition_);
    body.hasMovePosition_ = body.hasMoveRotation_ = false;

    Vector3 v = body.velocity;
    if (body.useGravity) v += gravity * dt;
    v += body.force_ * dt + body.velocityChange_;
    if (body.drag > 0.0f) v *= 1.0f / (1.0f + body.drag * dt);
    body.velocity = Vector3::Scale(v, FreeAxes(body));

    Vector3 w = body.angularVelocity + body.torque_ * dt + body.angularChange_;
    if (body.angularDrag > 0.0f) w *= 1.0f / (1.0f + body.angularDrag * dt);
    w = Vector3::Scale(w, FreeRotationAxes(body));
    body.angularVelocity = w;
    const float speed = w.Magnitude();
    if (speed > 0.0f)
        body.transform()->SetRotation(Quaternion::AngleAxis(speed * dt * Mathf::Rad2Deg, w) * body.rotation());
    body.force_ = body.velocityChange_ = body.torque_ = body.angularChange_ = Vector3{};
}

void PhysicsWorld::IndexShapes() {
    // The live entries, their bodies and the bodies' slots are those of the last step unless the refresh said.
    if (shapesIndexed_) return;
    shapesIndexed_ = true;
    reindexed_ = true;
    // Counted into the slot two ahead, then placed through the slot one ahead: it ends as each slot's start.
    shapeStart_.assign(liveBodies_.size() + 2, 0);
    for (size_t i = 0; i < live_.size(); ++i)
        if (const Rigidbody* b = Live(i).body) ++shapeStart_[b->slot_ + 2];
    for (size_t s = 2; s < shapeStart_.size(); ++s) shapeStart_[s] += shapeStart_[s - 1];
    shapeList_.resize(shapeStart_.back());
    for (size_t i = 0; i < live_.size(); ++i)
        if (const Rigidbody* b = Live(i).body) shapeList_[shapeStart_[b->slot_ + 1]++] = static_cast<uint32_t>(i);
}

void PhysicsWorld::Shift(Rigidbody& body, Vector3 delta) {
    for (uint32_t k = shapeStart_[body.slot_]; k < shapeStart_[body.slot_ + 1]; ++k)
        Live(shapeList_[k]).shape().Translate(delta);
    PlaceAt(*body.transform(), body.position() + delta);
}

void PhysicsWorld::FindNearby(float dt) {
    if (moving_.capacity() < reservedColliders_) {
        moving_.reserve(reservedColliders_);
        movingBoxes_.reserve(reservedColliders_);
        movingWanted_.reserve(reservedColliders_);
        standing_->Reserve(reservedColliders_);
    }
    // A moving body's shapes reach as far as this step's motion may carry them. The others (static, kinematic,
    // sleeping) stand in a list kept from step to step: a shape that stood still since before the last step
    // (steady twice: a push after this search in the last step would have remade it since) keeps its place there
    // for a glance at its slot, and the others are put again, which costs a comparison when they did not move.
    // While the live entries are those of the last search, in the same order (they change only where the shapes are
    // indexed anew), a standing shape steady twice is held under the same name (its live index) as then: it is
    // passed over, and only the others are marked.
    moving_.clear();
    movingBoxes_.clear();
    bodyTrigger_.assign(liveBodies_.size(), 0);
    bool anyTrigger = false;
    const bool sameLive = !reindexed_;
    reindexed_ = false;
    for (size_t i = 0; i < live_.size(); ++i) {
        Entry& e = Live(i);
        const bool moving = e.body && !e.body->isKinematic && !e.body->asleep_;
        if (!moving && sameLive && Steady(e) >= 2) continue;
        const bool held = standing_->Holds(e.nearSlot, e.serial);
        if (moving) {
            Bounds box = e.shape().aabb;
            Bounds moved = box;
            moved.center += e.body->velocity * dt;
            Encapsulate(box, moved);
            box.Expand(4.0f * kContactOffset);
            moving_.push_back(static_cast<uint32_t>(i));
            movingBoxes_.push_back(box);
            if (e.trigger) {
                bodyTrigger_[e.body->slot_] = 1;
                anyTrigger = true;
            }
            if (held) standing_->Remove(e.nearSlot);
            continue;
        }
        if (!held || Steady(e) < 2)
            e.nearSlot = standing_->Put(held ? e.nearSlot : detail::StandingBoxes::kNone, e.serial, e.shape().aabb);
        standing_->Mark(e.nearSlot, static_cast<uint32_t>(i));
    }
    // Shapes no longer live leave the list.
    if (sameLive)
        standing_->EndPartRound();
    else
        standing_->EndRound();
    nearList_.clear();
    // What a sweep reads of a shape it may meet: a static or kinematic one stops it and a trigger is met, while a
    // solid shape of another moving or sleeping body is met only by the body's own triggers (the separation
    // pushes bodies apart). So a body without a trigger is not handed those, and a sleeper, which is not swept,
    // nothing.
    auto add = [&](const Entry& a, uint32_t j) {
        if (!a.body || a.body->isKinematic || a.body->asleep_) return;
        const Entry& b = Live(j);
        if (!b.trigger && b.body && !b.body->isKinematic && !bodyTrigger_[a.body->slot_]) return;
        nearList_.emplace_back(a.body->slot_, j);
    };
    auto meet = [&](uint32_t i, uint32_t j) {
        const Entry& a = Live(i);
        const Entry& b = Live(j);
        if (a.body == b.body) return;
        add(a, j);
        add(b, i);
    };
    // Two moving shapes meet in a sweep only where one of their bodies has a trigger: only then is the pair
    // looked for.
    if (anyTrigger && moving_.size() >= 2) {
        movingWanted_.resize(moving_.size());
        for (size_t m = 0; m < moving_.size(); ++m) movingWanted_[m] = bodyTrigger_[Live(moving_[m]).body->slot_];
        for (const auto& [m, k] : nearbyFinder_->Find(movingBoxes_, movingWanted_)) meet(moving_[m], moving_[k]);
    }
    for (size_t m = 0; m < moving_.size(); ++m)
        standing_->Overlapping(movingBoxes_[m], [&](uint32_t j) { add(Live(moving_[m]), j); });
    // By body into buckets; each bucket sorted and without repeats.
    nearStart_.assign(liveBodies_.size() + 1, 0);
    for (const auto& item : nearList_) ++nearStart_[item.first + 1];
    for (size_t s = 1; s < nearStart_.size(); ++s) nearStart_[s] += nearStart_[s - 1];
    nearSorted_.resize(nearList_.size());
    for (const auto& item : nearList_) nearSorted_[nearStart_[item.first]++] = item;
    size_t out = 0;
    for (size_t s = 0, begin = 0; s < liveBodies_.size(); ++s) {
        const auto first = nearSorted_.begin() + static_cast<std::ptrdiff_t>(begin);
        const auto last = nearSorted_.begin() + static_cast<std::ptrdiff_t>(nearStart_[s]);
        begin = nearStart_[s];
        std::sort(first, last);
        const auto end = std::unique(first, last);
        nearStart_[s] = static_cast<uint32_t>(out);
        for (auto it = first; it != end; ++it) nearSorted_[out++] = *it;
    }
    nearStart_.back() = static_cast<uint32_t>(out);
    nearSorted_.resize(out);
    nearList_.swap(nearSorted_);
    // All a sweep's lists can hold: they never grow mid-step.
    near_.reserve(live_.size());
    nearSolid_.reserve(live_.size());
}

PhysicsWorld::PairInfo& PhysicsWorld::Swept(const Entry& a, const Entry& b) {
    const PairKey key = a.serial < b.serial ? PairKey{a.serial, b.serial} : PairKey{b.serial, a.serial};
    if ((swept_.size() + 1) * 2 > sweptIndex_.size()) {
        sweptIndex_.assign(std::max<size_t>(64, sweptIndex_.size() * 2), 0u);
        const size_t mask = sweptIndex_.size() - 1;
        for (size_t k = 0; k < swept_.size(); ++k) {
            size_t h = HashKey(swept_[k].key) & mask;
            while (sweptIndex_[h] != 0) h = (h + 1) & mask;
            sweptIndex_[h] = static_cast<uint32_t>(k + 1);
        }
    }
    const size_t mask = sweptIndex_.size() - 1;
    size_t h = HashKey(key) & mask;
    for (; sweptIndex_[h] != 0; h = (h + 1) & mask)
        if (PairInfo& found = swept_[sweptIndex_[h] - 1]; found.key == key) return found;
    sweptIndex_[h] = static_cast<uint32_t>(swept_.size() + 1);
    PairInfo& info = swept_.emplace_back();
    info.key = key;
    return info;
}

const PhysicsWorld::PairInfo* PhysicsWorld::FindSwept(PairKey key) const {
    if (sweptIndex_.empty()) return nullptr;
    const size_t mask = sweptIndex_.size() - 1;
    for (size_t h = HashKey(key) & mask; sweptIndex_[h] != 0; h = (h + 1) & mask)
        if (const PairInfo& found = swept_[sweptIndex_[h] - 1]; found.key == key) return &found;
    return nullptr;
}

void PhysicsWorld::Sweep(Rigidbody& body, float dt) {
    const uint32_t* own = shapeList_.data() + shapeStart_[body.slot_];
    const uint32_t* ownEnd = shapeList_.data() + shapeStart_[body.slot_ + 1];
    Vector3 v = body.velocity;
    if (own == ownEnd) {
        PlaceAt(*body.transform(), body.position() + v * dt);
        return;
    }
    auto mineAll = [&] { return std::span<const uint32_t>(own, ownEnd); };

    Bounds swept = Live(*own).shape().aabb;
    float minExtent = std::numeric_limits<float>::infinity();
    for (uint32_t i : mineAll()) {
        Bounds moved = Live(i).shape().aabb;
        Encapsulate(swept, moved);
        moved.center += v * dt;
        Encapsulate(swept, moved);
        minExtent = std::min(minExtent, Live(i).shape().MinExtent());
    }
    swept.Expand(4.0f * kContactOffset);
    // What the pushes test (static and kinematic solid shapes) apart, in the same order; the triggers' test runs
    // only where a trigger is among the shapes.
    near_.clear();
    nearSolid_.clear();
    bool triggers = bodyTrigger_[body.slot_] != 0;
    for (uint32_t k = nearStart_[body.slot_]; k < nearStart_[body.slot_ + 1]; ++k)
        if (const uint32_t j = nearList_[k].second; swept.Intersects(Live(j).shape().aabb)) {
            near_.push_back(j);
            const Entry& other = Live(j);
            triggers = triggers || other.trigger;
            if (!other.trigger && !(other.body && !other.body->isKinematic)) nearSolid_.push_back(j);
        }

    const Vector3 free = FreeAxes(body);
    const float travel = (v * dt).Magnitude();
    const int steps =
        std::clamp(static_cast<int>(std::ceil(travel / (0.5f * std::max(minExtent, kMinExtent)))), 1, kMaxSubSteps);
    const float h = dt / static_cast<float>(steps);
    const float mass = body.mass > 1e-7f ? body.mass : 1e-7f;
    Vector3 total{};

    auto record = [&](const Entry& mine, const Entry& other, bool trigger) -> PairInfo& {
        const bool mineFirst = mine.serial < other.serial;
        PairInfo& info = Swept(mine, other);
        if (!info.first) {
            info.first = mineFirst ? mine.collider : other.collider;
            info.second = mineFirst ? other.collider : mine.collider;
            info.trigger = trigger;
        }
        return info;
    };

    // The pair the last push moved apart and that push's normal, for two boxes.
    uint32_t pushedMine = 0, pushedOther = 0;
    Vector3 pushedNormal{};
    bool pushedBoxes = false;
    for (int s = 0; s < steps; ++s) {
        Vector3 delta = Vector3::Scale(v * h, free);
        for (uint32_t i : mineAll()) Live(i).shape().Translate(delta);
        total += delta;
        for (int iteration = 0; iteration < kPushIterations; ++iteration) {
            uint32_t bestMine = 0, bestOther = 0;
            detail::Contact best;
            best.depth = 0.0f;
            for (uint32_t i : mineAll()) {
                const Entry& mine = Live(i);
                if (mine.trigger) continue;
                for (uint32_t j : nearSolid_) {
                    const Entry& other = Live(j);
                    if (!Collides(mine, other) || Apart(mine.shape().aabb, other.shape().aabb)) continue;
                    // Pushed out along its normal, a pair of boxes is mostly left just touching: where their
                    // overlap along that normal is none, the box test would find none.
                    if (pushedBoxes && i == pushedMine && j == pushedOther &&
                        !(BoxOverlapAlong(mine.shape(), other.shape(), pushedNormal) > 0.0f))
                        continue;
                    detail::Contact contact;
                    if (detail::Collide(mine.shape(), other.shape(), 0.0f, contact, detail::PointNeed::Unused) &&
                        contact.depth > best.depth) {
                        best = contact;
                        bestMine = i;
                        bestOther = j;
                    }
                }
            }
            if (best.depth <= 0.0f) break;
            pushedMine = bestMine;
            pushedOther = bestOther;
            pushedNormal = best.normal;
            pushedBoxes = Live(bestMine).shape().kind == detail::ShapeKind::Box &&
                          Live(bestOther).shape().kind == detail::ShapeKind::Box;
            const Vector3 push = Vector3::Scale(best.normal * best.depth, free);
            for (uint32_t i : mineAll()) Live(i).shape().Translate(push);
            total += push;
            const Vector3 otherVelocity = VelocityOf(Live(bestOther).body);
            const float approach = Vector3::Dot(v - otherVelocity, best.normal);
            PairInfo& info = record(Live(bestMine), Live(bestOther), false);
            const bool mineFirst = Live(bestMine).serial < Live(bestOther).serial;
            if (!info.impulseSeen) {
                info.impulseSeen = true;
                info.relativeVelocity = mineFirst ? v - otherVelocity : otherVelocity - v;
            }
            if (approach < 0.0f) {
                const Vector3 change = Vector3::Scale(best.normal * -approach, free);
                v += change;
                (mineFirst ? info.impulseFirst : info.impulseSecond) += change * mass;
            }
            if (push.SqrMagnitude() < 1e-12f) break;  // a frozen axis holds the body in place
        }
        // A trigger passed through within one step still counts as met. A pair already met in this step (in
        // an earlier sub-step or another body's sweep) is not tested again: a trigger's contact is told only
        // which collider it met, so its separation (the first overlap's) is never read.
        if (!triggers) continue;
        for (uint32_t i : mineAll())
            for (uint32_t j : near_) {
                const Entry& mine = Live(i);
                const Entry& other = Live(j);
                if (!(mine.trigger || other.trigger) || !Collides(mine, other) ||
                    Apart(mine.shape().aabb, other.shape().aabb))
                    continue;
                const bool mineFirst = mine.serial < other.serial;
                if (FindSwept(mineFirst ? PairKey{mine.serial, other.serial} : PairKey{other.serial, mine.serial}))
                    continue;
                detail::Contact contact;
                if (detail::Collide(mine.shape(), other.shape(), 0.0f, contact, detail::PointNeed::Unused) &&
                    contact.depth > 0.0f) {
                    PairInfo& info = record(mine, other, true);
                    info.separation = -contact.depth;
                }
            }
    }
    body.velocity = v;
    PlaceAt(*body.transform(), body.position() + total);
}

void PhysicsWorld::SeparateMovingBodies() {
    auto moving = [](const Entry& e) { return e.body && !e.body->isKinematic && !e.trigger; };
    // Only shapes of two different moving bodies are separated, at least one of them awake; a sleeping body
    // pushed into wakes. Only the moving bodies' solid shapes are searched, taken from each body's own list, and of
    // the sleeping ones only those that meet the box around every awake one: any other meets no awake shape, so it
    // is in no pair. In live order, so the pairs come in the same order as from a search of them all. The box is
    // made from the awake bodies alone, and a sleeper's shape outside it is never listed.
    size_t notKinematic = 0;
    bool anyAwake = false;
    Vector3 awakeLo = Vector3::One() * std::numeric_limits<float>::infinity(), awakeHi = -awakeLo;
    for (const Rigidbody* b : liveBodies_) {
        if (b->isKinematic) continue;
        ++notKinematic;
        if (b->asleep_) continue;
        anyAwake = true;
        for (uint32_t k = shapeStart_[b->slot_]; k < shapeStart_[b->slot_ + 1]; ++k) {
            const Entry& e = Live(shapeList_[k]);
            if (e.trigger) continue;
            // A coordinate that is not a number meets nothing and is passed over.
            const Vector3 lo = e.shape().aabb.min(), hi = e.shape().aabb.max();
            if (lo.x < awakeLo.x) awakeLo.x = lo.x;
            if (lo.y < awakeLo.y) awakeLo.y = lo.y;
            if (lo.z < awakeLo.z) awakeLo.z = lo.z;
            if (hi.x > awakeHi.x) awakeHi.x = hi.x;
            if (hi.y > awakeHi.y) awakeHi.y = hi.y;
            if (hi.z > awakeHi.z) awakeHi.z = hi.z;
        }
    }
    if (notKinematic < 2 || !anyAwake) return;
    separating_.clear();
    for (const Rigidbody* b : liveBodies_) {
        if (b->isKinematic) continue;
        for (uint32_t k = shapeStart_[b->slot_]; k < shapeStart_[b->slot_ + 1]; ++k) {
            const Entry& e = Live(shapeList_[k]);
            if (e.trigger) continue;
            if (b->asleep_) {
                const Vector3 lo = e.shape().aabb.min(), hi = e.shape().aabb.max();
                if (!(lo.x <= awakeHi.x && hi.x >= awakeLo.x && lo.y <= awakeHi.y && hi.y >= awakeLo.y &&
                      lo.z <= awakeHi.z && hi.z >= awakeLo.z))
                    continue;
            }
            separating_.push_back(shapeList_[k]);
        }
    }
    // Shapes of one body alone make no pair.
    if (std::ranges::all_of(separating_, [&](uint32_t i) { return Live(i).body == Live(separating_[0]).body; })) return;
    if (!std::ranges::is_sorted(separating_)) std::ranges::sort(separating_);
    boxes_.resize(separating_.size());
    wanted_.resize(separating_.size());
    for (size_t m = 0; m < separating_.size(); ++m) {
        const Entry& e = Live(separating_[m]);
        boxes_[m] = e.shape().aabb;
        wanted_[m] = !e.body->asleep_;
    }
    // Found once: a separation moves bodies only by how far they overlapped.
    for (const auto& [m, k] : separationFinder_->Find(boxes_, wanted_)) {
        Entry& a = Live(separating_[m]);
        Entry& b = Live(separating_[k]);
        if (!moving(a) || !moving(b) || a.body == b.body || !Collides(a, b) ||
            !a.shape().aabb.Intersects(b.shape().aabb))
            continue;
        detail::Contact contact;
        if (!detail::Collide(a.shape(), b.shape(), 0.0f, contact, detail::PointNeed::Unused) || contact.depth <= 0.0f)
            continue;
        Rigidbody& ba = *a.body;
        Rigidbody& bb = *b.body;
        // A body settling on a sleeper (still since the last step) leaves it asleep and is pushed out of it as
        // out of a static shape, so a pile falls asleep from the bottom up; one that moves wakes it. An awake body
        // keeps counting its still steps.
        const bool settling = ba.asleep_ ? bb.stillSteps_ > 0 : (bb.asleep_ && ba.stillSteps_ > 0);
        if (!settling) {
            if (ba.asleep_) ba.WakeUp();
            if (bb.asleep_) bb.WakeUp();
        }
        const float ia = ba.asleep_ ? 0.0f : InverseMass(ba), ib = bb.asleep_ ? 0.0f : InverseMass(bb);
        const Vector3 n = contact.normal;
        if (!ba.asleep_) Shift(ba, Vector3::Scale(n * (contact.depth * ia / (ia + ib)), FreeAxes(ba)));
        if (!bb.asleep_) Shift(bb, Vector3::Scale(n * (-contact.depth * ib / (ia + ib)), FreeAxes(bb)));
        PairInfo& info = Swept(a, b);
        const bool aFirst = a.serial < b.serial;
        if (!info.first) {
            info.first = aFirst ? a.collider : b.collider;
            info.second = aFirst ? b.collider : a.collider;
        }
        const Vector3 relative = ba.velocity - bb.velocity;
        if (!info.impulseSeen) {
            info.impulseSeen = true;
            info.relativeVelocity = aFirst ? relative : -relative;
        }
        const float approach = Vector3::Dot(relative, n);
        if (approach < 0.0f) {
            const float impulse = -approach / (ia + ib);
            ba.velocity = Vector3::Scale(ba.velocity + n * (impulse * ia), FreeAxes(ba));
            bb.velocity = Vector3::Scale(bb.velocity - n * (impulse * ib), FreeAxes(bb));
            (aFirst ? info.impulseFirst : info.impulseSecond) += n * impulse;
            (aFirst ? info.impulseSecond : info.impulseFirst) += n * -impulse;
        }
    }
}

void PhysicsWorld::FindPairs() {
    // Two shapes steady since before the last step (static, or a sleeping body's; steady twice, as a push after
    // the last step's search would have remade it since) meet as they did then, and neither swept or was
    // separated then or now: their pair is last step's contact, with their velocities now, or none. Those pairs are
    // taken from the last step's list, neither searched nor tested. Only the pairs of the other shapes are searched,
    // among themselves and each against the steady shapes' boxes, which stay from step to step in `steadyBoxes_`:
    // a step costs what changed, and the pairs come out as a search of all would give them.
    const size_t count = live_.size();
    if (unsteady_.capacity() < reservedColliders_) {
        unsteady_.reserve(reservedColliders_);
        unsteadyBoxes_.reserve(reservedColliders_);
        unsteadyWanted_.reserve(reservedColliders_);
        unsteadyPairs_.reserve(4 * reservedColliders_);
        lastLive_.reserve(reservedColliders_);
        steadyBoxes_->Reserve(reservedColliders_);
    }
    // After a change of which layers meet, two steady shapes that did not meet may meet now: nothing is steady.
    const bool layersChanged = layerChanges_ != layerChangesSeen_;
    layerChangesSeen_ = layerChanges_;
    unsteady_.clear();
    unsteadyBoxes_.clear();
    unsteadyWanted_.clear();
    // While the live list is the last search's and no layer change came in this step or the last, a shape steady
    // at the last search too is held already, named by its place. Entries come only with a new serial and leave
    // only by shortening the list, so while neither happened, a live list equal to the last one holds the same
    // entries at the same places; and `steady` grows by one a step at most, so only a shape steady for the second
    // time may need putting.
    const bool sameLive = !layersChanged && !layersChangedBefore_ && nextSerial_ == lastLiveSerial_ &&
                          entries_.size() == lastLiveEntries_ && lastLive_.size() == count &&
                          std::equal(live_.begin(), live_.end(), lastLive_.begin());
    layersChangedBefore_ = layersChanged;
    for (uint32_t i = 0; i < count; ++i) {
        Entry& e = Live(i);
        if (Steady(e) >= 2 && !layersChanged) {
            if (sameLive && Steady(e) > 2) continue;
            // A held box is this shape's: it was steady at every search since it was put.
            if (!steadyBoxes_->Holds(e.pairSlot, e.serial))
                e.pairSlot = steadyBoxes_->Put(detail::StandingBoxes::kNone, e.serial, ContactBox(e.shape()));
            if (sameLive)
                steadyBoxes_->Name(e.pairSlot, i);
            else
                steadyBoxes_->Mark(e.pairSlot, i);
            continue;
        }
        if (steadyBoxes_->Holds(e.pairSlot, e.serial)) steadyBoxes_->Remove(e.pairSlot);
        unsteady_.push_back(i);
        unsteadyBoxes_.push_back(ContactBox(e.shape()));
        unsteadyWanted_.push_back(e.body != nullptr);
    }
    // Shapes no longer live leave the steady ones: a shape held there from now on is live and steady in this step.
    if (!sameLive) {
        steadyBoxes_->EndRound();
        lastLive_.assign(live_.begin(), live_.end());
        lastLiveSerial_ = nextSerial_;
        lastLiveEntries_ = entries_.size();
    }
    // Static shapes never meet each other, so only pairs with a body are wanted. The pairs come in the order of
    // their live indices, which is their colliders' creation order: sorted by key.
    unsteadyPairs_.clear();
    if (unsteady_.size() >= 2)
        for (const auto& [x, y] : contactFinder_->Find(unsteadyBoxes_, unsteadyWanted_))
            unsteadyPairs_.emplace_back(unsteady_[x], unsteady_[y]);
    if (steadyBoxes_->size() != 0)
        for (size_t k = 0; k < unsteady_.size(); ++k) {
            const uint32_t i = unsteady_[k];
            const bool wanted = unsteadyWanted_[k] != 0;
            steadyBoxes_->Overlapping(unsteadyBoxes_[k], [&](uint32_t j) {
                if (wanted || Live(j).body) unsteadyPairs_.emplace_back(i < j ? i : j, i < j ? j : i);
            });
        }
    std::sort(unsteadyPairs_.begin(), unsteadyPairs_.end());

    narrow_.clear();
    auto before = previous_.begin();
    // The last step's pairs of two steady shapes, up to `key`. Such a pair is a stay: the step reads the last
    // step's only for its key and trigger flag from now on, so its handles move.
    auto keepSteady = [&](const PairKey* key) {
        for (; before != previous_.end() && (!key || before->key < *key); ++before) {
            const Collider* const first = before->first.Get();
            const Collider* const second = before->second.Get();
            if (!first || !second || first->entry_ >= entries_.size() || second->entry_ >= entries_.size()) continue;
            const Entry& f = entries_[first->entry_];
            const Entry& s = entries_[second->entry_];
            if (f.collider != first || s.collider != second || !steadyBoxes_->Holds(f.pairSlot, f.serial) ||
                !steadyBoxes_->Holds(s.pairSlot, s.serial))
                continue;
            // As the narrow phase's loop below tells the sides apart.
            const Entry& a = f.body ? f : s;
            const Entry& b = f.body ? s : f;
            PairInfo& info = narrow_.emplace_back(std::move(*before));
            info.impulseFirst = info.impulseSecond = Vector3{};
            info.impulseSeen = false;
            const Vector3 relative = VelocityOf(a.body) - VelocityOf(b.body);
            info.relativeVelocity = &a == &f ? relative : -relative;
        }
    };
    for (const auto& [i, j] : unsteadyPairs_) {
        const Entry& a = Live(i).body ? Live(i) : Live(j);
        const Entry& b = Live(i).body ? Live(j) : Live(i);
        if (!a.body || a.body == b.body || !Collides(a, b)) continue;
        const bool trigger = a.trigger || b.trigger;
        if (!trigger && a.body->isKinematic && (!b.body || b.body->isKinematic)) continue;
        Bounds grown = b.shape().aabb;
        if (!trigger) grown.Expand(2.0f * kContactOffset);
        if (!a.shape().aabb.Intersects(grown)) continue;
        const bool aFirst = a.serial < b.serial;
        const PairKey key = aFirst ? PairKey{a.serial, b.serial} : PairKey{b.serial, a.serial};
        keepSteady(&key);
        // A trigger is told only which collider it met: its contact's point is never read.
        detail::Contact contact;
        if (!detail::Collide(a.shape(), b.shape(), trigger ? 0.0f : kContactOffset, contact,
                             trigger ? detail::PointNeed::Unused : detail::PointNeed::Wanted))
            continue;
        if (trigger && contact.depth <= 0.0f) continue;
        PairInfo& info = narrow_.emplace_back();
        info.key = key;
        info.first = aFirst ? a.collider : b.collider;
        info.second = aFirst ? b.collider : a.collider;
        info.trigger = trigger;
        info.normal = aFirst ? contact.normal : -contact.normal;
        info.separation = -contact.depth;
        info.point = contact.point;
        if (const PairInfo* met = FindSwept(info.key); met && !trigger && !met->trigger) {
            info.impulseFirst = met->impulseFirst;
            info.impulseSecond = met->impulseSecond;
            info.relativeVelocity = met->relativeVelocity;
        } else {
            const Vector3 relative = VelocityOf(a.body) - VelocityOf(b.body);
            info.relativeVelocity = aFirst ? relative : -relative;
        }
    }
    keepSteady(nullptr);
    // Triggers the sweeps passed through join those still touching, unless they touch anyway.
    sweptTriggers_.clear();
    for (uint32_t k = 0; k < swept_.size(); ++k)
        if (swept_[k].trigger) sweptTriggers_.push_back(k);
    if (sweptTriggers_.empty()) {
        pairs_.swap(narrow_);  // what `narrow_` holds now goes at its next clear
        return;
    }
    std::sort(sweptTriggers_.begin(), sweptTriggers_.end(),
              [&](uint32_t x, uint32_t y) { return swept_[x].key < swept_[y].key; });
    pairs_.clear();
    size_t n = 0;
    for (uint32_t k : sweptTriggers_) {
        const PairInfo& met = swept_[k];
        for (; n < narrow_.size() && narrow_[n].key < met.key; ++n) pairs_.push_back(std::move(narrow_[n]));
        if (n < narrow_.size() && narrow_[n].key == met.key) continue;
        pairs_.push_back(met);
    }
    for (; n < narrow_.size(); ++n) pairs_.push_back(std::move(narrow_[n]));
}

void PhysicsWorld::Dispatch(const PairInfo& pair, Phase phase) {
    Collider* first = pair.first.Get();
    Collider* second = pair.second.Get();
    if (!first || !second) return;  // a destroyed collider ends its pairs without a word

    using Calls = Component::ContactCallbacks;
    const Calls call = pair.trigger ? (phase == Phase::Enter  ? Calls::TriggerEnter
                                       : phase == Phase::Stay ? Calls::TriggerStay
                                                              : Calls::TriggerExit)
                                    : (phase == Phase::Enter  ? Calls::CollisionEnter
                                       : phase == Phase::Stay ? Calls::CollisionStay
                                                              : Calls::CollisionExit);
    const auto wanted = static_cast<uint8_t>(call);
    // Until a callback of this step has run, nothing has changed since the refresh: a collider of this step's
    // pairs belongs to the body its entry found then. An ending pair's collider may not have been refreshed.
    const bool current = phase != Phase::Exit;
    auto bodyOf = [&](Collider& collider) {
        if (current && !calledBack_) return entries_[collider.entry_].body;
        return FindBody(collider);
    };

    // The objects of both sides (and their bodies' objects) with a component that takes this callback.
    std::array<GameObject*, 4> takers{};
    bool any = false;
    for (size_t s = 0; s < 2; ++s) {
        Collider* side = s == 0 ? first : second;
        GameObject* own = side->gameObject();
        Rigidbody* body = bodyOf(*side);
        GameObject* owner = body ? body->gameObject() : nullptr;
        if (own && (own->contactCallbacks() & wanted) != 0) takers[2 * s] = own;
        if (owner && owner != own && (owner->contactCallbacks() & wanted) != 0) takers[2 * s + 1] = owner;
        any = any || takers[2 * s] || takers[2 * s + 1];
    }
    if (!any) return;

    // What a callback destroys stays in memory until the end of the frame (the world frees the dead last), so
    // within this call a pointer that was alive here and `IsAlive()` answer what a handle would.
    receivers_.clear();
    for (size_t k = 0; k < takers.size(); ++k) {
        if (!takers[k]) continue;
        for (Component* c : takers[k]->contactReceivers())
            if ((c->contactCallbacks_ & wanted) != 0 && c->IsAlive()) receivers_.push_back({c, c->sequence_, k < 2});
    }
    // Each object's components come in creation order already; sequences are unique, so the order is the same
    // however it is reached.
    auto bySequence = [](const Receiver& x, const Receiver& y) { return x.sequence < y.sequence; };
    if (!std::is_sorted(receivers_.begin(), receivers_.end(), bySequence))
        std::sort(receivers_.begin(), receivers_.end(), bySequence);

    for (const Receiver& r : receivers_) {
        Component* target = r.component;
        if (!target->IsAlive() || !target->isActiveAndEnabled()) continue;
        Collider* self = r.firstSide ? first : second;
        Collider* other = r.firstSide ? second : first;
        if (!self->IsAlive() || !other->IsAlive()) break;  // destroyed by an earlier callback of this contact
        if (pair.trigger) {
            calledBack_ = true;
            if (phase == Phase::Enter)
                target->OnTriggerEnter(other);
            else if (phase == Phase::Stay)
                target->OnTriggerStay(other);
            else
                target->OnTriggerExit(other);
            continue;
        }
        // One collision record serves every callback, so a steady contact allocates nothing.
        Collision& collision = collision_;
        collision.collider = other;
        collision.rigidbody = bodyOf(*other);
        collision.contacts.clear();
        collision.relativeVelocity = Vector3{};
        collision.impulse = Vector3{};
        if (phase != Phase::Exit) {
            const float sign = r.firstSide ? 1.0f : -1.0f;
            collision.contacts.push_back(ContactPoint{pair.point, pair.normal * sign, pair.separation, self, other});
            collision.relativeVelocity = pair.relativeVelocity * sign;
            collision.impulse = r.firstSide ? pair.impulseFirst : pair.impulseSecond;
        }
        calledBack_ = true;
        if (phase == Phase::Enter)
            target->OnCollisionEnter(collision);
        else if (phase == Phase::Stay)
            target->OnCollisionStay(collision);
        else
            target->OnCollisionExit(collision);
    }
    receivers_.clear();
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                           bool hitTriggers) const {
    const Vector3 dir = direction.Normalized();
    if (dir.SqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) return false;
    bool found = false;
    float best = maxDistance;
    for (const Entry& e : entries_) {
        Collider* c = e.handle.Get();
        if (!c || !c->isActiveAndEnabled() || (c->isTrigger && !hitTriggers) ||
            !mask.Contains(c->gameObject()->layer()))
            continue;
        float distance = 0.0f;
        Vector3 normal{};
        if (detail::Raycast(detail::MakeShape(*c), origin, dir, best, distance, normal) &&
            (!found || distance < best)) {
            found = true;
            best = distance;
            hit = RaycastHit{c, origin + dir * distance, normal, distance};
        }
    }
    return found;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, LayerMask mask,
                                                   bool hitTriggers) const {
    std::vector<Collider*> out;
    detail::Shape probe;
    probe.kind = detail::ShapeKind::Sphere;
    probe.center = center;
    probe.radius = std::max(0.0f, radius);
    for (const Entry& e : entries_) {
        Collider* c = e.handle.Get();
        if (!c || !c->isActiveAndEnabled() || (c->isTrigger && !hitTriggers) ||
            !mask.Contains(c->gameObject()->layer()))
            continue;
        detail::Contact contact;
        if (detail::Collide(probe, detail::MakeShape(*c), 0.0f, contact) && contact.depth >= 0.0f) out.push_back(c);
    }
    return out;
}

}  // namespace eng
