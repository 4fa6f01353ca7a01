#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "eng/math/Vector3.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "kit/ObjectTemplate.h"
#include "meta/idleroom/IdleRoomClaimGauge.h"
#include "meta/idleroom/IdleRoomItems.h"

namespace eng {
class Camera;
namespace ui {
class Canvas;
}
}  // namespace eng

namespace meta {

class IdleRoom;

/// Where the room's point `world` is seen through `camera`, as a point of `canvas`: on the canvas's plane for a
/// canvas drawn by a camera, else the screen point; `world` itself without a camera.
eng::Vector3 WorldToCanvasPoint(const eng::Camera* camera, eng::Vector3 world, const eng::ui::Canvas* canvas);

/// What a claim of the chest pays.
class IIdleRoomClaimAction {
public:
    virtual ~IIdleRoomClaimAction() = default;
    virtual void Claim(IdleRoom& room) = 0;
};

/// The idle room: a chest that fills over wall-clock time (also while the app is closed), claimed for a reward when
/// the wait is over, and room items bought step by step with a room currency, which may shorten the wait.
class IdleRoom : public eng::Component {
public:
    static constexpr std::string_view NextClaimTicksKey = "IdleRoom_NextClaimTicks";
    static constexpr std::string_view ClaimDurationKey = "IdleRoom_ClaimDuration";
    static constexpr std::string_view CurrentClaimDurationKey = "IdleRoom_CurrentClaimDuration";

    struct ItemEntry {
        eng::Handle<IdleRoomItem> Item;
        eng::Handle<IdleRoomItemCurrencySpendButton> Button;
        bool WasCurrencyVisible = false;
    };

    /// Local date ticks at which the chest is ready; the first read starts the first cycle (now + `ClaimDuration`),
    /// and a saved value that does not parse is logged and starts a cycle afresh from now.
    int64_t NextClaimTicks();
    void SetNextClaimTicks(int64_t ticks);
    /// Seconds of each new cycle, at least 1; `defaultClaimDuration` until one is saved.
    int ClaimDuration();
    void SetClaimDuration(int seconds);
    /// Seconds of the running cycle (the gauge's full length).
    int CurrentClaimDuration();
    void SetCurrentClaimDuration(int seconds);
    /// The wait left, never below 0.
    TimeSpan Remaining();

    /// The gauge's claim: pays through `ClaimAction` and starts a new cycle; nothing while the wait is not over.
    virtual void OnClaimedGauge();
    /// Ends the wait now (a rewarded speed-up).
    void ClaimTimeOver();
    /// Updates the gauge from the timer.
    virtual void ClaimCheck();
    /// Shows the spend buttons of the `maxSpendButtonsAtOnce` cheapest locked items.
    void Refresh();
    /// Applies the item's bonus, then refreshes.
    virtual void OnItemUnlocked(const IdleRoomItemData& data);
    /// One unit of the item's currency paid into it (a spend button's tap).
    void Spend(IdleRoomItem& item);

    const std::vector<ItemEntry>& ItemEntries() const { return entries_; }
    IIdleRoomWallets* Wallets() const { return wallets.get(); }

    /// The camera the room is seen through; the spend buttons follow their items through it every frame.
    eng::Handle<eng::Camera> camera;
    eng::Handle<eng::GameObject> itemSpendButtonsRoot;
    kit::ObjectTemplate spendButtonTemplate;
    eng::Handle<IdleRoomClaimGauge> claimGauge;
    int maxSpendButtonsAtOnce = 2;
    int defaultClaimDuration = 21600;
    std::shared_ptr<IIdleRoomClaimAction> ClaimAction;
    std::shared_ptr<IIdleRoomWallets> wallets;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnApplicationQuit() override { quit_ = true; }
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }

private:
    void RefreshButtons();
    /// Each spend button onto its item's point as the camera sees it now.
    void PlaceSpendButtons();
    const ItemEntry* EntryOf(const IdleRoomItemData& data) const;
    void OnAnyItemUpdated(const IdleRoomItemData& data);
    void OnAnyItemUnlocked(const IdleRoomItemData& data);

    std::vector<ItemEntry> entries_;
    eng::Handle<eng::ui::Canvas> buttonsCanvas_;
    int64_t nextClaimTicks_ = 0;
    bool nextClaimTicksRead_ = false;
    int64_t lastHeld_ = -1;  // the room currencies held at the buttons' last refresh
    float timeSinceLastClaimCheck_ = 0;
    bool quit_ = false;
};

}  // namespace meta
