#pragma once

#include <string>
#include <vector>

#include "eng/scene/Component.h"

namespace game {

class BossEjectArrow;

/// The multiplier label of one wall of the row.
class WallMulti : public eng::Component {
public:
    /// The label reads "x" and `textNumber` with one decimal; `totalWalls` is not used.
    void UpdateText(float textNumber, int wallIndex, int totalWalls);
    /// Shows the label.
    void FadeIn();
    /// Hides the label.
    void FadeOut();

    /// The label's text.
    std::string text;
    int wallIndex = 0;
    bool shown = false;
    std::vector<eng::Handle<BossEjectArrow>> arrows;
};

}  // namespace game
