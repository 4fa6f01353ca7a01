#pragma once

#include <vector>

#include "eng/routine/Coroutine.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"

namespace eng::ui {
class RectTransform;
}

namespace game {

/// Makes room for a banner at the top of the screen: a quarter second after it starts, with "BANNER_AT_THE_TOP"
/// on, each top control moves to where its Alt rectangle sits. The two currency panels may be left unset.
class AdaptUiToBanner : public eng::Component {
public:
    static constexpr float kDelaySeconds = 0.25f;

    eng::Handle<eng::ui::RectTransform> settings, settingsExtra, noAds, topPanel, armorProgress, restart, back,
        currencyPanel, idleCurrencyPanel;
    eng::Handle<eng::ui::RectTransform> settingsAlt, settingsExtraAlt, noAdsAlt, topPanelAlt, armorProgressAlt,
        restartAlt, backAlt, currencyPanelAlt, idleCurrencyPanelAlt;

protected:
    void OnStart() override;

private:
    eng::Coroutine AdaptLater();
};

/// The main menu's side buttons, raised by `upValueForSideButtons` under the reworked menu. Its menu runs it at
/// each set-up.
class MainMenuAdaptToBanner : public eng::Component {
public:
    /// With "DEFAULT_MENU_REWORK" on, raises every side button by `upValueForSideButtons`, once: a later call
    /// (the menu's next set-up) leaves them where they are. Otherwise nothing.
    void Init();

    float upValueForSideButtons = 0;
    std::vector<eng::Handle<eng::ui::RectTransform>> sideButtons;

private:
    bool raised_ = false;
};

}  // namespace game
