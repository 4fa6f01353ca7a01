#pragma once

#include <map>
#include <string_view>

#include "eng/routine/Coroutine.h"
#include "eng/scene/GameObject.h"
#include "eng/scene/Transform.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Widgets.h"
#include "game/kit/Characters.h"
#include "kit/SceneSingleton.h"

namespace game {

class HeroUIModule;

/// The new-hero reveal at the level end, once the success screen's progress bar is full: the hero turns on its
/// turntable with a plain claim ("CLAIM") when it is free, else the rewarded claim "ClaimNewHero" and, after
/// `newHeroUnlockScreenTime`, a close button. Claiming makes the hero unlocked and owned.
class UnlockedEndModel : public kit::SceneSingleton<UnlockedEndModel> {
public:
    static constexpr std::string_view kPlacement = "ClaimNewHero";

    /// The hero the bar leads to: its name, its model alone, and the claim button its price calls for.
    void SetUnlockedHero(Characters hero);
    /// Turns the reveal on or off; nothing while no hero is set.
    void EnableHeroUnlockerModel(bool on);
    /// A watched claim video of the video button (its `RewardVideoButtonUnlockHero`): the hero is claimed and the
    /// reveal closes.
    void UnlockHeroAfterRV();
    /// The plain claim: the hero is claimed (for its price, when the balance holds it) and the reveal closes.
    void UnlockHeroWithDiamondOnClick();
    /// Closes the reveal; the hero stays unlocked and not owned.
    void CloseOnClick();
    /// The claim goes by video, or costs gems: no plain claim, and a close button once the timer ran.
    bool ClaimCosts() const;

    eng::Handle<eng::Transform> mainModel;
    eng::Handle<eng::GameObject> unlockAssets;
    eng::Handle<eng::ui::Button> closeButton;
    eng::Handle<eng::ui::Button> crystalButton;
    eng::Handle<eng::ui::Button> videoButton;
    eng::Handle<eng::ui::Canvas> mainCanvasGO;
    eng::Handle<eng::ui::Label> heroNameText;
    Characters heroNext = Characters::None;
    std::map<Characters, eng::Handle<eng::GameObject>> models;
    /// The menu's gallery card of `heroNext`, through which a claim here goes, so the card shows the hero owned.
    eng::Handle<HeroUIModule> heroUIRef;

protected:
    void OnCreate() override;

private:
    eng::Coroutine CloseTimer();
    /// What the hero's gallery card does for a claim: unlock (saved), charge the price when by gems, own.
    /// The menu's cards are not reachable from here yet, so the reveal does it with the same calls.
    bool ClaimOnCard(bool byVideo);
    /// The current main menu's gallery card of `hero`, or null.
    static HeroUIModule* FindCard(Characters hero);
    enum class Claim { None, ByVideo, ByGems };
    /// Back to the success screen: its reward panel, the claim if any, the reveal off, its continue button.
    void BackToSuccessScreen(Claim claim);
    eng::RoutineHandle closeTimer_{};
};

}  // namespace game
