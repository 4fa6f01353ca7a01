/*
 * Runs a word-collecting game across levels, with lasting progress in the preferences store and
 * the progress of one level in members. `OnLevelStart` picks a word if none is under way, copies
 * its missing letters and hands them to the pickups; each touch then goes through
 * `OnLetterCollected`, and `OnLevelCompleted` writes the remainder back. When that returns true,
 * `ShowRewards` offers rewards, and the player's answer comes back through callbacks that end in
 * `EndWord`. The stored word drives the cycle: while it is not empty no new one is chosen, and
 * clearing it lets the next level start another.
 */
#include "meta/wordhunt/WordHuntManager.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "eng/core/Format.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/core/Time.h"
#include "eng/prefs/Prefs.h"
#include "eng/scene/Facades.h"
#include "eng/scene/Transform.h"
#include "sdk/proxy/QuorlVantleProxy.h"

namespace meta {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Removes the first occurrence of `letter`; false when there is none.
bool RemoveFirst(std::string& letters, char letter) {
    const size_t at = letters.find(letter);
    if (at == std::string::npos) return false;
    letters.erase(at, 1);
    return true;
}

// The entries of comma-separated text, each trimmed of spaces, empty ones left out.
std::vector<std::string_view> SplitList(std::string_view text) {
    // The entries are views into `text`, so the characters behind it must outlive the returned
    // list.
    std::vector<std::string_view> entries;
    while (true) {
        const size_t comma = text.find(',');
        // Without a comma `substr(0, npos)` takes all that is left. For "HERO, CITY," the passes
        // see "HERO", " CITY" and an empty rest, giving two entries, "HERO" and "CITY".
        std::string_view entry = text.substr(0, comma);
        while (!entry.empty() && (entry.front() == ' ' || entry.front() == '\t')) entry.remove_prefix(1);
        while (!entry.empty() && (entry.back() == ' ' || entry.back() == '\t')) entry.remove_suffix(1);
        if (!entry.empty()) entries.push_back(entry);
        if (comma == std::string_view::npos) return entries;
        text.remove_prefix(comma + 1);
    }
}

}  // namespace

void SendWordHuntEvent(const std::string& name) {
    if (QuorlVantleProxy::IQuorlVantleBridge* bridge = QuorlVantleProxy::QuorlVantleProxy::Instance())
        bridge->TrackDesignEvent(name, 0);
}

std::string WordHuntManager::CurrentWord() const { return eng::Prefs::GetString(kCurrentWordKey, ""); }
void WordHuntManager::SetCurrentWord(const std::string& word) { eng::Prefs::SetString(kCurrentWordKey, word); }
int WordHuntManager::CurrentWordIndex() const { return eng::Prefs::GetInt(kCurrentWordIndexKey, 0); }
void WordHuntManager::SetCurrentWordIndex(int index) { eng::Prefs::SetInt(kCurrentWordIndexKey, index); }
std::string WordHuntManager::MissingLetters() const { return eng::Prefs::GetString(kMissingLettersKey, ""); }
void WordHuntManager::SetMissingLetters(const std::string& letters) {
    eng::Prefs::SetString(kMissingLettersKey, letters);
}
int WordHuntManager::CurrentRewardIndex() const { return eng::Prefs::GetInt(kCurrentRewardIndexKey, 0); }
void WordHuntManager::SetCurrentRewardIndex(int index) { eng::Prefs::SetInt(kCurrentRewardIndexKey, index); }
bool WordHuntManager::HasClaimedAnyReward() const { return eng::Prefs::GetInt(kHasClaimedAnyRewardKey, 0) == 1; }
void WordHuntManager::SetHasClaimedAnyReward(bool claimed) {
    eng::Prefs::SetInt(kHasClaimedAnyRewardKey, claimed ? 1 : 0);
}
float WordHuntManager::TimeSpentOnWordHunt() const { return eng::Prefs::GetFloat(kTimeSpentKey, 0.0f); }
void WordHuntManager::SetTimeSpentOnWordHunt(float seconds) { eng::Prefs::SetFloat(kTimeSpentKey, seconds); }

void WordHuntManager::Initialize(bool wordHuntEnabled, int startAt, int interval, bool rvToClaimReward,
                                 bool rvToClaimAdditionalReward, bool bestRewardOnFirstWord) {
    enabled = wordHuntEnabled;
    startAtLevel = startAt;
    levelsInterval = interval;
    rvEnabledToClaimReward = rvToClaimReward;
    rvEnabledToClaimAdditionalReward = rvToClaimAdditionalReward;
    getBestRewardOnFirstWordCompleted = bestRewardOnFirstWord;
    // Comes after the assignments because it tests `enabled` and may turn it off again.
    MarkInitialized();
}

void WordHuntManager::Initialize() { MarkInitialized(); }

void WordHuntManager::Initialize(std::vector<std::string> wordList) {
    words = std::move(wordList);
    MarkInitialized();
}

void WordHuntManager::Initialize(std::vector<std::string> wordList, std::vector<int> groupSizes, bool lettersGroup,
                                 bool randomWordOrder, bool randomLetterOrder) {
    words = std::move(wordList);
    letterGroupsSize = std::move(groupSizes);
    wordsAreLettersGroup = lettersGroup;
    pickWordsInRandomOrder = randomWordOrder;
    spawnLettersInRandomOrder = randomLetterOrder;
    MarkInitialized();
}

void WordHuntManager::Initialize(std::string_view wordList, std::string_view groupSizes, bool lettersGroup,
                                 bool randomWordOrder, bool randomLetterOrder) {
    // As long as the designer's word list allows: every letter is a slot on the panel.
    constexpr size_t kLongestWord = 32;
    std::vector<std::string> parsedWords;
    for (std::string_view word : SplitList(wordList)) {
        if (word.size() > kLongestWord) {
            eng::Debug::LogError("Word hunt: the word \"" + std::string(word) +
                                 "\" is longer than 32 letters; it is left out");
            continue;
        }
        parsedWords.emplace_back(word);
    }
    std::vector<int> sizes;
    for (std::string_view entry : SplitList(groupSizes)) {
        int size = 0;
        const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), size);
        // The whole entry has to be used up: "4x" parses as 4 but stops at the x, and is refused.
        // "-3" parses fully and fails the lower bound instead.
        if (error != std::errc() || end != entry.data() + entry.size() || size < 1 ||
            static_cast<size_t>(size) > kLongestWord) {
            eng::Debug::LogError("Word hunt: the letter-group size \"" + std::string(entry) +
                                 "\" is not a whole number from 1 to 32; it is left out");
            continue;
        }
        sizes.push_back(size);
    }
    // Rejected entries do not stop the setup. If every word was rejected, the designer's list is
    // still replaced, by an empty one, and `ShouldShowLetters` then returns false for all levels.
    Initialize(std::move(parsedWords), std::move(sizes), lettersGroup, randomWordOrder, randomLetterOrder);
}

void WordHuntManager::MarkInitialized() {
    IsInitialized = true;
    // A completed word must have a reward to offer: without any the hunt cannot run.
    if (enabled && rewards.empty()) {
        eng::Debug::LogError("Word hunt: the reward list is empty; the word hunt is turned off");
        enabled = false;
    }
}

bool WordHuntManager::ShouldShowLetters(int levelIndex) const {
    // An empty word list turns the letters off, in letter-group mode too.
    if (words.empty()) return false;
    if (levelIndex < startAtLevel) return false;
    // An interval of zero or less means every level from the start level on, and keeps zero out of
    // the modulo below.
    if (levelsInterval <= 0) return true;
    // With a start at 3 and an interval of 2, levels 3, 5 and 7 show letters while 4 and 6 do not.
    return (levelIndex - startAtLevel) % levelsInterval == 0;
}

void WordHuntManager::OnLevelStart(int levelIndex) {
    // Letters an earlier start of this level placed (before the remote settings came) are taken back first.
    if (clockTimeSpent_)
        for (ILetterCollectable* pickup : Pickups()) pickup->Hide();
    // Cleared before the early returns, so that on a level without letters `OnUpdate` adds no time
    // and `OnLevelCompleted` leaves the stored letters alone.
    clockTimeSpent_ = false;
    uncollectedLettersOnCurrentLevel_.clear();
    if (!enabled || !ShouldShowLetters(levelIndex)) return;
    // A word completed whose reward is still to be taken keeps its place: its reward comes at the level's end.
    if (CurrentWord().empty()) SetNewWord();
    // Read again here because `SetNewWord` passes its choice on through the store. A word with no
    // missing letters is one still waiting for its reward.
    const std::string word = CurrentWord();
    const std::string missing = MissingLetters();
    if (word.empty() || missing.empty()) return;
    ShowLetters();
    if (wordPanel) wordPanel->Initialize(word, missing);
    // The level works on this copy. The stored letters change only at `OnLevelCompleted`, so
    // letters touched on a level left before that call are missing again at the next start.
    MissingLettersOnCurrentLevel = missing;
    timeSpentOnWordHunt_ = TimeSpentOnWordHunt();
    clockTimeSpent_ = true;
}

void WordHuntManager::SetNewWord() {
    // The two modes count different lists: group sizes when words are made of random letters,
    // words otherwise.
    const int count = static_cast<int>(wordsAreLettersGroup ? letterGroupsSize.size() : words.size());
    if (count <= 0) return;
    int index = 0;
    if (pickWordsInRandomOrder) {
        index = eng::Random::Range(0, count);
    } else {
        index = CurrentWordIndex();
        // The saved index can come from a longer list used earlier; reading with it unchecked
        // would go out of bounds.
        if (index < 0 || index >= count) {
            eng::Debug::LogWarning(eng::Format(
                "Word hunt: the saved word index {0} is past the {1} words; starting again at 0", index, count));
            index = 0;
        }
        // What is saved is the next word's index, not this one's: with three words, starting word
        // 2 saves 0. Random picks leave the saved index as it was.
        SetCurrentWordIndex(index + 1 >= count ? 0 : index + 1);
    }
    std::string word;
    if (wordsAreLettersGroup) {
        // A negative size counts as zero and makes an empty word, for which `OnLevelStart` places
        // no letters; the next start then picks again.
        const int size = std::max(0, letterGroupsSize[static_cast<size_t>(index)]);
        for (int i = 0; i < size; ++i)
            word.push_back(kAlphabet[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(kAlphabet.size())))]);
    } else {
        word = words[static_cast<size_t>(index)];
    }
    SetCurrentWord(word);
    // The whole word is missing at first, repeats included: "HELLO" has two L's to collect.
    SetMissingLetters(word);
    SendWordHuntEvent("WordHunt:WordStarted:" + word);
}

std::vector<ILetterCollectable*> WordHuntManager::Pickups() const {
    // Those of a level being torn down (the previous track, going at the end of this frame) are left out.
    return findLetterPickups ? findLetterPickups() : eng::Objects::FindAllInSiblingOrder<ILetterCollectable>();
}

void WordHuntManager::ShowLetters() {
    std::vector<ILetterCollectable*> pickups = Pickups();
    // Pickups with equal sibling indices keep the order in which the lookup returned them.
    std::stable_sort(pickups.begin(), pickups.end(), [](const ILetterCollectable* a, const ILetterCollectable* b) {
        return a->SiblingIndex() < b->SiblingIndex();
    });
    uncollectedLettersOnCurrentLevel_.clear();
    std::string missing = MissingLetters();
    // With five letters missing and three pickups, three are placed and the other two wait for a
    // later level. Each pass erases one letter, so this bound also keeps `missing` from running
    // empty inside the loop.
    const size_t n = std::min(missing.size(), pickups.size());
    for (size_t i = 0; i < n; ++i) {
        size_t pick = 0;
        if (spawnLettersInRandomOrder)
            pick = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(missing.size())));
        const char letter = missing[pick];
        // A pickup may keep this callback longer than the manager lives. The weak token is checked
        // before the captured `this` is used, so a late touch does nothing.
        pickups[i]->Init(letter, [this, life = std::weak_ptr<eng::LifeToken>(Life())](char collected) {
            if (!life.expired()) OnLetterCollected(collected);
        });
        uncollectedLettersOnCurrentLevel_.push_back(letter);
        // Taken out of the local copy so that each missing letter is placed once; the stored
        // letters are not changed by placing them.
        missing.erase(pick, 1);
    }
}

void WordHuntManager::OnLetterCollected(char letter) {
    // A letter no longer missing leaves the panel alone but still reaches the event and the
    // analytics below. When it is missing, one occurrence goes: touching L with "LLO" left leaves
    // "LO".
    if (RemoveFirst(MissingLettersOnCurrentLevel, letter)) {
        RemoveFirst(uncollectedLettersOnCurrentLevel_, letter);
        if (wordPanel) wordPanel->Fill(letter);
    }
    LetterCollected.Invoke(letter);
    SendWordHuntEvent(eng::Format("WordHunt:LettersCollected:{0}", std::string(1, letter)));
}

void WordHuntManager::OnUpdate() {
    if (clockTimeSpent_) timeSpentOnWordHunt_ += eng::Time::DeltaTime();
}

bool WordHuntManager::OnLevelCompleted() {
    if (!enabled) return false;
    // Kept in a local because the flag is cleared below, before the last reports need it.
    const bool shown = clockTimeSpent_;
    if (shown) {
        SetMissingLetters(MissingLettersOnCurrentLevel);
        SetTimeSpentOnWordHunt(timeSpentOnWordHunt_);
        SendWordHuntEvent(eng::Format("WordHunt:TimeSpent:{0}", timeSpentOnWordHunt_));
        // With the flag down, a second call for the same level stores and reports nothing more,
        // yet still returns whether the word is complete.
        clockTimeSpent_ = false;
    }
    // Read from the store, so a word completed earlier whose reward was not answered makes this
    // true even on a level that showed no letters.
    const bool completed = !CurrentWord().empty() && MissingLetters().empty();
    if (shown) {
        if (completed)
            SendWordHuntEvent("WordHunt:WordCollected:" + CurrentWord());
        else if (!uncollectedLettersOnCurrentLevel_.empty())
            SendWordHuntEvent("WordHunt:LettersMissed:" + uncollectedLettersOnCurrentLevel_);
    }
    return completed;
}

// The caller must have made sure that `rewards` is not empty: with no rewards the returned 0 would
// index nothing.
int WordHuntManager::RewardIndexInRange() {
    const int count = static_cast<int>(rewards.size());
    int index = CurrentRewardIndex();
    if (index < 0 || index >= count) {
        eng::Debug::LogWarning(eng::Format(
            "Word hunt: the saved reward index {0} is past the {1} rewards; starting again at 0", index, count));
        index = 0;
        // Saved as well, so the same stale index is not met and logged again next time.
        SetCurrentRewardIndex(0);
    }
    return index;
}

int WordHuntManager::PositionOf(const WordHuntReward& reward) const {
    // Compares pointers, not contents, and the first match wins when a reward is listed twice. A
    // best reward that is not in the list gives -1.
    for (size_t i = 0; i < rewards.size(); ++i)
        if (rewards[i] == reward) return static_cast<int>(i);
    return -1;
}

void WordHuntManager::ShowRewards() {
    if (rewards.empty()) {
        eng::Debug::LogError("Word hunt: the reward list is empty; no reward to offer");
        return;
    }
    const int index = RewardIndexInRange();
    const int count = static_cast<int>(rewards.size());
    // The best reward stands in for the cycle's reward only until something has been claimed, and
    // only if one is set.
    WordHuntReward main = getBestRewardOnFirstWordCompleted && !HasClaimedAnyReward() && bestReward
                              ? bestReward
                              : rewards[static_cast<size_t>(index)];
    // The next reward of the cycle, wrapping round: with four rewards and index 3 it is reward 0.
    // With a single reward both offers are the same one.
    WordHuntReward additional =
        rvEnabledToClaimAdditionalReward ? rewards[static_cast<size_t>((index + 1) % count)] : WordHuntReward{};
    if (!rewardScreen) return;
    // The word stays until the player answers, so leaving the game on this screen keeps the reward.
    rewardScreen->Init(
        CurrentWord(), main, additional, rvEnabledToClaimReward, rvEnabledToClaimAdditionalReward,
        [this](WordHuntReward reward) { OnRewardClaimed(std::move(reward)); },
        [this](WordHuntReward first, WordHuntReward second) { OnRewardsClaimed(std::move(first), std::move(second)); },
        [this] { OnRewardNotClaimed(); });
}

void WordHuntManager::EndWord() {
    // Cleared before the screen hides and the listeners run, so a listener that starts a level
    // gets a new word. The stored missing letters need no reset, since `SetNewWord` overwrites
    // them.
    SetCurrentWord("");
    if (rewardScreen) rewardScreen->Hide();
    WordHuntEnded.Invoke();
}

void WordHuntManager::OnRewardClaimed(WordHuntReward reward) {
    if (!reward) return;
    const int count = static_cast<int>(rewards.size());
    const int position = PositionOf(reward);
    // The cycle goes on after the claimed reward: with four rewards, claiming 1 saves 2 and
    // claiming 3 saves 0. A reward outside the list sends the cycle back to 0.
    SetCurrentRewardIndex(count > 0 && position >= 0 ? (position + 1) % count : 0);
    reward->Claim();
    SetHasClaimedAnyReward(true);
    EndWord();
    SendWordHuntEvent("WordHunt:RewardClaimed:" + reward->name);
}

void WordHuntManager::OnRewardsClaimed(WordHuntReward first, WordHuntReward second) {
    if (!second) {
        OnRewardClaimed(std::move(first));
        return;
    }
    // A second reward without a first claims nothing and leaves the word waiting.
    if (!first) return;
    const int count = static_cast<int>(rewards.size());
    // The second reward is the later one in the cycle, so the index moves past both: after 1 and 2
    // are claimed, 3 comes next.
    const int position = PositionOf(second);
    SetCurrentRewardIndex(count > 0 && position >= 0 ? (position + 1) % count : 0);
    first->Claim();
    second->Claim();
    SetHasClaimedAnyReward(true);
    EndWord();
    SendWordHuntEvent("WordHunt:RewardsClaimed:" + first->name + " and " + second->name);
}

// The reward index and the claimed flag stay as they were, so a refused reward is offered again
// for the next word.
void WordHuntManager::OnRewardNotClaimed() { EndWord(); }

}  // namespace meta
