#pragma once

#include <string>

#include "eng/scene/Component.h"

namespace game {

/// On a shop panel: "ShowingOffer:Shop:" + `analyticsName` when the panel shows, "ClosingOffer:Shop:" + the name
/// when it hides (not when the game quits with it open).
class ShopAnalytics : public eng::Component {
public:
    std::string analyticsName;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
