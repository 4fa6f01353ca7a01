#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "eng/core/Event.h"
#include "sdk/core/ScriptableData.h"

namespace meta {

/// A designer's own rule of a gain.
class IIdleRoomCurrencyRewardCustomGain {
public:
    virtual ~IIdleRoomCurrencyRewardCustomGain() = default;
    virtual int32_t Gain(int32_t gain) const = 0;
};

/// A gain the room shows for one currency: the base `gain`, raised by an additive bonus, or times a multiplier
/// (rounded down), or by a custom rule, as the designer chose; `GainChanged` follows the bonus and the multiplier.
class IdleRoomCurrencyReward {
public:
    ~IdleRoomCurrencyReward();
    /// Listens to the bonus and the multiplier.
    void Init();
    int32_t Gain() const;

    std::string currency;
    int32_t gain = 0;
    bool isAdditive = false;
    bool isMultiplicative = false;
    bool isCustom = false;
    sdk::IntScriptableData additiveBonus;
    sdk::FloatScriptableData multiplier;
    std::shared_ptr<const IIdleRoomCurrencyRewardCustomGain> customGain;
    eng::Event<IdleRoomCurrencyReward> GainChanged;

private:
    eng::EventToken bonusToken_{}, multiplierToken_{};
    bool listening_ = false;
};

}  // namespace meta
