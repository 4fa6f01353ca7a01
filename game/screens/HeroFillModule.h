#pragma once

#include "eng/scene/Component.h"
#include "eng/ui/Widgets.h"
#include "game/kit/Characters.h"

namespace game {

/// The picture of the next hero on the level-success screen: the hero's gameplay pose twice, as background and
/// under the cover bar that the progress uncovers.
class HeroFillModule : public eng::Component {
public:
    /// Both images show the hero's gameplay pose, enabled when the hero's record has one.
    void UpdateHeroUI();
    void ForceInit() { UpdateHeroUI(); }
    eng::ui::Image* GetLockedImage() const { return locked.Get(); }

    Characters hero = Characters::None;
    eng::Handle<eng::ui::Image> locked;
    eng::Handle<eng::ui::Image> heroBg;
};

}  // namespace game
