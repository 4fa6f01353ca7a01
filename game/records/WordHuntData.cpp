/*
 * Turns a designer's JSON record into the word hunt's words, rewards and slot look. Load reads the
 * file, passes entries through IsWord and ReadReward, and gathers the accepted ones in a local
 * record. One bad word or reward empties the whole result, while an unknown slot look costs only
 * that look. Callers therefore get either a fully checked record or a default one with no words.
 */
#include "game/records/WordHuntData.h"

#include <cctype>

#include "eng/core/Log.h"
#include "eng/json/Json.h"
#include "eng/scene/Facades.h"

namespace game {

namespace {

// Writes to `out` only once the name and amount have both passed, so a refused reward leaves it
// untouched. The icon is optional: a missing one, or one that is not a string, keeps the current
// value and is no error.
bool ReadReward(const eng::Json& json, WordHuntData::GemReward& out) {
    if (!json.is_object()) return false;
    const auto name = json.find("name");
    const auto amount = json.find("amount");
    if (name == json.end() || !name->is_string() || amount == json.end() || !amount->is_number_integer()) return false;
    const long long value = amount->get<long long>();
    // Checked while still a long long, so the cast to int below cannot overflow. 1000000 passes
    // and 1000001 is refused.
    if (value < 0 || value > 1000000) return false;
    out.name = name->get<std::string>();
    out.amount = static_cast<int>(value);
    if (const auto icon = json.find("icon"); icon != json.end() && icon->is_string())
        out.icon = icon->get<std::string>();
    return true;
}

// A word of capital letters A-Z only: each letter needs a pickup mesh.
bool IsWord(const std::string& word) {
    // With these tests "GEM" passes, while "Gem", "GEM2" and an empty string do not.
    if (word.empty() || word.size() > 32) return false;
    for (char c : word)
        if (c < 'A' || c > 'Z') return false;
    return true;
}

}  // namespace

WordHuntData WordHuntData::Load(std::string_view path) {
    auto json = eng::Resources::Store().ReadFile(path);
    if (!json) return {};  // already logged by the store
    WordHuntData data;
    std::string error;
    const auto words = json->find("words");
    const auto rewards = json->find("rewards");
    if (!json->is_object() || words == json->end() || !words->is_array() || rewards == json->end() ||
        !rewards->is_array()) {
        error = "'words' and 'rewards' must be lists";
    } else {
        // The loop goes on after a bad entry, but `error` holds one message, so the last problem
        // found is the one logged. Good words keep their file order and duplicates stay.
        for (const eng::Json& word : *words)
            if (!word.is_string() || !IsWord(word.get<std::string>()))
                error = "every word must be 1 to 32 capital letters A-Z";
            else
                data.words.push_back(word.get<std::string>());
        for (const eng::Json& reward : *rewards) {
            GemReward read;
            if (!ReadReward(reward, read))
                error = "every reward needs a 'name' and an 'amount' from 0 to 1000000";
            else
                data.rewards.push_back(read);
        }
        // The best reward may be left out and then keeps its defaults, but one that is present
        // must be valid.
        if (const auto best = json->find("bestReward"); best != json->end() && !ReadReward(*best, data.bestReward))
            error = "'bestReward' needs a 'name' and an 'amount' from 0 to 1000000";
    }
    if (error.empty()) {
        // A look the game does not know keeps the words and rewards: only the slots fall back to colour.
        if (const auto slot = json->find("letterSlot"); slot != json->end()) {
            if (slot->is_string() && slot->get<std::string>() == "OnOffVfx")
                data.letterSlot = LetterSlot::OnOffVfx;
            else if (!slot->is_string() || slot->get<std::string>() != "Color")
                eng::Debug::LogError("Asset " + std::string(path) +
                                     ".json: 'letterSlot' must be \"Color\" or \"OnOffVfx\"; colour slots are used");
        }
        return data;
    }
    // Reached with any error set: the entries already gathered in `data` are dropped, so one
    // lower-case word among ten loses all ten.
    eng::Debug::LogError("Asset " + std::string(path) + ".json: " + error + "; the word hunt has no words");
    return {};
}

}  // namespace game
