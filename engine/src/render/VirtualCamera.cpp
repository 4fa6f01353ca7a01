/*
 * Stores follow and look-at targets by their game object and looks up the transform on each read,
 * giving null when the object can't be resolved. OnEnable takes its serial from a counter in the
 * current world, so a camera enabled later gets a higher one.
 */
#include "eng/render/VirtualCamera.h"

#include "eng/World.h"

namespace eng {

namespace {
struct EnableCounter {
    uint64_t next = 0;
};
}  // namespace

Transform* VirtualCamera::Follow() const {
    GameObject* go = follow_.Get();
    return go ? go->transform() : nullptr;
}

void VirtualCamera::SetFollow(Transform* target) { follow_ = target ? target->gameObject() : nullptr; }

Transform* VirtualCamera::LookAt() const {
    GameObject* go = lookAt_.Get();
    return go ? go->transform() : nullptr;
}

void VirtualCamera::SetLookAt(Transform* target) { lookAt_ = target ? target->gameObject() : nullptr; }

void VirtualCamera::OnEnable() { enableSerial_ = ++World::Current().Service<EnableCounter>().next; }

}  // namespace eng
