/*
 * Shows what the idle room yields and what a purchase has just added to it. The panel keeps two
 * gain labels in step with the shared reward objects by listening for their changes from creation
 * to destruction, and refreshes them whenever it is enabled. For each purchase it makes a separate
 * info card, fills and places it, then shrinks and destroys it; the card grows its own icons when
 * it is enabled.
 */
#include "game/meta/IdleRoomBonusPanel.h"

#include <algorithm>
#include <iterator>

#include "eng/core/Format.h"
#include "eng/render/Camera.h"
#include "eng/scene/Facades.h"
#include "eng/scene/Transform.h"
#include "eng/tween/Easing.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Widgets.h"
#include "game/meta/IdleRoomWithAnimations.h"
#include "meta/idleroom/IdleRoom.h"
#include "meta/runtime/Routine.h"
#include "meta/runtime/TimeUtilities.h"

namespace game {

void IdleRoomItemBonusInfo::Fill(const IdleRoomItemBonus& bonus) {
    if (eng::ui::Label* label = hammerCount.Get()) label->SetText(eng::Format("+{0}", bonus.hammerBonusAmount));
    // The multiplier is a fraction, so 0.25 is shown as "+25%".
    if (eng::ui::Label* label = gemsBonus.Get())
        label->SetText(eng::Format("+{0:##}%", bonus.gemsMultiplierAmount * 100.0f));
    if (eng::ui::Label* label = claimDurationReduction.Get())
        label->SetText("-" + meta::TimeUtilities::ToHmsString(std::chrono::seconds(bonus.claimDurationReduction), " ",
                                                              "h", "min", "s"));
}

void IdleRoomItemBonusInfo::OnEnable() {
    const eng::Handle<eng::GameObject>* icons[] = {&hammer, &gems, &time};
    for (size_t i = 0; i < std::size(icons); ++i) {
        eng::GameObject* icon = icons[i]->Get();
        if (!icon) continue;
        // Set to nothing at once, so an icon that waits its turn is not seen at full size first.
        icon->transform()->SetLocalScale(eng::Vector3{0, 0, 0});
        // The routine outlasts this call, so it holds a handle and looks the icon up at each step
        // in case it has been destroyed.
        const eng::Handle<eng::GameObject> grown(icon);
        const float delay = kGrowStagger * static_cast<float>(i);
        // One step from the start over the wait and the growth, so each icon starts on its time to the frame
        // (a separate wait step would begin the growth a frame late).
        meta::Routine()
            .Interpolate<float>(0.0f, delay + kGrowSeconds, delay + kGrowSeconds, &meta::Tween::LerpUnclamped<float>,
                                meta::Tween::Ease(eng::Ease::Linear),
                                [grown, delay](const float& elapsed) {
                                    // The third icon has a delay of 0.5 and a run of 1 second: at
                                    // 0.4 seconds t is held at 0, at 0.75 it is 0.5, and at 1
                                    // second it is 1.
                                    const float t = std::clamp((elapsed - delay) / kGrowSeconds, 0.0f, 1.0f);
                                    const float s = eng::Easing::Evaluate(eng::Ease::OutBack, t);
                                    if (eng::GameObject* go = grown.Get()) go->transform()->SetLocalScale({s, s, s});
                                })
            .Start(this);
    }
}

void IdleRoomBonusPanel::OnCreate() {
    for (const auto& reward : {hammerReward, gemsReward})
        if (reward) {
            reward->Init();
            // Added after Init, so a change raised while Init runs does not reach Refresh.
            reward->GainChanged.Add<&IdleRoomBonusPanel::Refresh>(this);
        }
}

// The rewards are shared and can outlive the panel, so the listeners are taken off here; one left
// behind would be called on a destroyed panel.
void IdleRoomBonusPanel::OnDestroy() {
    for (const auto& reward : {hammerReward, gemsReward})
        if (reward) reward->GainChanged.Remove<&IdleRoomBonusPanel::Refresh>(this);
}

void IdleRoomBonusPanel::Refresh() {
    if (eng::ui::Label* label = hammerGain.Get(); label && hammerReward)
        label->SetText(eng::Format("+{0}", hammerReward->Gain()));
    if (eng::ui::Label* label = gemsGain.Get(); label && gemsReward)
        label->SetText(eng::Format("+{0}", gemsReward->Gain()));
}

void IdleRoomBonusPanel::ShowBonusInfo(const IdleRoomItemBonus& bonus, eng::Vector3 startWorldPosition, float delay,
                                       float duration) {
    if (!bonusInfoTemplate) return;
    eng::GameObject* info = eng::Objects::Instantiate(bonusInfoTemplate);
    if (!info) return;
    eng::GameObject* parent = canvas.Get();
    if (parent) info->transform()->SetParent(parent->transform(), false);
    const eng::ui::Canvas* on = parent ? parent->GetComponentInParent<eng::ui::Canvas>() : nullptr;
    // Placed after the parenting: SetParent with false keeps the local values, so a world position
    // set earlier would shift with the new parent.
    info->transform()->SetPosition(meta::WorldToCanvasPoint(camera.Get(), startWorldPosition, on));
    if (auto* filled = info->GetComponent<IdleRoomItemBonusInfo>()) filled->Fill(bonus);
    const eng::Handle<eng::GameObject> shown(info);
    // The shrink starts from the scale the card has under its parent. InBack dips below 0 at first
    // and the lerp is unclamped, so the card swells a little before it shrinks.
    const eng::Vector3 scale = info->transform()->localScale();
    meta::Routine()
        .Delay(delay)
        .Interpolate<eng::Vector3>(scale, eng::Vector3{0, 0, 0}, duration, &meta::Tween::LerpUnclamped<eng::Vector3>,
                                   meta::Tween::Ease(eng::Ease::InBack),
                                   [shown](const eng::Vector3& s) {
                                       if (eng::GameObject* go = shown.Get()) go->transform()->SetLocalScale(s);
                                   })
        .Then([shown] {
            if (eng::GameObject* go = shown.Get()) eng::Objects::Destroy(go);
        })
        .Start(this);
}

}  // namespace game
