#include "game/gameplay/WallMulti.h"

#include "eng/core/Format.h"

namespace game {

void WallMulti::UpdateText(float textNumber, int index, int /*totalWalls*/) {
    text = "x" + eng::FormatFixed(textNumber, 1);
    wallIndex = index;
}

void WallMulti::FadeIn() { shown = true; }

void WallMulti::FadeOut() { shown = false; }

}  // namespace game
