#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "eng/assets/Assets.h"
#include "eng/json/Json.h"
#include "eng/routine/Coroutine.h"
#include "eng/tween/Tween.h"
#include "game/records/HeroData.h"
#include "meta/idleroom/IdleRoom.h"
#include "sdk/core/ScriptableData.h"

namespace eng {
class Animator;
class ParticleSystem;
namespace ui {
class Image;
class Label;
class RectTransform;
}  // namespace ui
}  // namespace eng

namespace meta {
class WalletManager;
}

namespace game {

/// The game's idle room: the chest pays `rewardAmount` gems as flying icons, and the room shows its hero walking
/// from `playerPosAt0` to `playerPosAt1` and an arrow from `playerPosAt0` to 340 as the wait runs down.
class IdleRoomWithAnimations : public meta::IdleRoom {
public:
    static constexpr float kArrowEnd = 340;
    static constexpr float kClaimedResetSeconds = 4;
    static constexpr int kGemsPerIcon = 10;

    /// Opens the chest and pays the gems; "Claimed" goes back 4 s of game time later.
    void ClaimReward();
    void ClaimCheck() override;

    int rewardAmount = 300;
    eng::Handle<eng::GameObject> canClaimNotif;
    eng::Handle<eng::GameObject> mainMenuGo;
    eng::Handle<eng::ParticleSystem> buttonVfx;
    eng::Handle<eng::ui::Label> rewardLabel;
    eng::Handle<eng::ui::RectTransform> playerTransform;
    eng::Handle<eng::ui::RectTransform> arrowTransform;
    eng::Handle<eng::Animator> playerAnimator;
    eng::Handle<eng::Animator> chestAnimator;
    float playerPosAt0 = -330;
    float playerPosAt1 = 275;
    bool fighting = false;
    bool makeEnemyMove = true;
    /// The hero the room shows: the gallery's highlighted unlocked hero; none until one is highlighted.
    std::optional<HeroData> currentHeroData;
    eng::Handle<class IdleEnemyBehaviour> enemy;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    eng::Tween claimedReset_;
};

/// The enemy that walks in from the right while the wait is far from over (the room's `makeEnemyMove`), `speed`
/// units a second of physics time; when it reaches the hero they fight, and 1.66 s later it dies and comes back
/// from its start 4 s after.
class IdleEnemyBehaviour : public eng::Component {
public:
    static constexpr float kFightSeconds = 1.66f;
    static constexpr float kResetSeconds = 4.0f;

    /// Back at the start, walking again (after a death also the "Reset" trigger and its pictures opaque).
    void ResetEnemy();
    bool IsFighting() const { return fighting_; }
    bool IsDead() const { return dead_; }

    float speed = 5;
    eng::Handle<IdleRoomWithAnimations> idleRoom;
    std::vector<eng::Handle<eng::ui::Image>> enemyImages;
    eng::Handle<eng::Animator> animator;
    eng::Handle<eng::ui::RectTransform> rect;

protected:
    void OnCreate() override;
    void OnEnable() override { ResetEnemy(); }
    void OnFixedUpdate() override;
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::FixedUpdate; }

private:
    void StartFight();
    void Die();

    float startX_ = 0;
    bool fighting_ = false;
    bool dead_ = false;
    bool diedOnce_ = false;
    eng::Tween timer_;
};

/// The room's hero: the six idle pictures of the room's hero, else of the level's; while neither is known it asks
/// again every 0.4 s for up to 2 s, then warns.
class IdleHero : public eng::Component {
public:
    static constexpr float kRetrySeconds = 0.4f;
    static constexpr float kTimeoutSeconds = 2.0f;

    eng::Handle<IdleRoomWithAnimations> idleRoom;
    eng::Handle<eng::ui::Image> head, torso, armNear, armFar, legNear, legFar;

protected:
    void OnEnable() override;

private:
    eng::Coroutine Dress();
    bool TryDress();
};

/// The chest's claim: the room's reward and a success haptic.
class IdleRoomClaimAction : public meta::IIdleRoomClaimAction {
public:
    void Claim(meta::IdleRoom& room) override;
};

/// A bought item shortens the claim duration and the running wait by `claimDurationReduction` seconds and adds its
/// two displayed gains.
class IdleRoomItemBonus : public meta::IIdleRoomItemBonus {
public:
    /// The bought bonus shows this long, then shrinks away in the second time.
    static constexpr float kBonusInfoSeconds = 2;
    static constexpr float kBonusInfoShrinkSeconds = 1;

    void Apply(meta::IdleRoom& room, const meta::IdleRoomItemData& itemData) const override;

    int claimDurationReduction = 0;
    int hammerBonusAmount = 0;
    float gemsMultiplierAmount = 0;
    sdk::IntScriptableData hammerBonus;
    sdk::FloatScriptableData gemsMultiplier;
};

/// The room currencies' wallets of the meta packages, by the currency's data key.
class IdleRoomWallets : public meta::IIdleRoomWallets {
public:
    int32_t Amount(const std::string& currencyKey) const override;
    void Add(const std::string& currencyKey, int32_t amount) override;
    bool IsWalletVisible(const std::string& currencyKey) const override;
    void ShowWallet(const std::string& currencyKey, bool visible) override;
    std::string Icon(const std::string& currencyKey) const override;
};

/// A room item record ("MetaSystems/IdleRoomItems/<name>"): "itemName", "description", "currency" (a currency's data
/// key), "unlockCost", "unlockCurrentAmount" (the data key of the amount paid), and an optional "bonus" with
/// "claimDurationReduction", "hammerBonusAmount", "gemsMultiplierAmount", "hammerBonus", "gemsMultiplier" (data keys).
struct IdleRoomItemRecord {
    std::string name;
    meta::IdleRoomItemData data;
};

bool ReadAsset(const eng::Json& json, IdleRoomItemRecord& record, std::string& error);

}  // namespace game

template <>
inline constexpr bool eng::kNamedByFile<game::IdleRoomItemRecord> = true;
