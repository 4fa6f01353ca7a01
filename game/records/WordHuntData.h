#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The word hunt's designer data ("WordHunt/WordHunt"): the words in order, the gem rewards, the cycle and the
/// best one, and the look of the panel's letter slots ("letterSlot": "Color", the default, or "OnOffVfx").
struct WordHuntData {
    enum class LetterSlot { Color, OnOffVfx };
    struct GemReward {
        std::string name;
        std::string icon;
        int amount = 0;
    };
    std::vector<std::string> words;
    std::vector<GemReward> rewards;
    GemReward bestReward;
    LetterSlot letterSlot = LetterSlot::Color;

    /// The record at `path`; a missing or broken one is logged and gives no words (the hunt shows no letters).
    static WordHuntData Load(std::string_view path);
};

}  // namespace game
