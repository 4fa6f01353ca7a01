#pragma once

#include "eng/scene/Component.h"
#include "eng/ui/Widgets.h"
#include "game/kit/Characters.h"

namespace game {

class GameController;
class HeroUnlocker;

/// The treasure hunt's main prize, on its prize panel: each time the panel opens, a waiting hero (never the first
/// one, which the level-success bar leads to) becomes reward entry 0 of the hunt, or that entry turns into gems
/// when "CHEST_BEST_PRIZES_GEMS" is on or every hero is unlocked.
class RandomHeroSelector : public eng::Component {
public:
    eng::Handle<eng::ui::Image> largeImage;
    eng::Handle<eng::ui::Image> crystalImage;
    /// The waiting-list index of the last hero prize.
    int randomCharInt = 0;
    Characters currentRandomCharacter = Characters::None;
    eng::Handle<GameController> miniGame;

protected:
    void OnEnable() override;

private:
    void DressHeroPrize(const HeroUnlocker& heroes);
    void DressGemPrize();
};

}  // namespace game
