#pragma once

#include "eng/scene/Component.h"

namespace game {

/// The no-ads panel, which offers a day without ads for watching rewarded videos.
class AdsControlPanelUI : public eng::Component {
public:
    /// Shows (true) or hides (false) the panel.
    void Toggle(bool toggled);
};

}  // namespace game
