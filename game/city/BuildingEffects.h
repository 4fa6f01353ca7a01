#pragma once

#include <string>
#include <vector>

#include "eng/core/Object.h"
#include "eng/math/Color.h"
#include "eng/math/Vector2.h"
#include "eng/scene/Component.h"

namespace eng {
class GameObject;
class ParticleSystem;
namespace ui {
class Image;
class Label;
}  // namespace ui
}  // namespace eng

namespace game {

class Building;

/// The screen point of `component`'s object as the main camera sees it, where the city's gems fly from.
eng::Vector2 CityScreenPoint(const eng::Component& component);

/// Gems earned per whole hour away: `initialRewardByHour` + `rewardIncrementBylevel` x (level - 1) an hour since
/// "DateTimeLastSession", computed once at start and collected when the avatar walks in.
class OfflineEarningsBuilding : public eng::Component {
public:
    static constexpr const char* kLastSessionKey = "DateTimeLastSession";
    static constexpr int kCoinValue = 2;

    int CurrentReward() const { return currentReward; }
    /// Stores max(value, 0); the collect visual shows while it is positive.
    void SetCurrentReward(int value);
    int RewardByHour() const;
    /// The reward of the hours since the saved session, or 0 (see the source for a damaged date).
    void SetReward();
    void UpdateRewardByHour();
    /// Pays the reward as flying gems and starts the count again from now.
    void CollectReward();

    int initialRewardByHour = 5;
    int rewardIncrementBylevel = 1;
    eng::Handle<Building> building;
    eng::Handle<eng::ui::Label> rewardByHourTmp;
    eng::Handle<eng::GameObject> collectVisual;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    ContactCallbacks ContactCallbacksUsed() const override { return ContactCallbacks::TriggerEnter; }
    void OnTriggerEnter(eng::Collider* other) override;

private:
    int currentReward = 0;
};

/// A bank that gains one step per level index advanced since it was last seen, up to 3; full, it is emptied by the
/// rewarded video "PiggyBank" for `fillingValuePerLevel` x 3 gems.
class PiggyBankBuilding : public eng::Component {
public:
    static constexpr const char* kValueKey = "CurrentPiggyBankValue";
    static constexpr const char* kLastLevelKey = "PiggyBankLastLevel";
    static constexpr const char* kPlacement = "PiggyBank";
    static constexpr int kFullValue = 3;
    static constexpr int kCoinValue = 10;

    int CurrentFillingValue() const { return currentFillingValue; }
    /// Clamps to 0..3, shows the visuals of that value and saves it.
    void SetCurrentFillingValue(int value);
    /// Catches up with the levels played since the last look.
    void UpdatePiggyBank();
    /// The video's result: a watched one pays and empties the bank.
    void CollectRewardAfterRV(bool watched);
    bool VideoPending() const { return videoPending; }

    int fillingValuePerLevel = 200;
    eng::Color fillingBarColorWhenFull{1.0f, 0.8f, 0.2f, 1.0f};
    eng::Handle<Building> building;
    eng::Handle<eng::GameObject> collectVisual;
    eng::Handle<eng::GameObject> rvVisual;
    eng::Handle<eng::GameObject> cantCollectVisual;
    eng::Handle<eng::ui::Label> cantCollectTmp;
    eng::Handle<eng::ParticleSystem> claimRewardVfx;
    eng::Handle<eng::ui::Label> currentRewardTmp;
    std::vector<eng::Handle<eng::ui::Image>> fillingBars;

protected:
    void OnEnable() override;
    void OnDisable() override;
    ContactCallbacks ContactCallbacksUsed() const override { return ContactCallbacks::TriggerEnter; }
    void OnTriggerEnter(eng::Collider* other) override;

private:
    int currentFillingValue = 0;
    bool videoPending = false;
};

/// Extra gems by building level, read by an end-of-level win; entry k is the bonus of level k + 1.
class BuildingBonus : public eng::Component {
public:
    /// 0 while unbuilt; a level past the list takes its last entry (logged once).
    int CurrentBonus() const;
    void RefreshLabel();

    eng::Handle<Building> building;
    eng::Handle<eng::ui::Label> bonusTmp;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    virtual const std::vector<int>& Bonuses() const = 0;

private:
    mutable bool loggedShortList = false;
};

/// The boss win's extra gems.
class BetterBossRewardBuilding : public BuildingBonus {
public:
    int GetCurrentBonusBossReward() const { return CurrentBonus(); }
    std::vector<int> bonusBossRewards;

protected:
    const std::vector<int>& Bonuses() const override { return bonusBossRewards; }
};

/// The bonus-level chest's extra gems.
class BetterBonusLevelRewardBuilding : public BuildingBonus {
public:
    int GetCurrentBonusRewardLevelsBonus() const { return CurrentBonus(); }
    std::vector<int> bonusLevelBonusRewards;

protected:
    const std::vector<int>& Bonuses() const override { return bonusLevelBonusRewards; }
};

}  // namespace game
