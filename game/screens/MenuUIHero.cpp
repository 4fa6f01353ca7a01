/*
 * Puts one pose sprite on both images of a hero card; the active state of the silhouette's object
 * is itself the lock state, so a card with no silhouette reads as unlocked.
 */
#include "game/screens/MenuUIHero.h"

#include "eng/scene/GameObject.h"

namespace game {

void MenuUIHero::CharacterLock(bool on) {
    eng::ui::Image* silhouette = locked.Get();
    if (silhouette && silhouette->gameObject()->activeSelf() != on) silhouette->gameObject()->SetActive(on);
}

bool MenuUIHero::IsLocked() const {
    const eng::ui::Image* silhouette = locked.Get();
    return silhouette && silhouette->gameObject()->activeSelf();
}

void MenuUIHero::UpdateHeroUI(const std::string& menuPose) {
    if (eng::ui::Image* image = locked.Get()) image->sprite = menuPose;
    if (eng::ui::Image* image = heroBg.Get()) image->sprite = menuPose;
}

}  // namespace game
