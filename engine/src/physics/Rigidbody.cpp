/*
 * Reads and sets a body's pose through its transform, and gathers requested moves, forces and
 * torques in fields. The Set methods write the transform at once, whereas the Move methods only
 * record a target and raise a flag. Forces and torques add up in separate sums, with continuous
 * modes kept apart from instant velocity changes.
 */
#include "eng/physics/Rigidbody.h"

#include "eng/World.h"
#include "eng/physics/PhysicsWorld.h"

namespace eng {

namespace {
// Floors the divisor, so a zero, negative or NaN mass still gives a positive one.
float SafeMass(float mass) { return mass > 1e-7f ? mass : 1e-7f; }
}  // namespace

Rigidbody::Rigidbody() : serial_(World::Current().Physics().Register(this)) {}

Vector3 Rigidbody::position() const { return transform() ? transform()->position() : Vector3{}; }

void Rigidbody::SetPosition(Vector3 position) {
    if (transform()) transform()->SetPosition(position);
}

Quaternion Rigidbody::rotation() const { return transform() ? transform()->rotation() : Quaternion::Identity(); }

void Rigidbody::SetRotation(Quaternion rotation) {
    if (transform()) transform()->SetRotation(rotation);
}

// A later call overwrites the target, so moves don't add up.
void Rigidbody::MovePosition(Vector3 position) {
    movePosition_ = position;
    hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    moveRotation_ = rotation.Normalized();
    hasMoveRotation_ = true;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    // Input to a kinematic body is dropped, not kept for later.
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            // The sum holds acceleration, not force: with mass 2, a force of 10 adds 5.
            force_ += force / SafeMass(mass);
            break;
        case ForceMode::Acceleration:
            force_ += force;
            break;
        case ForceMode::Impulse:
            velocityChange_ += force / SafeMass(mass);
            break;
        case ForceMode::VelocityChange:
            velocityChange_ += force;
            break;
    }
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (isKinematic) return;
    // Bodies have no shape-dependent inertia here: a torque turns them as a force moves them.
    switch (mode) {
        case ForceMode::Force:
            torque_ += torque / SafeMass(mass);
            break;
        case ForceMode::Acceleration:
            torque_ += torque;
            break;
        case ForceMode::Impulse:
            angularChange_ += torque / SafeMass(mass);
            break;
        case ForceMode::VelocityChange:
            angularChange_ += torque;
            break;
    }
}

}  // namespace eng
