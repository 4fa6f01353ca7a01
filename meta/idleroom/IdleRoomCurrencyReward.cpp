/*
 * Works out a currency gain from a base and one chosen rule, and announces when a value behind it
 * changes. `Init` must run before `GainChanged` can follow them.
 */
#include "meta/idleroom/IdleRoomCurrencyReward.h"

#include <cmath>

namespace meta {

// The listeners capture `this`, so they must go before the object does. The keys must not change
// after `Init`, as they decide here what to remove.
IdleRoomCurrencyReward::~IdleRoomCurrencyReward() {
    if (!listening_) return;
    if (!additiveBonus.Key.empty()) additiveBonus.RemoveOnValueChange(bonusToken_);
    if (!multiplier.Key.empty()) multiplier.RemoveOnValueChange(multiplierToken_);
}

void IdleRoomCurrencyReward::Init() {
    if (listening_) return;
    listening_ = true;
    if (!additiveBonus.Key.empty())
        bonusToken_ = additiveBonus.AddOnValueChange([this](const int32_t&) { GainChanged.Invoke(); });
    if (!multiplier.Key.empty())
        multiplierToken_ = multiplier.AddOnValueChange([this](const float&) { GainChanged.Invoke(); });
}

int32_t IdleRoomCurrencyReward::Gain() const {
    // The first flag set wins: additive, then multiplicative, then custom.
    if (isAdditive) return gain + (additiveBonus.Key.empty() ? 0 : additiveBonus.Value());
    if (isMultiplicative) {
        const float by = multiplier.Key.empty() ? 1.0f : multiplier.Value();
        // Rounds down: 7 times 1.5 is 10.5 and gives 10.
        return static_cast<int32_t>(std::floor(static_cast<float>(gain) * by));
    }
    if (isCustom && customGain) return customGain->Gain(gain);
    return gain;
}

}  // namespace meta
