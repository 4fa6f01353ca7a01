#pragma once

#include <array>
#include <map>
#include <vector>

#include "eng/routine/Coroutine.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "game/kit/BonusCharacters.h"

namespace game {

class UIBodyPartEnabler;

/// The look of a bonus-level offer: which play button it offers (free or by video), which figure it shows (the
/// bonus hero, the composite figure whose parts change every second, or neither), and the figures themselves.
class BonusLevelSelectUIStyler : public eng::Component {
public:
    /// Shows the model of `character` and hides every other bonus hero's.
    void SetUnlockedHero(BonusCharacters character);
    /// Hides every bonus hero's model but the one of `character`.
    void TurnOffAllOther(BonusCharacters character);
    /// Starts the composite-figure loop when `maleModel` is shown in the scene and no loop runs.
    void StartMaleModelAnimation();

    /// The rewarded play button ("PlayBonusLevel") and the free one.
    eng::Handle<eng::GameObject> buttonPlayRv;
    eng::Handle<eng::GameObject> buttonPlay;
    eng::Handle<eng::GameObject> femaleModel;
    eng::Handle<eng::GameObject> maleModel;
    /// Every child tagged `UIBonusCharIdentityHolder` (hidden ones too) by its hero; filled when created.
    std::map<BonusCharacters, eng::Handle<eng::GameObject>> models;
    /// Every `UIBodyPartEnabler` among the children (hidden ones too), in order; filled when created. The loop
    /// draws entries 0 to 12.
    std::vector<eng::Handle<UIBodyPartEnabler>> zorvakHero;
    /// The running composite-figure loop; none while no loop runs.
    eng::RoutineHandle maleModelAnimationRoutine{};

    /// The loop's draw for each body part: 0 to 12.
    static constexpr int kFigureChoices = 13;

protected:
    /// Maps the figures; a styler first shown later maps them at its first use.
    void OnCreate() override;
    /// The play button by "BONUS_LEVEL_AFTER_EVERY_BOSS_LEVEL" and the unlock, the figure by "BONUS_LEVEL_TYPE".
    void OnEnable() override;
    /// The loop stops with its host: the figure's shown parts are hidden and the loop may start again.
    void OnDisable() override;

private:
    void MapFigures();
    eng::Coroutine CompositeFigureLoop();
    void ShowRound(bool on);

    // The heroes whose parts the current round shows, by `BodyPart`; -1 for none.
    std::array<int, 6> round_{-1, -1, -1, -1, -1, -1};
    bool mapped_ = false;
};

}  // namespace game
