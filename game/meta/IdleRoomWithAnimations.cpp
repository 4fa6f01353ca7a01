/*
 * Turns the idle room's claim timer into a small animated scene and carries out its claims and
 * purchases. ClaimCheck maps the elapsed share of the wait to the hero's walk, the arrow, the
 * chest and whether enemies may move. An enemy runs its own loop of walking, fighting, dying and
 * resetting, and shares the room's `fighting` flag so that fights do not overlap. Around this, the
 * hero is dressed from the current hero's data, a bought item's bonus shortens the wait and raises
 * stored totals, currency keys are matched to wallets, and item records are read from JSON.
 */
#include "game/meta/IdleRoomWithAnimations.h"

#include <algorithm>

#include "eng/anim/Animator.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/render/ParticleSystem.h"
#include "eng/scene/Transform.h"
#include "eng/tween/Tweens.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Widgets.h"
#include "game/economy/PlayerCurrency.h"
#include "game/gameplay/LevelManager.h"
#include "game/meta/IdleRoomBonusPanel.h"
#include "game/services/HapticManager.h"
#include "meta/wallets/CurrencyData.h"
#include "meta/wallets/WalletManager.h"

namespace game {

namespace {

// Skips an animator that is not active in the hierarchy. ClaimCheck writes its values again at its
// next run, so a skipped one is made up for then.
void SetBool(const eng::Handle<eng::Animator>& animator, const char* name, bool value) {
    eng::Animator* anim = animator.Get();
    if (anim && anim->gameObject()->activeInHierarchy()) anim->SetBool(name, value);
}

void SetX(const eng::Handle<eng::ui::RectTransform>& rect, float x) {
    if (eng::ui::RectTransform* r = rect.Get()) r->anchoredPosition.x = x;
}

}  // namespace

void IdleRoomWithAnimations::OnStart() {
    if (eng::ui::Label* label = rewardLabel.Get()) label->SetText("x" + std::to_string(rewardAmount));
}

void IdleRoomWithAnimations::OnEnable() {
    // A fight cut short by hiding the room could leave this set, and StartFight refuses to begin
    // while it is.
    fighting = false;
    IdleRoom::OnEnable();
}

void IdleRoomWithAnimations::OnDisable() {
    IdleRoom::OnDisable();
    if (eng::Animator* anim = chestAnimator.Get()) anim->SetBool("Claimed", false);
}

void IdleRoomWithAnimations::ClaimReward() {
    if (eng::Animator* anim = chestAnimator.Get()) anim->SetBool("Claimed", true);
    if (eng::ParticleSystem* vfx = buttonVfx.Get()) vfx->Play();
    if (PlayerCurrency* wallet = PlayerCurrency::Instance())
        wallet->CollectLargeAmountVisually(rewardAmount, eng::Vector2{0, 0}, kGemsPerIcon);
    // A second claim during the wait starts it over; otherwise the first claim's call would clear
    // "Claimed" too early.
    claimedReset_.Kill();
    // The delayed call captures the chest's handle and not the room, so it does not need the room
    // to exist when it fires.
    eng::Handle<eng::Animator> chest = chestAnimator;
    // Also while the room is hidden.
    claimedReset_ = eng::Tweens::DelayedCall(kClaimedResetSeconds, [chest] {
        if (eng::Animator* anim = chest.Get()) anim->SetBool("Claimed", false);
    });
}

void IdleRoomWithAnimations::ClaimCheck() {
    IdleRoom::ClaimCheck();
    const eng::GameObject* menu = mainMenuGo.Get();
    // With the menu hidden only the base check has run, and the scene stays as it was. A missing
    // menu handle counts as shown.
    if (menu && !menu->activeInHierarchy()) return;
    // The value is a divisor below and item bonuses shorten it, so it is kept at 1 or more.
    const int duration = std::max(CurrentClaimDuration(), 1);
    const double remaining = std::chrono::duration<double>(Remaining()).count();
    // With a duration of 3600 and 900 seconds remaining, p is 0.75 and the hero stands three
    // quarters of the way along. At 60 seconds overdue p is about 1.02: the clamped e keeps the
    // hero at the end point, while the unclamped p still passes the tests for a claim.
    const float p = static_cast<float>(1.0 - remaining / duration);
    const float e = std::clamp(p, 0.0f, 1.0f);
    SetX(playerTransform, playerPosAt0 + e * (playerPosAt1 - playerPosAt0));
    // The arrow starts where the hero does but has an end point of its own, so the two cover
    // different distances in the same time.
    SetX(arrowTransform, playerPosAt0 + e * (kArrowEnd - playerPosAt0));
    if (p >= 1) {
        SetBool(playerAnimator, "Walk", false);
        SetBool(chestAnimator, "CanClaim", true);
    } else {
        SetBool(playerAnimator, "Walk", true);
        SetBool(playerAnimator, "Success", false);
        SetBool(chestAnimator, "CanClaim", false);
    }
    if (eng::GameObject* notif = canClaimNotif.Get()) notif->SetActive(p >= 1);
    // Enemies halt for the last 15 percent of the wait: with a duration of 3600, from about 540
    // seconds remaining.
    makeEnemyMove = p < 0.85f;
}

void IdleEnemyBehaviour::OnCreate() {
    // Taken before the enemy has moved, as this is the place ResetEnemy puts it back to.
    if (eng::ui::RectTransform* r = rect.Get()) startX_ = r->anchoredPosition.x;
}

void IdleEnemyBehaviour::ResetEnemy() {
    // The timer holds either the end of a fight or the reset after a death. Dropping it first
    // keeps an old fight from killing an enemy that was put back early.
    timer_.Kill();
    if (eng::ui::RectTransform* r = rect.Get()) r->anchoredPosition.x = startX_;
    fighting_ = false;
    dead_ = false;
    if (eng::Animator* anim = animator.Get()) {
        anim->SetBool("Walk", true);
        anim->SetBool("Fight", false);
        // The trigger and the alpha below are only needed after a death; an enemy that has not
        // died yet is spared both.
        if (diedOnce_) anim->SetTrigger("Reset");
    }
    if (diedOnce_)
        for (const auto& image : enemyImages)
            if (eng::ui::Image* i = image.Get()) i->color.a = 1;
    if (IdleRoomWithAnimations* room = idleRoom.Get()) room->fighting = false;
}

void IdleEnemyBehaviour::OnFixedUpdate() {
    IdleRoomWithAnimations* room = idleRoom.Get();
    eng::ui::RectTransform* r = rect.Get();
    if (!room || !r || dead_ || fighting_ || !room->makeEnemyMove) return;
    // Enemies walk towards smaller x: at a speed of 100 and a fixed step of 0.02 seconds, each
    // step moves one by 2 units.
    r->anchoredPosition.x -= speed * eng::Time::FixedDeltaTime();
    // Reaching the hero is the touch that starts the fight.
    const eng::ui::RectTransform* hero = room->playerTransform.Get();
    // Both are anchored positions, so the test holds only while the two rects share a parent space
    // and anchors. Using <= also catches a step that lands beyond the hero.
    if (hero && r->anchoredPosition.x <= hero->anchoredPosition.x) StartFight();
}

void IdleEnemyBehaviour::StartFight() {
    IdleRoomWithAnimations* room = idleRoom.Get();
    // One fight at a time in a room. An enemy turned away here keeps its own `fighting_` false, so
    // it walks on and tries again at the next fixed step.
    if (!room || room->fighting) return;
    room->fighting = true;
    fighting_ = true;
    if (eng::Animator* hero = room->playerAnimator.Get()) hero->SetBool("Fight", true);
    if (eng::Animator* anim = animator.Get()) {
        anim->SetBool("Walk", false);
        anim->SetBool("Fight", true);
    }
    eng::Handle<IdleEnemyBehaviour> self(this);
    timer_ = eng::Tweens::DelayedCall(kFightSeconds, [self] {
                 if (IdleEnemyBehaviour* e = self.Get()) e->Die();
             }).SetTarget(this);
}

// Ends the fight and leaves the enemy lying until its reset; `dead_` stops OnFixedUpdate from
// moving it meanwhile. The room's flag is released now and not at the reset, so another enemy can
// start a fight during the wait.
void IdleEnemyBehaviour::Die() {
    dead_ = true;
    fighting_ = false;
    diedOnce_ = true;
    if (eng::Animator* anim = animator.Get()) anim->SetTrigger("Dead");
    if (IdleRoomWithAnimations* room = idleRoom.Get()) {
        room->fighting = false;
        if (eng::Animator* hero = room->playerAnimator.Get()) hero->SetBool("Fight", false);
    }
    eng::Handle<IdleEnemyBehaviour> self(this);
    timer_ = eng::Tweens::DelayedCall(kResetSeconds, [self] {
                 if (IdleEnemyBehaviour* e = self.Get()) e->ResetEnemy();
             }).SetTarget(this);
}

void IdleHero::OnEnable() {
    // Tried at once, so a hero whose data is ready is dressed without a wait; the routine is only
    // for data that comes later.
    if (!TryDress()) StartRoutine(Dress());
}

bool IdleHero::TryDress() {
    const IdleRoomWithAnimations* room = idleRoom.Get();
    const LevelManager* levels = LevelManager::Instance();
    // The room's own hero goes before the level's. With neither, no image is touched and false
    // tells the caller to try again.
    const HeroData* data = room && room->currentHeroData        ? &*room->currentHeroData
                           : levels && levels->currentLevelHero ? &*levels->currentLevelHero
                                                                : nullptr;
    if (!data) return false;
    const std::pair<const eng::Handle<eng::ui::Image>*, const std::string*> parts[] = {
        {&head, &data->idleHead},     {&torso, &data->idleTorso},     {&armNear, &data->idleArmNear},
        {&armFar, &data->idleArmFar}, {&legNear, &data->idleLegNear}, {&legFar, &data->idleLegFar}};
    for (const auto& [image, sprite] : parts)
        if (eng::ui::Image* i = image->Get()) i->sprite = *sprite;
    return true;
}

eng::Coroutine IdleHero::Dress() {
    // Waits before each try, since OnEnable has just made one. With a timeout of 2 seconds and a
    // retry of 0.5, for instance, it would try four times and then log the warning.
    for (float waited = 0; waited < kTimeoutSeconds; waited += kRetrySeconds) {
        co_yield eng::WaitForSeconds{kRetrySeconds};
        if (TryDress()) co_return;
    }
    eng::Debug::LogWarning("Failed to retrieve HeroData within the timeout period.");
}

void IdleRoomClaimAction::Claim(meta::IdleRoom& room) {
    // Only this kind of room has a reward to pay here; for another kind the cast gives nullptr and
    // just the haptic plays.
    if (auto* game = dynamic_cast<IdleRoomWithAnimations*>(&room)) game->ClaimReward();
    if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerSuccess();
}

void IdleRoomItemBonus::Apply(meta::IdleRoom& room, const meta::IdleRoomItemData& itemData) const {
    // The length of the wait and the end of the one now running both move by the same amount. A
    // reduction of 600 seconds asks for 3000 in place of 3600 and brings the next claim 600
    // seconds forward, so the purchase also helps the current wait.
    room.SetClaimDuration(room.ClaimDuration() - claimDurationReduction);
    room.SetNextClaimTicks(room.NextClaimTicks() - int64_t{claimDurationReduction} * eng::DateTime::TicksPerSecond);
    // Bonuses add up over purchases: a stored 5 and a bonus of 3 become 8. An empty key means
    // there is nowhere to store the bonus, so it is skipped.
    if (!hammerBonus.Key.empty()) hammerBonus.SetValue(hammerBonus.Value() + hammerBonusAmount);
    if (!gemsMultiplier.Key.empty()) gemsMultiplier.SetValue(gemsMultiplier.Value() + gemsMultiplierAmount);
    IdleRoomBonusPanel* panel = room.gameObject()->GetComponentInChildren<IdleRoomBonusPanel>(true);
    // The bonus has been applied by now; the panel only displays it, so a room without one loses
    // nothing but the card.
    if (!panel) return;
    // Where the bought item's button was: its point in the room.
    eng::Vector3 at{};
    // The item is found by the address of its data, so the caller has to pass the room's own
    // object; an equal copy would not match and `at` would keep its initial value.
    for (const auto& entry : room.ItemEntries())
        if (const meta::IdleRoomItem* item = entry.Item.Get(); item && item->itemData.get() == &itemData)
            at = item->transform()->TransformPoint(item->spendButtonPosition);
    panel->ShowBonusInfo(*this, at, kBonusInfoSeconds, kBonusInfoShrinkSeconds);
}

namespace {

// Finds the currency with this key, the first one if several share it. A missing manager, an empty
// entry and an unknown key all end in nullptr, which the wallet methods turn into 0, false, an
// empty string or no action. The pointer is borrowed from the manager's list, so it is looked up
// for each call and not kept.
const meta::CurrencyData* CurrencyOf(const std::string& key) {
    const meta::WalletManager* manager = meta::WalletManager::Instance();
    if (!manager) return nullptr;
    for (const auto& currency : manager->currencies)
        if (currency && currency->Key == key) return currency.get();
    return nullptr;
}

}  // namespace

int32_t IdleRoomWallets::Amount(const std::string& currencyKey) const {
    const meta::CurrencyData* currency = CurrencyOf(currencyKey);
    return currency ? currency->Value() : 0;
}

void IdleRoomWallets::Add(const std::string& currencyKey, int32_t amount) {
    if (const meta::CurrencyData* currency = CurrencyOf(currencyKey)) currency->Add(amount, "Spend");
}

bool IdleRoomWallets::IsWalletVisible(const std::string& currencyKey) const {
    const meta::WalletManager* manager = meta::WalletManager::Instance();
    const meta::CurrencyData* currency = CurrencyOf(currencyKey);
    return manager && currency && manager->IsWalletVisible(currency);
}

void IdleRoomWallets::ShowWallet(const std::string& currencyKey, bool visible) {
    meta::WalletManager* manager = meta::WalletManager::Instance();
    if (const meta::CurrencyData* currency = CurrencyOf(currencyKey); manager && currency)
        manager->ShowWallet(currency, visible);
}

std::string IdleRoomWallets::Icon(const std::string& currencyKey) const {
    const meta::CurrencyData* currency = CurrencyOf(currencyKey);
    return currency ? currency->icon : std::string();
}

// Reads one item and stops at the first field that fails. The record is filled as it goes, so
// after a false return it may be half written and should not be used.
bool ReadAsset(const eng::Json& json, IdleRoomItemRecord& record, std::string& error) {
    if (!json.is_object()) {
        error = "expected an object";
        return false;
    }
    meta::IdleRoomItemData& data = record.data;
    if (!eng::ReadRequiredField(json, "itemName", data.itemName, error) ||
        !eng::ReadField(json, "description", data.description, error) ||
        !eng::ReadRequiredField(json, "currency", data.currency, error) ||
        !eng::ReadRequiredField(json, "unlockCost", data.unlockCost, error) ||
        !eng::ReadRequiredField(json, "unlockCurrentAmount", data.unlockCurrentAmount.Key, error))
        return false;
    // A cost of 0 passes, so an item can be free. The key may not be empty, because the amount
    // paid so far is kept under it.
    if (data.unlockCost < 0 || data.unlockCurrentAmount.Key.empty()) {
        error = "an item needs a cost of 0 or more and a data key for the amount paid";
        return false;
    }
    // The bonus is optional; an item without one leaves `data.bonus` as it was.
    if (json.contains("bonus")) {
        const eng::Json& b = json["bonus"];
        if (!b.is_object()) {
            error = "field 'bonus': expected an object";
            return false;
        }
        // Built on the side and moved into the record once every field has been read, so a faulty
        // bonus does not get into it.
        auto bonus = std::make_shared<IdleRoomItemBonus>();
        if (!eng::ReadField(b, "claimDurationReduction", bonus->claimDurationReduction, error) ||
            !eng::ReadField(b, "hammerBonusAmount", bonus->hammerBonusAmount, error) ||
            !eng::ReadField(b, "gemsMultiplierAmount", bonus->gemsMultiplierAmount, error) ||
            !eng::ReadField(b, "hammerBonus", bonus->hammerBonus.Key, error) ||
            !eng::ReadField(b, "gemsMultiplier", bonus->gemsMultiplier.Key, error))
            return false;
        data.bonus = std::move(bonus);
    }
    return true;
}

}  // namespace game
