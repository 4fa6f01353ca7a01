/*
 * Sweeps an arrow over the reward wheel and turns its position into the level-end multiplier. Each
 * tween step moves the arrow, stores the multiplier in PlayerCurrency::multi and refreshes the
 * amount on the video button. StopArrow ends the sweep and leaves the last multiplier in the
 * wallet, where the final amount is computed from it.
 */
#include "game/screens/WheelOfFortune.h"

#include "eng/scene/GameObject.h"
#include "eng/tween/Tweens.h"
#include "eng/ui/Localization.h"
#include "game/economy/PlayerCurrency.h"
#include "game/services/ABManager.h"

namespace game {

namespace {

constexpr std::string_view kGetTerm = "Get X";
constexpr float kZoneTwo = 145.0f;
constexpr float kZoneFive = 50.0f;
// One sweep from end to end.
constexpr float kSweepSeconds = 1.0f;

// Without an ABManager the default layout is used.
bool Merged() {
    const ABManager* ab = ABManager::Instance();
    return ab && ab->MergeRewardsScreens();
}

int LevelGems() {
    const PlayerCurrency* wallet = PlayerCurrency::Instance();
    return wallet ? wallet->collectedCurrentLevel : 0;
}

void WriteAmount(eng::ui::Label* label, const std::string& amount, const std::string* translation) {
    if (!label) return;
    if (!translation) {
        label->SetText("GET " + amount);
        return;
    }
    // A Localize component fills in the amount itself; the term is set only when it differs.
    if (eng::ui::Localize* localize = label->GetComponent<eng::ui::Localize>()) {
        if (localize->term() != kGetTerm) localize->SetTerm(std::string(kGetTerm));
        localize->SetParameterValue(WheelOfFortune::parameterKey, amount);
        return;
    }
    std::string text = *translation;
    const std::string slot = "{" + std::string(WheelOfFortune::parameterKey) + "}";
    // The search resumes after the inserted amount, so replaced text is not scanned again.
    for (size_t at = text.find(slot); at != std::string::npos; at = text.find(slot, at + amount.size()))
        text.replace(at, slot.size(), amount);
    label->SetText(std::move(text));
}

}  // namespace

// Borders belong to the outer zone: 49 gives 5, 50 gives 3, 144 gives 3, 145 and 235 give 2, and
// 236 keeps the current value.
int WheelOfFortune::MultiFor(float x, int current) {
    const float distance = x < 0 ? -x : x;
    if (distance > kArrowEnd) return current;
    if (distance >= kZoneTwo) return 2;
    if (x <= -kZoneFive || x >= kZoneFive) return 3;
    return 5;
}

void WheelOfFortune::SetVariables() {
    const bool merged = Merged();
    arrow = merged ? arrowMerged : arrowDefault;
    crystalMultiButton = merged ? crystalMultiButtonMerged : crystalMultiButtonDefault;
    finalRewardAmount = merged ? finalRewardAmountMerged : finalRewardAmountDefault;
}

void WheelOfFortune::StartPingPongArrow(bool trigger) {
    if (!arrow) SetVariables();
    eng::ui::RectTransform* rect = arrow.Get();
    if (!rect) return;
    // No sweep wanted: one left from an earlier opening stops, so it never moves the multiplier behind the scenes.
    eng::Tweens::Kill(rect->gameObject());
    if (!trigger) return;
    // No real amount is expected to be -1, so the first step writes the labels even if the amount
    // matches the previous opening's.
    shownAmount_ = -1;
    // The game object is set as the tween's target because Kill finds the sweep through it.
    eng::Tweens::Value(-kArrowEnd, kArrowEnd, kSweepSeconds, [this](float x) { OnArrowMoved(x); })
        .SetEase(eng::Ease::Linear)
        .SetLoops(-1, eng::LoopType::Yoyo)
        .SetTarget(rect->gameObject());
}

void WheelOfFortune::OnArrowMoved(float x) {
    eng::ui::RectTransform* rect = arrow.Get();
    if (!rect) return;
    // The position goes in first, as SetMulti reads it back. With 40 gems collected, x = -100 sets
    // the multiplier to 3 and the button shows 120.
    rect->anchoredPosition.x = x;
    SetMulti();
    const PlayerCurrency* wallet = PlayerCurrency::Instance();
    ShowAmount(LevelGems() * (wallet ? wallet->multi : 1));
}

void WheelOfFortune::ShowAmount(int amount) {
    if (amount == shownAmount_) return;
    shownAmount_ = amount;
    std::string amountText = std::to_string(amount);
    parameters[std::string(parameterKey)] = amountText;
    std::string translation;
    const bool translated = eng::ui::Localization::TryGetTranslation(kGetTerm, translation);
    // Both layouts' labels are written, so the text does not depend on which one SetVariables
    // chose.
    WriteAmount(crystalMultiButtonDefault.Get(), amountText, translated ? &translation : nullptr);
    WriteAmount(crystalMultiButtonMerged.Get(), amountText, translated ? &translation : nullptr);
}

void WheelOfFortune::SetMulti() {
    const eng::ui::RectTransform* rect = arrow.Get();
    PlayerCurrency* wallet = PlayerCurrency::Instance();
    if (!rect || !wallet) return;
    wallet->multi = MultiFor(rect->anchoredPosition.x, wallet->multi);
}

void WheelOfFortune::StopArrow() {
    if (eng::ui::RectTransform* rect = arrow.Get()) eng::Tweens::Kill(rect->gameObject());
    const PlayerCurrency* wallet = PlayerCurrency::Instance();
    if (eng::ui::Label* label = finalRewardAmount.Get())
        label->SetText(std::to_string(LevelGems() * (wallet ? wallet->multi : 1)));
}

}  // namespace game
