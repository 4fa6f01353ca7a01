#include <string_view>

#include "app/Autopilot.h"
#include "eng/scene/GameObject.h"
#include "eng/scene/Transform.h"
#include "game/flow/GameManager.h"
#include "game/kit/EGamePhase.h"
#include "game/services/AdManager.h"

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
        dailyPanel_.Stop();
        dailyOpen_.Stop();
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
    if (sight_.ShownButtonUnder("CloseButton", "DailyRewardsCanvas")) {
        if (!dailyPanel_.Running())
            dailyPanel_.Start(world, DailyPanelRoutine());
        else
            dailyPanel_.Resume(world);
        return true;
    }
    dailyPanel_.Stop();
    eng::ui::Button* open = dailyDone_ ? nullptr : sight_.ShownButton("OpenDailyRewardsButton");
    if (!open || !ShowsChild(*open, "DailyRewardsNotif")) {
        dailyOpen_.Stop();
        return false;
    }
    if (!dailyOpen_.Running())
        dailyOpen_.Start(world, DailyOpenRoutine());
    else
        dailyOpen_.Resume(world);
    return true;
}

eng::Coroutine Autopilot::DailyPanelRoutine() {
    // A panel that has just shown (perhaps by itself) is read a reaction time from now.
    errandSince_ = Now();
    // Each look answers what the panel shows now; the double offer's answer is drawn once per offer shown, at the
    // first look that shows it with a video ready.
    dailyOffer_ = {};
    for (;;) {
        eng::ui::Button* close = sight_.ShownButtonUnder("CloseButton", "DailyRewardsCanvas");
        eng::ui::Button* day = nullptr;
        for (eng::ui::Button* b : sight_.Buttons())
            if (!day && b->CanClick() && b->name() == "DailyRewardButton") day = b;
        eng::ui::Button* no = sight_.ShownButtonUnder("NoThanksButton", "DoubleRewardsRvProposal");
        // An offer gone: one shown again is drawn for again.
        if (!no) dailyOffer_ = {};
        if (no) {
            const game::AdManager* ads = world_->FindObjectOfType<game::AdManager>();
            eng::ui::Button* video = sight_.ShownButtonUnder("DoubleRewardsButton", "DoubleRewardsRvProposal");
            const bool ready = video && ads && ads->IsRVReady();
            if (dailyOffer_.Get() != no) {
                dailyOffer_ = no;
                dailyOfferDecided_ = false;
            }
            if (ready && !dailyOfferDecided_) {
                dailyOfferDecided_ = true;
                dailyOfferTaken_ = rhythm_.Chance(kAcceptOfferChance);
            }
            PressWhenReacted(*world_, ready && dailyOfferTaken_ ? video : no, errandSince_, Now());
        } else if (day) {
            PressWhenReacted(*world_, day, errandSince_, Now());
        } else if (PressWhenReacted(*world_, close, errandSince_, Now())) {
            dailyDone_ = true;
        }
        co_yield nullptr;
    }
}

eng::Coroutine Autopilot::DailyOpenRoutine() {
    // A reward waits: the panel may show by itself after the first level, so the menu is looked at a while first,
    // then the panel is opened a reaction time after the menu showed.
    const auto looked = [this] {
        return Now() - errandMenuSince_ + 1e-9 >= kDailyRewardsLookSeconds && ReadyAfter(errandMenuSince_);
    };
    for (;;) {
        if (!looked()) co_yield eng::WaitUntil(looked);
        PressWhenReacted(*world_, sight_.ShownButton("OpenDailyRewardsButton"), errandMenuSince_, Now());
    }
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
    if (sight_.ShownButton("CloseChristmasLevelPanelButton")) {
        christmasOpen_.Stop();
        if (!christmasPanel_.Running())
            christmasPanel_.Start(world, ChristmasPanelRoutine());
        else
            christmasPanel_.Resume(world);
        return true;
    }
    christmasPanel_.Stop();
    // Once a run the player looks at the seasonal levels.
    if (christmasLooked_ || !sight_.ShownButton("ChristmasLevelButton")) {
        christmasOpen_.Stop();
        return false;
    }
    if (!christmasOpen_.Running())
        christmasOpen_.Start(world, ChristmasOpenRoutine());
    else
        christmasOpen_.Resume(world);
    return true;
}

eng::WaitUntil Autopilot::ErrandReady() {
    return eng::WaitUntil([this] { return ReadyAfter(errandSince_); });
}

eng::Coroutine Autopilot::ChristmasPanelRoutine() {
    for (;;) {
        if (!ReadyAfter(errandSince_)) co_yield ErrandReady();
        eng::ui::Button* play = sight_.ShownButton("PlayChristmasLevelButton");
        PressWhenReacted(*world_, play ? play : sight_.ShownButton("CloseChristmasLevelPanelButton"), errandSince_,
                         Now());
    }
}

eng::Coroutine Autopilot::ChristmasOpenRoutine() {
    if (!ReadyAfter(errandSince_)) co_yield ErrandReady();
    PressWhenReacted(*world_, sight_.ShownButton("ChristmasLevelButton"), errandSince_, Now());
    christmasLooked_ = true;
}

}  // namespace app
