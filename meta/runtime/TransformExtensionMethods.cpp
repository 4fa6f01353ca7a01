#include "meta/runtime/TransformExtensionMethods.h"

#include "eng/scene/Facades.h"
#include "eng/scene/Transform.h"

namespace meta {

void TransformExtensionMethods::DestroyChildren(eng::Transform* transform) {
    if (!transform) return;
    // Destruction waits for the end of the frame, so the children stay in place while they are walked.
    for (int i = 0; i < transform->childCount(); ++i) eng::Objects::Destroy(transform->GetChild(i)->gameObject());
}

}  // namespace meta
