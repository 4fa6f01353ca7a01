#pragma once

#include "game/ads/RewardVideoButton.h"
#include "game/services/AdPlacements.h"

namespace game {

class LevelFailedUI;
class LevelSuccessUI;
class RandomItemReward;
class UnlockedEndModel;

/// The level-failed screen's rewarded revive; the screen sets its placement. A watched video revives the runner
/// and closes the screen.
class RewardVideoButtonRevive : public RewardVideoButton {
public:
    /// The screen the button is on, set where the screen is built.
    eng::Handle<LevelFailedUI> levelFailedUI;

protected:
    void OnRVCompleted(bool success) override;
};

/// The level-failed screen's rewarded skip; the screen sets its placement. A watched video passes the level.
class RewardVideoButtonSkipLevel : public RewardVideoButton {
public:
    /// The screen the button is on, set where the screen is built.
    eng::Handle<LevelFailedUI> levelFailedUI;

protected:
    void OnRVCompleted(bool success) override;
};

/// The reward wheel's button: a ready video stops the wheel's arrow, so the multiplier paid is the one shown when
/// the video was asked for; with none ready the arrow keeps turning. The screen waits for the result, and refuses a
/// press once its payout or continue has started.
class RewardVideoButtonMultiply : public RewardVideoButton {
public:
    RewardVideoButtonMultiply() { rvPlacementName = RewardedPlacements::MULTIPLY_DYNAMIC; }

    eng::Handle<LevelSuccessUI> levelSuccessUI;

protected:
    bool AcceptsPress() const override;
    void OnVideoReady() override;
    void OnRVCompleted(bool success) override;
};

/// The level success's x3 button; like the wheel's, the screen waits for its result.
class RewardVideoButtonMultiplyReward : public RewardVideoButton {
public:
    RewardVideoButtonMultiplyReward() { rvPlacementName = RewardedPlacements::MULTIPLY_X3; }

    eng::Handle<LevelSuccessUI> levelSuccessUI;

protected:
    bool AcceptsPress() const override;
    void OnVideoReady() override;
    void OnRVCompleted(bool success) override;
};

/// The level success's random item: a watched video unlocks the item on offer.
class RewardVideoButtonClaimWeapon : public RewardVideoButton {
public:
    RewardVideoButtonClaimWeapon() { rvPlacementName = RewardedPlacements::RANDOM_ITEM; }

    eng::Handle<RandomItemReward> randomItemReward;

protected:
    void OnRVCompleted(bool success) override;
};

/// The new-hero reveal at the level's end: a watched video unlocks the hero shown.
class RewardVideoButtonUnlockHero : public RewardVideoButton {
public:
    RewardVideoButtonUnlockHero() { rvPlacementName = RewardedPlacements::CLAIM_NEW_HERO; }

    eng::Handle<UnlockedEndModel> unlockedEndModel;

protected:
    void OnRVCompleted(bool success) override;
};

}  // namespace game
