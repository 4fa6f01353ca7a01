/*
 * Checks the equipment shop in its two forms, a tabbed one and a third version chosen by a remote
 * switch. An item starts locked, is unlocked by a purchase or a grant, is worn or not, and is
 * saved by position together with its worn flag. The tests buy with gems or grant items, then
 * compare the shop's lists with the wallet, the labels and the saved values. Seasonal items and
 * the free first item of each tab stay outside the pool that purchases draw from.
 */
#include "game/economy/ItemShop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "eng/prefs/Prefs.h"
#include "game/economy/AchievementManager.h"
#include "game/economy/ItemShopBase.h"
#include "game/economy/ItemShopV3.h"
#include "game/economy/PlayerCurrency.h"
#include "game/flow/SaveGameManager.h"
#include "game/screens/MainMenuUI.h"
#include "game/screens/UIManager.h"
#include "support/GameSceneTest.h"

namespace gametest {
namespace {

using game::ItemID;
using game::ShopItem;

// A shown or hidden object named `name` below `root`, or nullptr.
eng::GameObject* Below(const eng::GameObject* root, std::string_view name) {
    const eng::Transform* t = root->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        eng::GameObject* child = t->GetChild(i)->gameObject();
        if (child->name() == name) return child;
        if (eng::GameObject* deeper = Below(child, name)) return deeper;
    }
    return nullptr;
}

// Turns tiles into their item ids, so that lists can be compared by content and in order.
std::vector<ItemID> Ids(const std::vector<eng::Handle<ShopItem>>& tiles) {
    std::vector<ItemID> ids;
    for (const auto& t : tiles) ids.push_back(t->id);
    return ids;
}

struct ItemShopTest : support::GameSceneTest {
    void StartWithGems(int gems) {
        // Saved before Start, because the wallet takes its opening balance from the save.
        world.Prefs().SetInt(game::SaveGameManager::kCrystalsKey, gems);
        Start();
        shop = game::UIManager::Instance()->CurrentItemShop();
    }
    int Gems() const { return game::PlayerCurrency::Instance()->ModifyGems(); }
    std::string PriceLabel() const { return shop->unlockButtonText->text(); }
    bool UnlockButtonShown() const { return shop->unlockButtons->activeSelf(); }
    int Mission() const { return game::AchievementManager::Instance()->Progress("UnlkItm"); }

    game::ItemShop* shop = nullptr;
};

TEST_F(ItemShopTest, AFreshPlayerHasTheFirstItemOfEveryTabUnlockedAndWornAndTheRestLocked) {
    StartWithGems(0);
    ASSERT_EQ(shop->tabs.size(), 3u);
    for (const eng::Handle<ShopItem>& handle : shop->allItems) {
        const ShopItem& tile = *handle;
        // An item counts as free when it is the first of its own tab, so the same flag decides
        // each of the checks below.
        const bool first = tile.Data().id == shop->tabs[static_cast<size_t>(tile.tabIndex)].items.front().id;
        SCOPED_TRACE(std::string(game::ItemIDName(tile.id)));
        EXPECT_EQ(tile.isUnlocked, first);
        EXPECT_EQ(tile.toggleIsActive->isOn(), first);
        EXPECT_EQ(tile.toggleIsActive->interactable, first);
        EXPECT_EQ(tile.itemUnlockedImage->gameObject()->activeSelf(), first);
        EXPECT_EQ(tile.itemLockedImage->gameObject()->activeSelf(), !first);
    }
    EXPECT_EQ(shop->GetEquipedItems(), (std::vector<ItemID>{ItemID::Hand_Axe, ItemID::Head_Fire, ItemID::Back_Bow}));
    // The free items are worn but not listed here: this list holds what was bought or granted.
    EXPECT_TRUE(shop->unlockedItems.empty());
    // The seasonal items are never offered.
    EXPECT_EQ(Ids(shop->unlockableItems[0]),
              (std::vector<ItemID>{ItemID::Hand_Hammer, ItemID::Hand_Knife, ItemID::Hand_Shield, ItemID::Hand_Sword}));
    EXPECT_EQ(Ids(shop->xMasItems),
              (std::vector<ItemID>{ItemID::Hand_Christmas, ItemID::Head_Christmas, ItemID::Back_Christmas}));
    EXPECT_EQ(PriceLabel(), "700");
    EXPECT_TRUE(UnlockButtonShown());
}

TEST_F(ItemShopTest, ThePriceShownRisesToItsCapWhileEachUnlockChargesTheBasicPrice) {
    // Each step adds half of the basic 700, which is 350: the label goes from 700 to 1050, 1400
    // and 1750, and stops there after three steps.
    Remote().Doubles.AddOrSet("RANDOM_ITEM_PRICE_INCREASE", 0.5);
    StartWithGems(2200);
    std::vector<std::string> labels;
    std::vector<int> balances;
    for (int tap = 0; tap < 4; ++tap) {
        shop->RandomItemWithCrystalOnClick();
        labels.push_back(PriceLabel());
        balances.push_back(Gems());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"1050", "1400", "1750", "1750"}));
    // Three unlocks of 700, then a tap without enough gems: nothing unlocked or charged, the price still rises.
    EXPECT_EQ(balances, (std::vector<int>{1500, 800, 100, 100}));
    EXPECT_EQ(shop->unlockedItems.size(), 3u);
    EXPECT_EQ(Mission(), 3);
    EXPECT_EQ(game::PlayerCurrency::Instance()->RandomItemLastPrice(), 1750);
    // The multiplier counts the price steps and is capped with the price, so four taps still leave
    // it at 3.
    EXPECT_EQ(game::PlayerCurrency::Instance()->RandomItemPriceMultiplier(), 3);
    // Each unlock is saved with its charge.
    EXPECT_EQ(world.Prefs().GetInt(game::ItemShopBase::kOwnedItemsCountKey), 3);
    EXPECT_EQ(world.Prefs().GetInt(game::SaveGameManager::kCrystalsKey), 100);
}

TEST_F(ItemShopTest, AnExhaustedTabSellsNothingAndHidesItsButton) {
    StartWithGems(10000);
    // The first tab has four items for sale, so four taps empty it at a cost of 2800 and leave
    // plenty of gems.
    for (int tap = 0; tap < 4; ++tap) shop->RandomItemWithCrystalOnClick();
    EXPECT_TRUE(shop->unlockableItems[0].empty());
    EXPECT_FALSE(UnlockButtonShown());
    const int gems = Gems();
    const int mission = Mission();

    // The balance would cover another item, so only the empty tab can be what stops the sale.
    shop->RandomItemWithCrystalOnClick();
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(Mission(), mission);
    EXPECT_EQ(shop->unlockedItems.size(), 4u);

    // Another tab with items left shows the button; a tab emptied by grants from elsewhere hides it.
    shop->ChangeTabOnClick(1);
    EXPECT_TRUE(UnlockButtonShown());
    // These four are what the second tab has left to sell. The grants have to hide the button at
    // once, without a change of tab.
    for (ItemID id : {ItemID::Head_Headset, ItemID::Head_InfStones, ItemID::Head_LodrinH, ItemID::Head_Mohawk})
        shop->UnlockBonusItem(id);
    EXPECT_FALSE(UnlockButtonShown());
    shop->RandomItemWithCrystalOnClick();
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(Mission(), mission);
}

TEST(ItemShops, EitherShopSellsALockedItemOfTheChosenSlotWornAndSavedAndNothingWhenShort) {
    for (const bool v3 : {false, true}) {
        SCOPED_TRACE(v3 ? "third shop" : "tabbed shop");
        // Each pass builds its own world, because the switch must be set before the scene starts
        // and nothing bought in the first pass may carry over into the second.
        support::GameWorld world;
        Orbane::Config::PexoDatabase().Booleans.AddOrSet("EQUIPMENTSHOP_V3", v3);
        world.Prefs().SetInt(game::SaveGameManager::kCrystalsKey, 1000);
        world.Start(support::kGameScene);
        const auto Gems = [] { return game::PlayerCurrency::Instance()->ModifyGems(); };
        game::UIManager& ui = *game::UIManager::Instance();
        game::ItemShop* shop = ui.CurrentItemShop();
        game::ItemShopV3* third = ui.refs.itemShopV3.Get();
        // From here on the checks go through the shared base class, so both shops are held to the
        // same rules.
        game::ItemShopBase* live = v3 ? static_cast<game::ItemShopBase*>(third) : shop;
        // The tabbed shop sells from the tab that is open, so the tab is chosen first; the third
        // shop takes the slot as an argument.
        const auto buyHat = [&] {
            if (v3) {
                third->RandomItemWithCrystalOnClick(1);
            } else {
                shop->ChangeTabOnClick(1);
                shop->RandomItemWithCrystalOnClick();
            }
        };
        const size_t lockedHats = live->unlockableItems[1].size();
        ASSERT_EQ(ui.LiveShop(), live);

        buyHat();
        // 1000 less the price of 700.
        EXPECT_EQ(Gems(), 300);
        ASSERT_EQ(live->unlockedItems.size(), 1u);
        const ShopItem* bought = live->unlockedItems[0].tile.Get();
        ASSERT_NE(bought, nullptr);
        EXPECT_EQ(bought->tabIndex, 1);
        EXPECT_TRUE(bought->isUnlocked);
        // A bought item is put on straight away, and exactly one worn entry carries its id.
        EXPECT_TRUE(live->unlockedItems[0].isActive);
        EXPECT_EQ(std::ranges::count(live->GetEquipedItems(), bought->id), 1);
        EXPECT_EQ(live->unlockableItems[1].size(), lockedHats - 1) << "a bought item is not drawn again";
        // Only the bought item is saved, at position 0; the free items take no place in the count.
        EXPECT_EQ(world.Prefs().GetInt(game::ItemShopBase::kOwnedItemsCountKey), 1);
        EXPECT_EQ(world.Prefs().GetInt(game::ItemShopBase::UnlockedItemKey(0)), static_cast<int>(bought->id));
        EXPECT_EQ(world.Prefs().GetInt(game::ItemShopBase::UnlockedItemActiveKey(0)), 1);

        buyHat();
        // The remaining 300 do not cover another 700, so balance and lists stay as they were.
        EXPECT_EQ(Gems(), 300);
        EXPECT_EQ(live->unlockedItems.size(), 1u);
        EXPECT_EQ(live->unlockableItems[1].size(), lockedHats - 1);
        if (v3) {
            EXPECT_TRUE(third->rvProposal->activeSelf()) << "the short balance is offered gems by video";
        }

        // The menu opens the live shop, and its back control closes it and shows the menu again.
        game::MainMenuUI* menu = ui.CurrentMainMenu();
        ASSERT_NE(menu, nullptr);
        menu->GoToItemShopOnClick();
        EXPECT_TRUE(live->gameObject()->activeSelf());
        EXPECT_FALSE(menu->gameObject()->activeSelf());
        if (v3)
            third->GoBackToMainMenuOnClick();
        else
            shop->GoBackToMenuFromItemShopOnClick();
        EXPECT_FALSE(live->gameObject()->activeSelf());
        EXPECT_TRUE(menu->gameObject()->activeSelf());
    }
}

TEST_F(ItemShopTest, TheLevelEndDrawOffersTheFirstItemUntilLevelFiveOrTheFirstUnlock) {
    StartWithGems(0);
    for (int level = 0; level <= 4; ++level) {
        Levels().SetCurrentLevelIndex(level);
        // With nothing unlocked yet, level indexes 0 to 4 give the same item each time. It is
        // Hand_Shield, which is third in the first tab's list of locked items and not its front.
        ShopItem* drawn = shop->GetRandomItem();
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->id, ItemID::Hand_Shield) << "level index " << level;
    }
    Levels().SetCurrentLevelIndex(5);
    // From here the draw is random, so only what holds for any result is checked, over several
    // draws.
    for (int draw = 0; draw < 20; ++draw) {
        ShopItem* drawn = shop->GetRandomItem();
        ASSERT_NE(drawn, nullptr);
        EXPECT_FALSE(drawn->isUnlocked);
        EXPECT_FALSE(drawn->Data().xMas);
    }

    // After a first unlock the draw is at random from level index 0 too, never an unlocked item.
    Levels().SetCurrentLevelIndex(0);
    // Granting the fixed item ends the fixed draw, even back at level index 0 where it applied
    // before.
    shop->UnlockBonusItem(ItemID::Hand_Shield);
    for (int draw = 0; draw < 20; ++draw) {
        ShopItem* drawn = shop->GetRandomItem();
        ASSERT_NE(drawn, nullptr);
        EXPECT_NE(drawn->id, ItemID::Hand_Shield);
    }
    // A grant of what is not locked changes nothing.
    shop->UnlockBonusItem(ItemID::Hand_Shield);
    // Hand_Axe is a free item and unlocked from the start, and Back_Christmas is a seasonal one
    // that is not for sale.
    shop->UnlockBonusItem(ItemID::Hand_Axe);
    shop->UnlockBonusItem(ItemID::Back_Christmas);
    EXPECT_EQ(shop->unlockedItems.size(), 1u);
}

TEST_F(ItemShopTest, SavedItemsComeBackWornAsSavedAndStartingUpRewritesNothing) {
    // Two saved items share the first tab; only the one at position 1 is marked as worn.
    world.Prefs().SetInt(game::ItemShopBase::kOwnedItemsCountKey, 2);
    world.Prefs().SetInt(game::ItemShopBase::UnlockedItemKey(0), static_cast<int>(ItemID::Hand_Sword));
    world.Prefs().SetInt(game::ItemShopBase::UnlockedItemActiveKey(0), 0);
    world.Prefs().SetInt(game::ItemShopBase::UnlockedItemKey(1), static_cast<int>(ItemID::Hand_Knife));
    world.Prefs().SetInt(game::ItemShopBase::UnlockedItemActiveKey(1), 1);
    StartWithGems(0);

    EXPECT_EQ(shop->unlockedItems,
              (std::vector<game::UnlockedItem>{{ItemID::Hand_Sword, false}, {ItemID::Hand_Knife, true}}));
    // The saved Hand_Knife takes the place of the free Hand_Axe, while the other two slots keep
    // their free items.
    EXPECT_EQ(shop->GetEquipedItems(), (std::vector<ItemID>{ItemID::Hand_Knife, ItemID::Head_Fire, ItemID::Back_Bow}));
    // Saved items leave the pool whether they are worn or not, so they cannot be sold a second
    // time.
    EXPECT_EQ(Ids(shop->unlockableItems[0]), (std::vector<ItemID>{ItemID::Hand_Hammer, ItemID::Hand_Shield}));
    EXPECT_EQ(world.Prefs().GetInt(game::ItemShopBase::UnlockedItemActiveKey(0)), 0);
    EXPECT_EQ(world.Prefs().GetInt(game::ItemShopBase::UnlockedItemActiveKey(1)), 1);
}

TEST_F(ItemShopTest, WithTheThirdShopLiveRewardsReachItsItems) {
    Remote().Booleans.AddOrSet("EQUIPMENTSHOP_V3", true);
    StartWithGems(0);
    game::ItemShopV3* v3 = game::UIManager::Instance()->refs.itemShopV3.Get();
    // The tabbed shop is not built when the third one is live. The calls below are still made on
    // it, and their results have to come from the third shop.
    ASSERT_FALSE(shop->IsBuilt());

    ShopItem* drawn = shop->GetRandomItem();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->id, ItemID::Hand_Shield);
    // Compares tile addresses and not ids, which shows that the drawn tile is one of the third
    // shop's own.
    EXPECT_NE(std::ranges::find(v3->allItems, drawn, [](const auto& h) { return h.Get(); }), v3->allItems.end());

    shop->UnlockBonusItem(ItemID::Head_Mohawk);
    ASSERT_EQ(v3->unlockedItems.size(), 1u);
    EXPECT_EQ(v3->unlockedItems[0].id, ItemID::Head_Mohawk);
    // The saved position and key are the same as the tabbed shop uses, so the save does not depend
    // on which shop is live.
    EXPECT_EQ(world.Prefs().GetInt(game::ItemShopBase::UnlockedItemKey(0)), static_cast<int>(ItemID::Head_Mohawk));
    ShopItem* chosen = shop->ChooseRandomItem();
    ASSERT_NE(chosen, nullptr);
    EXPECT_FALSE(chosen->isUnlocked);
}

}  // namespace
}  // namespace gametest
