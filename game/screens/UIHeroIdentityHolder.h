#pragma once

#include "eng/scene/Component.h"
#include "game/kit/BonusCharacters.h"
#include "game/kit/Characters.h"

namespace game {

/// Marks a 3D hero model under a screen, so the screen can find the model of a hero by its tag.
class UIHeroIdentityHolder : public eng::Component {
public:
    Characters GetCharacter() const { return hero; }

    Characters hero = Characters::None;
};

/// Marks a 3D bonus-hero model under a screen (the bonus-level offer's figures).
class UIBonusCharIdentityHolder : public eng::Component {
public:
    BonusCharacters GetCharacter() const { return hero; }

    BonusCharacters hero = BonusCharacters::None;
};

}  // namespace game
