#include "app/Autopilot.h"

#include "eng/scene/GameObject.h"
#include "eng/scene/Transform.h"
#include "eng/ui/Widgets.h"
#include "game/economy/BoostedStartManager.h"
#include "game/services/AdManager.h"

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
        boostAnswer_.Stop();
        return false;
    }
    boostPopup_ = popup;
    if (!boostAnswer_.Running())
        boostAnswer_.Start(world, BoostedStartRoutine());
    else
        boostAnswer_.Resume(world);
    return true;
}

eng::ui::Button* Autopilot::BoostedStartVideo() const {
    const game::AdManager* ads = world_->FindObjectOfType<game::AdManager>();
    eng::ui::Button* video = PopupButton(*boostPopup_, "BoostedStartButton");
    return video && !boostVideoPressed_ && ads && ads->IsRVReady() ? video : nullptr;
}

eng::Coroutine Autopilot::BoostedStartRoutine() {
    boostSince_ = Now();
    boostVideoPressed_ = false;
    for (;;) {
        // Double gems for the next levels for one video: taken whenever a video can be had. A video still loading
        // (its loading icon showing) is waited for a while; a pressed one, for its result.
        // The video is asked for once a look, once the offer has been read.
        co_yield eng::WaitUntil([this] {
            if (!ReadyAfter(boostSince_)) return false;
            boostVideo_ = BoostedStartVideo();
            return boostVideo_ || Now() - boostSince_ + 1e-9 >= kVideoPatienceSeconds;
        });
        const double now = Now();
        if (eng::ui::Button* video = boostVideo_) {
            Press(video);
            boostVideoPressed_ = true;
            boostSince_ = now;
            continue;
        }
        if (eng::ui::Button* decline = PopupButton(*boostPopup_, "NoThanksButton")) Press(decline);
        boostSince_ = now;
    }
}

}  // namespace app
