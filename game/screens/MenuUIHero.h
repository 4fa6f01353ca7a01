#pragma once

#include <string>

#include "eng/scene/Component.h"
#include "eng/ui/Widgets.h"
#include "game/kit/Characters.h"

namespace game {

/// The picture of a hero card: the hero's menu pose, with a silhouette over it while the hero is locked.
class MenuUIHero : public eng::Component {
public:
    /// Shows or hides the silhouette; only a change touches the object.
    void CharacterLock(bool on);
    /// Whether the silhouette shows.
    bool IsLocked() const;
    /// Both images take `menuPose`.
    void UpdateHeroUI(const std::string& menuPose);

    Characters hero = Characters::None;
    /// The silhouette over the picture.
    eng::Handle<eng::ui::Image> locked;
    eng::Handle<eng::ui::Image> heroBg;
};

}  // namespace game
