#include "game/meta/IdleRoomBonusPanel.h"

#include "eng/core/Format.h"
#include "eng/scene/Facades.h"
#include "eng/scene/Transform.h"
#include "eng/ui/Widgets.h"
#include "game/meta/IdleRoomWithAnimations.h"
#include "meta/runtime/Routine.h"
#include "meta/runtime/TimeUtilities.h"

namespace game {

void IdleRoomItemBonusInfo::Fill(const IdleRoomItemBonus& bonus) {
    if (eng::ui::Label* label = hammerCount.Get()) label->SetText(eng::Format("+{0}", bonus.hammerBonusAmount));
    if (eng::ui::Label* label = gemsBonus.Get())
        label->SetText(eng::Format("+{0:##}%", bonus.gemsMultiplierAmount * 100.0f));
    if (eng::ui::Label* label = claimDurationReduction.Get())
        label->SetText("-" + meta::TimeUtilities::ToHmsString(std::chrono::seconds(bonus.claimDurationReduction), " ",
                                                              "h", "min", "s"));
}

void IdleRoomBonusPanel::OnCreate() {
    for (const auto& reward : {hammerReward, gemsReward})
        if (reward) {
            reward->Init();
            reward->GainChanged.Add<&IdleRoomBonusPanel::Refresh>(this);
        }
}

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

void IdleRoomBonusPanel::ShowBonusInfo(const IdleRoomItemBonus& bonus, eng::Vector3 position, float delay,
                                       float duration) {
    if (!bonusInfoTemplate) return;
    eng::GameObject* info = eng::Objects::Instantiate(bonusInfoTemplate);
    if (!info) return;
    if (eng::GameObject* parent = canvas.Get()) info->transform()->SetParent(parent->transform(), false);
    info->transform()->SetPosition(position);
    if (auto* filled = info->GetComponent<IdleRoomItemBonusInfo>()) filled->Fill(bonus);
    const eng::Handle<eng::GameObject> shown(info);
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
