/*
 * Runs the word hunt through whole levels with fakes around it: pickups that take letters, a
 * panel, a reward screen that holds its callbacks, and a bridge that records analytics events. The
 * fixture wires these to one manager, and PlayLevel drives it in the order it needs: pickups
 * exist, the level starts, letters are touched, time passes, the level completes. Progress such as
 * the current word, the missing letters, the indexes and the time spent is kept in the prefs, so
 * tests read it there and also write it there to begin in the middle of a hunt.
 */
#include "meta/wordhunt/WordHuntManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "eng/prefs/Prefs.h"
#include "eng/scene/Transform.h"
#include "eng/testing/TestWorld.h"
#include "sdk/proxy/QuorlVantleProxy.h"

namespace {

constexpr float kFrame = 1.0f / 60;
namespace px = QuorlVantleProxy;

// Stands in for the SDK bridge. It reports no video as available and keeps the event names in the
// order sent; the number that comes with an event is dropped.
struct DesignEvents : px::IQuorlVantleBridge {
    void ShowRewardedVideoAd(const std::string&, const std::string&) override {}
    bool IsRewardedVideoAdAvailable(const std::string&) override { return false; }
    void TrackDesignEvent(const std::string& eventName, float) override { events.push_back(eventName); }
    std::vector<std::string> events;
};

// A pickup on the track: the letter it was given (0 while hidden) and its collect handler.
class Pickup : public eng::Component, public meta::ILetterCollectable {
public:
    void Init(char l, std::function<void(char)> onCollected) override {
        // A new Init replaces both letter and handler, so a pickup can be used for another letter
        // after it was hidden.
        letter = l;
        handler = std::move(onCollected);
        gameObject()->SetActive(true);
    }
    void Hide() override {
        // Zero is what Letters() prints as a dot. The handler is left in place, so a touch after
        // Hide would still call it, with letter 0.
        letter = 0;
        gameObject()->SetActive(false);
    }
    int SiblingIndex() const override { return transform()->GetSiblingIndex(); }
    void Touch() {
        // A pickup that never got a letter has no handler, and calling an empty std::function
        // would throw.
        if (handler) handler(letter);
    }
    char letter = 0;
    std::function<void(char)> handler;
};

struct Panel : meta::IWordHuntPanel {
    void Initialize(const std::string& w, const std::string& m) override {
        word = w;
        missing = m;
    }
    // Letters add up over levels, as Initialize does not empty the string. A test that plays
    // several levels sees them all joined.
    void Fill(char letter) override { filled.push_back(letter); }
    std::string word, missing, filled;
};

struct Gems : meta::BaseWordHuntRewardData {
    // Claim is const, so the count lives outside the object. The int must outlive the reward; here
    // it is a member of the fixture. The name turns up in the analytics events, as in
    // "WordHunt:RewardClaimed:Gems0".
    Gems(std::string n, int* paidTo) : paid(paidTo) { name = std::move(n); }
    void Claim() const override { ++*paid; }
    int* paid;
};

// Answers nothing by itself: it stores the three callbacks, and the test calls one of them to play
// the user's choice. This lets a test look at the saved state while the screen is still up.
struct Screen : meta::IWordHuntRewardScreen {
    void Init(const std::string& w, meta::WordHuntReward r, meta::WordHuntReward extra, bool, bool,
              std::function<void(meta::WordHuntReward)> claimed,
              std::function<void(meta::WordHuntReward, meta::WordHuntReward)> both,
              std::function<void()> declined) override {
        word = w;
        reward = std::move(r);
        additional = std::move(extra);
        onClaimed = std::move(claimed);
        onBoth = std::move(both);
        onDeclined = std::move(declined);
        shown = true;
    }
    // None of the tests calls this, so a screen found hidden after an answer was hidden by the
    // manager.
    void Hide() override { shown = false; }
    std::string word;
    meta::WordHuntReward reward, additional;
    std::function<void(meta::WordHuntReward)> onClaimed;
    std::function<void(meta::WordHuntReward, meta::WordHuntReward)> onBoth;
    std::function<void()> onDeclined;
    bool shown = false;
};

struct WordHunt : ::testing::Test {
    eng::testing::World world;
    std::shared_ptr<DesignEvents> analytics = std::make_shared<DesignEvents>();
    meta::WordHuntManager* hunt = nullptr;
    std::vector<Pickup*> pickups;
    Panel panel;
    Screen screen;
    int paid[3] = {0, 0, 0};
    int bestPaid = 0;

    WordHunt() {
        // The bridge is set through a static call and so outlives a single test. The destructor
        // sets it back to null so that later tests do not report to this recorder.
        px::QuorlVantleProxy::InjectImplementation(analytics);
        world.Instantiate([&] {
            eng::GameObject* object = world.CreateObject("WordHuntManager");
            hunt = object->AddComponent<meta::WordHuntManager>();
            return object;
        });
        // Panel, screen, words and rewards have to be set before Initialize, which checks the
        // reward list and turns the hunt off if it is empty.
        hunt->wordPanel = &panel;
        hunt->rewardScreen = &screen;
        hunt->words = {"HERO", "POWER", "CITY"};
        for (int i = 0; i < 3; ++i)
            hunt->rewards.push_back(std::make_shared<Gems>("Gems" + std::to_string(i), &paid[i]));
        hunt->bestReward = std::make_shared<Gems>("BestGems", &bestPaid);
        // Settings as the game gives them: letters from the second level on (index 1), every level.
        hunt->Initialize(true, 1, 1, true, false, false);
    }
    ~WordHunt() override { px::QuorlVantleProxy::InjectImplementation(nullptr); }

    // `count` hidden pickups under one track piece, their sibling order the reverse of their creation.
    void AddPickups(int count) {
        world.Instantiate([&] {
            eng::GameObject* track = world.CreateObject("Track");
            for (int i = 0; i < count; ++i) {
                eng::GameObject* p = world.CreateObject("Letter" + std::to_string(i), track->transform());
                // Each new pickup goes to the front of its siblings and, below, to the front of
                // the vector. So pickups[0] is the first sibling but the last one created: with
                // three, the order is Letter2, Letter1, Letter0. A manager that went by creation
                // order would place the letters backwards and fail.
                p->transform()->SetSiblingIndex(0);
                p->SetActive(false);
                pickups.insert(pickups.begin(), p->AddComponent<Pickup>());
            }
            return track;
        });
    }
    // Destroys the level's pickups, as a level's track goes.
    void ClearPickups() {
        for (Pickup* p : pickups) world.DestroyImmediate(p->gameObject());
        pickups.clear();
    }
    // Plays a level: its pickups, `touch` the letters touched (by pickup position), its end.
    bool PlayLevel(int index, int pickupCount, const std::vector<int>& touch) {
        ClearPickups();
        AddPickups(pickupCount);
        // Needs the pickups in place, because the letters are handed out here.
        hunt->OnLevelStart(index);
        for (int i : touch) pickups[static_cast<size_t>(i)]->Touch();
        // One second of play, which is what the time test expects on the hunt's clock.
        world.StepSeconds(1.0, kFrame);
        return hunt->OnLevelCompleted();
    }
    // Compares the whole event name, so "WordHunt:LettersMissed:E" is not found if "EO" was sent.
    bool Sent(const std::string& e) const {
        return std::find(analytics->events.begin(), analytics->events.end(), e) != analytics->events.end();
    }
    // One character per pickup in sibling order, with a dot for a hidden one: two letters on four
    // pickups read "EO..".
    std::string Letters() const {
        std::string s;
        for (const Pickup* p : pickups) s.push_back(p->letter ? p->letter : '.');
        return s;
    }
};

struct ShowLettersCase {
    int startAtLevel;  // 1-based, as the remote value
    int interval;
    std::vector<int> shown;  // 0-based indexes 0..8 that show letters
};

// Uses a bare manager and sets the fields directly, without Initialize or rewards, as the answer
// here follows from the start level, the interval and a word list that is not empty. Start 3 with
// interval 2 gives start index 2 and then 4, 6 and 8; interval 0 acts like 1 and picks each level
// from the start on.
TEST(WordHuntShouldShowLetters, StartLevelAndIntervalPickTheLevels) {
    const ShowLettersCase cases[] = {
        {2, 1, {1, 2, 3, 4, 5, 6, 7, 8}},
        {3, 2, {2, 4, 6, 8}},
        {3, 0, {2, 3, 4, 5, 6, 7, 8}},
        {2, 3, {1, 4, 7}},
    };
    eng::testing::World world;
    meta::WordHuntManager* hunt = nullptr;
    world.Instantiate([&] {
        eng::GameObject* object = world.CreateObject("WordHuntManager");
        hunt = object->AddComponent<meta::WordHuntManager>();
        return object;
    });
    hunt->words = {"HERO"};
    for (const ShowLettersCase& c : cases) {
        // The table has the 1-based remote value while the manager counts from 0, so 2 becomes
        // index 1.
        hunt->startAtLevel = c.startAtLevel - 1;
        hunt->levelsInterval = c.interval;
        std::vector<int> shown;
        for (int i = 0; i < 9; ++i)
            if (hunt->ShouldShowLetters(i)) shown.push_back(i);
        EXPECT_EQ(shown, c.shown) << "start " << c.startAtLevel << " interval " << c.interval;
    }
    hunt->words.clear();
    // With no words, level 5 shows nothing, although the last case left a start and an interval
    // that are otherwise valid.
    EXPECT_FALSE(hunt->ShouldShowLetters(5));
}

TEST_F(WordHunt, LettersGoOnPickupsInSiblingOrderTheFourthStaysHiddenAndMissedOnesComeBack) {
    EXPECT_FALSE(PlayLevel(1, 3, {0, 2}));
    // H, E, R placed on the three pickups in sibling order; H and R touched.
    EXPECT_EQ(eng::Prefs::GetString(meta::WordHuntManager::kCurrentWordKey), "HERO");
    EXPECT_TRUE(Sent("WordHunt:WordStarted:HERO"));
    EXPECT_EQ(panel.filled, "HR");
    EXPECT_EQ(eng::Prefs::GetString(meta::WordHuntManager::kMissingLettersKey), "EO");
    // O is still missing but is not in the event: with three pickups it was never on the track, so
    // the player could not have missed it.
    EXPECT_TRUE(Sent("WordHunt:LettersMissed:E"));

    // Next letter level, four pickups: E and O, the fourth hidden.
    EXPECT_FALSE(PlayLevel(2, 4, {}));
    EXPECT_EQ(Letters(), "EO..");
    EXPECT_FALSE(pickups[2]->gameObject()->activeSelf());
    EXPECT_EQ(panel.word, "HERO");
    EXPECT_EQ(panel.missing, "EO");
}

TEST_F(WordHunt, TimeIsCountedOnLetterLevelsOnly) {
    PlayLevel(0, 3, {});  // before the start level: no letters, no clock
    EXPECT_FLOAT_EQ(eng::Prefs::GetFloat(meta::WordHuntManager::kTimeSpentKey), 0.0f);
    PlayLevel(1, 3, {});
    const float one = eng::Prefs::GetFloat(meta::WordHuntManager::kTimeSpentKey);
    // The tolerance is a little over one frame of 1/60 s, which allows for the clock starting or
    // stopping a frame off.
    EXPECT_NEAR(one, 1.0f, 0.02f);
    // Moves the start past index 2, so the next level shows no letters and the saved time must
    // stay as it was.
    hunt->startAtLevel = 5;
    PlayLevel(2, 3, {});
    EXPECT_FLOAT_EQ(eng::Prefs::GetFloat(meta::WordHuntManager::kTimeSpentKey), one);
}

TEST_F(WordHunt, ACompletedWordKeepsItsRewardUntilAnswered) {
    EXPECT_TRUE(PlayLevel(1, 4, {0, 1, 2, 3}));
    EXPECT_TRUE(Sent("WordHunt:WordCollected:HERO"));
    // The reward screen was not shown at that level end: the next letter level keeps the word, places nothing,
    // and its end reports the word completed again.
    EXPECT_TRUE(PlayLevel(2, 4, {}));
    EXPECT_EQ(Letters(), "....");
    EXPECT_EQ(eng::Prefs::GetString(meta::WordHuntManager::kCurrentWordKey), "HERO");
    hunt->ShowRewards();
    // Rewards appear by this explicit call. Completing the level reports the word but opens no
    // screen.
    ASSERT_TRUE(screen.shown);
    EXPECT_EQ(screen.word, "HERO");
    // Still kept while the screen is up (a kill here keeps the reward).
    EXPECT_EQ(eng::Prefs::GetString(meta::WordHuntManager::kCurrentWordKey), "HERO");
    screen.onClaimed(screen.reward);
    EXPECT_EQ(paid[0], 1);
    EXPECT_EQ(eng::Prefs::GetString(meta::WordHuntManager::kCurrentWordKey), "");
    EXPECT_EQ(eng::Prefs::GetInt(meta::WordHuntManager::kHasClaimedAnyRewardKey), 1);
    EXPECT_TRUE(Sent("WordHunt:RewardClaimed:Gems0"));
    EXPECT_FALSE(screen.shown);
    PlayLevel(3, 4, {});
    // Answering just clears the word. The next one is chosen when a letter level starts, here at
    // index 3.
    EXPECT_EQ(eng::Prefs::GetString(meta::WordHuntManager::kCurrentWordKey), "POWER");
}

// One answer and where it leaves the saved reward index in a list of three. With both rewards
// taken from index 0, rewards 0 and 1 are paid and the index moves to 2; with one taken from index
// 2 it wraps to 0.
struct RewardCycleCase {
    const char* name;
    int startIndex;
    bool bestFirst;
    bool additional;
    enum { Claim, Both, Decline } answer;
    int nextIndex;
};

TEST_F(WordHunt, TheRewardCycleMovesByTheAnswer) {
    const RewardCycleCase cases[] = {
        {"main at 2 wraps to 0", 2, false, false, RewardCycleCase::Claim, 0},
        {"both at 0 and 1 give 2", 0, false, true, RewardCycleCase::Both, 2},
        {"best reward gives 0", 1, true, false, RewardCycleCase::Claim, 0},
        {"lose it keeps the index", 1, false, false, RewardCycleCase::Decline, 1},
        {"an index past the list starts at 0", 7, false, false, RewardCycleCase::Claim, 1},
    };
    for (const RewardCycleCase& c : cases) {
        // The cases share one manager, so each writes the full saved state first. A current word
        // with no missing letters counts as completed, which lets ShowRewards open the screen
        // without playing a level.
        eng::Prefs::SetInt(meta::WordHuntManager::kCurrentRewardIndexKey, c.startIndex);
        // Reset so that the best reward can be offered as the first one; an earlier case has
        // already claimed a reward.
        eng::Prefs::SetInt(meta::WordHuntManager::kHasClaimedAnyRewardKey, 0);
        eng::Prefs::SetString(meta::WordHuntManager::kCurrentWordKey, "HERO");
        eng::Prefs::SetString(meta::WordHuntManager::kMissingLettersKey, "");
        hunt->getBestRewardOnFirstWordCompleted = c.bestFirst;
        hunt->rvEnabledToClaimAdditionalReward = c.additional;
        hunt->ShowRewards();
        ASSERT_TRUE(screen.shown) << c.name;
        if (c.bestFirst) {
            EXPECT_EQ(screen.reward, hunt->bestReward) << c.name;
        }
        if (c.answer == RewardCycleCase::Claim) screen.onClaimed(screen.reward);
        if (c.answer == RewardCycleCase::Both) screen.onBoth(screen.reward, screen.additional);
        if (c.answer == RewardCycleCase::Decline) screen.onDeclined();
        EXPECT_EQ(eng::Prefs::GetInt(meta::WordHuntManager::kCurrentRewardIndexKey), c.nextIndex) << c.name;
        // Holds for a declined reward too: the word is used up by any answer, while the reward
        // index stays where it was.
        EXPECT_EQ(eng::Prefs::GetString(meta::WordHuntManager::kCurrentWordKey), "") << c.name;
    }
    EXPECT_TRUE(Sent("WordHunt:RewardsClaimed:Gems0 and Gems1"));
    // Counts over the whole table: one case turns on the best reward, and it is claimed there
    // once.
    EXPECT_EQ(bestPaid, 1);
}

TEST_F(WordHunt, AWordIndexPastAShorterListStartsAgainAndAnEmptyRewardListTurnsTheHuntOff) {
    eng::Prefs::SetInt(meta::WordHuntManager::kCurrentWordIndexKey, 9);
    PlayLevel(1, 2, {});
    EXPECT_EQ(eng::Prefs::GetString(meta::WordHuntManager::kCurrentWordKey), "HERO");
    // Index 9 is past the three words, so word 0 is taken and 1 is saved. The saved index
    // therefore names the next word and already moves when a word starts, unlike the reward index,
    // which waits for the answer.
    EXPECT_EQ(eng::Prefs::GetInt(meta::WordHuntManager::kCurrentWordIndexKey), 1);

    hunt->rewards.clear();
    hunt->Initialize(true, 1, 1, true, false, false);
    EXPECT_FALSE(hunt->enabled);
    EXPECT_GE(world.CountLogs(eng::LogLevel::Error, "Word hunt: the reward list is empty; the word hunt is turned off"),
              1);
    // Level index 2 would show letters by start and interval, so it is the switched-off hunt that
    // keeps the pickups hidden.
    EXPECT_FALSE(PlayLevel(2, 2, {}));
    EXPECT_EQ(Letters(), "..");
}

TEST_F(WordHunt, LettersPlacedBeforeTheSettingsCameAreTakenBackWhenTheLevelNoLongerShowsThem) {
    // Does not use PlayLevel, as the same level has to start twice on the same pickups with new
    // settings in between.
    ClearPickups();
    AddPickups(3);
    hunt->Initialize(true, 0, 1, true, false, false);
    hunt->OnLevelStart(1);
    EXPECT_EQ(Letters(), "HER");
    // The remote start level (4) arrives: level index 1 shows no letters after all.
    hunt->Initialize(true, 3, 1, true, false, false);
    hunt->OnLevelStart(1);
    EXPECT_EQ(Letters(), "...");
    // Taking the letters back must also stop the clock, or a level without letters would go on
    // adding to the time spent.
    EXPECT_FALSE(hunt->ClockRunning());
}

TEST_F(WordHunt, LetterGroupsAreRandomCapitalsOfTheirSizeAndRandomPlacementUsesEachMissingLetterOnce) {
    hunt->wordsAreLettersGroup = true;
    // A single size makes the length of the random word certain, and five pickups give each of its
    // letters a place.
    hunt->letterGroupsSize = {5};
    hunt->spawnLettersInRandomOrder = true;
    PlayLevel(1, 5, {});
    const std::string word = eng::Prefs::GetString(meta::WordHuntManager::kCurrentWordKey);
    ASSERT_EQ(word.size(), 5u);
    for (char c : word) EXPECT_TRUE(c >= 'A' && c <= 'Z') << word;
    std::string placed = Letters();
    std::string sortedWord = word;
    std::sort(placed.begin(), placed.end());
    std::sort(sortedWord.begin(), sortedWord.end());
    // Sorting both sides ignores the random placement but still counts repeats: a word with two
    // A's needs two pickups with an A.
    EXPECT_EQ(placed, sortedWord);
}

}  // namespace

namespace {

// The other ways in: each marks the hunt initialised and takes what it is given; the text form trims its entries,
// leaves out empty ones and logs each word too long and each size it cannot read or that is out of range.
struct InitializeFormCase {
    const char* label;
    std::function<void(meta::WordHuntManager&)> call;
    std::vector<std::string> words;
    std::vector<int> groupSizes;
    bool lettersGroup, randomWords, randomLetters;
    // How many entries this one call leaves out with an error. Empty entries in the text do not
    // count.
    int inputErrors;
};

TEST_F(WordHunt, EveryInitializeFormMarksTheHuntAndTakesItsListsAndSwitches) {
    const std::vector<std::string> designer = {"HERO", "POWER", "CITY"};
    // The two lengths sit on either side of the limit: 32 letters are accepted and 33 are left
    // out. The last case's lambda captures both strings by reference, so the table must not
    // outlive them.
    const std::string tooLong(33, 'A');
    const std::string longest(32, 'B');
    // clang-format off
    const std::vector<InitializeFormCase> cases = {
        {"flag only", [](meta::WordHuntManager& m) { m.Initialize(); },
         designer, {}, false, false, false, 0},
        {"word list", [](meta::WordHuntManager& m) { m.Initialize(std::vector<std::string>{"SKY", "SEA"}); },
         {"SKY", "SEA"}, {}, false, false, false, 0},
        {"lists and switches",
         [](meta::WordHuntManager& m) { m.Initialize(std::vector<std::string>{"RUN"}, {3, 5}, true, true, true); },
         {"RUN"}, {3, 5}, true, true, true, 0},
        {"text", [](meta::WordHuntManager& m) { m.Initialize(" HERO, CITY,,POWER ", "4, 5", false, true, false); },
         {"HERO", "CITY", "POWER"}, {4, 5}, false, true, false, 0},
        {"text with bad sizes",
         [](meta::WordHuntManager& m) { m.Initialize("HERO", "4,x,0,-2,5y,6,33,32", true, false, true); },
         {"HERO"}, {4, 6, 32}, true, false, true, 5},
        {"text with a word too long",
         [&](meta::WordHuntManager& m) { m.Initialize("HERO," + tooLong + "," + longest, "", false, false, false); },
         {"HERO", longest}, {}, false, false, false, 1},
    };
    // clang-format on
    const auto inputErrors = [&] {
        int n = 0;
        // Adds 1 for each matching entry, as the condition is a bool. The ending keeps out the
        // error about the empty reward list, which starts the same way but ends with "turned off".
        for (const auto& e : world.Log().Entries())
            n += e.level == eng::LogLevel::Error && e.message.starts_with("Word hunt: the ") &&
                 e.message.ends_with("; it is left out");
        return n;
    };
    for (const InitializeFormCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The log keeps growing across cases, so each case is judged by the difference. For
        // "4,x,0,-2,5y,6,33,32" that is five: x, 0, -2, 5y and 33 go, while 4, 6 and 32 stay.
        const int errorsBefore = inputErrors();
        // The fixture has already initialised the hunt, so the flag is cleared to show that this
        // form sets it again.
        hunt->IsInitialized = false;
        // Back to the designer's lists and switches, as forms that do not take one of them must
        // leave it alone and would otherwise show the previous case's values.
        hunt->words = designer;
        hunt->letterGroupsSize.clear();
        hunt->wordsAreLettersGroup = hunt->pickWordsInRandomOrder = hunt->spawnLettersInRandomOrder = false;
        c.call(*hunt);
        EXPECT_TRUE(hunt->IsInitialized);
        EXPECT_TRUE(hunt->enabled);
        EXPECT_EQ(hunt->words, c.words);
        EXPECT_EQ(hunt->letterGroupsSize, c.groupSizes);
        EXPECT_EQ(hunt->wordsAreLettersGroup, c.lettersGroup);
        EXPECT_EQ(hunt->pickWordsInRandomOrder, c.randomWords);
        EXPECT_EQ(hunt->spawnLettersInRandomOrder, c.randomLetters);
        EXPECT_EQ(inputErrors() - errorsBefore, c.inputErrors);
    }
    // Settings the game set before are kept by the forms that do not take them.
    EXPECT_EQ(hunt->startAtLevel, 1);

    // Without a reward, any form turns the hunt off.
    hunt->rewards.clear();
    hunt->Initialize("HERO", "", false, false, false);
    EXPECT_FALSE(hunt->enabled);
    EXPECT_FALSE(PlayLevel(1, 2, {}));
    EXPECT_EQ(Letters(), "..");
}

}  // namespace
