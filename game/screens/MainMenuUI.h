#pragma once

#include "eng/core/Event.h"
#include "eng/scene/Component.h"
#include "eng/ui/Widgets.h"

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

    eng::Handle<eng::ui::Button> playButton;
    /// The run-start notification: raised when a run starts from the menu, after the game flow has taken the tap.
    using StartingGame = eng::Event<>;
    StartingGame startingGameDelegate;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
