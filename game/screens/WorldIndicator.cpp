/*
 * Switches a level node between its three looks by showing and hiding its parts. The nodes keep no
 * state of their own, so each method sets the parts directly.
 */
#include "game/screens/WorldIndicator.h"

#include "eng/scene/Show.h"
#include "game/services/ABManager.h"

namespace game {

namespace {

// Only the reworked menu's bar colours its node texts.
void Colour(const eng::Handle<eng::ui::Label>& label, eng::Color color) {
    const ABManager* ab = ABManager::Instance();
    if (!ab || !ab->DefaultMenuRework()) return;
    if (eng::ui::Label* text = label.Get()) text->color = color;
}

}  // namespace

// Leaves lockedBonusLevelIcon untouched, so the icon stays as the previous call left it.
void WorldIndicator::SetCurrentLevelProgress() {
    eng::Show(lockedLevelBackground, false);
    eng::Show(lockedLevelLine, false);
    // A node without a background of its own for the current level keeps the locked one.
    if (currentLevelBackground.Get())
        eng::Show(currentLevelBackground, true);
    else
        eng::Show(lockedLevelBackground, true);
    Colour(levelText, eng::Color::White());
    eng::Show(currentLevelLine, true);
    eng::Show(currentLevelArrow, true);
}

// Hides the locked and current parts alike, leaving the text in levelCompletedColor where the
// reworked menu is on.
void WorldIndicator::SetCompletedLevelProgress() {
    eng::Show(lockedLevelBackground, false);
    eng::Show(lockedLevelLine, false);
    eng::Show(lockedBonusLevelIcon, false);
    eng::Show(currentLevelBackground, false);
    Colour(levelText, levelCompletedColor);
    eng::Show(currentLevelLine, false);
    eng::Show(currentLevelArrow, false);
}

// Turns the locked and current parts on together, except the arrow, which marks only the level
// being played.
void WorldIndicator::ResetLevelProgress() {
    eng::Show(lockedLevelBackground, true);
    eng::Show(lockedLevelLine, true);
    eng::Show(lockedBonusLevelIcon, true);
    eng::Show(currentLevelBackground, true);
    eng::Show(currentLevelLine, true);
    eng::Show(currentLevelArrow, false);
    Colour(levelText, eng::Color::White());
}

}  // namespace game
