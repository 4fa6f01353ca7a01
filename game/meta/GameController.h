#pragma once

#include <string>
#include <vector>

#include "eng/scene/GameObject.h"
#include "eng/ui/Widgets.h"
#include "game/kit/Characters.h"
#include "kit/SceneSingleton.h"

namespace game {

/// The treasure hunt that three banked keys open after a won level. Until the hunt's own screen comes, it is
/// the least a player needs to get through it: each box opened spends one key and pays its prize; once the keys
/// are spent the player continues to the level's success.
class GameController : public kit::SceneSingleton<GameController> {
public:
    enum class RewardEnum { None = 0, Collectable = 1, Hero = 2 };

    /// One box's prize (designer data; a hero prize is written by the hero draw).
    struct MultiDimensionalRewards {
        RewardEnum rewardType = RewardEnum::None;
        std::string icon{};
        std::string confetiIcon{};
        int rewardAmount = 0;
        Characters hero = Characters::None;
        int lootboxId = 0;
    };

    /// Opens the box at `index` (once), paying its prize and spending a key; nothing without a key.
    void OpenBox(int index);
    /// Ends the hunt: the level's success follows.
    void ContinueOnClick();

    std::vector<MultiDimensionalRewards> LootboxRewards;
    /// One button per box, in the order of `LootboxRewards`.
    std::vector<eng::Handle<eng::ui::Button>> boxButtons;
    eng::Handle<eng::GameObject> continueButton;

protected:
    void OnEnable() override;

private:
    void ShowContinueWhenSpent();
};

}  // namespace game
