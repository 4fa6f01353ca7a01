#pragma once

#include <map>

#include "eng/core/Event.h"
#include "eng/routine/Coroutine.h"
#include "eng/scene/Component.h"
#include "eng/tween/Tween.h"
#include "eng/ui/Widgets.h"
#include "game/kit/Characters.h"

namespace game {

enum class RandomHeroUnlockButtonMode { StartAndBack = 0, Claim = 1 };

/// The menu's new-hero screen: the hero just bought or granted on a turntable, with its name, and either the
/// start and back buttons or the claim button. Reached through `UIManager`'s `newHeroScreen`.
class RandomHeroUnlock : public eng::Component {
public:
    RandomHeroUnlockButtonMode ButtonMode() const { return buttonMode; }
    /// Shows the start and back buttons for `StartAndBack`, the claim button for `Claim`, hiding the others.
    void SetButtonMode(RandomHeroUnlockButtonMode mode);
    /// The hero's name and model; nothing for `None`. The models are mapped at the first call.
    void SetRandomUnlockedHero(Characters hero);
    /// Activates the screen's object, then shows the screen 0.2 s later.
    void ShowWithDelay();
    void TriggerScreen(bool on);
    /// The back and claim buttons.
    void CloseOnClick();
    /// The start button: the menu's play, then the screen closes.
    void PlayOnClick();
    /// The model shown for `hero`, or nullptr.
    eng::GameObject* ModelOf(Characters hero) const;

    std::map<Characters, eng::Handle<eng::GameObject>> models;
    eng::Handle<eng::GameObject> screen;
    eng::Handle<eng::Transform> mainModel;
    /// The menu's panel, hidden while the screen shows; the menu in use's `menuCanvas` when not set.
    eng::Handle<eng::GameObject> mainCanvas;
    eng::Handle<eng::ui::Label> heroNameText;
    eng::Handle<eng::ui::Button> startButton;
    eng::Handle<eng::ui::Button> backButton;
    eng::Handle<eng::ui::Button> claimButton;
    RandomHeroUnlockButtonMode buttonMode = RandomHeroUnlockButtonMode::StartAndBack;
    eng::Event<RandomHeroUnlock> Closed;
    bool heroesGotten = false;

protected:
    void OnCreate() override;

private:
    void MapModels();
    eng::GameObject* MenuCanvas() const;
    eng::Coroutine ShowAfterDelay();

    eng::Tween spin_;
};

}  // namespace game
