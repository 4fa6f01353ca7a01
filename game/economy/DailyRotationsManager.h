#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "eng/render/ParticleSystem.h"
#include "eng/routine/Coroutine.h"
#include "eng/scene/GameObject.h"
#include "eng/ui/Widgets.h"
#include "game/economy/ShopToggle.h"

namespace meta {
class DayManager;
}

namespace game {

class ItemShop;
class ShopItem;

/// The shop's daily rotation: 100 free gems once a day, three gem squares a day paid by rewarded videos (100, 250
/// and 500 gems) and a daily loot box, by video, whose tier moves on by one each day the panel starts, paying the
/// tier's gems and, by the tier's chance, a random item. Day numbers are `meta::DayManager::TotalDays`.
class DailyRotationsManager : public eng::Component {
public:
    static constexpr const char* kFreeGemsLastDayTaken = "FreeGemsLastDayTaken";
    static constexpr const char* kLastDayRVSquareTaken = "LastDayRVSquareTaken";
    static constexpr const char* kRVSquaresTaken = "RVSquaresTaken";
    static constexpr const char* kLootBoxLastDayTaken = "LootBoxLastDayTaken";
    static constexpr const char* kCurrentLootBox = "CurrentLootBox";
    static constexpr const char* kLastDayLootbox = "LastDayLootbox";
    static constexpr int kFreeGems = 100;
    static constexpr std::array<int, 3> kSquareGems = {100, 250, 500};
    static constexpr const char* kFreeGemsEvent = "MainMenu:Shop:DailyRotation:FreeGems";

    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }

    void UpdateDailyRotations();
    void SetupLootBox();
    /// The free-gems label: "FREE" while the gems can be claimed, else the time left to local midnight.
    void UpdateFreeGemsTimer();
    bool CheckIfFreeGemsAvailable() const;
    void SetFreeGemsAvailableOrNot(bool available);
    void CheckSquareTaken();
    bool CheckIfLootBoxAvailable() const;
    void SetLootBoxAvailableOrNot(bool available);
    /// Whether the menu's badge shows: the free gems can be claimed.
    bool CheckIfMenuNotificationEnabled() const { return CheckIfFreeGemsAvailable(); }
    /// The free-gems button.
    void GetFreeGems();
    /// The gems of the next square, after its video paid out.
    void GetGemsFromRVSquare();
    /// The loot box, after its video paid out: its gems at once, the opening, then maybe an item.
    void GetLootboxReward();
    /// Grants a random locked item and returns the routine that shows it until the new-item screen closes; none
    /// when nothing is left.
    std::optional<eng::Coroutine> UnlockRandomItem();

    int CurrentSquareTaken() const { return currentSquaresTaken; }
    void SetCurrentSquareTaken(int count);
    int CurrentLootBox() const { return currentLootBox; }
    void SetCurrentLootBox(int tier);
    /// Whether the loot box's opening is playing.
    bool IsOpeningLootBox() const { return opening_; }
    /// Today's day number (1 without a day counter).
    int Today() const;

    eng::Handle<meta::DayManager> dayManager;
    eng::Handle<eng::ui::Button> rvGemsButton;
    eng::Handle<eng::GameObject> rvGo;
    eng::Handle<eng::GameObject> rvAvailableTomorrowGo;
    std::vector<eng::Handle<eng::GameObject>> squares;
    eng::Handle<eng::GameObject> rvGemsNotif;
    int currentSquaresTaken = 0;
    eng::Handle<eng::GameObject> freeGo;
    eng::Handle<eng::ui::Button> freeGemsButton;
    eng::Handle<eng::GameObject> freeGemsNotif;
    eng::Handle<eng::ui::Label> timerText;
    std::vector<eng::Handle<eng::GameObject>> lootBoxesVisuals;
    std::array<int, 3> gemsRewards = {100, 250, 500};
    std::array<float, 3> itemChances = {10.0f, 25.0f, 50.0f};
    std::vector<eng::Handle<eng::GameObject>> cardsPackOpeningVfx;
    eng::Handle<eng::GameObject> lootBoxNotif;
    eng::Handle<eng::ui::Label> rewardsTMP;
    eng::Handle<eng::ui::Button> lootBoxButton;
    eng::Handle<eng::GameObject> rvLootbox;
    eng::Handle<eng::GameObject> availableTomorrowLootbox;
    /// The menu's bottom bar, hidden while a loot box opens.
    eng::Handle<eng::GameObject> bottomBarMenu;
    eng::Handle<ShopScrollRect> scrollRect;
    int currentLootBox = 0;
    eng::Handle<eng::ParticleSystem> gemsVfx;
    /// The badge on the main menu's shop button.
    eng::Handle<eng::GameObject> menuNotificationIcon;
    bool freeGemsIsInTimer = false;
    /// The older item shop in use, which grants the random item (the screens pick it), and the routine that shows
    /// a granted item on the new-item screen until it closes; the scene hands both down from the screens.
    std::function<ItemShop*()> itemShopSource;
    std::function<eng::Coroutine(ShopItem*)> grantedItemScreen;

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    eng::Coroutine DelayedUpdate();
    eng::Coroutine LootboxRoutine(int tier);
    void EndOpening();
    void RefreshMenuNotification();

    bool opening_ = false;
    int openingTier_ = 0;
    int64_t shownSecond_ = -1;
    int64_t checkedDate_ = -1;
};

}  // namespace game
