#include "eng/render/Camera.h"

#include <cmath>

#include "eng/app/Application.h"
#include "eng/scene/Transform.h"

namespace eng {

namespace {
// A screen of no size has no pixels to map; one pixel keeps the maths finite.
float ScreenWidth() { return static_cast<float>(Screen::width() > 0 ? Screen::width() : 1); }
float ScreenHeight() { return static_cast<float>(Screen::height() > 0 ? Screen::height() : 1); }
}  // namespace

float Camera::Aspect() const {
    if (aspect > 0.0f) return aspect;
    const int h = Screen::height();
    return h > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(h) : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 local = transform()->InverseTransformDirection(world - transform()->position());
    const float halfHeight = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float halfWidth = halfHeight * Aspect();
    // A point on the camera plane has no projection; it is placed at the centre rather than dividing by zero.
    if (local.z == 0.0f) return {0.5f, 0.5f, 0.0f};
    return {0.5f + 0.5f * local.x / (local.z * halfWidth), 0.5f + 0.5f * local.y / (local.z * halfHeight), local.z};
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    const float halfHeight = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float halfWidth = halfHeight * Aspect();
    const Vector3 local{(viewport.x - 0.5f) * 2.0f * halfWidth, (viewport.y - 0.5f) * 2.0f * halfHeight, 1.0f};
    return Ray{transform()->position(), transform()->TransformDirection(local).Normalized()};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const float halfHeight = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float halfWidth = halfHeight * Aspect();
    // The depth is along the view axis, so the point lies on the plane `viewport.z` in front.
    const Vector3 local{(viewport.x - 0.5f) * 2.0f * halfWidth * viewport.z,
                        (viewport.y - 0.5f) * 2.0f * halfHeight * viewport.z, viewport.z};
    return transform()->position() + transform()->TransformDirection(local);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * ScreenWidth(), v.y * ScreenHeight(), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint({screen.x / ScreenWidth(), screen.y / ScreenHeight(), screen.z});
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay({screen.x / ScreenWidth(), screen.y / ScreenHeight(), 0.0f});
}

}  // namespace eng
