#include <string_view>

#include "app/Autopilot.h"
#include "eng/scene/GameObject.h"
#include "eng/scene/Transform.h"
#include "game/flow/GameManager.h"
#include "game/kit/EGamePhase.h"
#include "game/services/AdManager.h"

namespace app {

namespace {

eng::ui::Button* Shown(const std::vector<eng::ui::Button*>& buttons, std::string_view name) {
    for (eng::ui::Button* b : buttons)
        if (b->CanClick() && b->name() == name) return b;
    return nullptr;
}

// A shown button whose parent object is named `parent`.
eng::ui::Button* ShownUnder(const std::vector<eng::ui::Button*>& buttons, std::string_view name,
                            std::string_view parent) {
    for (eng::ui::Button* b : buttons)
        if (b->CanClick() && b->name() == name && b->transform()->parent() &&
            b->transform()->parent()->gameObject()->name() == parent)
            return b;
    return nullptr;
}

bool ShowsChild(const eng::ui::Button& button, std::string_view child) {
    for (const eng::Transform* c : button.transform()->children())
        if (c->gameObject()->name() == child && c->gameObject()->activeSelf()) return true;
    return false;
}

}  // namespace

bool Autopilot::PressWhenReacted(eng::World& world, eng::ui::Button* button, double since, double now) {
    if (now - since + 1e-9 < kReactionSeconds || now - lastTap_ < kMinTapSeconds) return false;
    world.MainQueue().Post([target = eng::Handle<eng::ui::Button>(button)] {
        if (eng::ui::Button* b = target.Get()) b->Click();
    });
    lastTap_ = now;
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
        idleVisit_ = IdleVisit::Deciding;
        return false;
    }
    if (errandMenuSince_ < 0) errandMenuSince_ = errandSince_ = now;
    ListButtons(world);
    return DailyRewardsErrand(world, now) || IdleRoomErrand(world, now) || ChristmasLevelErrand(world, now);
}

bool Autopilot::DailyRewardsErrand(eng::World& world, double now) {
    // The panel is open (opened by the player or by itself for today's claim): take what can be taken, then close.
    if (eng::ui::Button* close = ShownUnder(buttons_, "CloseButton", "DailyRewardsCanvas")) {
        // A panel that has just shown (perhaps by itself) is read a reaction time from now.
        if (!dailyPanelSeen_) {
            dailyPanelSeen_ = true;
            errandSince_ = now;
        }
        if (eng::ui::Button* no = ShownUnder(buttons_, "NoThanksButton", "DoubleRewardsRvProposal")) {
            const game::AdManager* ads = world.FindObjectOfType<game::AdManager>();
            eng::ui::Button* video = ShownUnder(buttons_, "DoubleRewardsButton", "DoubleRewardsRvProposal");
            const bool watch = video && ads && ads->IsRVReady() && random_.Value() < kAcceptOfferChance;
            PressWhenReacted(world, watch ? video : no, errandSince_, now);
            return true;
        }
        for (eng::ui::Button* b : buttons_)
            if (b->CanClick() && b->name() == "DailyRewardButton") {
                PressWhenReacted(world, b, errandSince_, now);
                return true;
            }
        if (PressWhenReacted(world, close, errandSince_, now)) dailyDone_ = true;
        return true;
    }
    dailyPanelSeen_ = false;
    if (dailyDone_) return false;
    eng::ui::Button* open = Shown(buttons_, "OpenDailyRewardsButton");
    if (!open || !ShowsChild(*open, "DailyRewardsNotif")) return false;
    // A reward waits: the panel may show by itself after the first level, so the menu is looked at a while first.
    if (now - errandMenuSince_ + 1e-9 < kDailyRewardsLookSeconds) return true;
    PressWhenReacted(world, open, errandMenuSince_, now);
    return true;
}

bool Autopilot::IdleRoomErrand(eng::World& world, double now) {
    switch (idleVisit_) {
        case IdleVisit::Deciding: {
            if (!Shown(buttons_, "IdleBoxButton")) return false;
            const bool visit = !idleLooked_ || random_.Value() < kIdleRoomVisitChance;
            idleVisit_ = visit ? IdleVisit::Opening : IdleVisit::Done;
            errandSince_ = now;
            return visit;
        }
        case IdleVisit::Opening: {
            eng::ui::Button* open = Shown(buttons_, "IdleBoxButton");
            if (!open) {
                idleVisit_ = IdleVisit::Done;
                return false;
            }
            if (PressWhenReacted(world, open, errandSince_, now)) {
                idleLooked_ = true;
                idleVisit_ = IdleVisit::Inside;
            }
            return true;
        }
        case IdleVisit::Inside: {
            eng::ui::Button* close = Shown(buttons_, "CloseIdleBoxButton");
            if (!close) {
                idleVisit_ = IdleVisit::Done;
                return false;
            }
            // The chest when it is ready, then a unit of room currency into each item while there is some.
            if (eng::ui::Button* claim = ShownUnder(buttons_, "ClaimButton", "ClaimGauge")) {
                PressWhenReacted(world, claim, errandSince_, now);
                return true;
            }
            if (eng::ui::Button* spend = Shown(buttons_, "SpendButton")) {
                PressWhenReacted(world, spend, errandSince_, now);
                return true;
            }
            if (PressWhenReacted(world, close, errandSince_, now)) idleVisit_ = IdleVisit::Done;
            return true;
        }
        case IdleVisit::Done:
            break;
    }
    return false;
}

bool Autopilot::ChristmasLevelErrand(eng::World& world, double now) {
    // The seasonal level panel is open: a playable level is played, else the panel is closed.
    if (eng::ui::Button* close = Shown(buttons_, "CloseChristmasLevelPanelButton")) {
        eng::ui::Button* play = Shown(buttons_, "PlayChristmasLevelButton");
        PressWhenReacted(world, play ? play : close, errandSince_, now);
        return true;
    }
    // Once a run the player looks at the seasonal levels.
    if (christmasLooked_) return false;
    eng::ui::Button* open = Shown(buttons_, "ChristmasLevelButton");
    if (!open) return false;
    if (PressWhenReacted(world, open, errandSince_, now)) christmasLooked_ = true;
    return true;
}

}  // namespace app
