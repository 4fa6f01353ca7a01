#include "game/screens/MainMenuUI.h"

#include <string>

#include "eng/core/Format.h"
#include "eng/scene/GameObject.h"
#include "game/economy/HeroUnlocker.h"
#include "game/flow/ABManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/UIManager.h"
#include "sdk/bridge/QuorlVantle.h"

namespace game {

void MainMenuUI::Init() {}

void MainMenuUI::Display() { gameObject()->SetActive(true); }

void MainMenuUI::OnPlayButtonClicked() {
    if (UIManager* ui = UIManager::Instance(); ui && !ui->ShouldDisplayNoInternetPopup()) {
        ui->ToggleNoInternetUI(true);
        // Only the block popup holds the player in the menu; the inform popup lets the run start behind it, and a
        // mode without a popup must not leave the button doing nothing.
        const ABManager* ab = ABManager::Instance();
        if (ab && ab->NoInternetPopUp() == 2) return;
    }
    StartGame();
}

Characters MainMenuUI::SelectedHero() {
    const HeroUnlocker* heroes = HeroUnlocker::InstanceIfPresent();
    if (!heroes) return Characters::None;
    // A hero just unlocked is remembered as the last one but cannot be played until it is owned.
    const Characters last = heroes->lastCharacterUnlockedOrUsed;
    return last != Characters::None && heroes->IsCharacterOwned(last) ? last : heroes->startingHero;
}

void MainMenuUI::StartGame() {
    // A hero the player may not play leaves the level's hero as it is.
    const Characters hero = SelectedHero();
    if (HeroUnlocker* heroes = HeroUnlocker::InstanceIfPresent();
        heroes && heroes->IsCharacterUnlocked(hero) && heroes->IsCharacterOwned(hero)) {
        SetLevelHero(hero);
        heroes->lastCharacterUnlockedOrUsed = hero;
        sdk::QuorlVantle::Bridge().TrackDesignEvent(
            eng::Format("MainMenu:SelectedHero:{0}", std::string(CharactersName(hero))), 0);
    }
    if (GameManager* flow = GameManager::Instance()) flow->TapCallback();
    startingGameDelegate.Invoke();
}

void MainMenuUI::SetLevelHero(Characters hero) {
    LevelManager* levels = LevelManager::InstanceIfPresent();
    if (!levels) return;
    levels->SetCurrentLevelHero(hero);
    // The hero the player picked is always among the pickups of the level.
    if (levels->hero1 != hero && levels->hero2 != hero && levels->hero3 != hero) levels->hero1 = hero;
    const HeroUnlocker* heroes = HeroUnlocker::InstanceIfPresent();
    if (!heroes || heroes->unlockedCharacters.size() < 2) return;
    const std::vector<Characters>& unlocked = heroes->unlockedCharacters;
    const Characters other = hero == heroes->startingHero ? unlocked[1] : unlocked[0];
    switch (levels->CurrentLevelIndex()) {
        case 0:
            return;
        case 1:
            levels->hero1 = other;
            levels->hero2 = hero;
            levels->hero3 = hero;
            return;
        case 2:
            levels->hero1 = hero;
            levels->hero2 = other;
            levels->hero3 = hero;
            return;
        default:
            if (levels->hero2 == hero)
                levels->hero2 = levels->hero1;
            else if (levels->hero3 == hero)
                levels->hero3 = levels->hero1;
            levels->hero1 = hero;
            return;
    }
}

void MainMenuUI::OnEnable() {
    if (eng::ui::Button* button = playButton.Get()) button->onClick.Add<&MainMenuUI::OnPlayButtonClicked>(this);
}

void MainMenuUI::OnDisable() {
    if (eng::ui::Button* button = playButton.Get()) button->onClick.Remove<&MainMenuUI::OnPlayButtonClicked>(this);
}

}  // namespace game
