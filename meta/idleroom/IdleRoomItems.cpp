/*
 * Sells a room item one currency unit at a time and shows its state. The item record is const: the
 * paid amount sits behind its accessor, so the methods change it there and announce it through
 * static events shared by all items. A tap goes from the button to the room, not straight to the
 * record. The item object and the button read current values in `Refresh`, which has to run again
 * after a change.
 */
#include "meta/idleroom/IdleRoomItems.h"

#include "eng/anim/Animator.h"
#include "eng/core/Format.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Widgets.h"
#include "meta/idleroom/IdleRoom.h"
#include "meta/runtime/DataBankSaver.h"

namespace meta {

void IdleRoomItemData::Init() const {
    // Registering can replace the amount with the saved one, so it has to come before the unlock
    // state is read.
    if (!unlockCurrentAmount.Key.empty()) DataBankSaver<int32_t>::Current().Register(unlockCurrentAmount.Key);
}

float IdleRoomItemData::UnlockRatio() const {
    // Also keeps a zero cost out of the division. The ratio has no upper limit: 12 paid of 10
    // gives 1.2.
    if (unlockCost < 1) return 1.0f;
    return static_cast<float>(CurrentAmount()) / static_cast<float>(unlockCost);
}

void IdleRoomItemData::SetCurrentAmount(int32_t amount) const {
    // Taken before the write: with a cost of 5, going from 4 to 5 raises both events, going from 5
    // to 6 just `Updated`.
    const bool wasUnlocked = IsUnlocked();
    unlockCurrentAmount.SetValue(amount);
    Updated.Invoke(*this);
    if (!wasUnlocked && IsUnlocked()) Unlocked.Invoke(*this);
}

bool IdleRoomItemData::Spend(IIdleRoomWallets& wallets) const {
    if (IsUnlocked() || wallets.Amount(currency) <= 0) return false;
    // The wallet is charged first, so listeners of `Updated` already see the reduced currency.
    wallets.Add(currency, -1);
    SetCurrentAmount(CurrentAmount() + 1);
    return true;
}

void IdleRoomItem::Init() {
    if (itemData) itemData->Init();
    Refresh();
}

void IdleRoomItem::Refresh() { gameObject()->SetActive(itemData && itemData->IsUnlocked()); }

void IdleRoomItemCurrencySpendButton::Init(IdleRoom& room, IdleRoomItem& item) {
    room_ = &room;
    item_ = &item;
    eng::ui::Button* b = button.Get();
    // A repeated `Init` must not add a second handler, or one tap would pay twice.
    if (b && !b->onClick.Contains<&IdleRoomItemCurrencySpendButton::OnClicked>(this))
        b->onClick.Add<&IdleRoomItemCurrencySpendButton::OnClicked>(this);
    Refresh();
}

void IdleRoomItemCurrencySpendButton::Refresh() {
    const IdleRoomItem* item = item_.Get();
    const IdleRoom* room = room_.Get();
    const IdleRoomItemData* data = item ? item->itemData.get() : nullptr;
    if (!data || !room) return;
    if (data->IsUnlocked()) {
        gameObject()->SetActive(false);
        Refreshed.Invoke();
        return;
    }
    IIdleRoomWallets* wallets = room->Wallets();
    if (eng::ui::Image* image = currencyIcon.Get(); image && wallets) image->sprite = wallets->Icon(data->currency);
    if (eng::ui::Image* fill = progression.Get()) fill->SetFillAmount(data->UnlockRatio());
    if (eng::ui::Label* text = progressionText.Get())
        text->SetText(eng::Format("{0}/{1}", data->CurrentAmount(), data->unlockCost));
    const bool interactable = wallets && wallets->Amount(data->currency) > 0;
    if (eng::ui::Button* b = button.Get()) b->interactable = interactable;
    if (eng::ui::CanvasGroup* group = canvasGroup.Get()) group->alpha = interactable ? 1.0f : 0.5f;
    Refreshed.Invoke();
}

void IdleRoomItemCurrencySpendButton::OnClicked() {
    IdleRoom* room = room_.Get();
    IdleRoomItem* item = item_.Get();
    if (!room || !item || !item->itemData) return;
    room->Spend(*item);
    // Asked after the payment, so the tap that completes the item fires no trigger.
    if (!item->itemData->IsUnlocked())
        if (eng::Animator* anim = animator.Get()) anim->SetTrigger("Tapped");
}

}  // namespace meta
