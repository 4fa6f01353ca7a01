#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "eng/core/Event.h"
#include "eng/scene/Component.h"

namespace meta {

/// One reward of the word hunt (designer data); `name` is its asset name, as analytics name it.
struct BaseWordHuntRewardData {
    virtual ~BaseWordHuntRewardData() = default;
    std::string name;
    std::string rewardIcon;
    virtual void Claim() const = 0;
};

using WordHuntReward = std::shared_ptr<const BaseWordHuntRewardData>;

/// A letter pickup on a level's track, as the hunt places letters on it.
class ILetterCollectable {
public:
    virtual ~ILetterCollectable() = default;
    /// Shows the pickup with `letter`; a touch hands the letter to `onCollected`.
    virtual void Init(char letter, std::function<void(char)> onCollected) = 0;
    /// Hides the pickup (its letter is no longer offered on this level).
    virtual void Hide() = 0;
    /// Its place among its siblings, the order letters are placed in.
    virtual int SiblingIndex() const = 0;
};

/// The panel the collected letters fill.
class IWordHuntPanel {
public:
    virtual ~IWordHuntPanel() = default;
    virtual void Initialize(const std::string& word, const std::string& missingLetters) = 0;
    virtual void Fill(char letter) = 0;
};

/// The reward screen of a completed word and its three answers.
class IWordHuntRewardScreen {
public:
    virtual ~IWordHuntRewardScreen() = default;
    virtual void Init(const std::string& word, WordHuntReward reward, WordHuntReward additionalReward, bool claimWithRv,
                      bool claimExtraWithRv, std::function<void(WordHuntReward)> onRewardClaimed,
                      std::function<void(WordHuntReward, WordHuntReward)> onRewardsClaimed,
                      std::function<void()> onRewardNotClaimed) = 0;
    virtual void Hide() = 0;
};

/// The word hunt: a word whose letters are spread over the tracks of the levels that show letters; the letters
/// touched fill the panel, the ones missed come back on later levels, and a word with no letter missing at a
/// level end offers a reward from a cycle. Its state lives in the preferences store under six "WORD_HUNT_" keys,
/// read and written at every access.
class WordHuntManager : public eng::Component {
public:
    static constexpr const char* kCurrentWordKey = "WORD_HUNT_CurrentWord";
    static constexpr const char* kCurrentWordIndexKey = "WORD_HUNT_CurrentWordIndex";
    static constexpr const char* kMissingLettersKey = "WORD_HUNT_MissingLetters";
    static constexpr const char* kCurrentRewardIndexKey = "WORD_HUNT_CurrentRewardIndex";
    static constexpr const char* kHasClaimedAnyRewardKey = "WORD_HUNT_HasClaimedAnyReward";
    static constexpr const char* kTimeSpentKey = "WORD_HUNT_TimeSpentOnWordHunt";

    // Designer data.
    IWordHuntPanel* wordPanel = nullptr;
    IWordHuntRewardScreen* rewardScreen = nullptr;
    WordHuntReward bestReward;
    std::vector<WordHuntReward> rewards;
    bool enabled = true;
    std::vector<std::string> words;
    std::vector<int> letterGroupsSize;
    bool wordsAreLettersGroup = false;
    bool pickWordsInRandomOrder = false;
    bool spawnLettersInRandomOrder = false;
    int startAtLevel = 0;
    int levelsInterval = 1;
    bool rvEnabledToClaimReward = true;
    bool rvEnabledToClaimAdditionalReward = false;
    bool getBestRewardOnFirstWordCompleted = false;
    /// The scene's letter pickups, hidden ones included; the scene lookup when unset.
    std::function<std::vector<ILetterCollectable*>()> findLetterPickups;

    bool IsInitialized = false;
    std::string MissingLettersOnCurrentLevel;
    eng::Event<WordHuntManager, char> LetterCollected;
    eng::Event<WordHuntManager> WordHuntEnded;

    /// The settings the game takes from its remote values.
    void Initialize(bool wordHuntEnabled, int startAt, int interval, bool rvToClaimReward,
                    bool rvToClaimAdditionalReward, bool bestRewardOnFirstWord);
    /// With the designer settings as they are.
    void Initialize();
    /// With `wordList` as the words.
    void Initialize(std::vector<std::string> wordList);
    /// With the words, the letter-group sizes and the three order switches.
    void Initialize(std::vector<std::string> wordList, std::vector<int> groupSizes, bool lettersGroup,
                    bool randomWordOrder, bool randomLetterOrder);
    /// As above, the words and the sizes given as comma-separated text ("HERO,CITY", "4,5"). Entries are trimmed;
    /// empty ones are left out, and so are (logged) words of more than 32 letters and sizes that are not a whole
    /// number from 1 to 32.
    void Initialize(std::string_view wordList, std::string_view groupSizes, bool lettersGroup, bool randomWordOrder,
                    bool randomLetterOrder);

    void OnLevelStart(int levelIndex);
    bool ShouldShowLetters(int levelIndex) const;
    void SetNewWord();
    void ShowLetters();
    /// The level's end, won or lost; true when the word is complete.
    bool OnLevelCompleted();
    void ShowRewards();
    void OnLetterCollected(char letter);
    void OnRewardClaimed(WordHuntReward reward);
    void OnRewardsClaimed(WordHuntReward first, WordHuntReward second);
    void OnRewardNotClaimed();

    /// Whether letters were shown on the level under way (its clock runs).
    bool ClockRunning() const { return clockTimeSpent_; }
    float TimeSpentThisRun() const { return timeSpentOnWordHunt_; }

    std::string CurrentWord() const;
    void SetCurrentWord(const std::string& word);
    int CurrentWordIndex() const;
    void SetCurrentWordIndex(int index);
    std::string MissingLetters() const;
    void SetMissingLetters(const std::string& letters);
    int CurrentRewardIndex() const;
    void SetCurrentRewardIndex(int index);
    bool HasClaimedAnyReward() const;
    void SetHasClaimedAnyReward(bool claimed);
    float TimeSpentOnWordHunt() const;
    void SetTimeSpentOnWordHunt(float seconds);

protected:
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }
    void OnUpdate() override;

private:
    /// Marks the hunt initialised; without a reward to offer it is turned off.
    void MarkInitialized();
    /// The reward cycle's index, brought back to 0 (logged) when the saved one is past a shorter list.
    int RewardIndexInRange();
    std::vector<ILetterCollectable*> Pickups() const;
    int PositionOf(const WordHuntReward& reward) const;
    void EndWord();

    float timeSpentOnWordHunt_ = 0;
    bool clockTimeSpent_ = false;
    std::string uncollectedLettersOnCurrentLevel_;
};

/// Sends a word-hunt design event through the meta packages' proxy (value 0).
void SendWordHuntEvent(const std::string& name);

}  // namespace meta
