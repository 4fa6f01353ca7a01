#pragma once

#include <map>
#include <string>

#include "eng/math/Color.h"
#include "eng/math/Vector2.h"
#include "eng/math/Vector3.h"
#include "eng/routine/Coroutine.h"

namespace eng {
class Camera;
class Transform;
namespace ui {
class Canvas;
class CanvasGroup;
}  // namespace ui
}  // namespace eng

namespace game {

/// Shared helpers: waits, colours, fades, tags, transform copies and canvas positions.
class Helper {
public:
    static constexpr float kFadeInSeconds = 0.4f;

    /// Waits until the unscaled frame times since it started (its first frame included) add up to `amount`,
    /// whatever the time scale; 0 or less ends at once. Yield it from a routine.
    static eng::Coroutine DelayUnscaled(float amount);
    /// The shared wait of `time` seconds of scaled time, made on the first request and reused afterwards.
    static const eng::WaitForSeconds& GetWait(float time);
    /// The shared waits by duration; they live as long as the run and only grow.
    static std::map<float, eng::WaitForSeconds>& WaitDictionary();
    /// `color` with its alpha replaced by `a`.
    static eng::Color WithAlpha(eng::Color color, float a);
    /// Shows a group: nothing when it is already active at full alpha; otherwise alpha 0, the object activated,
    /// and the tweening service brings the alpha to 1 over `kFadeInSeconds` of game time.
    static void FadeInCanvasGroup(eng::ui::CanvasGroup* canvasGroup);
    /// Sets `tag` on the object of `trans` and on all its descendants, depth first.
    static void AddTagRecursively(eng::Transform* trans, const std::string& tag);
    /// Copies the world pose of every descendant of `sourceTransform` onto the matching descendant of
    /// `destinationTransform` (by child index), giving each rigid body found there `velocity`. The roots are not
    /// moved. Hierarchies that differ are reported and not copied from that level down.
    static void CopyTransformData(eng::Transform* sourceTransform, eng::Transform* destinationTransform,
                                  eng::Vector3 velocity);
    /// 0 <= `index` < `listLength`.
    static bool IndexInBounds(int index, int listLength);
    /// The point of the canvas plane where `position` is seen through `worldCamera`; for a canvas without a
    /// camera (drawn over the screen), the screen point.
    /// Whether the pointer (the first finger when one is down, else the mouse) is over a control of the screens.
    static bool IsPointerOverControl();
    static eng::Vector2 WorldPositionToScreenSpaceCameraPosition(const eng::Camera* worldCamera,
                                                                 const eng::ui::Canvas* canvas, eng::Vector3 position);
};

}  // namespace game
