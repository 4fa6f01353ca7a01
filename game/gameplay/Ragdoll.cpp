/*
 * Switches a model between animated and physical limbs and relays the limbs' collisions as one
 * event. FindBodies builds the parts list that the other methods walk. The list has to be filled
 * before OnStart, which subscribes only to the listeners it holds at that moment.
 */
#include "game/gameplay/Ragdoll.h"

#include <algorithm>

#include "eng/scene/GameObject.h"
#include "game/gameplay/ListenCollisionEnter.h"

namespace game {

void Ragdoll::OnStart() {
    for (const RagdollPart& part : parts)
        if (ListenCollisionEnter* listener = part.listenCollisionEnter.Get())
            listener->Collided.Add<&Ragdoll::Forward>(this);
}

bool Ragdoll::IsEnabled() const {
    if (parts.empty()) return false;
    const eng::Collider* first = parts.front().collider.Get();
    return first && first->enabled();
}

void Ragdoll::SetIsEnabled(bool on) {
    // Animator and physics are switched opposite ways, so the two do not drive the same limbs at
    // once.
    if (eng::Animator* a = animator.Get()) a->SetEnabled(!on);
    for (const RagdollPart& part : parts) {
        if (eng::Rigidbody* body = part.body.Get()) body->isKinematic = !on;
        if (eng::Collider* collider = part.collider.Get()) collider->SetEnabled(on);
    }
    for (const auto& handle : additionalBodies)
        if (eng::Rigidbody* body = handle.Get()) body->isKinematic = !on;
}

std::vector<eng::Rigidbody*> Ragdoll::Bodies() const {
    std::vector<eng::Rigidbody*> bodies;
    // A body that is gone stays in the result as null, so the indexes match those of parts;
    // callers must check each entry.
    for (const RagdollPart& part : parts) bodies.push_back(part.body.Get());
    return bodies;
}

void Ragdoll::AddImpulse(eng::Vector3 impulse) {
    for (const RagdollPart& part : parts)
        if (eng::Rigidbody* body = part.body.Get()) body->AddForce(impulse, eng::ForceMode::Impulse);
}

void Ragdoll::FindBodies() {
    std::vector<RagdollPart> found;
    for (eng::Rigidbody* body : gameObject()->GetComponentsInChildren<eng::Rigidbody>(true)) {
        eng::GameObject* object = body->gameObject();
        auto* listener = object->GetComponent<ListenCollisionEnter>();
        if (!listener) listener = object->AddComponent<ListenCollisionEnter>();
        auto* collider = object->GetComponent<eng::Collider>();
        if (!collider) continue;
        object->SetLayer(layer);
        found.push_back({body, collider, listener});
    }
    // The root goes to the front, where IsEnabled looks for its collider; the stable partition
    // keeps the others in the order found.
    if (const eng::Rigidbody* first = root.Get())
        std::stable_partition(found.begin(), found.end(),
                              [first](const RagdollPart& part) { return part.body.Get() == first; });
    parts = std::move(found);
}

}  // namespace game
