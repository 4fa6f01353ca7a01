#include "game/ads/AdaptUiToBanner.h"

#include "eng/ui/RectTransform.h"
#include "game/services/ABManager.h"

namespace game {

namespace {
void MoveTo(const eng::Handle<eng::ui::RectTransform>& rect, const eng::Handle<eng::ui::RectTransform>& target) {
    eng::ui::RectTransform* r = rect.Get();
    const eng::ui::RectTransform* t = target.Get();
    if (r && t) r->anchoredPosition = t->anchoredPosition;
}
}  // namespace

void AdaptUiToBanner::OnStart() { StartRoutine(AdaptLater()); }

eng::Coroutine AdaptUiToBanner::AdaptLater() {
    // Waits for the layout of the first frames, which would put the controls back.
    co_yield eng::WaitForSeconds{kDelaySeconds};
    const ABManager* ab = ABManager::Instance();
    if (!ab || !ab->BannerAtTheTop()) co_return;
    MoveTo(settings, settingsAlt);
    MoveTo(settingsExtra, settingsExtraAlt);
    MoveTo(noAds, noAdsAlt);
    MoveTo(topPanel, topPanelAlt);
    MoveTo(armorProgress, armorProgressAlt);
    MoveTo(restart, restartAlt);
    MoveTo(back, backAlt);
    MoveTo(currencyPanel, currencyPanelAlt);
    MoveTo(idleCurrencyPanel, idleCurrencyPanelAlt);
}

void MainMenuAdaptToBanner::Init() {
    const ABManager* ab = ABManager::Instance();
    // The menu runs this at each of its set-ups: a second raise would push the buttons off their place.
    if (raised_ || !ab || !ab->DefaultMenuRework()) return;
    raised_ = true;
    for (const auto& button : sideButtons)
        if (eng::ui::RectTransform* rect = button.Get()) rect->anchoredPosition.y += upValueForSideButtons;
}

}  // namespace game
