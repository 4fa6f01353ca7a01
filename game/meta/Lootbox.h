#pragma once

#include "eng/scene/Component.h"
#include "eng/ui/Widgets.h"

namespace game {

/// One box of the treasure hunt: what it shows once opened (a gem prize's picture and amount, or a hero's large
/// picture) over its background.
class Lootbox : public eng::Component {
public:
    eng::Handle<eng::ui::Image> bigRewardImage;
    eng::Handle<eng::ui::Image> rewardImage;
    eng::Handle<eng::ui::Label> rewardText;
    eng::Handle<eng::ui::Image> background;
};

}  // namespace game
