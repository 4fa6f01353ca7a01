#pragma once

#include <memory>

#include "eng/math/Vector3.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "kit/ObjectTemplate.h"
#include "meta/idleroom/IdleRoomCurrencyReward.h"

namespace eng {
class Camera;
namespace ui {
class Label;
}
}  // namespace eng

namespace game {

class IdleRoomItemBonus;

/// What a bought item gave, shown where its button was: the hammers ("+{0}"), the gems' bonus ("+{0:##}%" of the
/// multiplier × 100) and the time taken off ("-" and the duration). Each time it shows, its three icons grow in
/// turn from nothing, `kGrowStagger` apart, over `kGrowSeconds` each (back-out easing, overshooting a little).
class IdleRoomItemBonusInfo : public eng::Component {
public:
    static constexpr float kGrowSeconds = 0.5f;
    static constexpr float kGrowStagger = 0.25f;

    void Fill(const IdleRoomItemBonus& bonus);

    eng::Handle<eng::ui::Label> hammerCount;
    eng::Handle<eng::ui::Label> gemsBonus;
    eng::Handle<eng::ui::Label> claimDurationReduction;
    eng::Handle<eng::GameObject> hammer;
    eng::Handle<eng::GameObject> gems;
    eng::Handle<eng::GameObject> time;

protected:
    void OnEnable() override;
};

/// The room's two displayed gains, and the bonus of an item just bought, shown for a moment then shrunk away.
class IdleRoomBonusPanel : public eng::Component {
public:
    void Refresh();
    /// A copy of the info template under the canvas where the room's point `startWorldPosition` is seen through
    /// `camera`, filled with `bonus`; after `delay` it shrinks to nothing over `duration` (scaled time, back-in
    /// easing) and goes.
    void ShowBonusInfo(const IdleRoomItemBonus& bonus, eng::Vector3 startWorldPosition, float delay, float duration);

    /// The camera the room is seen through.
    eng::Handle<eng::Camera> camera;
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
