#pragma once

#include "meta/wordhunt/WordHuntManager.h"

namespace game {

/// One reward of the word hunt (designer data); each kind of reward derives from it. The plain one claims
/// nothing.
struct BaseWordHuntRewardData : meta::BaseWordHuntRewardData {
    void Claim() const override {}
};

/// A word-hunt reward of gems, paid as flying icons of 10 gems.
struct WordHuntRewardGems : BaseWordHuntRewardData {
    static constexpr int kGemsPerIcon = 10;
    int amount = 0;
    void Claim() const override;
};

}  // namespace game
