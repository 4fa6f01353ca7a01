#pragma once

#include "eng/math/Color.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "eng/ui/Widgets.h"

namespace game {

/// One level node of the top bar: its backgrounds, lines and icons show whether the level is done, current or
/// to come, and `levelText` its 1-based level. `currentLevelBackground`, `lockedBonusLevelIcon` and
/// `currentLevelArrow` may be left unset.
class WorldIndicator : public eng::Component {
public:
    /// The level being played.
    void SetCurrentLevelProgress();
    /// A level already won.
    void SetCompletedLevelProgress();
    /// A level to come.
    void ResetLevelProgress();

    eng::Handle<eng::GameObject> currentLevelBackground;
    eng::Handle<eng::GameObject> currentLevelLine;
    eng::Handle<eng::GameObject> lockedLevelBackground;
    eng::Handle<eng::GameObject> lockedLevelLine;
    eng::Handle<eng::GameObject> lockedBonusLevelIcon;
    eng::Handle<eng::GameObject> isBonusLevelIcon;
    eng::Handle<eng::GameObject> currentLevelArrow;
    eng::Handle<eng::ui::Label> levelText;
    eng::Color levelCompletedColor = eng::Color::White();
};

}  // namespace game
