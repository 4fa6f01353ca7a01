#include "eng/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "Geometry.h"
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

}  // namespace

}  // namespace eng

namespace eng::detail {

/// Finds the pairs of overlapping boxes by sorting them along the axis they spread most over (the track's
/// length, usually) and sweeping: only boxes that overlap along it are compared further.
class PairFinder {
public:
    /// Every pair (i < j) of `boxes` that overlap and of which at least one is `wanted`, ascending.
    const std::vector<std::pair<size_t, size_t>>& Find(const std::vector<Bounds>& boxes,
                                                       const std::vector<bool>& wanted) {
        pairs_.clear();
        const size_t n = boxes.size();
        if (n < 2) return pairs_;
        Vector3 lo = boxes[0].center, hi = boxes[0].center;
        for (const Bounds& b : boxes) {
            lo = Vector3::Min(lo, b.center);
            hi = Vector3::Max(hi, b.center);
        }
        const Vector3 spread = hi - lo;
        const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
        low_.resize(n);
        high_.resize(n);
        for (size_t i = 0; i < n; ++i) {
            low_[i] = Axis(boxes[i].min(), axis);
            high_[i] = Axis(boxes[i].max(), axis);
        }
        // Ties go by index, so the result never depends on the sort. From one call to the next the order
        // barely changes, so an insertion sort of the last order is close to a single pass.
        auto before = [&](size_t x, size_t y) { return low_[x] < low_[y] || (low_[x] == low_[y] && x < y); };
        if (order_.size() != n) {
            order_.resize(n);
            for (size_t i = 0; i < n; ++i) order_[i] = i;
            std::sort(order_.begin(), order_.end(), before);
        } else {
            for (size_t k = 1; k < n; ++k)
                for (size_t m = k; m > 0 && before(order_[m], order_[m - 1]); --m) std::swap(order_[m], order_[m - 1]);
        }
        active_.clear();
        for (size_t i : order_) {
            const float start = low_[i];
            std::erase_if(active_, [&](size_t j) { return high_[j] < start; });
            for (size_t j : active_)
                if ((wanted[i] || wanted[j]) && boxes[i].Intersects(boxes[j]))
                    pairs_.emplace_back(std::min(i, j), std::max(i, j));
            active_.push_back(i);
        }
        std::sort(pairs_.begin(), pairs_.end());
        return pairs_;
    }

private:
    static float Axis(Vector3 v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

    std::vector<float> low_, high_;
    std::vector<size_t> order_;
    std::vector<size_t> active_;
    std::vector<std::pair<size_t, size_t>> pairs_;
};

}  // namespace eng::detail

namespace eng {

struct PhysicsWorld::Entry {
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;
    detail::Shape shape;
    int layer = 0;
    bool trigger = false;
    uint64_t serial = 0;
};

PhysicsWorld::PhysicsWorld() : pairFinder_(std::make_unique<detail::PairFinder>()) {
    layerNames_[0] = "Default";
    layerNames_[1] = "TransparentFX";
    layerNames_[2] = "Ignore Raycast";
    layerNames_[4] = "Water";
    layerNames_[5] = "UI";
}

PhysicsWorld::~PhysicsWorld() = default;

uint64_t PhysicsWorld::Register(Collider* collider) {
    colliders_.emplace_back(collider);
    return ++nextSerial_;
}

uint64_t PhysicsWorld::Register(Rigidbody* body) {
    bodies_.emplace_back(body);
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
    auto set = [&](int x, int y) {
        if (ignore)
            ignored_[static_cast<size_t>(x)] |= uint32_t{1} << y;
        else
            ignored_[static_cast<size_t>(x)] &= ~(uint32_t{1} << y);
    };
    set(a, b);
    set(b, a);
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

// ---------------------------------------------------------------- step

std::vector<PhysicsWorld::Entry> PhysicsWorld::Gather() {
    std::vector<Entry> out;
    out.reserve(colliders_.size());
    for (const auto& handle : colliders_) {
        Collider* c = handle.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        out.push_back(Entry{c, BodyOf(*c), detail::MakeShape(*c), c->gameObject()->layer(), c->isTrigger, c->serial()});
    }
    return out;
}

void PhysicsWorld::Step() {
    const float dt = World::Current().Time().fixedDeltaTime;
    if (!(dt > 0.0f)) return;
    std::erase_if(colliders_, [](const Handle<Collider>& h) { return !h; });
    std::erase_if(bodies_, [](const Handle<Rigidbody>& h) { return !h; });

    std::vector<Rigidbody*> live;
    for (const auto& handle : bodies_)
        if (Rigidbody* b = handle.Get(); b && b->isActiveAndEnabled()) live.push_back(b);
    // Kinematic bodies go first, so the moving ones meet them where they are in this step.
    for (Rigidbody* b : live)
        if (b->isKinematic) MoveKinematic(*b, dt);
    for (Rigidbody* b : live)
        if (!b->isKinematic) Integrate(*b, dt);

    std::vector<Entry> entries = Gather();
    swept_.clear();
    shapesOf_.clear();
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].body) shapesOf_[entries[i].body].push_back(i);
    FindNearby(entries, dt);
    for (Rigidbody* b : live)
        if (!b->isKinematic) Sweep(*b, entries, dt);
    SeparateMovingBodies(entries);
    // Pushes moved whole bodies; shapes below them (on bodies of their own) follow their transforms. Static
    // shapes have not moved: a shape below a body would belong to it.
    for (Entry& e : entries)
        if (e.body) e.shape = detail::MakeShape(*e.collider);

    std::map<PairKey, PairInfo> current = FindPairs(entries);
    std::vector<std::pair<const PairInfo*, Phase>> events;
    std::map<PairKey, PairInfo> previous = std::move(pairs_);
    auto p = previous.begin();
    auto c = current.begin();
    while (p != previous.end() || c != current.end()) {
        if (c == current.end() || (p != previous.end() && p->first < c->first)) {
            events.emplace_back(&p->second, Phase::Exit);
            ++p;
        } else if (p == previous.end() || c->first < p->first) {
            events.emplace_back(&c->second, Phase::Enter);
            ++c;
        } else {
            if (p->second.trigger != c->second.trigger) {
                events.emplace_back(&p->second, Phase::Exit);
                events.emplace_back(&c->second, Phase::Enter);
            } else {
                events.emplace_back(&c->second, Phase::Stay);
            }
            ++p;
            ++c;
        }
    }
    pairs_ = std::move(current);
    for (const auto& [pair, phase] : events) Dispatch(*pair, phase);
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

void PhysicsWorld::Shift(Rigidbody& body, std::vector<Entry>& entries, Vector3 delta) {
    if (auto it = shapesOf_.find(&body); it != shapesOf_.end())
        for (size_t i : it->second) entries[i].shape.Translate(delta);
    body.transform()->SetPosition(body.position() + delta);
}

void PhysicsWorld::FindNearby(const std::vector<Entry>& entries, float dt) {
    // A moving body's shapes reach as far as this step's motion may carry them.
    std::vector<Bounds> boxes;
    boxes.reserve(entries.size());
    for (const Entry& e : entries) {
        Bounds box = e.shape.aabb;
        if (e.body && !e.body->isKinematic) {
            Bounds moved = box;
            moved.center += e.body->velocity * dt;
            box.Encapsulate(moved);
            box.Expand(4.0f * kContactOffset);
        }
        boxes.push_back(box);
    }
    std::vector<bool> moving(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) moving[i] = entries[i].body && !entries[i].body->isKinematic;
    nearby_.clear();
    for (const auto& [i, j] : pairFinder_->Find(boxes, moving)) {
        const Entry& a = entries[i];
        const Entry& b = entries[j];
        if (a.body == b.body) continue;
        if (a.body && !a.body->isKinematic) nearby_[a.body].push_back(j);
        if (b.body && !b.body->isKinematic) nearby_[b.body].push_back(i);
    }
    for (auto& [body, list] : nearby_) {
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
    }
}

void PhysicsWorld::Sweep(Rigidbody& body, std::vector<Entry>& entries, float dt) {
    const auto found = shapesOf_.find(&body);
    const std::vector<size_t> own = found != shapesOf_.end() ? found->second : std::vector<size_t>{};
    Vector3 v = body.velocity;
    if (own.empty()) {
        body.transform()->SetPosition(body.position() + v * dt);
        return;
    }

    Bounds swept = entries[own[0]].shape.aabb;
    float minExtent = std::numeric_limits<float>::infinity();
    for (size_t i : own) {
        Bounds moved = entries[i].shape.aabb;
        swept.Encapsulate(moved);
        moved.center += v * dt;
        swept.Encapsulate(moved);
        minExtent = std::min(minExtent, entries[i].shape.MinExtent());
    }
    swept.Expand(4.0f * kContactOffset);
    std::vector<size_t> near;
    if (auto it = nearby_.find(&body); it != nearby_.end())
        for (size_t j : it->second)
            if (swept.Intersects(entries[j].shape.aabb)) near.push_back(j);

    const Vector3 free = FreeAxes(body);
    const float travel = (v * dt).Magnitude();
    const int steps =
        std::clamp(static_cast<int>(std::ceil(travel / (0.5f * std::max(minExtent, kMinExtent)))), 1, kMaxSubSteps);
    const float h = dt / static_cast<float>(steps);
    const float mass = body.mass > 1e-7f ? body.mass : 1e-7f;
    Vector3 total{};

    auto record = [&](const Entry& mine, const Entry& other, bool trigger) -> PairInfo& {
        const bool mineFirst = mine.serial < other.serial;
        const PairKey key = mineFirst ? PairKey{mine.serial, other.serial} : PairKey{other.serial, mine.serial};
        PairInfo& info = swept_[key];
        if (!info.first) {
            info.first = mineFirst ? mine.collider : other.collider;
            info.second = mineFirst ? other.collider : mine.collider;
            info.trigger = trigger;
        }
        return info;
    };

    for (int s = 0; s < steps; ++s) {
        Vector3 delta = Vector3::Scale(v * h, free);
        for (size_t i : own) entries[i].shape.Translate(delta);
        total += delta;
        for (int iteration = 0; iteration < kPushIterations; ++iteration) {
            size_t bestMine = 0, bestOther = 0;
            detail::Contact best;
            best.depth = 0.0f;
            for (size_t i : own) {
                if (entries[i].trigger) continue;
                for (size_t j : near) {
                    const Entry& other = entries[j];
                    if (other.trigger || (other.body && !other.body->isKinematic)) continue;
                    if (!Collides(entries[i], other)) continue;
                    detail::Contact contact;
                    if (detail::Collide(entries[i].shape, other.shape, 0.0f, contact) && contact.depth > best.depth) {
                        best = contact;
                        bestMine = i;
                        bestOther = j;
                    }
                }
            }
            if (best.depth <= 0.0f) break;
            const Vector3 push = Vector3::Scale(best.normal * best.depth, free);
            for (size_t i : own) entries[i].shape.Translate(push);
            total += push;
            const Vector3 otherVelocity = VelocityOf(entries[bestOther].body);
            const float approach = Vector3::Dot(v - otherVelocity, best.normal);
            PairInfo& info = record(entries[bestMine], entries[bestOther], false);
            const bool mineFirst = entries[bestMine].serial < entries[bestOther].serial;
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
        // A trigger passed through within one step still counts as met.
        for (size_t i : own)
            for (size_t j : near) {
                const Entry& mine = entries[i];
                const Entry& other = entries[j];
                if (!(mine.trigger || other.trigger) || !Collides(mine, other)) continue;
                detail::Contact contact;
                if (detail::Collide(mine.shape, other.shape, 0.0f, contact) && contact.depth > 0.0f) {
                    PairInfo& info = record(mine, other, true);
                    info.separation = -contact.depth;
                }
            }
    }
    body.velocity = v;
    body.transform()->SetPosition(body.position() + total);
}

void PhysicsWorld::SeparateMovingBodies(std::vector<Entry>& entries) {
    auto moving = [](const Entry& e) { return e.body && !e.body->isKinematic && !e.trigger; };
    std::vector<Bounds> boxes;
    std::vector<bool> wanted;
    boxes.reserve(entries.size());
    for (const Entry& e : entries) {
        boxes.push_back(e.shape.aabb);
        wanted.push_back(moving(e));
    }
    // Found once: a separation moves bodies only by how far they overlapped.
    const auto pairs = pairFinder_->Find(boxes, wanted);
    for (const auto& [i, j] : pairs) {
        Entry& a = entries[i];
        Entry& b = entries[j];
        if (!moving(a) || !moving(b) || a.body == b.body || !Collides(a, b) || !a.shape.aabb.Intersects(b.shape.aabb))
            continue;
        detail::Contact contact;
        if (!detail::Collide(a.shape, b.shape, 0.0f, contact) || contact.depth <= 0.0f) continue;
        Rigidbody& ba = *a.body;
        Rigidbody& bb = *b.body;
        const float ia = InverseMass(ba), ib = InverseMass(bb);
        const Vector3 n = contact.normal;
        Shift(ba, entries, Vector3::Scale(n * (contact.depth * ia / (ia + ib)), FreeAxes(ba)));
        Shift(bb, entries, Vector3::Scale(n * (-contact.depth * ib / (ia + ib)), FreeAxes(bb)));
        const PairKey key = a.serial < b.serial ? PairKey{a.serial, b.serial} : PairKey{b.serial, a.serial};
        PairInfo& info = swept_[key];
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

std::map<PhysicsWorld::PairKey, PhysicsWorld::PairInfo> PhysicsWorld::FindPairs(const std::vector<Entry>& entries) {
    std::map<PairKey, PairInfo> out;
    std::vector<Bounds> boxes;
    std::vector<bool> withBody;
    boxes.reserve(entries.size());
    for (const Entry& e : entries) {
        Bounds box = e.shape.aabb;
        box.Expand(2.0f * kContactOffset);  // solid shapes this close still touch
        boxes.push_back(box);
        withBody.push_back(e.body != nullptr);
    }
    for (const auto& [i, j] : pairFinder_->Find(boxes, withBody)) {
        const Entry& a = entries[i].body ? entries[i] : entries[j];
        const Entry& b = entries[i].body ? entries[j] : entries[i];
        if (!a.body || a.body == b.body || !Collides(a, b)) continue;
        const bool trigger = a.trigger || b.trigger;
        if (!trigger && a.body->isKinematic && (!b.body || b.body->isKinematic)) continue;
        Bounds grown = b.shape.aabb;
        if (!trigger) grown.Expand(2.0f * kContactOffset);
        if (!a.shape.aabb.Intersects(grown)) continue;
        detail::Contact contact;
        if (!detail::Collide(a.shape, b.shape, trigger ? 0.0f : kContactOffset, contact)) continue;
        if (trigger && contact.depth <= 0.0f) continue;
        const bool aFirst = a.serial < b.serial;
        const PairKey key = aFirst ? PairKey{a.serial, b.serial} : PairKey{b.serial, a.serial};
        PairInfo info;
        info.first = aFirst ? a.collider : b.collider;
        info.second = aFirst ? b.collider : a.collider;
        info.trigger = trigger;
        info.normal = aFirst ? contact.normal : -contact.normal;
        info.separation = -contact.depth;
        info.point = contact.point;
        if (auto it = swept_.find(key); it != swept_.end() && !trigger && !it->second.trigger) {
            info.impulseFirst = it->second.impulseFirst;
            info.impulseSecond = it->second.impulseSecond;
            info.relativeVelocity = it->second.relativeVelocity;
        } else {
            const Vector3 relative = VelocityOf(a.body) - VelocityOf(b.body);
            info.relativeVelocity = aFirst ? relative : -relative;
        }
        out[key] = info;
    }
    for (const auto& [key, info] : swept_)
        if (info.trigger && !out.count(key)) out[key] = info;
    return out;
}

void PhysicsWorld::Dispatch(const PairInfo& pair, Phase phase) {
    Collider* first = pair.first.Get();
    Collider* second = pair.second.Get();
    if (!first || !second) return;  // a destroyed collider ends its pairs without a word

    struct Receiver {
        Handle<Component> component;
        uint64_t sequence;
        bool firstSide;
    };
    std::vector<Receiver> receivers;
    for (Collider* side : {first, second}) {
        GameObject* own = side->gameObject();
        Rigidbody* body = BodyOf(*side);
        GameObject* owner = body ? body->gameObject() : nullptr;
        for (GameObject* go : {own, owner == own ? nullptr : owner}) {
            if (!go) continue;
            for (const auto& c : go->components())
                if (c->IsAlive()) receivers.push_back({Handle<Component>(c.get()), c->sequence_, side == first});
        }
    }
    std::sort(receivers.begin(), receivers.end(),
              [](const Receiver& x, const Receiver& y) { return x.sequence < y.sequence; });

    for (const Receiver& r : receivers) {
        Component* target = r.component.Get();
        if (!target || !target->isActiveAndEnabled()) continue;
        Collider* self = (r.firstSide ? pair.first : pair.second).Get();
        Collider* other = (r.firstSide ? pair.second : pair.first).Get();
        if (!self || !other) return;  // destroyed by an earlier callback of this contact
        if (pair.trigger) {
            if (phase == Phase::Enter)
                target->OnTriggerEnter(other);
            else if (phase == Phase::Stay)
                target->OnTriggerStay(other);
            else
                target->OnTriggerExit(other);
            continue;
        }
        Collision collision;
        collision.collider = other;
        collision.rigidbody = BodyOf(*other);
        if (phase != Phase::Exit) {
            const float sign = r.firstSide ? 1.0f : -1.0f;
            collision.contacts.push_back(ContactPoint{pair.point, pair.normal * sign, pair.separation, self, other});
            collision.relativeVelocity = pair.relativeVelocity * sign;
            collision.impulse = r.firstSide ? pair.impulseFirst : pair.impulseSecond;
        }
        if (phase == Phase::Enter)
            target->OnCollisionEnter(collision);
        else if (phase == Phase::Stay)
            target->OnCollisionStay(collision);
        else
            target->OnCollisionExit(collision);
    }
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                           bool hitTriggers) const {
    const Vector3 dir = direction.Normalized();
    if (dir.SqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) return false;
    bool found = false;
    float best = maxDistance;
    for (const auto& handle : colliders_) {
        Collider* c = handle.Get();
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
    for (const auto& handle : colliders_) {
        Collider* c = handle.Get();
        if (!c || !c->isActiveAndEnabled() || (c->isTrigger && !hitTriggers) ||
            !mask.Contains(c->gameObject()->layer()))
            continue;
        detail::Contact contact;
        if (detail::Collide(probe, detail::MakeShape(*c), 0.0f, contact) && contact.depth >= 0.0f) out.push_back(c);
    }
    return out;
}

}  // namespace eng
