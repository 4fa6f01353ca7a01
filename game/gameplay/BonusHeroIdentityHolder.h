#pragma once

#include <array>
#include <map>

#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "game/kit/BodyPart.h"
#include "game/kit/BonusCharacters.h"

namespace game {

/// One bonus-level model under the runner; the model of None is the base body of bonus levels.
class BonusHeroIdentityHolder : public eng::Component {
public:
    void Init();
    void AssembleArmor(BodyPart requestedPart, BonusCharacters requestedHer);
    void DisassembleArmor(BodyPart requestedPart, BonusCharacters requestedHer);
    /// The pieces this model shows, when `requestedHer` is its hero; 0 otherwise.
    int CheckHowManyComponentsAreOn(BonusCharacters requestedHer) const;
    /// Every piece hidden, then the base body's shown again.
    void DisableAllArmor();

    /// The piece of `part`, or nullptr before `Init` or when the model has none.
    eng::GameObject* Piece(BodyPart part) const;
    /// Whether the piece of `part` is shown.
    bool IsShown(BodyPart part) const;
    /// Whether the runner's record lists `part` for this model's hero.
    bool Wears(BodyPart part) const;

    BonusCharacters hero = BonusCharacters::None;
    /// The pieces in slot order: Head, LArm, RArm, Torso, LLeg, RLeg. Each carries a skinned mesh renderer.
    std::array<eng::Handle<eng::GameObject>, 6> bodyParts{};
    std::map<BodyPart, eng::Handle<eng::GameObject>> storedBodyParts;
};

}  // namespace game
