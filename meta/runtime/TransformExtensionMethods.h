#pragma once

namespace eng {
class Transform;
}

namespace meta {

/// Helpers on transforms.
struct TransformExtensionMethods {
    /// Destroys the object of every child of `transform` (at the end of the frame, as `Destroy` does); none
    /// without a transform.
    static void DestroyChildren(eng::Transform* transform);
};

}  // namespace meta
