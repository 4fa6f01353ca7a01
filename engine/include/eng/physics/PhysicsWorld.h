#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "eng/core/Object.h"
#include "eng/math/Bounds.h"
#include "eng/math/Vector3.h"
#include "eng/physics/Collision.h"
#include "eng/physics/LayerMask.h"
#include "eng/physics/RaycastHit.h"

namespace eng {

namespace detail {
class PairFinder;
class StandingBoxes;
}  // namespace detail

class Collider;
class Component;
class GameObject;
class Rigidbody;

/// The world's physics: every body and collider, stepped at each fixed step right after the components'
/// `OnFixedUpdate`. A step moves the kinematic bodies to their requested poses, then each moving body (in
/// creation order) by gravity, forces and velocity, in sub-steps short enough not to pass through what it
/// meets, pushed out of static solid shapes and kinematic bodies; then moving bodies that overlap each other
/// are separated. Last, the overlapping pairs are compared with the previous step's and every pair tells its
/// enter, stay or exit, pair by pair in the creation order of their colliders, to the components of both
/// objects (and of the bodies' objects) that are active and enabled, in those components' creation order.
/// A pair ends with an exit when its shapes part or one of them is disabled or deactivated; a destroyed
/// collider ends its pairs silently (the other side is never handed a destroyed collider). Owned by the world.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Registers a new collider or body; returns its creation serial.
    uint64_t Register(Collider* collider);
    uint64_t Register(Rigidbody* body);
    /// One physics step of the world's fixed step time.
    void Step();

    Vector3 gravity{0.0f, -9.81f, 0.0f};
    /// Names a layer; out of range logs an error.
    void DefineLayer(int layer, std::string name);
    /// The layer of that name, or -1.
    int NameToLayer(std::string_view name) const;
    /// The layer's name, or "".
    std::string LayerToName(int layer) const;
    /// Stops or restores contacts between two layers (both ways).
    void IgnoreLayerCollision(int a, int b, bool ignore);
    /// Whether shapes of the two layers meet.
    bool LayersCollide(int a, int b) const;

    /// See `Physics::Raycast`.
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                 bool hitTriggers) const;
    /// See `Physics::OverlapSphere`.
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask mask, bool hitTriggers) const;

    /// The enabled body a collider belongs to (its own object's or the nearest parent's), or nullptr.
    static Rigidbody* BodyOf(const Collider& collider);
    /// The collider's world box, as `Collider::bounds` gives it: the kept shape's while nothing it is made of has
    /// changed since the last step, so a steady collider is not made again.
    Bounds BoundsOf(const Collider& collider) const;

private:
    struct Entry;
    /// One touching pair of shapes; `first` is the one created first. Contact data is seen from `first`.
    struct PairInfo {
        std::pair<uint64_t, uint64_t> key;  // the two serials, first's first
        Handle<Collider> first, second;
        bool trigger = false;
        Vector3 normal{};  // from `second` towards `first`
        float separation = 0.0f;
        Vector3 point{};
        Vector3 impulseFirst{}, impulseSecond{};
        Vector3 relativeVelocity{};  // `first`'s velocity minus `second`'s
        bool impulseSeen = false;
    };
    using PairKey = std::pair<uint64_t, uint64_t>;
    enum class Phase { Enter, Stay, Exit };
    struct Receiver {
        Component* component;
        uint64_t sequence;
        bool firstSide;
    };

    void Refresh();
    /// `BodyOf`, asking only the objects that hold a body.
    Rigidbody* FindBody(const Collider& collider);
    /// The body `BodyOf` would find on the nearest object up the chain that holds one, live or not.
    Rigidbody* FindHolder(const Collider& collider);
    void IndexBodyObjects();
    Entry& Live(size_t i);
    void MoveKinematic(Rigidbody& body, float dt);
    void Integrate(Rigidbody& body, float dt);
    void IndexShapes();
    void FindNearby(float dt);
    void Sweep(Rigidbody& body, float dt);
    void SeparateMovingBodies();
    void FindPairs();
    void Dispatch(const PairInfo& pair, Phase phase);
    void Reserve(size_t colliders);
    void Shift(Rigidbody& body, Vector3 delta);
    /// Whether the body's shapes are all far below every static or kinematic shape: it can meet nothing again.
    bool Lost(const Rigidbody& body) const;
    bool Collides(const Entry& a, const Entry& b) const;
    PairInfo& Swept(const Entry& a, const Entry& b);
    const PairInfo* FindSwept(PairKey key) const;

    // Every collider not yet found destroyed, in creation order, with its kept shape.
    std::vector<Entry> entries_;
    std::vector<Handle<Rigidbody>> bodies_;
    std::vector<char> bodyLive_;  // per body of `bodies_`: whether it was active and enabled at the last step
    // Bumped whenever a body comes or goes: the bodies colliders belong to must be looked up anew.
    uint64_t bodyEpoch_ = 1;
    // The objects the bodies are on, as an open-addressed set (empty slots have no object), each with its body
    // when it holds one only; made at `bodyObjectsEpoch_`.
    struct BodyObject {
        const GameObject* object = nullptr;
        Rigidbody* body = nullptr;
    };
    std::vector<BodyObject> bodyObjects_;
    /// The set's entry of `object`, or none when it holds no body.
    const BodyObject* BodyObjectOf(const GameObject* object) const;
    uint64_t bodyObjectsEpoch_ = 0;
    uint64_t nextSerial_ = 0;
    // The bottom of the lowest live static or kinematic shape, this step.
    float lowestFixed_ = 0.0f;
    size_t reservedColliders_ = 0;  // the per-step buffers have room for this many colliders
    std::array<std::string, 32> layerNames_{};
    std::array<uint32_t, 32> ignored_{};  // bit b of ignored_[a]: layers a and b do not meet
    // Touching pairs of the last step and of this one, by key.
    std::vector<PairInfo> pairs_, previous_;

    // Per step, kept for their capacity so that a steady step allocates nothing.
    std::vector<Rigidbody*> liveBodies_;
    std::vector<uint32_t> live_;  // entries_ indices of the enabled colliders on active objects
    // The live entries of each live body (by its slot), and the live entries each moving body may meet.
    std::vector<uint32_t> shapeStart_, shapeList_;
    std::vector<uint32_t> nearStart_;
    std::vector<std::pair<uint32_t, uint32_t>> nearList_, nearSorted_;
    std::vector<uint32_t> near_;
    std::vector<uint32_t> separating_;  // live indices of the moving bodies' solid shapes
    std::vector<Bounds> boxes_;
    std::vector<uint8_t> wanted_;
    // Contacts the sweeps and separations met, found by key through an open-addressed index.
    std::vector<PairInfo> swept_;
    std::vector<uint32_t> sweptIndex_, sweptTriggers_;
    std::vector<PairInfo> narrow_;
    std::vector<std::pair<const PairInfo*, Phase>> events_;
    std::vector<Receiver> receivers_;
    Collision collision_;
    // One per use, each keeping the order of its own boxes from the last step.
    std::unique_ptr<detail::PairFinder> nearbyFinder_, separationFinder_, contactFinder_;

    // The moving bodies' search: the static, kinematic and sleeping shapes, kept from step to step, and per step
    // the moving shapes (live indices) with their reach.
    std::unique_ptr<detail::StandingBoxes> standing_;
    std::vector<uint32_t> moving_;
    std::vector<Bounds> movingBoxes_;
    std::vector<uint8_t> movingWanted_;
    // The contacts' search: per live index, the boxes and wanted flags kept from the last step, with the serial of
    // the shape each was made for, and whether it is unchanged in this step.
    std::vector<Bounds> contactBoxes_;
    std::vector<uint8_t> contactWanted_, contactUnchanged_;
    std::vector<uint64_t> contactSerials_;
    // The refresh walks every entry only after a change of which colliders or bodies take part; otherwise it
    // asks only the live entries whether their shape, layer or trigger flag changed (see `Refresh`).
    friend class Collider;
    /// A collider began or stopped taking part (enabled, activated, disabled, destroyed).
    void ColliderToggled() { ++toggles_; }
    void RefreshEntry(Entry& e, Collider& c);
    /// Drops the destroyed entries and lists the live ones anew: after a collider stopped taking part untold, or
    /// (`refresh`) as the full walk, which also refreshes each live entry and restarts an inactive one's count.
    void Compact(bool refresh);
    uint64_t toggles_ = 0;
    uint64_t walkedToggles_ = ~uint64_t{0};  // `toggles_` at the last walk of every entry
    uint64_t walkedEpoch_ = 0;               // `bodyEpoch_` then
    size_t walkedEntries_ = 0;               // how many entries there were then
    bool bodyToggled_ = false;               // a body began or stopped taking part since the last refresh
    bool shapesIndexed_ = false;             // `shapeStart_` and `shapeList_` stand as the last step made them
    // Whether a contact callback ran in this step's dispatch: from then on a collider's body is looked up anew.
    bool calledBack_ = false;
    // The moving bodies' search, per live body (by its slot): whether it has a trigger among its live shapes, so
    // that its sweep meets other bodies' solid shapes too (see `FindNearby`).
    std::vector<uint8_t> bodyTrigger_;
    // A sweep's static and kinematic solid shapes among `near_`, which its pushes test.
    std::vector<uint32_t> nearSolid_;
    // The live entries were listed anew (or their bodies changed) since the moving bodies' last search: the standing
    // shapes' names are all given again.
    bool reindexed_ = true;
};

}  // namespace eng
