/*
 * Turns freed characters into building levels: while the avatar stands in the trigger, each
 * elapsed cooldown takes one character from the city's total and lowers the amount due by one. An
 * amount that reaches zero runs the level-up, which saves the new level, refreshes the visuals,
 * raises the event and takes the next price before the amount is shown and saved. Loading goes
 * through the same setters, so the saved values are checked first.
 */
#include "game/city/Building.h"

#include <algorithm>

#include "eng/core/Format.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/physics/Collider.h"
#include "eng/prefs/Prefs.h"
#include "eng/render/ParticleSystem.h"
#include "eng/scene/GameObject.h"
#include "eng/scene/Transform.h"
#include "eng/ui/Widgets.h"
#include "game/kit/Extensions.h"
#include "game/kit/TagManager.h"
#include "game/meta/CityBuilderManager.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"
#include "sdk/bridge/QuorlVantle.h"

namespace game {

namespace {

bool TutoCompleted() { return eng::Prefs::HasKey(Building::kTutoCompletedKey); }

void Haptic(HapticType preset) {
    // Through the player's setting, like every other haptic of the game.
    if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerHaptic(preset);
}

void Sound(SoundType type) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfxOneShot(SoundContext::Gameplay, type);
}

void SetText(const eng::Handle<eng::ui::Label>& label, std::string text) {
    if (eng::ui::Label* l = label.Get()) l->SetText(std::move(text));
}

// The object above the amount label: the amount's panel.
eng::GameObject* AmountPanel(const eng::Handle<eng::ui::Label>& label) {
    eng::ui::Label* l = label.Get();
    if (!l) return nullptr;
    eng::Transform* parent = l->transform()->parent();
    return parent ? parent->gameObject() : l->gameObject();
}

}  // namespace

// Built on first use and then kept, so a later change of `baseSavingString` does not reach a key
// already made.
const std::string& Building::LevelKey() const {
    if (levelKey.empty()) levelKey = LevelKeyFor(baseSavingString);
    return levelKey;
}

const std::string& Building::AmountKey() const {
    if (amountKey.empty()) amountKey = AmountKeyFor(baseSavingString);
    return amountKey;
}

bool Building::IsOpen() const { return !maxLevel && (firstBuilding || TutoCompleted()); }

void Building::OnCreate() { EnsureLoaded(); }

void Building::EnsureLoaded() {
    if (loaded) return;
    // Marked before the setters run, so a call made during the load returns at once.
    loaded = true;
    int level = eng::Prefs::GetInt(LevelKey(), 0);
    if (level < 0 || level > MaxLevel()) {
        // With three prices a saved 5 becomes 3 and a saved -1 becomes 0; the setter below then
        // saves the corrected level.
        const int kept = std::clamp(level, 0, MaxLevel());
        eng::Debug::LogError(eng::Format("Saved \"{0}\" holds level {1} of {2}; level {3} is kept.", LevelKey(), level,
                                         MaxLevel(), kept));
        level = kept;
    }
    // The level goes before the amount: the check below indexes the prices by it, and
    // SetAmountLeftToPay() compares it with the top level.
    SetCurrentBuildingLevel(level);
    const int firstPrice = buildingPrices.empty() ? 0 : buildingPrices.front();
    int amount = eng::Prefs::GetInt(AmountKey(), firstPrice);
    if (amount <= 0 && currentBuildingLevel < MaxLevel()) {
        // A saved amount that would level the building up at load (after the prices grew, say) is taken as the
        // next level's full price: loading never builds, pays or sends events.
        const int price = buildingPrices[static_cast<size_t>(currentBuildingLevel)];
        eng::Debug::LogError(eng::Format("Saved \"{0}\" holds {1} below the top level; the next price {2} is due.",
                                         AmountKey(), amount, price));
        amount = price;
    }
    SetAmountLeftToPay(amount);
    // At level 0 the setter above leaves both visuals alone, so the unbuilt look has to be set
    // here.
    SetShown(visualOff, currentBuildingLevel == 0);
    SetShown(visualOn, currentBuildingLevel > 0);
    currentCdWhenBuilding = cdWhenBuilding;
}

void Building::OnEnable() {
    // Payments wait for a new trigger enter after each enable.
    playerIsUpgrading = false;
    RefreshVisuals();
}

void Building::OnTriggerEnter(eng::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(TagManager::PLAYER_CITY_TAG)) return;
    // Tested on entry only; reaching the top level clears the flag in SetCurrentBuildingLevel().
    if (IsOpen()) playerIsUpgrading = true;
}

void Building::OnTriggerExit(eng::Collider* other) {
    if (other && other->gameObject()->CompareTag(TagManager::PLAYER_CITY_TAG)) playerIsUpgrading = false;
}

void Building::OnUpdate() {
    currentCdWhenBuilding += eng::Time::DeltaTime();
    if (!playerIsUpgrading || currentCdWhenBuilding < cdWhenBuilding) return;
    CityBuilderManager* city = CityBuilderManager::Instance();
    if (!city || !city->CanUpgradeBuildings() || city->TotalNumberOfPnjs() <= 0) return;
    // Reset before the payment, because a level-up inside it sets the timer to -1.5 and a later
    // reset would cancel that pause. Going back to zero also limits a long frame to one payment.
    currentCdWhenBuilding = 0;
    Haptic(HapticType::LightImpact);
    Sound(SoundType::Game_CollectGem);
    // The total falls first, so listeners of a level-up caused by the next line already see the
    // reduced count.
    city->SetTotalNumberOfPnjs(city->TotalNumberOfPnjs() - 1);
    SetAmountLeftToPay(amountLeftToPay - 1);
}

void Building::SetAmountLeftToPay(int value) {
    amountLeftToPay = value;
    // LevelUp() puts the next price into the amount, and the lines below show and save it: with
    // prices 10 and 20, the tenth payment stores 20, not 0. An amount below zero is not carried
    // over to the next price.
    if (amountLeftToPay <= 0 && currentBuildingLevel < MaxLevel()) LevelUp();
    ShowAmount();
    eng::Prefs::SetInt(AmountKey(), amountLeftToPay);
}

void Building::LevelUp() {
    sdk::QuorlBridge& bridge = sdk::QuorlVantle::Bridge();
    if (currentBuildingLevel == 0) {
        SetShown(visualOff, false);
        SetShown(visualOn, true);
        if (eng::ParticleSystem* vfx = vfxWhenBuilt.Get()) vfx->Play();
        bridge.TrackDesignEvent("City:Buildings:" + baseSavingString, 0);
    } else {
        // Sends the level being reached: an upgrade from 1 to 2 carries 2.
        bridge.TrackDesignEvent("City:Buildings:" + baseSavingString + "Upgraded", currentBuildingLevel + 1);
    }
    SetCurrentBuildingLevel(currentBuildingLevel + 1);
    RefreshVisuals();
    currentCdWhenBuilding = kPauseAfterLevelUp;
    // Listeners already read the new level here, but the amount is still the one just paid off;
    // the next price is set at the end.
    onBuildingLevelUp.Invoke();
    if (eng::ParticleSystem* vfx = vfxWhenBuilt.Get()) vfx->Play();
    Haptic(HapticType::MediumImpact);
    Sound(SoundType::Game_TransformationComplete);
    if (currentBuildingLevel < MaxLevel()) amountLeftToPay = buildingPrices[static_cast<size_t>(currentBuildingLevel)];
}

void Building::SetCurrentBuildingLevel(int value) {
    currentBuildingLevel = value;
    if (currentBuildingLevel > 0) {
        SetShown(visualOff, false);
        SetShown(visualOn, true);
    }
    SetText(buildingLevelTMP, "LEVEL " + std::to_string(currentBuildingLevel));
    eng::Prefs::SetInt(LevelKey(), currentBuildingLevel);
    // Reached from a load as well, so a saved level 1 without the tutorial key still ends the
    // tutorial. Writing the key keeps later calls out of this branch.
    if (currentBuildingLevel == 1 && firstBuilding && !TutoCompleted()) {
        if (CityBuilderManager* city = CityBuilderManager::Instance()) city->ShowNextLevelButton();
        eng::Prefs::SetInt(kTutoCompletedKey, 1);
    }
    // With no prices the top level is 0, so the building counts as finished while still unbuilt.
    maxLevel = currentBuildingLevel >= MaxLevel();
    if (maxLevel) {
        SetText(buildingLevelTMP, "LEVEL MAX");
        playerIsUpgrading = false;
        SetShown(AmountPanel(amountLeftToPayTMP), false);
    }
}

void Building::ShowAmount() const { SetText(amountLeftToPayTMP, std::to_string(amountLeftToPay)); }

void Building::RefreshVisuals() {
    const bool locked = !firstBuilding && !TutoCompleted();
    SetShown(lockedIcon, locked);
    if (locked) {
        SetShown(upgradeText, false);
        SetShown(AmountPanel(amountLeftToPayTMP), false);
        return;
    }
    SetShown(AmountPanel(amountLeftToPayTMP), !maxLevel);
    SetShown(upgradeText, !maxLevel);
    SetText(upgradeText, currentBuildingLevel == 0 ? "Build" : "Upgrade");
}

}  // namespace game
