#pragma once

#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"

namespace game {

/// One bonus-level offer screen: its object stays shown while it is the offer in use, and its content
/// (`bonusScreenAssets`) shows while the offer is open.
class BonusLevelSelectUI : public eng::Component {
public:
    /// Opens (true) or closes (false) the offer's content.
    void EnableBonusModel(bool trigger);

    eng::Handle<eng::GameObject> bonusScreenAssets;
};

}  // namespace game
