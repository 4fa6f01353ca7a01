#pragma once

#include <vector>

#include "eng/routine/Coroutine.h"
#include "eng/scene/Component.h"
#include "eng/ui/Widgets.h"

namespace game {

class BossEjectArrow;
class WallProprieties;

/// The multiplier label of one wall of the row, and the arrows laid for it.
class WallMulti : public eng::Component {
public:
    void AddArrow(BossEjectArrow* arrow);
    /// The label reads "x" and `textNumber` with one decimal, coloured by the wall's place in the row
    /// (`wallIndex`); the wall's arrows take their colours from the same place. `totalWalls` is not used.
    void UpdateText(float textNumber, int wallIndex, int totalWalls);
    /// The label's alpha from 0 to 1 in 0.5 s of unscaled time.
    void FadeIn();
    /// The wall's bricks are let go and the label fades out in 0.5 s.
    void FadeOut();
    const std::vector<eng::Handle<BossEjectArrow>>& Arrows() const { return arrows; }

    eng::Handle<eng::ui::Label> wallText;
    /// The wall's pieces; when not set, the first among its children.
    eng::Handle<WallProprieties> wallProperties;
    /// The arrows made for this wall in the current row.
    std::vector<eng::Handle<BossEjectArrow>> arrows;

protected:
    void OnCreate() override;

private:
    eng::Coroutine FadeInRoutine();
    void SetAlpha(float alpha);

    eng::RoutineHandle fadeIn_;
};

}  // namespace game
