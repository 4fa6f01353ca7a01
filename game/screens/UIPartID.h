#pragma once

#include "eng/scene/Component.h"
#include "eng/ui/Widgets.h"
#include "game/kit/Characters.h"

namespace game {

/// One body-part slot of the HUD armour window: whose part it shows, and its image.
class UIPartID : public eng::Component {
public:
    /// None while the slot is empty.
    Characters currentHeroPart = Characters::None;
    eng::Handle<eng::ui::Image> partSprite;
};

}  // namespace game
