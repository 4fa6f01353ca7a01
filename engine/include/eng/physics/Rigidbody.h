#pragma once

#include <cstdint>

#include "eng/math/Quaternion.h"
#include "eng/math/Vector3.h"
#include "eng/scene/Component.h"

namespace eng {

/// How `Rigidbody::AddForce` acts; each is applied at the next physics step.
enum class ForceMode {
    /// A force for one step: velocity += force / mass x step time.
    Force,
    /// An acceleration for one step: velocity += acceleration x step time.
    Acceleration,
    /// An instant impulse: velocity += impulse / mass.
    Impulse,
    /// An instant velocity change, whatever the mass.
    VelocityChange,
};

/// Axes a body may not move along or turn about (flags; combine with `|`).
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

/// The union of two constraint sets.
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
/// Whether `set` holds every flag of `flag`.
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

/// The physical body of an object; it moves the object's transform. Each physics step (after every
/// component's `OnFixedUpdate`) a moving body takes its requested moves, forces and gravity, then moves by
/// its velocity, stopped by the solid shapes of static objects and kinematic bodies (pushed out along the
/// contact, the velocity into it removed). A kinematic body is moved by code only: `MovePosition`,
/// `MoveRotation` or its transform. A disabled body, or one on an inactive object, does nothing.
class Rigidbody : public Component {
public:
    /// World units per second. Ignored while kinematic.
    Vector3 velocity{};
    /// Radians per second about the world axes. Ignored while kinematic.
    Vector3 angularVelocity{};
    /// Kilograms; values at or below 0 count as 1e-7.
    float mass = 1.0f;
    /// Linear damping per second.
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    /// The object's world position.
    Vector3 position() const;
    /// Places the body at once (a teleport).
    void SetPosition(Vector3 position);
    /// The object's world rotation.
    Quaternion rotation() const;
    /// Turns the body at once.
    void SetRotation(Quaternion rotation);
    /// Moves the body to `position` at the next physics step: a kinematic body travels there (meeting what it
    /// sweeps through), a moving one is placed there before its velocity applies. The last request wins.
    void MovePosition(Vector3 position);
    /// Turns the body to `rotation` at the next physics step; the last request wins.
    void MoveRotation(Quaternion rotation);
    /// Adds a force, acceleration, impulse or velocity change, applied at the next physics step (not to a
    /// kinematic body).
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    /// `AddForce` with a vector in the body's own space.
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    /// Adds a torque (or angular impulse etc. by `mode`) about the world axes, in radians.
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    /// Order of creation among the world's bodies.
    uint64_t serial() const { return serial_; }
    /// Whether the body sleeps: a moving body that has been still for a while (half a second of steps: slow, or
    /// kept within a centimetre or two of one place, as a body pressed on by others jitters) is
    /// no longer moved, its shapes stay where they are and keep their contacts; so is one fallen far below
    /// everything static. It wakes when asked to move (a force, a move request, a velocity or gravity set, its
    /// transform moved), when a moving body pushes into it (one settling on it leaves it asleep), or when one
    /// of its solid contacts ends.
    bool IsSleeping() const { return asleep_; }
    /// Wakes the body: it moves again at the next step.
    void WakeUp() {
        asleep_ = false;
        stillSteps_ = 0;
    }

    /// Registers the body with the world's physics.
    Rigidbody();

private:
    friend class PhysicsWorld;

    uint64_t serial_ = 0;
    uint32_t slot_ = 0;        // its place among the live bodies of the current physics step
    uint32_t stillSteps_ = 0;  // steps in a row it ended slow enough to sleep
    bool asleep_ = false;
    bool sleptWithGravity_ = false;  // `useGravity` when it fell asleep: a change wakes it
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vector3 stepFrom_{};  // where the current step found it, before any move it was asked for
    Vector3 restFrom_{};  // where its current run of still steps began
    Vector3 movePosition_{};
    Quaternion moveRotation_ = Quaternion::Identity();
    Vector3 force_{};           // force and acceleration, as an acceleration, for one step
    Vector3 velocityChange_{};  // impulses and velocity changes
    Vector3 torque_{};
    Vector3 angularChange_{};
};

}  // namespace eng
