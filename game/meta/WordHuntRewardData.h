#pragma once

namespace game {

/// One reward of the word hunt (designer data); each kind of reward derives from it.
struct BaseWordHuntRewardData {
    virtual ~BaseWordHuntRewardData() = default;
};

/// A word-hunt reward of gems.
struct WordHuntRewardGems : BaseWordHuntRewardData {
    int amount = 0;
};

}  // namespace game
