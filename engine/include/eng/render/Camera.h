#pragma once

#include "eng/math/Vector3.h"
#include "eng/scene/Component.h"

namespace eng {

/// A half-line from `origin` along the unit vector `direction`.
struct Ray {
    Vector3 origin{};
    Vector3 direction{0.0f, 0.0f, 1.0f};

    /// The point `distance` units along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// A perspective camera looking along its object's forward axis. Viewport coordinates run from (0, 0) at the
/// bottom left to (1, 1) at the top right; screen coordinates are pixels of the world's screen, (0, 0) at the
/// bottom left. A viewport or screen point's z is the distance in front of the camera.
class Camera : public Component {
public:
    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    /// Width over height; the screen's when 0.
    float aspect = 0.0f;

    /// The viewport point where `world` is seen; z is its depth along the view axis.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    /// The ray from the camera through `viewport` (its z is ignored).
    Ray ViewportPointToRay(Vector3 viewport) const;
    /// The world point seen at `viewport`, `viewport.z` in front of the camera.
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    /// The screen point (pixels) where `world` is seen; z is its depth.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// The world point seen at screen point `screen` (pixels), `screen.z` in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// The ray from the camera through screen point `screen` (its z is ignored).
    Ray ScreenPointToRay(Vector3 screen) const;

private:
    float Aspect() const;
};

}  // namespace eng
