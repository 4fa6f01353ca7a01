#include "game/meta/ShopAnalytics.h"

#include "eng/app/Application.h"
#include "sdk/bridge/QuorlVantle.h"

namespace game {

void ShopAnalytics::OnEnable() { sdk::QuorlVantle::Bridge().TrackDesignEvent("ShowingOffer:Shop:" + analyticsName, 0); }

void ShopAnalytics::OnDisable() {
    // The teardown at quit hides every panel; no player closed the offer.
    if (eng::Application::isQuitting()) return;
    sdk::QuorlVantle::Bridge().TrackDesignEvent("ClosingOffer:Shop:" + analyticsName, 0);
}

}  // namespace game
