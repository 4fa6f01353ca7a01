#include <string_view>

#include "app/Autopilot.h"
#include "eng/scene/GameObject.h"
#include "eng/scene/Transform.h"
#include "game/ads/AdManager.h"
#include "game/flow/GameManager.h"
#include "game/kit/EGamePhase.h"

namespace app {

namespace {

bool ShowsChild(const eng::ui::Button& button, std::string_view child) {
    for (const eng::Transform* c : button.transform()->children())
        if (c->gameObject()->name() == child && c->gameObject()->activeSelf()) return true;
    return false;
}

}  // namespace

bool Autopilot::PressWhenReacted(eng::World& world, eng::ui::Button* button, double since, double now) {
    if (now - since + 1e-9 < kReactionSeconds || !rhythm_.Rested(now)) return false;
    world.MainQueue().Post([target = eng::Handle<eng::ui::Button>(button)] {
        if (eng::ui::Button* b = target.Get()) b->Click();
    });
    rhythm_.Tapped(now);
    errandSince_ = now;
    // The screen changes after the press: the menu's buttons are read afresh.
    seen_.clear();
    return true;
}

bool Autopilot::RunMenuErrands(eng::World& world) {
    const game::GameManager* flow = world.FindObjectOfType<game::GameManager>();
    const double now = world.Time().unscaledTime;
    if (!flow || flow->GetState() != game::EGamePhase::Menu) {
        errandMenuSince_ = -1;
        dailyDone_ = false;
        idleVisit_.Stop();
        idleVisitDone_ = false;
        return false;
    }
    if (errandMenuSince_ < 0) errandMenuSince_ = errandSince_ = now;
    sight_.ListButtons(world);
    return DailyRewardsErrand(world, now) || IdleRoomErrand(world, now) || ChristmasLevelErrand(world, now);
}

bool Autopilot::DailyRewardsErrand(eng::World& world, double now) {
    // The panel is open (opened by the player or by itself for today's claim): take what can be taken, then close.
    if (eng::ui::Button* close = sight_.ShownButtonUnder("CloseButton", "DailyRewardsCanvas")) {
        // A panel that has just shown (perhaps by itself) is read a reaction time from now.
        if (!dailyPanelSeen_) {
            dailyPanelSeen_ = true;
            errandSince_ = now;
        }
        if (eng::ui::Button* no = sight_.ShownButtonUnder("NoThanksButton", "DoubleRewardsRvProposal")) {
            const game::AdManager* ads = world.FindObjectOfType<game::AdManager>();
            eng::ui::Button* video = sight_.ShownButtonUnder("DoubleRewardsButton", "DoubleRewardsRvProposal");
            const bool watch = video && ads && ads->IsRVReady() && rhythm_.Chance(kAcceptOfferChance);
            PressWhenReacted(world, watch ? video : no, errandSince_, now);
            return true;
        }
        for (eng::ui::Button* b : sight_.Buttons())
            if (b->CanClick() && b->name() == "DailyRewardButton") {
                PressWhenReacted(world, b, errandSince_, now);
                return true;
            }
        if (PressWhenReacted(world, close, errandSince_, now)) dailyDone_ = true;
        return true;
    }
    dailyPanelSeen_ = false;
    if (dailyDone_) return false;
    eng::ui::Button* open = sight_.ShownButton("OpenDailyRewardsButton");
    if (!open || !ShowsChild(*open, "DailyRewardsNotif")) return false;
    // A reward waits: the panel may show by itself after the first level, so the menu is looked at a while first.
    if (now - errandMenuSince_ + 1e-9 < kDailyRewardsLookSeconds) return true;
    PressWhenReacted(world, open, errandMenuSince_, now);
    return true;
}

bool Autopilot::IdleRoomErrand(eng::World& world, double now) {
    if (idleVisitDone_) return false;
    if (idleVisit_.Running()) {
        idleVisit_.Resume(world);
        return idleVisitHolds_;
    }
    if (!sight_.ShownButton("IdleBoxButton")) return false;
    const bool visit = !idleLooked_ || rhythm_.Chance(kIdleRoomVisitChance);
    errandSince_ = now;
    if (!visit) {
        idleVisitDone_ = true;
        return false;
    }
    idleVisitHolds_ = true;
    idleVisit_.Start(world, IdleRoomRoutine());
    return true;
}

eng::Coroutine Autopilot::IdleRoomRoutine() {
    // The errands' presses keep one pace: the wait is for a reaction time after the last of them.
    co_yield eng::WaitUntil([this] { return !sight_.ShownButton("IdleBoxButton") || ReadyAfter(errandSince_); });
    eng::ui::Button* open = sight_.ShownButton("IdleBoxButton");
    if (!open) {
        idleVisitDone_ = true;
        idleVisitHolds_ = false;
        co_return;
    }
    PressWhenReacted(*world_, open, errandSince_, Now());
    idleLooked_ = true;
    for (;;) {
        co_yield eng::WaitUntil(
            [this] { return !sight_.ShownButton("CloseIdleBoxButton") || ReadyAfter(errandSince_); });
        eng::ui::Button* close = sight_.ShownButton("CloseIdleBoxButton");
        if (!close) {
            idleVisitDone_ = true;
            idleVisitHolds_ = false;
            co_return;
        }
        // The chest when it is ready, then a unit of room currency into each item while there is some.
        if (eng::ui::Button* claim = sight_.ShownButtonUnder("ClaimButton", "ClaimGauge")) {
            PressWhenReacted(*world_, claim, errandSince_, Now());
        } else if (eng::ui::Button* spend = sight_.ShownButton("SpendButton")) {
            PressWhenReacted(*world_, spend, errandSince_, Now());
        } else {
            PressWhenReacted(*world_, close, errandSince_, Now());
            idleVisitDone_ = true;
            co_return;
        }
    }
}

bool Autopilot::ChristmasLevelErrand(eng::World& world, double now) {
    // The seasonal level panel is open: a playable level is played, else the panel is closed.
    if (eng::ui::Button* close = sight_.ShownButton("CloseChristmasLevelPanelButton")) {
        eng::ui::Button* play = sight_.ShownButton("PlayChristmasLevelButton");
        PressWhenReacted(world, play ? play : close, errandSince_, now);
        return true;
    }
    // Once a run the player looks at the seasonal levels.
    if (christmasLooked_) return false;
    eng::ui::Button* open = sight_.ShownButton("ChristmasLevelButton");
    if (!open) return false;
    if (PressWhenReacted(world, open, errandSince_, now)) christmasLooked_ = true;
    return true;
}

}  // namespace app
