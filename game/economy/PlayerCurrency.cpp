/*
 * Keeps the gem balance and turns visible payments into icons that credit the wallet on arrival.
 * Fly records a flight, and Land removes the record and credits it through Pay; a large amount
 * becomes a stream, which a coroutine splits into such flights. Balance changes meet in
 * ChangeBalance, which saturates and traces them, while its callers decide on gain rules, events
 * and analytics. Gems still in flight are not in the balance yet, so ResetFlyingCurrency has to
 * settle both the open flights and the unsent rest of the streams.
 */
#include "game/economy/PlayerCurrency.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "eng/core/Format.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/core/Time.h"
#include "eng/scene/Facades.h"
#include "eng/trace/Trace.h"
#include "eng/tween/Tweens.h"
#include "game/economy/BoostedStartManager.h"
#include "game/kit/ObjectPooler.h"
#include "game/records/GameConfiguration.h"
#include "game/records/GameResources.h"
#include "game/services/ABManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

constexpr float kLargeAmountFloatTime = 0.3f;
constexpr float kLargeAmountAroundPosition = 250.0f;
constexpr int kMultiplyCoinValue = 10;
// The share of the way to the counter a pickup's icon has already made when it appears.
constexpr float kPickupHeadStart = 0.2f;

// A uniform point of the unit disc.
eng::Vector2 InsideUnitCircle(eng::RandomGenerator& random) {
    const float angle = random.Value() * 6.2831853f;
    // The square root spreads the points evenly by area: a draw of 0.25 gives radius 0.5, and the
    // disc of that radius holds a quarter of the area. The plain draw would crowd points at the
    // centre.
    const float radius = std::sqrt(random.Value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

// Asked when a gain is credited, not when its icon sets off, so a gain still in flight when the
// last drone goes lands undoubled. Without either manager nothing is doubled.
bool DronesDoubleGains() {
    const ABManager* ab = ABManager::Instance();
    const BoostedStartManager* boosted = BoostedStartManager::Instance();
    return ab && ab->BoostedStart() && boosted && boosted->CurrentDronesNumber() > 0;
}

}  // namespace

void TraceWalletChange(std::string_view currency, int change, int balance, std::string_view operation) {
    if (!eng::Trace::Enabled()) return;
    eng::Trace::Emit("wallet",
                     {{"currency", currency}, {"change", change}, {"balance", balance}, {"operation", operation}});
}

eng::GameObject* PlayerCurrency::MainCanvas() const {
    if (eng::GameObject* canvas = canvasSource ? canvasSource() : nullptr) return canvas;
    // Else the canvas the scene gave the icons' pool; the flight that asks for it takes its icon from that pool.
    if (const ObjectPooler* pooler = ObjectPooler::Instance()) return pooler->uiCanvas.Get();
    return nullptr;
}

eng::GameObject* PlayerCurrency::HudGemCounter() const { return gemCounterSource ? gemCounterSource() : nullptr; }

PlayerCurrency::PlayerCurrency() {
    flyingCurrency_.reserve(kFlightsReserved);
    streams_.reserve(8);
}

namespace {
// Wallet sums are taken in 64 bits and held at the ends of the balance's range, so a balance near the limit (a
// damaged store, a huge reward) stays the largest rather than wrapping round to a debt.
int Saturated(int64_t value) {
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

void PlayerCurrency::Init() {
    // The icons' destination is made while the HUD is there and the level has not started, so the first gem
    // of a run does not build it mid-play.
    if (!currency2DRef.Get() && HudGemCounter()) Destination();
    OnGemsAmountChanged.Invoke(gemsAmount);
}

// The change comes in 64 bits because the distance between two int balances can exceed an int. At
// 2147483600 a change of 100 stops at 2147483647, and 47 is traced; a change that moves nothing
// leaves no trace.
void PlayerCurrency::ChangeBalance(int64_t change, std::string_view operation) {
    const int before = gemsAmount;
    gemsAmount = Saturated(before + change);
    // What was applied, which a saturated sum makes smaller than what was asked.
    const int applied = static_cast<int>(static_cast<int64_t>(gemsAmount) - before);
    if (applied != 0) TraceWalletChange("gems", applied, gemsAmount, operation);
}

void PlayerCurrency::ReportCurrency(int balance) const {
    if (AnalyticsManager* manager = AnalyticsManager::Instance()) manager->CurrencyChanged(balance);
}

void PlayerCurrency::SetModifyGems(int gems) { ChangeBalance(static_cast<int64_t>(gems) - gemsAmount, "ModifyGems"); }

void PlayerCurrency::LoadSavedGems(int gems) {
    if (gems < 0) {
        eng::Debug::LogError(eng::Format("Saved gem balance {0} is negative; the balance starts at 0.", gems));
        gems = 0;
    }
    ChangeBalance(static_cast<int64_t>(gems) - gemsAmount, "load");
}

void PlayerCurrency::IncreaseCurrency(int amount, bool collectedDuringLevel) {
    if (amount > 0) {
        // Each product is saturated before the next, so neither can overflow 64 bits. A gain of 10
        // with factor 3 and drones left becomes 30, then 60.
        amount = Saturated(static_cast<int64_t>(amount) * gainFactor);
        if (DronesDoubleGains()) amount = Saturated(static_cast<int64_t>(amount) * 2);
    }
    ChangeBalance(amount, "IncreaseCurrency");
    // The level count takes the amount after the gain rules, and charges lower it too: 30 gems
    // less a charge of 50 leave 0. It is updated before the event, so handlers see both figures in
    // step.
    if (collectedDuringLevel)
        collectedCurrentLevel = std::max(0, Saturated(static_cast<int64_t>(collectedCurrentLevel) + amount));
    OnGemsAmountChanged.Invoke(gemsAmount);
    ReportCurrency(gemsAmount);
}

void PlayerCurrency::AddDirectCurrrency(int amount, bool analytics) {
    ChangeBalance(amount, "AddDirectCurrrency");
    OnGemsAmountChanged.Invoke(gemsAmount);
    if (analytics) ReportCurrency(gemsAmount);
}

// With 650 gems a price of 700 is asked as -700: the sum is -50 and the answer no. With 700 gems
// the sum is 0, which is enough.
bool PlayerCurrency::CheckIfEnoughGems(int amount) const {
    // In 64 bits, so that a price near the integer's limit cannot wrap round to a yes.
    return static_cast<int64_t>(amount) + gemsAmount >= 0;
}

void PlayerCurrency::CollectCurrencyVisually(eng::Vector2 start, int value, float flyTime,
                                             bool gemsCollectedDuringLevel, bool analytics) {
    // Reports the balance expected after landing, before any gain rules; Fly is then told not to
    // report, or the same forecast would go out twice.
    if (analytics) ReportCurrency(Saturated(static_cast<int64_t>(gemsAmount) + value));
    const eng::Vector3 destination = Destination();
    const eng::Vector2 headStart{start.x + (destination.x - start.x) * kPickupHeadStart,
                                 start.y + (destination.y - start.y) * kPickupHeadStart};
    Fly(headStart, value, 0.0f, flyTime, 0.0f, false, false,
        gemsCollectedDuringLevel ? Credit::LevelGain : Credit::Gain);
}

void PlayerCurrency::CollectCurrencyVisually(eng::Vector2 start, int value, float floatTime, float flyTime,
                                             float aroundPosition, bool startAtFloatDestination, bool analytics) {
    Fly(start, value, floatTime, flyTime, aroundPosition, startAtFloatDestination, analytics, Credit::Gain);
}

void PlayerCurrency::CollectCurrencyVisuallyDirect(eng::Vector2 start, int value, float floatTime, float flyTime,
                                                   float aroundPosition, bool startAtFloatDestination, bool analytics) {
    Fly(start, value, floatTime, flyTime, aroundPosition, startAtFloatDestination, analytics, Credit::Direct);
}

eng::Vector3 PlayerCurrency::Destination() {
    // Once the marker exists its stored place is the answer, so a counter that moves later does
    // not move the destination.
    if (eng::GameObject* marker = currency2DRef.Get()) return marker->transform()->localPosition();
    eng::GameObject* canvas = MainCanvas();
    eng::GameObject* counter = HudGemCounter();
    const GameResources* resources = GameResources::Instance();
    eng::GameObject* marker = nullptr;
    if (resources && resources->crystalUI) marker = eng::Objects::Instantiate(resources->crystalUI);
    if (!marker) marker = eng::Objects::Create("Currency2DRef");
    marker->SetActive(false);
    // Made where the counter is, then kept under the canvas, where the icons fly.
    if (counter) marker->transform()->SetParent(counter->transform(), false);
    if (canvas) marker->transform()->SetParent(canvas->transform(), true);
    currency2DRef = marker;
    return marker->transform()->localPosition();
}

void PlayerCurrency::Fly(eng::Vector2 start, int value, float floatTime, float flyTime, float aroundPosition,
                         bool startAtFloatDestination, bool analytics, Credit credit) {
    ObjectPooler* pooler = ObjectPooler::Instance();
    eng::GameObject* icon = pooler ? pooler->SpawnFromPool(PooledObjectTag::CrystalUI) : nullptr;
    const eng::Vector3 destination = Destination();
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySfxOneShot(SoundContext::Gameplay, SoundType::Game_CollectGem);
    if (!icon) {
        // A payment is never lost for want of its icon.
        eng::Debug::LogWarning(kMissingIconWarning);
        // Nothing has been reported yet on this path, so the direct credit gets the caller's
        // analytics flag; a gain needs none, since IncreaseCurrency reports by itself.
        if (credit == Credit::Direct)
            AddDirectCurrrency(value, analytics);
        else
            Pay(value, credit);
        return;
    }
    if (analytics) ReportCurrency(Saturated(static_cast<int64_t>(gemsAmount) + value));

    eng::Vector2 from = start;
    if (startAtFloatDestination) {
        const eng::Vector2 around = InsideUnitCircle(scatter_);
        from = {start.x + around.x * aroundPosition, start.y + around.y * aroundPosition};
    }
    icon->transform()->SetLocalPosition({from.x, from.y, 0.0f});
    const uint64_t id = ++nextId_;
    // The callback holds the id rather than a pointer or index, because the list shifts and
    // reallocates as other flights start and land.
    eng::Tween flight = eng::Tweens::LocalMove(icon->transform(), destination, flyTime)
                            .SetEase(eng::Ease::InSine)
                            .SetDelay(floatTime)
                            .OnComplete([this, id] { Land(id); });
    flyingCurrency_.push_back({id, eng::Handle<eng::GameObject>(icon), value, credit, flight});
}

void PlayerCurrency::Pay(int value, Credit credit) {
    switch (credit) {
        case Credit::Direct:
            // No report here: for a direct credit it was made, if asked for, when the icon or its
            // stream set off.
            AddDirectCurrrency(value, false);
            break;
        case Credit::Gain:
            IncreaseCurrency(value, false);
            break;
        case Credit::LevelGain:
            IncreaseCurrency(value, true);
            break;
    }
}

void PlayerCurrency::Land(uint64_t id) {
    auto it =
        std::find_if(flyingCurrency_.begin(), flyingCurrency_.end(), [id](const FlyingGem& g) { return g.id == id; });
    // An id no longer listed has already been settled, so it must not pay again.
    if (it == flyingCurrency_.end()) return;
    // Copied and erased before paying: the credit raises events whose handlers may start flights
    // and so invalidate the iterator, and a reset from a handler would otherwise pay this gem a
    // second time.
    const FlyingGem gem = *it;
    flyingCurrency_.erase(it);
    Pay(gem.value, gem.credit);
    if (eng::GameObject* icon = gem.icon.Get())
        if (ObjectPooler* pooler = ObjectPooler::Instance()) pooler->AddToPool(icon, PooledObjectTag::CrystalUI);
}

void PlayerCurrency::CollectLargeAmountVisually(int amount, eng::Vector2 start, int coinValue) {
    CollectLargeAmountVisually(amount, start, true, coinValue);
}

void PlayerCurrency::CollectLargeAmountVisually(int amount, eng::Vector2 start, bool collectDirect, int coinValue) {
    ReportCurrency(Saturated(static_cast<int64_t>(gemsAmount) + amount));
    if (amount <= 0) return;
    if (coinValue <= 0) {
        // Outside the contract: paid in one icon rather than never.
        eng::Debug::LogError(
            eng::Format("Gem stream of {0} with coin value {1}; sent as one icon.", amount, coinValue));
        coinValue = amount;
    }
    const uint64_t id = ++nextId_;
    // Listed before the routine starts, because the routine looks its stream up by id and ends
    // when it finds none.
    streams_.push_back({id, amount, collectDirect});
    // A stream under way keeps going beside the new one: each pays its own amount.
    StartRoutine(SendLargeAmount(id, start, coinValue));
}

eng::Coroutine PlayerCurrency::SendLargeAmount(uint64_t streamId, eng::Vector2 start, int coinValue) {
    for (;;) {
        // Looked up afresh on each pass, since streams may be added or removed between frames. A
        // stream of 25 with coin value 10 sends 10, 10 and 5; the last icon erases the entry, so
        // the next pass ends the routine here.
        auto it =
            std::find_if(streams_.begin(), streams_.end(), [streamId](const Stream& s) { return s.id == streamId; });
        if (it == streams_.end()) co_return;
        const int value = std::min(coinValue, it->remaining);
        // Taken off the stream before the icon flies, so that each gem is counted in one place
        // only, as a reset pays both lists. The iterator is not used after the flight call, which
        // may credit at once and run handlers that change the list.
        it->remaining -= value;
        const bool direct = it->direct;
        if (it->remaining <= 0) streams_.erase(it);
        const GameConfiguration* config = GameConfiguration::Instance();
        const float flyTime = config ? config->timeToReach : 0.0f;
        if (direct)
            CollectCurrencyVisuallyDirect(start, value, kLargeAmountFloatTime, flyTime, kLargeAmountAroundPosition,
                                          true, false);
        else
            CollectCurrencyVisually(start, value, kLargeAmountFloatTime, flyTime, kLargeAmountAroundPosition, true,
                                    false);
        // One icon a frame: the end of the frame the call came in is still this frame.
        const int64_t sentIn = eng::Time::FrameCount();
        do co_yield eng::WaitForEndOfFrame{};
        while (eng::Time::FrameCount() == sentIn);
    }
}

// With 35 gems collected and a multiplier of 3, 105 is paid as ten icons of 10 and one of 5. The
// event carries the balance without the icons still flying. The level count is left as it was.
void PlayerCurrency::MultiplyGems(eng::Vector2 visualPos) {
    CollectLargeAmountVisually(Saturated(static_cast<int64_t>(collectedCurrentLevel) * multi), visualPos, true,
                               kMultiplyCoinValue);
    OnGemsAmountChanged.Invoke(gemsAmount);
}

void PlayerCurrency::FlyingIcons(std::vector<eng::GameObject*>& out) const {
    out.clear();
    for (const FlyingGem& gem : flyingCurrency_)
        if (eng::GameObject* icon = gem.icon.Get()) out.push_back(icon);
}

void PlayerCurrency::ResetFlyingCurrency() {
    // Streams stop first, so none can send another icon while its rest is being paid below.
    StopAllRoutines();
    ObjectPooler* pooler = ObjectPooler::Instance();
    // Every flight ends before any credit: a credit raises events, and nothing may land twice.
    const size_t flights = flyingCurrency_.size();
    for (size_t i = 0; i < flights; ++i) {
        FlyingGem& gem = flyingCurrency_[i];
        gem.flight.Kill();
        if (eng::GameObject* icon = gem.icon.Get())
            if (pooler) pooler->AddToPool(icon, PooledObjectTag::CrystalUI);
        // Cleared so that a handler asking for the flying icons during the credits does not get
        // one already back in the pool.
        gem.icon = {};
    }
    const size_t streams = streams_.size();
    // Goes by index up to the count taken earlier: handlers may append flights, which can
    // reallocate the list but leaves the old entries in front.
    for (size_t i = 0; i < flights; ++i) Pay(flyingCurrency_[i].value, flyingCurrency_[i].credit);
    // Only the unsent part is paid here: if 30 of a 105 stream have left as icons, this credits 75
    // in one sum.
    for (size_t i = 0; i < streams; ++i)
        if (streams_[i].remaining > 0) Pay(streams_[i].remaining, streams_[i].direct ? Credit::Direct : Credit::Gain);
    // A flight or stream a credit's handler started stays.
    flyingCurrency_.erase(flyingCurrency_.begin(), flyingCurrency_.begin() + static_cast<std::ptrdiff_t>(flights));
    streams_.erase(streams_.begin(), streams_.begin() + static_cast<std::ptrdiff_t>(streams));
}

}  // namespace game
