#pragma once

#include "eng/scene/Component.h"
#include "eng/ui/Widgets.h"

namespace game {

/// One line of the treasure hunt's summary: a prize's icon and its amount.
class PopupRewardItem : public eng::Component {
public:
    eng::Handle<eng::ui::Image> rewardIcon;
    eng::Handle<eng::ui::Label> rewardAmount;
};

}  // namespace game
