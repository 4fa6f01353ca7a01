#pragma once

#include <string>
#include <vector>

#include "eng/core/Event.h"
#include "eng/core/Object.h"
#include "eng/scene/Component.h"

namespace eng {
class GameObject;
class ParticleSystem;
namespace ui {
class Label;
}
}  // namespace eng

namespace game {

/// A building of the city: the avatar standing in its trigger pays it one freed character every `cdWhenBuilding`
/// seconds; each full price of `buildingPrices` raises it one level, up to the list's length. Its state is saved
/// under `baseSavingString` + "_Level" and + "_AmountLeftToPay". Until "CityBuilderTutoCompleted" exists only the
/// `firstBuilding` takes payments, and its first level ends the tutorial visit.
class Building : public eng::Component {
public:
    static constexpr const char* kTutoCompletedKey = "CityBuilderTutoCompleted";
    /// The payment timer after a level-up: the next payment comes 1.55 s later.
    static constexpr float kPauseAfterLevelUp = -1.5f;

    int AmountLeftToPay() const { return amountLeftToPay; }
    /// Stores the amount; at 0 or less below the top level the building levels up (and takes the next price).
    void SetAmountLeftToPay(int value);
    int CurrentBuildingLevel() const { return currentBuildingLevel; }
    /// Stores the level and saves it; the first building's level 1 ends the tutorial.
    void SetCurrentBuildingLevel(int value);
    /// The lock, the amount and the build/upgrade label as the tutorial and the level say.
    void RefreshVisuals();
    int MaxLevel() const { return static_cast<int>(buildingPrices.size()); }
    bool IsMaxLevel() const { return maxLevel; }
    bool PlayerIsUpgrading() const { return playerIsUpgrading; }
    /// Loads the saved level and amount once (at creation, or earlier when a win reads a reward building of a
    /// city not shown yet in this run).
    void EnsureLoaded();
    /// Whether the avatar may pay here now (not at the top level, and not locked by the tutorial).
    bool IsOpen() const;
    const std::string& LevelKey() const;
    const std::string& AmountKey() const;
    /// The saved keys of the building saved under `savingString`.
    static std::string LevelKeyFor(const std::string& savingString) { return savingString + "_Level"; }
    static std::string AmountKeyFor(const std::string& savingString) { return savingString + "_AmountLeftToPay"; }

    bool firstBuilding = false;
    std::string baseSavingString;
    /// Entry k is the price from level k to k + 1.
    std::vector<int> buildingPrices;
    eng::Handle<eng::GameObject> visualOff;
    eng::Handle<eng::GameObject> visualOn;
    eng::Handle<eng::ui::Label> amountLeftToPayTMP;
    eng::Handle<eng::ui::Label> buildingLevelTMP;
    eng::Handle<eng::GameObject> lockedIcon;
    eng::Handle<eng::ui::Label> upgradeText;
    eng::Handle<eng::ParticleSystem> vfxWhenBuilt;
    float cdWhenBuilding = 0.05f;
    float currentCdWhenBuilding = 0;
    /// Raised after each level-up.
    eng::Event<Building> onBuildingLevelUp;

protected:
    void OnCreate() override;
    void OnEnable() override;
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }
    void OnUpdate() override;
    ContactCallbacks ContactCallbacksUsed() const override {
        return ContactCallbacks::TriggerEnter | ContactCallbacks::TriggerExit;
    }
    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerExit(eng::Collider* other) override;

private:
    void LevelUp();
    void ShowAmount() const;

    int amountLeftToPay = 0;
    int currentBuildingLevel = 0;
    bool maxLevel = false;
    bool playerIsUpgrading = false;
    bool loaded = false;
    // The saved keys, made once: a payment builds no text.
    mutable std::string levelKey;
    mutable std::string amountKey;
};

}  // namespace game
