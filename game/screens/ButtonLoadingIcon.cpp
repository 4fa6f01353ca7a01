/*
 * Each frame shows either the video icon or the loading icon, depending on whether a rewarded
 * video is ready, and turns the loading icon while it is shown. Without an `AdManager` the button
 * counts as loading.
 */
#include "game/screens/ButtonLoadingIcon.h"

#include "eng/core/Time.h"
#include "eng/scene/GameObject.h"
#include "eng/scene/Transform.h"
#include "eng/ui/RectTransform.h"
#include "game/records/GameConfiguration.h"
#include "game/services/AdManager.h"

namespace game {

namespace {

// Changed only when it differs, so a steady frame touches nothing.
void Show(eng::ui::RectTransform* icon, bool shown) {
    if (icon && icon->gameObject()->activeSelf() != shown) icon->gameObject()->SetActive(shown);
}

}  // namespace

void ButtonLoadingIcon::OnUpdate() {
    const AdManager* ads = AdManager::Instance();
    const bool ready = ads && ads->IsRVReady();
    Show(rvIcon.Get(), ready);
    eng::ui::RectTransform* loading = loadingIcon.Get();
    Show(loading, !ready);
    if (ready || !loading) return;
    const GameConfiguration* config = GameConfiguration::Instance();
    const float spinSpeed = config ? config->spinSpeed : 0.0f;
    // Scaled by frame time: at a `spinSpeed` of 180, a 0.02 s frame turns the icon 3.6 degrees.
    loading->transform()->Rotate({0.0f, 0.0f, -(eng::Time::DeltaTime() * spinSpeed)});
}

}  // namespace game
