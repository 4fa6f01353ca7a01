/*
 * Runs a timed chest and a set of purchasable room items. The chest's end date and durations live
 * in the prefs, so the wait is worked out from the clock and not counted in frames; about once a
 * second `OnUpdate` passes what is left to the gauge, whose claim event leads back to
 * `OnClaimedGauge`. `OnCreate` pairs the items with spend buttons in `entries_`, sorted by cost,
 * and the other methods rely on that order. Spending changes an item's record, and the record's
 * events then refresh the item, the buttons and any bonus.
 */
#include "meta/idleroom/IdleRoom.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "eng/core/Format.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/prefs/Prefs.h"
#include "eng/render/Camera.h"
#include "eng/scene/Facades.h"
#include "eng/scene/Transform.h"
#include "eng/ui/Canvas.h"

namespace meta {

namespace {

int64_t NowTicks() { return eng::Clock::Now().Ticks(); }

}  // namespace

// Viewport coordinates link the two cameras: a point at (0.5, 0.5) in the room camera's view is
// put on the ray through the middle of the canvas camera's view, at the plane's distance.
eng::Vector3 WorldToCanvasPoint(const eng::Camera* camera, eng::Vector3 world, const eng::ui::Canvas* canvas) {
    if (!camera) return world;
    const eng::Vector3 viewport = camera->WorldToViewportPoint(world);
    const eng::Camera* canvasCamera = canvas ? canvas->worldCamera.Get() : nullptr;
    if (!canvasCamera) {
        const eng::Vector3 screen = camera->WorldToScreenPoint(world);
        return {screen.x, screen.y, 0.0f};
    }
    return canvasCamera->ViewportPointToRay({viewport.x, viewport.y, 0.0f}).GetPoint(canvas->planeDistance);
}

int64_t IdleRoom::NextClaimTicks() {
    // Read from the store once; every change goes through the setter, which keeps the copy.
    if (nextClaimTicksRead_) return nextClaimTicks_;
    if (eng::Prefs::HasKey(NextClaimTicksKey)) {
        const std::string text = eng::Prefs::GetString(NextClaimTicksKey);
        int64_t ticks = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
        // The whole text must be a number. `from_chars` stops at the first character it can't use,
        // so "123abc" parses as 123 but fails the `end` test; overflow is reported in `ec`, and
        // negative or too large dates are refused by range.
        if (!text.empty() && ec == std::errc() && end == text.data() + text.size() && ticks >= 0 &&
            ticks <= eng::DateTime::MaxTicks) {
            nextClaimTicks_ = ticks;
            nextClaimTicksRead_ = true;
            return ticks;
        }
        eng::Debug::LogError(
            eng::Format("Saved \"{0}\" holds \"{1}\", which is no date; the idle room's wait starts again from now.",
                        NextClaimTicksKey, text));
    }
    // Widened to 64 bits before the multiplication, so that a long wait in ticks does not overflow
    // an `int`.
    const int64_t next = NowTicks() + int64_t{ClaimDuration()} * eng::DateTime::TicksPerSecond;
    SetNextClaimTicks(next);
    return next;
}

// Changes the copy and the store together; writing the pref directly would leave `NextClaimTicks`
// answering with the old copy.
void IdleRoom::SetNextClaimTicks(int64_t ticks) {
    nextClaimTicks_ = ticks;
    nextClaimTicksRead_ = true;
    eng::Prefs::SetString(NextClaimTicksKey, std::to_string(ticks));
}

int IdleRoom::ClaimDuration() {
    // The default is saved on first use, so a later change of `defaultClaimDuration` does not
    // reach a player who already has a saved value.
    if (!eng::Prefs::HasKey(ClaimDurationKey)) SetClaimDuration(defaultClaimDuration);
    return eng::Prefs::GetInt(ClaimDurationKey);
}

// Zero and negative values become 1, so a cycle has some length.
void IdleRoom::SetClaimDuration(int seconds) { eng::Prefs::SetInt(ClaimDurationKey, seconds < 2 ? 1 : seconds); }

// Kept apart from `ClaimDuration` so that a duration changed in the middle of a cycle applies from
// the next one, and the gauge's fill does not jump.
int IdleRoom::CurrentClaimDuration() {
    if (!eng::Prefs::HasKey(CurrentClaimDurationKey)) SetCurrentClaimDuration(ClaimDuration());
    return eng::Prefs::GetInt(CurrentClaimDurationKey);
}

void IdleRoom::SetCurrentClaimDuration(int seconds) { eng::Prefs::SetInt(CurrentClaimDurationKey, seconds); }

TimeSpan IdleRoom::Remaining() { return TimeSpan(std::max<int64_t>(NextClaimTicks() - NowTicks(), 0)); }

void IdleRoom::ClaimCheck() {
    if (IdleRoomClaimGauge* gauge = claimGauge.Get()) gauge->SetTimeLeft(Remaining(), CurrentClaimDuration());
    timeSinceLastClaimCheck_ = 0;
}

void IdleRoom::OnClaimedGauge() {
    // Paid only once the whole wait is over, days included.
    if (Remaining().count() > 0) return;
    // Pays before the new cycle is set up, so a duration changed by the action already counts in
    // the cycle that starts below.
    if (ClaimAction) ClaimAction->Claim(*this);
    SetNextClaimTicks(NowTicks() + int64_t{ClaimDuration()} * eng::DateTime::TicksPerSecond);
    SetCurrentClaimDuration(ClaimDuration());
    ClaimCheck();
}

// Moves the end date to now, which makes `Remaining` zero and the gauge ready at once. It does not
// pay: the player still has to claim.
void IdleRoom::ClaimTimeOver() {
    if (quit_) return;
    SetNextClaimTicks(NowTicks());
    ClaimCheck();
}

void IdleRoom::OnCreate() {
    std::vector<IdleRoomItem*> items;
    for (IdleRoomItem* item : gameObject()->GetComponentsInChildren<IdleRoomItem>(true)) items.push_back(item);
    for (IdleRoomItem* item : items) {
        item->Init();
        ItemEntry entry;
        entry.Item = item;
        // Noted before `OnEnable` shows the wallets, so that `OnDisable` can put each back as it
        // was.
        if (item->itemData && wallets) entry.WasCurrencyVisible = wallets->IsWalletVisible(item->itemData->currency);
        if (spendButtonTemplate) {
            eng::GameObject* object = eng::Objects::Instantiate(spendButtonTemplate);
            if (eng::GameObject* root = itemSpendButtonsRoot.Get())
                object->transform()->SetParent(root->transform(), false);
            if (auto* button = object->GetComponent<IdleRoomItemCurrencySpendButton>()) {
                button->Init(*this, *item);
                entry.Button = button;
            }
        }
        entries_.push_back(entry);
    }
    // Cheapest first, with items lacking data at the end: costs 50, none, 10 become 10, 50, none.
    // `Refresh` depends on this order to pick the cheapest locked items. Equal costs keep the
    // order in which the items were found.
    std::stable_sort(entries_.begin(), entries_.end(), [](const ItemEntry& a, const ItemEntry& b) {
        const IdleRoomItem* x = a.Item.Get();
        const IdleRoomItem* y = b.Item.Get();
        const bool hasX = x && x->itemData, hasY = y && y->itemData;
        if (hasX != hasY) return hasX;
        return hasX && x->itemData->unlockCost < y->itemData->unlockCost;
    });
    if (const eng::GameObject* root = itemSpendButtonsRoot.Get())
        buttonsCanvas_ = root->GetComponentInParent<eng::ui::Canvas>();
    PlaceSpendButtons();
    // Items may be paid for from anywhere (a reward, another screen): the records tell every change.
    IdleRoomItemData::Updated.Add<&IdleRoom::OnAnyItemUpdated>(this);
    IdleRoomItemData::Unlocked.Add<&IdleRoom::OnAnyItemUnlocked>(this);
    if (IdleRoomClaimGauge* gauge = claimGauge.Get()) gauge->Claimed.Add<&IdleRoom::OnClaimedGauge>(this);
}

// The record events are static and outlive the room, so they must not keep a pointer to it.
void IdleRoom::OnDestroy() {
    IdleRoomItemData::Updated.Remove<&IdleRoom::OnAnyItemUpdated>(this);
    IdleRoomItemData::Unlocked.Remove<&IdleRoom::OnAnyItemUnlocked>(this);
}

void IdleRoom::PlaceSpendButtons() {
    // Three or so buttons, each a projection: cheap enough for every frame, and nothing is allocated.
    const eng::Camera* view = camera.Get();
    const eng::ui::Canvas* canvas = buttonsCanvas_.Get();
    for (const ItemEntry& entry : entries_) {
        const IdleRoomItem* item = entry.Item.Get();
        IdleRoomItemCurrencySpendButton* button = entry.Button.Get();
        // Either handle may be empty: the item or button may be gone, or no button was made.
        if (!item || !button) continue;
        const eng::Vector3 world = item->transform()->TransformPoint(item->spendButtonPosition);
        button->transform()->SetPosition(WorldToCanvasPoint(view, world, canvas));
    }
}

const IdleRoom::ItemEntry* IdleRoom::EntryOf(const IdleRoomItemData& data) const {
    // Matched by the record's address, not its content. The events come for any record, so a null
    // answer means that the item is not in this room.
    for (const ItemEntry& entry : entries_)
        if (const IdleRoomItem* item = entry.Item.Get(); item && item->itemData.get() == &data) return &entry;
    return nullptr;
}

void IdleRoom::OnAnyItemUpdated(const IdleRoomItemData& data) {
    const ItemEntry* entry = EntryOf(data);
    if (!entry) return;
    if (IdleRoomItem* item = entry->Item.Get()) item->Refresh();
    // Resets the remembered sum so that `RefreshButtons` does not stop early: an item's progress
    // may have changed while the held amounts look the same.
    lastHeld_ = -1;
    RefreshButtons();
}

void IdleRoom::OnAnyItemUnlocked(const IdleRoomItemData& data) {
    if (EntryOf(data)) OnItemUnlocked(data);
}

void IdleRoom::OnEnable() {
    if (wallets)
        for (const ItemEntry& entry : entries_)
            if (const IdleRoomItem* item = entry.Item.Get(); item && item->itemData)
                wallets->ShowWallet(item->itemData->currency, true);
    timeSinceLastClaimCheck_ = 0;
    // Places the buttons before the first frame is drawn, since the camera may have moved while
    // the room was disabled.
    PlaceSpendButtons();
    ClaimCheck();
    Refresh();
}

void IdleRoom::OnDisable() {
    // While the app quits, the wallets are left as they are.
    if (quit_ || !wallets) return;
    for (const ItemEntry& entry : entries_)
        if (const IdleRoomItem* item = entry.Item.Get(); item && item->itemData)
            wallets->ShowWallet(item->itemData->currency, entry.WasCurrencyVisible);
}

void IdleRoom::OnUpdate() {
    // Runs each frame to follow the camera; the gauge and the currency check below wait for a full
    // second. `ClaimCheck` sets the counter back to zero.
    PlaceSpendButtons();
    timeSinceLastClaimCheck_ += eng::Time::UnscaledDeltaTime();
    if (timeSinceLastClaimCheck_ < 1.0f) return;
    ClaimCheck();
    // The currency may have come in meanwhile.
    RefreshButtons();
}

void IdleRoom::Refresh() {
    int locked = 0;
    for (const ItemEntry& entry : entries_) {
        const IdleRoomItem* item = entry.Item.Get();
        IdleRoomItemCurrencySpendButton* button = entry.Button.Get();
        if (!item || !item->itemData || item->itemData->IsUnlocked()) {
            if (button) button->gameObject()->SetActive(false);
            continue;
        }
        ++locked;
        if (!button) continue;
        // With a limit of 2 and costs 10 (unlocked), 20, 30 and 40, the buttons for 20 and 30 show
        // and the one for 40 is hidden. A locked item without a button still takes up a place.
        button->gameObject()->SetActive(locked <= maxSpendButtonsAtOnce);
        button->Refresh();
    }
}

void IdleRoom::RefreshButtons() {
    // Only a change of the currencies held changes what the buttons show.
    int64_t held = 0;
    // The sum serves only to notice a change, so a currency shared by several items may be counted
    // more than once.
    if (wallets)
        for (const ItemEntry& entry : entries_)
            if (const IdleRoomItem* item = entry.Item.Get(); item && item->itemData)
                held += wallets->Amount(item->itemData->currency);
    if (held == lastHeld_) return;
    lastHeld_ = held;
    for (const ItemEntry& entry : entries_)
        if (IdleRoomItemCurrencySpendButton* button = entry.Button.Get(); button && button->gameObject()->activeSelf())
            button->Refresh();
}

void IdleRoom::Spend(IdleRoomItem& item) {
    // The record's events refresh the room, and apply the bonus once the item is bought.
    if (const IdleRoomItemData* data = item.itemData.get(); data && wallets) data->Spend(*wallets);
}

void IdleRoom::OnItemUnlocked(const IdleRoomItemData& data) {
    // The bonus goes first so that the refresh already shows its effect.
    if (data.bonus) data.bonus->Apply(*this, data);
    Refresh();
}

}  // namespace meta
