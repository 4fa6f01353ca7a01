/*
 * Finds the wall's pieces once at creation, unless already assigned, and passes the smash on to
 * them.
 */
#include "game/gameplay/WallGameplay.h"

#include "eng/scene/GameObject.h"
#include "game/gameplay/WallProprieties.h"

namespace game {

void WallGameplay::OnCreate() {
    if (!wallProperties) wallProperties = gameObject()->GetComponentInChildren<WallProprieties>(true);
}

void WallGameplay::Destruction() {
    if (WallProprieties* pieces = wallProperties.Get()) pieces->PrepareForDestruction();
}

}  // namespace game
