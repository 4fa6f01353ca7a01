/*
 * Shows the main menu and, while it is enabled, passes play clicks to the game manager; a missing
 * button or manager is skipped, and disabling removes the listener that enabling added.
 */
#include "screens/MainMenuUI.h"

#include "core/GameManager.h"
#include "eng/scene/GameObject.h"

namespace game {

void MainMenuUI::Init() {}

void MainMenuUI::Display() { gameObject()->SetActive(true); }

void MainMenuUI::OnPlayButtonClicked() {
    if (GameManager* flow = GameManager::Instance()) flow->TapCallback();
}

void MainMenuUI::OnEnable() {
    if (eng::ui::Button* button = playButton.Get()) button->onClick.Add<&MainMenuUI::OnPlayButtonClicked>(this);
}

void MainMenuUI::OnDisable() {
    if (eng::ui::Button* button = playButton.Get()) button->onClick.Remove<&MainMenuUI::OnPlayButtonClicked>(this);
}

}  // namespace game
