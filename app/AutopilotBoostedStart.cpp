#include "app/Autopilot.h"

#include "eng/scene/GameObject.h"
#include "eng/scene/Transform.h"
#include "eng/ui/Widgets.h"
#include "game/ads/AdManager.h"
#include "game/ads/BoostedStartManager.h"

namespace app {

namespace {

eng::ui::Button* PopupButton(const eng::GameObject& popup, const char* name) {
    const eng::Transform* child = popup.transform()->Find(name);
    eng::ui::Button* button = child ? child->gameObject()->GetComponent<eng::ui::Button>() : nullptr;
    return button && button->CanClick() ? button : nullptr;
}

}  // namespace

bool Autopilot::AnswerBoostedStart(eng::World& world) {
    const game::BoostedStartManager* boost = world.FindObjectOfType<game::BoostedStartManager>();
    const eng::GameObject* popup = boost ? boost->boostedStartPopUp.Get() : nullptr;
    if (!popup || !popup->activeInHierarchy()) {
        boostSince_ = -1;
        return false;
    }
    const double now = world.Time().unscaledTime;
    if (boostSince_ < 0) {
        boostSince_ = now;
        boostVideoPressed_ = false;
    }
    if (now - boostSince_ + 1e-9 < kReactionSeconds || !rhythm_.Rested(now)) return true;
    const game::AdManager* ads = world.FindObjectOfType<game::AdManager>();
    eng::ui::Button* video = PopupButton(*popup, "BoostedStartButton");
    // Double gems for the next levels for one video: taken whenever a video can be had. A video still loading
    // (its loading icon showing) is waited for a while; a pressed one, for its result.
    if (video && !boostVideoPressed_ && ads && ads->IsRVReady()) {
        video->Click();
        boostVideoPressed_ = true;
        boostSince_ = now;
        rhythm_.Tapped(now);
        return true;
    }
    if (now - boostSince_ + 1e-9 < kVideoPatienceSeconds) return true;
    if (eng::ui::Button* decline = PopupButton(*popup, "NoThanksButton")) {
        decline->Click();
        rhythm_.Tapped(now);
    }
    boostSince_ = now;
    return true;
}

}  // namespace app
