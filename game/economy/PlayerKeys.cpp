/*
 * Moves keys through three stages: in flight, pending for the level, and banked. A flight's keys
 * count only once its tween completes and `Arrive` adds them to the pending ones.
 * `FinaliseKeysForLevel` then folds the pending keys into the banked count, whose every write goes
 * through `ChangeBanked` to be clamped and traced. Icons circulate between `flights_` and
 * `idleIcons_` and are created only when no idle one is left.
 */
#include "game/economy/PlayerKeys.h"

#include <algorithm>

#include "eng/core/Format.h"
#include "eng/core/Log.h"
#include "eng/scene/Facades.h"
#include "eng/tween/Tweens.h"
#include "game/economy/PlayerCurrency.h"
#include "game/records/GameResources.h"

namespace game {

namespace {

constexpr size_t kFlightsReserved = 8;

}  // namespace

PlayerKeys::PlayerKeys() {
    flights_.reserve(kFlightsReserved);
    idleIcons_.reserve(kFlightsReserved);
}

void PlayerKeys::ChangeBanked(int keys, const char* operation) {
    const int before = collectedKeys_;
    collectedKeys_ = std::clamp(keys, 0, kMaxKeys);
    // The traced change is the one left after clamping: with 2 banked and 4 asked for, the count
    // becomes 3 and the trace says +1.
    if (collectedKeys_ != before) TraceWalletChange("keys", collectedKeys_ - before, collectedKeys_, operation);
}

void PlayerKeys::SetCollectedKeys(int keys) { ChangeBanked(keys, "SetCollectedKeys"); }

void PlayerKeys::LoadSavedKeys(int keys) {
    if (keys < 0 || keys > kMaxKeys)
        eng::Debug::LogError(eng::Format("Saved key count {0} is outside 0 to {1}; {2} keys are kept.", keys, kMaxKeys,
                                         std::clamp(keys, 0, kMaxKeys)));
    ChangeBanked(keys, "load");
}

void PlayerKeys::AddKeysLevel(int amount, bool doNotInvokeOnKeysChanged) {
    collectedCurrentLevel_ += amount;
    // Listeners get pending plus banked keys, which is not capped: 3 banked and 2 pending give 5
    // until the level is finalised.
    if (amount != 0 && !doNotInvokeOnKeysChanged) OnKeysChanged.Invoke(collectedCurrentLevel_ + collectedKeys_);
}

eng::GameObject* PlayerKeys::TakeIcon(eng::GameObject* canvas) {
    // Handles whose icon no longer exists are dropped on the way to a live one.
    while (!idleIcons_.empty()) {
        eng::GameObject* icon = idleIcons_.back().Get();
        idleIcons_.pop_back();
        if (icon) {
            icon->SetActive(true);
            return icon;
        }
    }
    const GameResources* resources = GameResources::Instance();
    eng::GameObject* icon = nullptr;
    if (resources && resources->keyUI) icon = eng::Objects::Instantiate(resources->keyUI);
    if (!icon) icon = eng::Objects::Create("KeyUI");
    if (canvas) icon->transform()->SetParent(canvas->transform(), false);
    return icon;
}

void PlayerKeys::CollectKeyVisually(eng::Vector2 start, int value, float flyTime) {
    eng::GameObject* canvas = canvasSource ? canvasSource() : nullptr;
    if (!keyMarker_.Get()) {
        eng::GameObject* marker = eng::Objects::Create("KeyMarker");
        marker->SetActive(false);
        // The holder gives the marker its place; the canvas then becomes its parent, so that its
        // local position is in the same coordinates as the icons flown to it.
        if (eng::GameObject* holder = keysHolderSource ? keysHolderSource() : nullptr)
            marker->transform()->SetParent(holder->transform(), false);
        if (canvas) marker->transform()->SetParent(canvas->transform(), true);
        keyMarker_ = marker;
    }
    eng::GameObject* icon = TakeIcon(canvas);
    icon->transform()->SetLocalPosition({start.x, start.y, 0.0f});
    // Flights can end in another order than they began and shift within the vector, so the
    // callback carries an id instead of an index.
    const uint64_t id = ++nextId_;
    eng::Tween tween = eng::Tweens::LocalMove(icon->transform(), keyMarker_->transform()->localPosition(), flyTime)
                           .SetEase(eng::Ease::InSine)
                           .OnComplete([this, id] { Arrive(id); });
    flights_.push_back({id, eng::Handle<eng::GameObject>(icon), value, tween});
}

void PlayerKeys::Arrive(uint64_t id) {
    auto it = std::find_if(flights_.begin(), flights_.end(), [id](const Flight& f) { return f.id == id; });
    // A flight already cleared by a reset is not found, and adds no keys.
    if (it == flights_.end()) return;
    // Copied because the erase destroys or overwrites the element, while its icon and value are
    // needed below.
    const Flight flight = *it;
    flights_.erase(it);
    if (eng::GameObject* icon = flight.icon.Get()) {
        icon->SetActive(false);
        idleIcons_.push_back(flight.icon);
    }
    AddKeysLevel(flight.value, false);
}

void PlayerKeys::ResetFlyingKeys() {
    for (Flight& flight : flights_) {
        // Stopped before its icon becomes idle, so an old tween does not move an icon that a new
        // flight has taken.
        flight.tween.Kill();
        if (eng::GameObject* icon = flight.icon.Get()) {
            icon->SetActive(false);
            idleIcons_.push_back(flight.icon);
        }
    }
    flights_.clear();
}

void PlayerKeys::FinaliseKeysForLevel() {
    // Banking must precede the reset, which zeroes the pending count: 2 banked and 2 pending
    // become 3, and one key is lost.
    ChangeBanked(collectedKeys_ + collectedCurrentLevel_, "FinaliseKeysForLevel");
    ResetCurrentLevelCollectedKeys();
}

void PlayerKeys::ResetCurrentLevelCollectedKeys() {
    collectedCurrentLevel_ = 0;
    OnKeysChanged.Invoke(collectedKeys_);
}

}  // namespace game
