#include "game/screens/WorldIndicator.h"

#include "game/flow/ABManager.h"

namespace game {

namespace {

void Show(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (eng::GameObject* o = object.Get()) o->SetActive(shown);
}

// Only the reworked menu's bar colours its node texts.
void Colour(const eng::Handle<eng::ui::Label>& label, eng::Color color) {
    const ABManager* ab = ABManager::InstanceIfPresent();
    if (!ab || !ab->DefaultMenuRework()) return;
    if (eng::ui::Label* text = label.Get()) text->color = color;
}

}  // namespace

void WorldIndicator::SetCurrentLevelProgress() {
    Show(lockedLevelBackground, false);
    Show(lockedLevelLine, false);
    // A node without a background of its own for the current level keeps the locked one.
    if (currentLevelBackground.Get())
        Show(currentLevelBackground, true);
    else
        Show(lockedLevelBackground, true);
    Colour(levelText, eng::Color::White());
    Show(currentLevelLine, true);
    Show(currentLevelArrow, true);
}

void WorldIndicator::SetCompletedLevelProgress() {
    Show(lockedLevelBackground, false);
    Show(lockedLevelLine, false);
    Show(lockedBonusLevelIcon, false);
    Show(currentLevelBackground, false);
    Colour(levelText, levelCompletedColor);
    Show(currentLevelLine, false);
    Show(currentLevelArrow, false);
}

void WorldIndicator::ResetLevelProgress() {
    Show(lockedLevelBackground, true);
    Show(lockedLevelLine, true);
    Show(lockedBonusLevelIcon, true);
    Show(currentLevelBackground, true);
    Show(currentLevelLine, true);
    Show(currentLevelArrow, false);
    Colour(levelText, eng::Color::White());
}

}  // namespace game
