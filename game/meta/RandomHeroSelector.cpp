/*
 * Chooses between a hero and gems each time the panel is enabled, then sets the panel's pictures
 * and the hunt's reward entry 0 to match. `OnEnable` makes the first choice, and `DressHeroPrize`
 * falls back to `DressGemPrize` when it finds no hero to give. The pictures are switched even
 * without a hunt or with an empty reward list; only the reward entry is then left untouched.
 */
#include "game/meta/RandomHeroSelector.h"

#include "eng/core/Random.h"
#include "game/economy/HeroUnlocker.h"
#include "game/gameplay/LevelManager.h"
#include "game/kit/RunSeeds.h"
#include "game/meta/GameController.h"
#include "game/records/HeroData.h"
#include "game/services/ABManager.h"

namespace game {

namespace {

void ShowImage(const eng::Handle<eng::ui::Image>& image, bool shown) {
    if (eng::ui::Image* i = image.Get()) i->gameObject()->SetActive(shown);
}

}  // namespace

void RandomHeroSelector::OnEnable() {
    const ABManager* ab = ABManager::Instance();
    const HeroUnlocker* heroes = HeroUnlocker::Instance();
    const bool gemsBest = ab && ab->BestPrizeGems();
    // Without a `HeroUnlocker` the prize is gems; without an `ABManager` a hero is still possible.
    if (!gemsBest && heroes && heroes->unlockedCharacters.size() < heroes->allHeroData.size())
        DressHeroPrize(*heroes);
    else
        DressGemPrize();
}

void RandomHeroSelector::DressHeroPrize(const HeroUnlocker& heroes) {
    const int waiting = static_cast<int>(heroes.heroData.size());
    // From the run's seed, not the clock: the same run draws the same prizes.
    eng::Random::InitState(NextRunSeed());
    Characters prize = Characters::None;
    // From two waiting heroes on, the draw starts at index 1 and leaves out the front one. A
    // single waiting hero is taken without a draw, and an empty list leaves `prize` at None.
    if (waiting >= 2) {
        randomCharInt = eng::Random::Range(1, waiting);
        prize = heroes.heroData[static_cast<size_t>(randomCharInt)].heroToUnlock;
    } else if (waiting == 1) {
        randomCharInt = 0;
        prize = heroes.heroData.front().heroToUnlock;
    }
    // A box that holds no hero would open empty: without a hero to give, the main prize is gems.
    if (prize == Characters::None) {
        DressGemPrize();
        return;
    }
    currentRandomCharacter = prize;
    ShowImage(largeImage, true);
    ShowImage(crystalImage, false);
    GameController* hunt = miniGame.Get();
    if (!hunt || hunt->LootboxRewards.empty()) return;
    MultiDimensionalRewards& main = hunt->LootboxRewards.front();
    main.hero = prize;
    const LevelManager* levels = LevelManager::Instance();
    // Without a record or a `menuPose`, the panel picture and the reward icon keep what they had,
    // though the hero is already set.
    const HeroData* record = levels ? levels->GetHeroDataFromCharacter(prize) : nullptr;
    // The picture of the hero's gallery card.
    if (record && !record->menuPose.empty()) {
        if (eng::ui::Image* image = largeImage.Get()) image->sprite = record->menuPose;
        main.icon = record->menuPose;
    }
}

void RandomHeroSelector::DressGemPrize() {
    ShowImage(largeImage, false);
    ShowImage(crystalImage, true);
    GameController* hunt = miniGame.Get();
    if (!hunt || hunt->LootboxRewards.empty()) return;
    MultiDimensionalRewards& main = hunt->LootboxRewards.front();
    main.rewardType = RewardEnum::Collectable;
    // Entry 1 lends its icon; with a single entry the old icon stays. The amount is not changed
    // here, so the gems paid are those already set in entry 0.
    if (hunt->LootboxRewards.size() > 1) main.icon = hunt->LootboxRewards[1].icon;
}

}  // namespace game
