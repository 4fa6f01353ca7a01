#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The word hunt's designer data ("WordHunt/WordHunt"): the words in order and the gem rewards, the cycle and the
/// best one.
struct WordHuntData {
    struct GemReward {
        std::string name;
        std::string icon;
        int amount = 0;
    };
    std::vector<std::string> words;
    std::vector<GemReward> rewards;
    GemReward bestReward;

    /// The record at `path`; a missing or broken one is logged and gives no words (the hunt shows no letters).
    static WordHuntData Load(std::string_view path);
};

}  // namespace game
