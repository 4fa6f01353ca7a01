#include "game/screens/MainMenuUI.h"

#include "eng/scene/GameObject.h"
#include "game/flow/ABManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"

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
    if (GameManager* flow = GameManager::Instance()) flow->TapCallback();
    startingGameDelegate.Invoke();
}

void MainMenuUI::OnEnable() {
    if (eng::ui::Button* button = playButton.Get()) button->onClick.Add<&MainMenuUI::OnPlayButtonClicked>(this);
}

void MainMenuUI::OnDisable() {
    if (eng::ui::Button* button = playButton.Get()) button->onClick.Remove<&MainMenuUI::OnPlayButtonClicked>(this);
}

}  // namespace game
