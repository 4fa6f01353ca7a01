/*
 * Checks keys, loaded wallets and worn items in live game scenes, through callbacks, trace
 * records, widgets and the active state of models. Keys exist in two amounts, those banked and
 * those pending for the level: finalising moves the pending ones into the bank, capped at three,
 * and a level reset drops them. Saved values have to be written before the world starts, because
 * loading is part of the start. For items, the shop's toggles drive the models on the hero, one
 * shown per slot, and the city avatar takes over the shop's equipped items when it is activated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "eng/scene/GameObject.h"
#include "game/economy/ItemShop.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/PlayerItems.h"
#include "game/economy/PlayerItemsCityBuilder.h"
#include "game/economy/PlayerKeys.h"
#include "game/economy/ShopItem.h"
#include "game/economy/ShopToggle.h"
#include "game/flow/SaveGameManager.h"
#include "game/screens/LevelProgressUI.h"
#include "game/screens/UIKeys.h"
#include "game/screens/UIManager.h"
#include "scenes/ConnectEconomy.h"
#include "support/GameSceneTest.h"

namespace gametest {
namespace {

using game::ItemID;
using game::PlayerKeys;

struct Keys : support::GameSceneTest {
    void SetUp() override {
        Start();
        world.Run(support::kFrame);  // the top bar's widgets start
        keys = PlayerKeys::Instance();
        // Subscribed after the first frame, so the list begins with what the test itself causes.
        keys->OnKeysChanged.Add([this](int count) { shown.push_back(count); });
        world.Trace().ClearCaptured();
    }
    // Walks from the screen manager to the top bar without null checks, so it may be called only
    // once the scene has started.
    game::UIKeys* Widget() const {
        const game::LevelProgressUI* bar = game::UIManager::Instance()->CurrentLevelProgress();
        return bar->keysHolder->GetComponent<game::UIKeys>();
    }

    PlayerKeys* keys = nullptr;
    std::vector<int> shown;
};

// Banking 2 pending keys on top of 2 would give 4, but the bank holds 3. The total may pass the
// cap while keys are pending, which is why listeners hear 4 and then 3.
TEST_F(Keys, BankingAddsThePendingKeysUpToThreeAndTheWidgetShowsThem) {
    keys->SetCollectedKeys(2);
    keys->AddKeysLevel(2, false);
    EXPECT_EQ(keys->TotalCollectedKeys(), 4);

    keys->FinaliseKeysForLevel();

    EXPECT_EQ(keys->CollectedKeys(), 3);
    EXPECT_EQ(keys->CollectedCurrentLevel(), 0);
    EXPECT_EQ(shown, (std::vector<int>{4, 3}));
    EXPECT_EQ(Widget()->ammountActive, 3);
    const auto records = world.Trace().OfKind("wallet");
    // Three calls leave two records. The last one carries the change really made, 3 - 2 = 1, and
    // not the 2 keys that were pending.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1]["currency"], "keys");
    EXPECT_EQ(records[1]["change"], 1);
    EXPECT_EQ(records[1]["balance"], 3);
    EXPECT_EQ(records[1]["operation"], "FinaliseKeysForLevel");
    // The next save keeps the three.
    world.SetPaused(true);
    EXPECT_EQ(world.Prefs().GetInt(game::SaveGameManager::kKeysKey, 0), 3);
}

// Spending is a negative pending amount: 3 banked and -3 pending reach 0 when finalised. The flag
// set to true keeps that step silent, so the first value heard is the 0 from finalising, followed
// by 1 for the new key and 0 for the reset.
TEST_F(Keys, TheTreasureHuntSpendsKeysQuietlyAndAResetDropsThePendingOnes) {
    keys->SetCollectedKeys(3);
    keys->AddKeysLevel(-3, true);
    EXPECT_TRUE(shown.empty());
    keys->FinaliseKeysForLevel();
    EXPECT_EQ(keys->CollectedKeys(), 0);

    keys->AddKeysLevel(1, false);
    keys->ResetCurrentLevelCollectedKeys();
    EXPECT_EQ(keys->CollectedCurrentLevel(), 0);
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 0}));
}

TEST_F(Keys, AKeyIconFliesToTheHolderAndAddsAPendingKeyOnArrival) {
    keys->CollectKeyVisually({0, -300}, 1, 0.5f);
    ASSERT_EQ(keys->FlyingCount(), 1);
    const eng::GameObject* marker = keys->KeyMarker();
    ASSERT_NE(marker, nullptr);
    const eng::Vector3 holder =
        game::UIManager::Instance()->CurrentLevelProgress()->keysHolder->transform()->position();
    EXPECT_LT((marker->transform()->position() - holder).Magnitude(), 1e-3f);
    world.Run(0.3f);
    EXPECT_EQ(keys->CollectedCurrentLevel(), 0);
    world.Run(0.3f);
    EXPECT_EQ(keys->CollectedCurrentLevel(), 1);
    EXPECT_EQ(shown, std::vector<int>{1});
    EXPECT_EQ(keys->FlyingCount(), 0);

    // A reset while a key flies drops it with the other pending keys.
    keys->CollectKeyVisually({0, -300}, 1, 0.5f);
    keys->ResetFlyingKeys();
    keys->ResetCurrentLevelCollectedKeys();
    // Runs past the flight time so that a key delivered late, after the reset, would be noticed.
    world.Run(1.0f);
    EXPECT_EQ(keys->CollectedCurrentLevel(), 0);
}

// ---------------------------------------------------------------- saved values that cannot be right

struct SavedCase {
    const char* name;
    // This and the next field are written to the preferences as they stand, even when out of
    // range.
    int crystals;
    int keys;
    // This and the next field are the amounts expected in play once loading has corrected the
    // saved ones.
    int gems;
    int banked;
    // Counts error log lines, one for each corrected value.
    int errors;
};

// A balance of -40 loads as 0 and 7 keys load as 3, each with one error, while the valid value
// beside it is kept.
const SavedCase kSaved[] = {
    {"AsSaved", 420, 2, 420, 2, 0},
    {"ANegativeBalanceStartsAtZero", -40, 1, 0, 1, 1},
    {"TooManyKeysAreClampedToThree", 10, 7, 10, 3, 1},
};

// Has no scene fixture, because each row must fill the preferences of its own world before
// starting it.
struct SavedWallets : ::testing::TestWithParam<SavedCase> {};

TEST_P(SavedWallets, LoadAsTracedChangesFromNothing) {
    const SavedCase& c = GetParam();
    support::GameWorld world;
    world.Prefs().SetInt(game::SaveGameManager::kCrystalsKey, c.crystals);
    world.Prefs().SetInt(game::SaveGameManager::kKeysKey, c.keys);
    world.Start();

    EXPECT_EQ(game::PlayerCurrency::Instance()->ModifyGems(), c.gems);
    EXPECT_EQ(PlayerKeys::Instance()->CollectedKeys(), c.banked);
    int errors = 0;
    // The message prefix limits the count to complaints about saved values, so an unrelated error
    // in the log does not disturb it.
    for (const auto& r : world.Trace().OfKind("log"))
        if (r["level"] == "error" && r["message"].get<std::string>().starts_with("Saved ")) ++errors;
    EXPECT_EQ(errors, c.errors);
    // The sums start from nothing, so loading must trace the corrected amounts: 7 saved keys
    // appear as a change of 3.
    int gems = 0;
    int banked = 0;
    for (const auto& r : world.Trace().OfKind("wallet")) {
        EXPECT_EQ(r["operation"], "load");
        (r["currency"] == "gems" ? gems : banked) += r["change"].get<int>();
    }
    EXPECT_EQ(gems, c.gems);
    EXPECT_EQ(banked, c.banked);
}

INSTANTIATE_TEST_SUITE_P(Table, SavedWallets, ::testing::ValuesIn(kSaved),
                         [](const auto& param) { return std::string(param.param.name); });

// ---------------------------------------------------------------- items on the hero

struct Items : support::GameSceneTest {
    void SetUp() override {
        Start();
        items = game::PlayerItems::Instance();
        world.Trace().ClearCaptured();
    }
    // A missing model is reported as a failure of its own, since the plain false returned for it
    // would satisfy a test that expects the item to be hidden.
    bool Shown(ItemID id) const {
        for (const game::Equipment& item : items->allItems)
            if (item.id == id) return item.itemReference->activeSelf();
        ADD_FAILURE() << "no model of " << game::ItemIDName(id);
        return false;
    }
    // Names of the analytics events since the trace was last cleared, in the order sent.
    std::vector<std::string> Events() {
        std::vector<std::string> events;
        for (const auto& r : world.Trace().OfKind("analytics")) events.push_back(r["event"]);
        return events;
    }

    game::PlayerItems* items = nullptr;
};

TEST_F(Items, TheHeroWearsOneModelPerItemShownOnlyForTheShopsFreeFirstItems) {
    EXPECT_EQ(items->allItems.size(), game::NamesOf(ItemID{}).size() - 1);  // all but None
    // A fresh player wears the free first item of each tab, and nothing else.
    const std::vector<ItemID> worn{ItemID::Hand_Axe, ItemID::Head_Fire, ItemID::Back_Bow};
    // Comparing each model's state with the list catches an extra model shown as well as a worn
    // one left hidden.
    for (const game::Equipment& item : items->allItems)
        EXPECT_EQ(item.itemReference->activeSelf(), std::ranges::find(worn, item.id) != worn.end())
            << game::ItemIDName(item.id);
}

TEST_F(Items, AnItemHidesTheOtherOfItsSlotOnlyAndTakingOneOffSendsNothing) {
    // Puts one item in each of the three slots, so the next head item has one rival to hide and
    // two neighbours to leave alone.
    for (ItemID id : {ItemID::Head_Headset, ItemID::Hand_Axe, ItemID::Back_Bow}) items->TriggerItem(id, true);
    items->TriggerItem(ItemID::Head_Fire, true);

    EXPECT_TRUE(Shown(ItemID::Head_Fire));
    EXPECT_FALSE(Shown(ItemID::Head_Headset));
    EXPECT_TRUE(Shown(ItemID::Hand_Axe));
    EXPECT_TRUE(Shown(ItemID::Back_Bow));
    EXPECT_EQ(Events().back(), "Items:Selected:Head_Fire");
    // The count is kept so that taking the axe off can be shown to add no event.
    const size_t sent = Events().size();

    items->TriggerItem(ItemID::Hand_Axe, false);
    EXPECT_FALSE(Shown(ItemID::Hand_Axe));
    EXPECT_TRUE(Shown(ItemID::Head_Fire));
    EXPECT_TRUE(Shown(ItemID::Back_Bow));
    EXPECT_EQ(Events().size(), sent);
}

TEST_F(Items, TheHeroFollowsTheShopInUse) {
    game::ItemShop* shop = game::UIManager::Instance()->CurrentItemShop();
    game::ShopItem* sword = nullptr;
    // A tile handle may be empty, so it is tested before its id is read.
    for (const eng::Handle<game::ShopItem>& tile : shop->allItems)
        if (tile && tile->id == ItemID::Hand_Sword) sword = tile.Get();
    ASSERT_NE(sword, nullptr);
    game::ShopToggle* toggle = sword->toggleIsActive.Get();
    // The toggle must start off, or switching it on would change nothing.
    ASSERT_TRUE(toggle && !toggle->isOn());
    toggle->SetIsOn(true);  // the player puts the sword on
    EXPECT_TRUE(Shown(ItemID::Hand_Sword));
    items->Init();            // asked again, still one subscription
    shop->ToggleItem(sword);  // the same tile again, still on
    // One event comes from the toggle and one from the repeated tile. Had the second Init
    // subscribed again, the repeat would have been reported twice, giving three.
    EXPECT_EQ(Events(), (std::vector<std::string>{"Items:Selected:Hand_Sword", "Items:Selected:Hand_Sword"}));
}

// Three letters are enough to part Hand from Head, which first differ at the third. None has
// exactly four letters and is returned whole, so it shares no slot with an item.
TEST(ItemSlots, AreTheFirstThreeLettersOfNamesLongerThanFour) {
    EXPECT_EQ(game::ItemSlotKey(ItemID::Hand_Christmas), "Han");
    EXPECT_EQ(game::ItemSlotKey(ItemID::Head_Fire), "Hea");
    EXPECT_EQ(game::ItemSlotKey(ItemID::Back_Bow), "Bac");
    EXPECT_EQ(game::ItemSlotKey(ItemID::None), "None");
}

TEST_F(Items, TheCityAvatarShowsExactlyTheOlderShopsEquippedItems) {
    game::ItemShop* shop = game::UIManager::Instance()->CurrentItemShop();
    // Worn: the mohawk, unlocked and so put on in place of the free head item; the other free items taken off.
    shop->UnlockBonusItem(ItemID::Head_Mohawk);
    // With the two other free items off, the mohawk is the one equipped item left.
    for (const auto& tile : shop->allItems)
        if (tile->id == ItemID::Hand_Axe || tile->id == ItemID::Back_Bow) tile->toggleIsActive->SetIsOn(false);
    const std::vector<ItemID> equipped{ItemID::Head_Mohawk};
    eng::GameObject* avatar = world.CreateObject("CityAvatar");
    // Kept inactive while the component, its shop source and its models are put in place, because
    // activation is what makes it read them.
    avatar->SetActive(false);
    auto* city = avatar->AddComponent<game::PlayerItemsCityBuilder>();
    city->itemShopSource = scenes::LiveItemShop;  // as the game scene hands it down
    for (ItemID id : {ItemID::Hand_Axe, ItemID::Head_Mohawk, ItemID::Back_Bow}) {
        eng::GameObject* model = world.CreateObject(std::string(game::ItemIDName(id)), avatar->transform());
        // The models start in the wrong state, axe shown and mohawk hidden, so the avatar has to
        // both hide one and show one to pass.
        model->SetActive(id == ItemID::Hand_Axe);
        city->allItems.push_back({id, model});
    }
    avatar->SetActive(true);
    EXPECT_EQ(city->equipedItems, equipped);
    for (const game::Equipment& item : city->allItems)
        EXPECT_EQ(item.itemReference->activeSelf(),
                  std::find(equipped.begin(), equipped.end(), item.id) != equipped.end());
}

}  // namespace
}  // namespace gametest
