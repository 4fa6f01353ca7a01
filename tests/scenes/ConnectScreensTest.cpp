#include <gtest/gtest.h>

#include "eng/scene/Show.h"
#include "eng/ui/Widgets.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/PowerUpgrade.h"
#include "game/economy/UpgradesManager.h"
#include "game/flow/SaveGameManager.h"
#include "game/gameplay/RewardVideoInGameItemCollectable.h"
#include "game/meta/ChristmasManager.h"
#include "game/screens/GameplayUI.h"
#include "game/screens/MainMenuUI.h"
#include "game/screens/RandomItemReward.h"
#include "game/screens/UIManager.h"
#include "game/screens/UpgradeUI.h"
#include "game/services/ABManager.h"
#include "kit/TemplateRegistry.h"
#include "support/GameSceneTest.h"

// What the features and screens tell the layers above them reaches them through the game scene's wiring
// (scenes/ConnectScreens.cpp), checked by the effect a player or the saved game sees.
namespace {

struct ConnectScreens : support::GameSceneTest {
    void SetUp() override { Start(); }
};

TEST_F(ConnectScreens, AnUpgradeBoughtForGemsIsSavedAtOnce) {
    Levels().SetCurrentLevelIndex(3);
    game::ABManager::Instance()->upgradesPriceMulti = 1;
    game::UIManager::Instance()->refs.gameplayUI->gameObject()->SetActive(true);
    game::PowerUpgrade& power = *game::UpgradesManager::Instance()->powerUpgrade();
    game::PlayerCurrency& wallet = *game::PlayerCurrency::Instance();
    wallet.gemsAmount = 0;
    wallet.IncreaseCurrency(power.UpgradeCost() + 5, false);
    const int before = world.Prefs().GetInt(game::SaveGameManager::POWER_UPGRADECOUNT_KEY, 0);

    game::UpgradeUI& widget = *power.gameObject()->GetComponent<game::UpgradeUI>();
    ASSERT_TRUE(widget.upgradeWithCrystal->GetComponent<eng::ui::Button>()->Click());

    // No later save runs in between: the purchase itself saved the new level.
    EXPECT_EQ(world.Prefs().GetInt(game::SaveGameManager::POWER_UPGRADECOUNT_KEY, 0), before + 1);
}

TEST_F(ConnectScreens, TheSeasonalMissionLightsTheMenusMissionsBadgesWhileComplete) {
    game::ChristmasManager& christmas = *game::ChristmasManager::Instance();
    game::MainMenuUI* menu = game::MainMenuUI::Current();
    ASSERT_NE(menu, nullptr);
    const struct {
        int presents;
        bool lit;
    } steps[] = {{1000, true}, {0, false}, {1000, true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.presents);
        christmas.SetChristmasPresentsRecolted(step.presents);
        EXPECT_EQ(menu->refs.missionsNotif->activeSelf(), step.lit);
        EXPECT_EQ(menu->refs.missionsNotifMenu->activeSelf(), step.lit);
    }
}

// The in-level item pickup as the track builds it: a watched video gives the level end's random item for good, and
// the menu's item-shop badge says where it is.
TEST_F(ConnectScreens, AnItemWonByAnInLevelVideoIsUnlockedForGood) {
    game::RandomItemReward::Instance()->randomItem = game::ItemID::Hand_Axe;
    game::MainMenuUI* menu = game::MainMenuUI::Current();
    ASSERT_NE(menu, nullptr);
    eng::Show(menu->refs.itemShopNotif, false);
    const kit::ObjectTemplate pickup = kit::TemplateRegistry::Find("ItemPickup");
    ASSERT_TRUE(pickup);
    eng::GameObject* built = world.Instantiate([&] { return pickup(); });
    auto* video = built->GetComponentInChildren<game::RewardVideoInGameItemCollectable>(true);
    ASSERT_NE(video, nullptr);

    video->OnRVCompleted(true);

    EXPECT_TRUE(menu->refs.itemShopNotif->activeSelf());
}

}  // namespace
