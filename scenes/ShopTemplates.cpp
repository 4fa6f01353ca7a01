/*
 * Builds the item shops, the menu buttons that open them and the new-item screen, and leaves them
 * all hidden. One static table of items per category feeds both the tabbed shop and the third
 * shop, so its order sets the tabs, the slots and the sections alike. BuildItemShops adds the menu
 * button first, because the notification badge it returns is handed on to the daily rotation panel
 * inside the tabbed shop. Clicks reach the shops through bound methods or through handles that are
 * checked at the time of the press.
 */
#include "scenes/ShopTemplates.h"

#include <string>
#include <vector>

#include "eng/World.h"
#include "eng/render/ParticleSystem.h"
#include "eng/scene/GameObject.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Widgets.h"
#include "game/ads/RewardVideoButtonDailyRotation.h"
#include "game/economy/CheckMoneyUnlockButton.h"
#include "game/economy/DailyRotationsManager.h"
#include "game/economy/ItemShop.h"
#include "game/economy/ItemShopV3.h"
#include "game/economy/ModelItems.h"
#include "game/economy/PopUp.h"
#include "game/economy/ShopItemV2.h"
#include "game/economy/ShopToggle.h"
#include "game/economy/ToggleInteractions.h"
#include "game/meta/ShopAnalytics.h"
#include "game/screens/ItemShopButtonGate.h"
#include "game/screens/MainMenuUI.h"
#include "game/screens/UIManager.h"
#include "game/screens/UIRandomItemUnlock.h"
#include "meta/runtime/DayManager.h"

namespace scenes {

namespace {

using namespace game;

// The tabs' items in tab order (designer data): the first of each is free; the seasonal ones are never offered.
struct TabRecord {
    // The name is used for the tab's object and, with "Toggle" appended, for its button: "HandTab"
    // gives "HandTabToggle". The third shop reads only the items and has section names of its own.
    const char* name;
    const char* categorySprite;
    std::vector<ItemID> items;
};

// The table is built on first use and lives until the program ends, so references into it stay
// valid. BuildThirdShop indexes it in parallel with its own section names, so the order must stay
// hand, head, back.
const std::vector<TabRecord>& TabRecords() {
    static const std::vector<TabRecord> tabs = {
        {"HandTab",
         "Shop/Category_Hand",
         {ItemID::Hand_Axe, ItemID::Hand_Hammer, ItemID::Hand_Knife, ItemID::Hand_Shield, ItemID::Hand_Sword,
          ItemID::Hand_Christmas}},
        {"HeadTab",
         "Shop/Category_Head",
         {ItemID::Head_Fire, ItemID::Head_Headset, ItemID::Head_InfStones, ItemID::Head_LodrinH, ItemID::Head_Mohawk,
          ItemID::Head_Christmas}},
        {"BackTab",
         "Shop/Category_Back",
         {ItemID::Back_Bow, ItemID::Back_DeadSword, ItemID::Back_SBackpack, ItemID::Back_TendrixLegs,
          ItemID::Back_GratheSword, ItemID::Back_Trident, ItemID::Back_Christmas}},
    };
    return tabs;
}

// A new seasonal item has to be added here as well as to the table, or both shops will treat it as
// an ordinary one.
bool Seasonal(ItemID id) {
    return id == ItemID::Hand_Christmas || id == ItemID::Head_Christmas || id == ItemID::Back_Christmas;
}

std::string ItemSprite(ItemID id) { return "Items/" + std::string(ItemIDName(id)); }

eng::GameObject* Make(eng::Scene& scene, const char* name, eng::Transform* parent, bool active = true) {
    eng::GameObject* object = scene.CreateObject(name, parent);
    object->SetActive(active);
    return object;
}

// Returns the new component instead of its object, so T must be named explicitly at each call.
template <class T>
T* Add(eng::Scene& scene, const char* name, eng::Transform* parent, bool active = true) {
    return Make(scene, name, parent, active)->AddComponent<T>();
}

// The widgets of one tile under `root`, on the object that carries `tile`.
void BuildTileWidgets(ShopItem* tile, const std::function<eng::GameObject*(const char*, bool)>& child) {
    // The callback decides how a child is made, which lets one function serve both the spawned
    // tile, created through the world, and the third shop's tiles, created through the scene.
    // Every tile begins in its locked look: the locked image is shown and the unlocked one hidden.
    tile->itemUnlockedImage = child("ItemUnlockedImage", false)->AddComponent<eng::ui::Image>();
    tile->itemLockedImage = child("ItemLockedImage", true)->AddComponent<eng::ui::Image>();
    tile->toggleIsActive = child("ToggleIsActive", true)->AddComponent<ShopToggle>();
    tile->xMasOverlay = child("XMasOverlay", false);
    tile->background = child("Background", true)->AddComponent<eng::ui::Image>();
}

// The tile template of the tabbed shop.
eng::GameObject* ShopItemTile() {
    // The tile is created without a parent, so the caller has to place it. The lambda may capture
    // by reference because it is used only during the call below.
    eng::World& world = eng::World::Current();
    eng::GameObject* root = world.CreateObject("ShopItem");
    auto* tile = root->AddComponent<ShopItem>();
    BuildTileWidgets(tile, [&](const char* name, bool active) {
        eng::GameObject* o = world.CreateObject(name, root->transform());
        o->SetActive(active);
        return o;
    });
    return root;
}

void BuildTabbedShop(eng::Scene& scene, ItemShop* shop, eng::GameObject* menuBadge, meta::DayManager* days) {
    eng::Transform* root = shop->transform();
    // The shop receives a factory, not a tile. What is built here per tab is just empty slots and
    // item data.
    shop->item = [] { return ShopItemTile(); };

    eng::GameObject* tabsRoot = Make(scene, "Tabs", root);
    eng::GameObject* togglesRoot = Make(scene, "TabToggles", root);
    auto* tabGroup = togglesRoot->AddComponent<ShopToggleGroup>();
    // One tab must stay selected, so pressing the current tab's toggle again cannot switch it off.
    tabGroup->allowSwitchOff = false;
    for (size_t t = 0; t < TabRecords().size(); ++t) {
        const TabRecord& record = TabRecords()[t];
        eng::GameObject* tab = Make(scene, record.name, tabsRoot->transform());
        // Each tab has a toggle group of its own, so choosing a hand item does not clear the
        // choice of a head or back item.
        tab->AddComponent<ShopToggleGroup>();
        ShopTab shopTab{tab, record.categorySprite, {}};
        for (size_t i = 0; i < record.items.size(); ++i) {
            Make(scene, ("Slot" + std::to_string(i)).c_str(), tab->transform());
            // Slots and items are pushed in step, so entry i of the list belongs to "Slot" i.
            // "HandTab" gets Slot0 to Slot5, and the item for Slot5, Hand_Christmas, is the one
            // flagged as seasonal.
            shopTab.items.push_back(Item{record.items[i], ItemSprite(record.items[i]), Seasonal(record.items[i])});
        }
        shop->tabs.push_back(std::move(shopTab));

        auto* toggle = Add<ShopToggle>(scene, (std::string(record.name) + "Toggle").c_str(), togglesRoot->transform());
        toggle->SetGroup(tabGroup);
        // The first tab is switched on before the listener below is added, so this does not call
        // ChangeTabOnClick on a shop that is still being built.
        if (t == 0) toggle->SetIsOn(true);
        // A tab change notifies both toggles, the one going off and the one coming on; testing
        // "on" makes the shop react once. The handle yields null once the shop is gone, and the
        // index is copied because the loop variable does not outlive the loop.
        toggle->onValueChanged.Add(shop, [s = eng::Handle<ItemShop>(shop), index = static_cast<int>(t)](bool on) {
            if (ItemShop* live = s.Get(); live && on) live->ChangeTabOnClick(index);
        });
        shop->tabToggles.push_back(toggle);
    }
    Add<eng::ui::Button>(scene, "PreviousTabButton", root)->onClick.Add(shop, [s = eng::Handle<ItemShop>(shop)] {
        if (ItemShop* live = s.Get()) live->IncreaseOrDecreaseTabNumberOnClick(-1);
    });
    Add<eng::ui::Button>(scene, "NextTabButton", root)->onClick.Add(shop, [s = eng::Handle<ItemShop>(shop)] {
        if (ItemShop* live = s.Get()) live->IncreaseOrDecreaseTabNumberOnClick(1);
    });

    // The preview model, with one hidden object per item it can wear.
    eng::GameObject* model = Make(scene, "ShopModel", root);
    auto* modelItems = model->AddComponent<ModelItems>();
    // The preview gets an object for every item id except None, whether or not a tab lists it, so
    // a newly added id is covered here without further work.
    for (const NamedValue<ItemID>& entry : NamesOf(ItemID{})) {
        if (entry.value == ItemID::None) continue;
        modelItems->allItems.push_back(
            {entry.value, Make(scene, std::string(entry.name).c_str(), model->transform(), false)});
    }
    shop->model = model->transform();
    shop->modelItems = modelItems;

    eng::GameObject* buttons = Make(scene, "UnlockButtons", root);
    auto* unlock = Add<eng::ui::Button>(scene, "RandomItemButton", buttons->transform());
    unlock->onClick.Add<&ItemShop::RandomItemWithCrystalOnClick>(shop);
    shop->unlockButtonText = Add<eng::ui::Label>(scene, "UnlockPriceText", unlock->transform());
    // The shop keeps the parent object, so hiding it removes the button and its price together.
    shop->unlockButtons = buttons;

    auto* popup = Add<PopUp>(scene, "PopUp", root, false);
    eng::GameObject* inner = Make(scene, "PopUpPanel", popup->transform());
    // The pop-up has two levels: the outer object, which carries the component and starts hidden,
    // and the inner panel it refers to. The panel is active itself but cannot be seen until the
    // outer object is.
    popup->popUp = inner;
    popup->itemImage = Add<eng::ui::Image>(scene, "ItemImage", inner->transform());
    shop->popUp = popup;

    Add<eng::ui::Button>(scene, "BackButton", root)->onClick.Add<&ItemShop::GoBackToMenuFromItemShopOnClick>(shop);

    // The daily rotation panel.
    auto* scroll = Add<ShopScrollRect>(scene, "ShopScroll", root);
    scroll->content = Make(scene, "ShopScrollContent", scroll->transform())->AddComponent<eng::ui::RectTransform>();
    auto* rotations = Add<DailyRotationsManager>(scene, "DailyRotation", scroll->content->transform());
    eng::Transform* panel = rotations->transform();
    rotations->dayManager = days;
    rotations->scrollRect = scroll;
    // The badge belongs to the menu, not to this shop, and is null when no new menu button was
    // made.
    rotations->menuNotificationIcon = menuBadge;

    rotations->freeGo = Make(scene, "FreeGo", panel);
    auto* free = Add<eng::ui::Button>(scene, "FreeGemsButton", rotations->freeGo->transform());
    free->onClick.Add<&DailyRotationsManager::GetFreeGems>(rotations);
    rotations->freeGemsButton = free;
    auto* timer = Add<eng::ui::Label>(scene, "FreeGemsTimerText", free->transform());
    timer->SetText("FREE");
    rotations->timerText = timer;
    rotations->freeGemsNotif = Make(scene, "FreeGemsNotif", free->transform(), false);

    auto* gems = Add<eng::ui::Button>(scene, "RVGemsButton", panel);
    auto* gemsVideo = gems->gameObject()->AddComponent<RewardVideoButtonGemsDailyRotation>();
    gemsVideo->rvPlacementName = "DailyRotationGems";
    gemsVideo->dailyRotationManager = rotations;
    rotations->rvGemsButton = gems;
    rotations->rvGo = Make(scene, "RVGo", gems->transform());
    rotations->rvGemsNotif = Make(scene, "RVGemsNotif", gems->transform(), false);
    // This notice hangs under the panel instead of the gems button, so it can stay visible when
    // the button is hidden; the button's own children disappear with it. The loot box below is
    // arranged the same way.
    rotations->rvAvailableTomorrowGo = Make(scene, "RVAvailableTomorrow", panel, false);
    for (int i = 0; i < 3; ++i)
        rotations->squares.push_back(Make(scene, ("Square" + std::to_string(i)).c_str(), panel, false));

    auto* box = Add<eng::ui::Button>(scene, "LootBoxButton", panel);
    auto* boxVideo = box->gameObject()->AddComponent<RewardVideoButtonLootBox>();
    boxVideo->rvPlacementName = "DailyRotationLootBox";
    boxVideo->dailyRotationManager = rotations;
    rotations->lootBoxButton = box;
    rotations->rvLootbox = Make(scene, "RVLootbox", box->transform());
    rotations->lootBoxNotif = Make(scene, "LootBoxNotif", box->transform(), false);
    rotations->availableTomorrowLootbox = Make(scene, "AvailableTomorrowLootbox", panel, false);
    rotations->rewardsTMP = Add<eng::ui::Label>(scene, "LootBoxRewardsText", panel);
    // Both lists are filled in the same pass, so a loot box and its opening effect share an index
    // from 0 to 2.
    for (int i = 0; i < 3; ++i) {
        rotations->lootBoxesVisuals.push_back(Make(scene, ("LootBox" + std::to_string(i)).c_str(), panel, false));
        rotations->cardsPackOpeningVfx.push_back(
            Make(scene, ("CardsPackOpeningVfx" + std::to_string(i)).c_str(), panel, false));
    }
    rotations->gemsVfx = Add<eng::ParticleSystem>(scene, "DailyGemsVfx", panel);
}

// The third shop: three sections of scene tiles, the first of each free.
void BuildThirdShop(eng::Scene& scene, ItemShopV3* shop) {
    eng::Transform* root = shop->transform();
    auto* content = Make(scene, "ScrollContent", root)->AddComponent<eng::ui::RectTransform>();
    content->sizeDelta = {1080.0f, 2400.0f};
    shop->scrollContent = content;
    const char* const sections[] = {"WeaponsItems", "HatsItems", "BackpacksItems"};
    // Pointers to the shop's three fields let the loop fill them by index. This array, the section
    // names and the item table must all keep the same order.
    eng::Handle<eng::Transform>* roots[] = {&shop->weaponsItemsRoot, &shop->hatsItemsRoot, &shop->backpacksItemsRoot};
    for (size_t s = 0; s < std::size(sections); ++s) {
        eng::GameObject* section = Make(scene, sections[s], content->transform());
        section->AddComponent<ShopToggleGroup>();
        *roots[s] = section->transform();
        for (ItemID id : TabRecords()[s].items) {
            eng::GameObject* object = Make(scene, std::string(ItemIDName(id)).c_str(), section->transform());
            auto* tile = object->AddComponent<ShopItemV2>();
            tile->id = id;
            tile->itemSprite = ItemSprite(id);
            tile->xMas = Seasonal(id);
            // This has to come before the wiring below, which uses the toggleIsActive that it
            // creates.
            BuildTileWidgets(
                tile, [&](const char* name, bool active) { return Make(scene, name, object->transform(), active); });
            tile->itemName = Make(scene, "ItemName", object->transform(), false);
            auto* interactions = object->AddComponent<ToggleInteractions>();
            interactions->btnToggle = tile->toggleIsActive;
            interactions->selectedGo = Make(scene, "Selected", object->transform(), false);
            // The group sits on the section, so one item can be selected per category.
            tile->toggleIsActive->SetGroup(section->GetComponent<ShopToggleGroup>());
            tile->toggleIsActive->onValueChanged.Add<&ToggleInteractions::UpdateToggle>(interactions);
        }
        eng::GameObject* button = Make(scene, "RandomItemButton", content->transform());
        auto* press = button->AddComponent<eng::ui::Button>();
        // The section number is captured by value and tells the shop which category to draw from:
        // 0 for weapons, 1 for hats, 2 for backpacks.
        press->onClick.Add(shop, [v3 = eng::Handle<ItemShopV3>(shop), index = static_cast<int>(s)] {
            if (ItemShopV3* live = v3.Get()) live->RandomItemWithCrystalOnClick(index);
        });
        auto* label = Add<eng::ui::Label>(scene, "UnlockPriceText", button->transform());
        label->SetText("700");
        shop->unlockButtonTexts[s] = label;
        shop->unlockButtons[s] = button;
        auto* money = button->AddComponent<CheckMoneyUnlockButton>();
        // The component refers to the very object it sits on, since press was added to the same
        // button.
        money->buttonToUnlock = press->gameObject();
        // Only the first two sections have such a list: s = 0 fills the weapons list, s = 1 the
        // hats list, and the last section's button joins neither.
        if (s < 2)
            (s == 0 ? shop->noMoreWeaponsTransformsToGoUp : shop->noMoreHatsTransformsToGoUp)
                .push_back(button->AddComponent<eng::ui::RectTransform>());
    }
    shop->rvProposal = Make(scene, "RVProposal", root, false);
    auto* popup = Add<PopUp>(scene, "PopUp", root, false);
    eng::GameObject* inner = Make(scene, "PopUpPanel", popup->transform());
    popup->popUp = inner;
    popup->itemImage = Add<eng::ui::Image>(scene, "ItemImage", inner->transform());
    shop->popUp = popup;
    Add<eng::ui::Button>(scene, "BackButton", root)->onClick.Add<&ItemShopV3::GoBackToMainMenuOnClick>(shop);
}

// The menu's button to the shop, unless the menu has one: it shows the shop in use and hides the menu.
eng::GameObject* AddShopButton(eng::Scene& scene, MainMenuUI* menu) {
    // Null is returned both when there is no menu and when it already has a shop button, so the
    // result means "badge newly made" and not "button present". The search covers only the menu's
    // direct children.
    if (!menu) return nullptr;
    eng::Transform* root = menu->transform();
    for (int i = 0; i < root->childCount(); ++i)
        if (root->GetChild(i)->gameObject()->name() == "ItemShopButton") return nullptr;
    auto* button = Add<eng::ui::Button>(scene, "ItemShopButton", root, false);
    // The gate is placed on the menu, not on the button, because the button starts hidden and the
    // gate must be able to run while it is.
    menu->gameObject()->AddComponent<ItemShopButtonGate>()->itemShopButton = button->gameObject();
    // The manager is looked up at the press, not now. Both it and the menu are checked before
    // anything changes, so the menu is never hidden without the shop being asked to open.
    button->onClick.Add(menu, [m = eng::Handle<MainMenuUI>(menu)] {
        UIManager* ui = UIManager::Instance();
        MainMenuUI* shown = m.Get();
        if (!ui || !shown) return;
        ui->ToggleItemShop(true);
        shown->gameObject()->SetActive(false);
    });
    return Make(scene, "DailyRotationNotif", button->transform(), false);
}

}  // namespace

// The manager must not be null, since its refs are read and written directly; either of its two
// menus may be missing.
void BuildItemShops(eng::Scene& scene, UIManager* ui, eng::Transform* parent) {
    auto* days = Add<meta::DayManager>(scene, "DayManager", parent);
    eng::GameObject* badge = AddShopButton(scene, ui->refs.defaultMainMenuUI.Get());
    AddShopButton(scene, ui->refs.defaultMainMenuReworkUI.Get());

    // The first shop is only a bare component, with no tabs or tiles beneath it, so that its ref
    // is filled.
    auto* shopV1 = Add<ItemShop>(scene, "ItemShopV1", parent);
    shopV1->gameObject()->SetActive(false);
    ui->refs.itemShopV1 = shopV1;
    auto* shop = Add<ItemShop>(scene, "ItemShop", parent);
    shop->gameObject()->AddComponent<ShopAnalytics>()->analyticsName = "ItemShop";
    BuildTabbedShop(scene, shop, badge, days);
    shop->gameObject()->SetActive(false);
    // The ref is stored before SetItemShop is called below, so the second shop is already in place
    // when it is chosen.
    ui->refs.itemShopV2 = shop;
    // The remote values choose the second shop; it is the one in use from the start.
    ui->SetItemShop(true);
    auto* shopV3 = Add<ItemShopV3>(scene, "ItemShopV3", parent);
    shopV3->gameObject()->AddComponent<ShopAnalytics>()->analyticsName = "ItemShopV3";
    BuildThirdShop(scene, shopV3);
    shopV3->gameObject()->SetActive(false);
    ui->refs.itemShopV3 = shopV3;
}

// The screen is off twice over: its object is inactive and its canvas disabled. Both have to be
// turned on before anything is drawn.
eng::GameObject* BuildNewItemScreen(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* object = Make(scene, "UIRandomItemUnlock", parent, false);
    auto* screen = object->AddComponent<UIRandomItemUnlock>();
    auto* canvas = object->AddComponent<eng::ui::Canvas>();
    canvas->SetEnabled(false);
    screen->screen = canvas;
    screen->itemName = Add<eng::ui::Label>(scene, "ItemName", object->transform());
    screen->itemImage = Add<eng::ui::Image>(scene, "ItemImage", object->transform());
    screen->categoryImage = Add<eng::ui::Image>(scene, "CategoryImage", object->transform());
    Add<eng::ui::Button>(scene, "CloseButton", object->transform())
        ->onClick.Add<&UIRandomItemUnlock::CloseOnClick>(screen);
    return object;
}

}  // namespace scenes
