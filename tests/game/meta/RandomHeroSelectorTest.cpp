#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/economy/HeroUnlocker.h"
#include "game/meta/GameController.h"
#include "game/meta/RandomHeroSelector.h"
#include "game/records/HeroData.h"
#include "game/screens/UIManager.h"
#include "game/services/ABManager.h"
#include "support/GameSceneTest.h"

namespace gametest {
namespace {

using game::Characters;
using Reward = game::GameController::RewardEnum;

/// The treasure hunt's prize panel, opened with the hunt as a won level with three keys opens it.
struct RandomHeroSelectorPrize : support::GameSceneTest {
    void SetUp() override {
        Start();
        game::GameController& hunt = Hunt();
        hunt.LootboxRewards[0].rewardType = Reward::Hero;
        hunt.LootboxRewards[1].icon = "GemPrizeIcon";
    }
    // The hunt (the screen above the controller) is hidden until a win with three keys opens it.
    game::GameController& Hunt() { return *world.Get<game::GameController>(); }
    game::HeroUnlocker& Heroes() { return *game::HeroUnlocker::Instance(); }
    game::RandomHeroSelector& Selector() { return *world.Get<game::RandomHeroSelector>(); }
    /// Opens the hunt (a while after the last opening, so the clock-seeded draw differs) and gives its main prize.
    const game::GameController::MultiDimensionalRewards& Open() {
        Hunt().transform()->parent()->gameObject()->SetActive(false);
        world.Run(0.37f);
        game::UIManager::Instance()->ToggleMiniGame();
        return Hunt().LootboxRewards[0];
    }
    bool HeroPictureShown() { return Selector().largeImage->gameObject()->activeSelf(); }
    bool GemPictureShown() { return Selector().crystalImage->gameObject()->activeSelf(); }
};

TEST_F(RandomHeroSelectorPrize, WithThreeWaitingHeroesThePrizeIsTheSecondOrThirdNeverTheFirst) {
    game::HeroUnlocker& heroes = Heroes();
    ASSERT_GE(heroes.heroData.size(), 3u);
    heroes.heroData.resize(3);
    const Characters first = heroes.heroData[0].heroToUnlock;
    std::set<Characters> prizes;
    for (int i = 0; i < 30; ++i) {
        const auto& prize = Open();
        prizes.insert(prize.hero);
        EXPECT_EQ(prize.hero, Selector().currentRandomCharacter);
        EXPECT_EQ(prize.rewardType, Reward::Hero);
        EXPECT_EQ(Selector().randomCharInt == 1 || Selector().randomCharInt == 2, true);
    }
    EXPECT_EQ(prizes, (std::set<Characters>{heroes.heroData[1].heroToUnlock, heroes.heroData[2].heroToUnlock}));
    EXPECT_EQ(prizes.count(first), 0u);
    EXPECT_TRUE(HeroPictureShown());
    EXPECT_FALSE(GemPictureShown());
    // The prize shows, and is shown in the hunt with, the picture of its gallery card.
    const game::HeroData* record = Levels().GetHeroDataFromCharacter(Selector().currentRandomCharacter);
    ASSERT_NE(record, nullptr);
    if (!record->menuPose.empty()) {
        EXPECT_EQ(Selector().largeImage->sprite, record->menuPose);
        EXPECT_EQ(Hunt().LootboxRewards[0].icon, record->menuPose);
    }
}

TEST_F(RandomHeroSelectorPrize, WithOneWaitingHeroThePrizeIsThatHero) {
    Heroes().heroData.resize(1);
    const Characters only = Heroes().heroData[0].heroToUnlock;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Open().hero, only);
}

/// When the main prize is gems instead: its kind becomes gems, with the gem prize's icon.
struct GemPrizeCase {
    const char* name;
    void (*arrange)(RandomHeroSelectorPrize&);
};

const GemPrizeCase kGemPrizes[] = {
    {"BestPrizesGems",
     [](RandomHeroSelectorPrize&) {
         RandomHeroSelectorPrize::Remote().Booleans.AddOrSet("CHEST_BEST_PRIZES_GEMS", true);
         game::ABManager::Instance()->Init();
     }},
    {"EveryHeroUnlocked",
     [](RandomHeroSelectorPrize& t) {
         game::HeroUnlocker& heroes = t.Heroes();
         for (const auto& entry : heroes.allHeroData) heroes.AddUnlockHero(entry.heroToUnlock);
         heroes.heroData.clear();
     }},
    // A hero not yet unlocked but waiting nowhere would make an empty box.
    {"NoHeroWaiting", [](RandomHeroSelectorPrize& t) { t.Heroes().heroData.clear(); }},
};

struct RandomHeroSelectorGems : RandomHeroSelectorPrize, ::testing::WithParamInterface<GemPrizeCase> {};

TEST_P(RandomHeroSelectorGems, TheMainPrizeTurnsIntoGems) {
    GetParam().arrange(*this);

    const auto& prize = Open();

    EXPECT_EQ(prize.rewardType, Reward::Collectable);
    EXPECT_EQ(prize.icon, "GemPrizeIcon");
    EXPECT_FALSE(HeroPictureShown());
    EXPECT_TRUE(GemPictureShown());
}

INSTANTIATE_TEST_SUITE_P(Table, RandomHeroSelectorGems, ::testing::ValuesIn(kGemPrizes),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace gametest
