#pragma once

#include "eng/core/Event.h"
#include "eng/scene/Component.h"
#include "eng/ui/Widgets.h"
#include "game/kit/Characters.h"

namespace game {

/// The main menu; its play button hands over to the game flow.
class MainMenuUI : public eng::Component {
public:
    /// Refreshes the menu for the coming level.
    void Init();
    /// Shows the menu.
    void Display();
    /// The play button: the game flow decides what the tap starts.
    void OnPlayButtonClicked();
    /// Starts the run with the selected hero as the level's hero, then hands the tap to the game flow.
    void StartGame();
    /// The hero the gallery shows selected: the last hero unlocked or played, else the starting hero.
    static Characters SelectedHero();
    /// Makes `hero` the level's hero and puts it among the level's three heroes, by the level index.
    static void SetLevelHero(Characters hero);

    eng::Handle<eng::ui::Button> playButton;
    /// The run-start notification: raised when a run starts from the menu, after the game flow has taken the tap.
    using StartingGame = eng::Event<>;
    StartingGame startingGameDelegate;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
