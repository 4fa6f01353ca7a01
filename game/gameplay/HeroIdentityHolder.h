#pragma once

#include <array>
#include <map>

#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "game/kit/BodyPart.h"
#include "game/kit/Characters.h"

namespace game {

/// One hero's model under the runner, split into the six slots; it shows and hides its pieces and keeps the
/// runner's record of the slots it wears in step.
class HeroIdentityHolder : public eng::Component {
public:
    /// Builds `storedBodyParts` from `bodyParts`.
    void Init();
    /// Shows the piece of `requestedPart` and records it, when `requestedHer` is this model's hero.
    void AssembleArmor(BodyPart requestedPart, Characters requestedHer);
    /// Hides the piece of `part` and forgets it.
    void DisableSpecificPart(BodyPart part);
    /// Hides all six pieces and forgets them.
    void DisableAllArmor();
    /// Hide or show all six pieces without touching the worn list (the city avatar).
    void PlayerCityBuilderDisableAllArmor();
    void PlayerCityBuilderEnableAllArmor();

    /// The piece of `part`, or nullptr before `Init` or when the model has none.
    eng::GameObject* Piece(BodyPart part) const;
    /// Whether the piece of `part` is shown.
    bool IsShown(BodyPart part) const;
    /// Whether the runner's record lists `part` for this model's hero.
    bool Wears(BodyPart part) const;

    Characters hero = Characters::None;
    /// The pieces in slot order: Head, LArm, RArm, Torso, LLeg, RLeg. Each carries a skinned mesh renderer.
    std::array<eng::Handle<eng::GameObject>, 6> bodyParts{};
    std::map<BodyPart, eng::Handle<eng::GameObject>> storedBodyParts;
};

}  // namespace game
