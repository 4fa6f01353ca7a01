#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "eng/core/Event.h"
#include "eng/math/Vector3.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "sdk/core/DataAccessor.h"

namespace eng {
class Animator;
namespace ui {
class Button;
class CanvasGroup;
class Image;
class Label;
}  // namespace ui
}  // namespace eng

namespace meta {

class IdleRoom;
struct IdleRoomItemData;

/// The room's access to the room currencies' wallets, which live in another package: the game hands one over.
class IIdleRoomWallets {
public:
    virtual ~IIdleRoomWallets() = default;
    /// The amount held of the currency whose data key is `currencyKey`.
    virtual int32_t Amount(const std::string& currencyKey) const = 0;
    /// Adds a signed amount (traced as a wallet change).
    virtual void Add(const std::string& currencyKey, int32_t amount) = 0;
    virtual bool IsWalletVisible(const std::string& currencyKey) const = 0;
    virtual void ShowWallet(const std::string& currencyKey, bool visible) = 0;
    /// The currency's art.
    virtual std::string Icon(const std::string& currencyKey) const = 0;
};

/// What an item does to the room once it is bought whole.
class IIdleRoomItemBonus {
public:
    virtual ~IIdleRoomItemBonus() = default;
    virtual void Apply(IdleRoom& room, const IdleRoomItemData& itemData) const = 0;
};

/// A room item as designers describe it; the amount paid into it so far (`unlockCurrentAmount`) is the player's, a
/// persisted data-bank integer.
struct IdleRoomItemData {
    std::string itemName;
    std::string description;
    /// The data key of the room currency it is bought with.
    std::string currency;
    int32_t unlockCost = 0;
    sdk::IntDataAccessor unlockCurrentAmount;
    std::shared_ptr<const IIdleRoomItemBonus> bonus;

    /// Raised at every change of the amount paid into an item, with its record.
    static inline eng::Event<IdleRoomItemData, const IdleRoomItemData&> Updated;
    /// Raised after `Updated` when that change bought the item whole (once: a later change of a bought item only
    /// updates), so whatever listens applies its bonus once.
    static inline eng::Event<IdleRoomItemData, const IdleRoomItemData&> Unlocked;

    /// Registers the amount paid for persistence.
    void Init() const;
    int32_t CurrentAmount() const { return unlockCurrentAmount.Value(); }
    /// Sets the amount paid and tells of the change.
    void SetCurrentAmount(int32_t amount) const;
    /// One unit of its currency paid into it; false, and nothing paid, once it is bought or with the currency empty.
    bool Spend(IIdleRoomWallets& wallets) const;
    /// Paid ÷ cost; 1 for a cost below 1.
    float UnlockRatio() const;
    bool IsUnlocked() const { return CurrentAmount() >= unlockCost; }
};

/// A room object shown exactly while its item is bought.
class IdleRoomItem : public eng::Component {
public:
    void Init();
    void Refresh();

    std::shared_ptr<const IdleRoomItemData> itemData;
    /// Where its spend button sits, in the room's world.
    eng::Vector3 spendButtonPosition{};
};

/// The button that pays one unit of room currency into an item: hidden once the item is bought, "{0}/{1}" of paid and
/// cost, pressable only while the currency is above 0 (full opacity, else half).
class IdleRoomItemCurrencySpendButton : public eng::Component {
public:
    void Init(IdleRoom& room, IdleRoomItem& item);
    void Refresh();
    /// A tap: pays one unit, and while the item stays locked fires "Tapped".
    void OnClicked();
    IdleRoomItem* Item() const { return item_.Get(); }

    eng::Handle<eng::ui::Button> button;
    eng::Handle<eng::ui::CanvasGroup> canvasGroup;
    eng::Handle<eng::Animator> animator;
    eng::Handle<eng::ui::Image> currencyIcon;
    eng::Handle<eng::ui::Image> progression;
    eng::Handle<eng::ui::Label> progressionText;
    eng::Event<IdleRoomItemCurrencySpendButton> Refreshed;

private:
    eng::Handle<IdleRoom> room_;
    eng::Handle<IdleRoomItem> item_;
};

}  // namespace meta
