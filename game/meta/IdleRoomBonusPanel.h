#pragma once

#include <memory>

#include "eng/math/Vector3.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "kit/ObjectTemplate.h"
#include "meta/idleroom/IdleRoomCurrencyReward.h"

namespace eng::ui {
class Label;
}

namespace game {

class IdleRoomItemBonus;

/// What a bought item gave, shown where its button was: the hammers ("+{0}"), the gems' bonus ("+{0:##}%" of the
/// multiplier × 100) and the time taken off ("-" and the duration).
class IdleRoomItemBonusInfo : public eng::Component {
public:
    void Fill(const IdleRoomItemBonus& bonus);

    eng::Handle<eng::ui::Label> hammerCount;
    eng::Handle<eng::ui::Label> gemsBonus;
    eng::Handle<eng::ui::Label> claimDurationReduction;
};

/// The room's two displayed gains, and the bonus of an item just bought, shown for a moment then shrunk away.
class IdleRoomBonusPanel : public eng::Component {
public:
    void Refresh();
    /// A copy of the info template at `position` under the canvas, filled with `bonus`; after `delay` it shrinks to
    /// nothing over `duration` (scaled time, back-in easing) and goes.
    void ShowBonusInfo(const IdleRoomItemBonus& bonus, eng::Vector3 position, float delay, float duration);

    eng::Handle<eng::GameObject> canvas;
    kit::ObjectTemplate bonusInfoTemplate;
    std::shared_ptr<meta::IdleRoomCurrencyReward> hammerReward;
    std::shared_ptr<meta::IdleRoomCurrencyReward> gemsReward;
    eng::Handle<eng::ui::Label> hammerGain;
    eng::Handle<eng::ui::Label> gemsGain;

protected:
    void OnCreate() override;
    void OnEnable() override { Refresh(); }
    void OnDestroy() override;
};

}  // namespace game
