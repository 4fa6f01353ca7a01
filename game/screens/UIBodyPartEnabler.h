#pragma once

#include <array>
#include <vector>

#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "game/kit/BodyPart.h"
#include "game/kit/Characters.h"

namespace game {

/// The six body parts of one hero on the bonus offer's composite figure, shown and hidden one by one.
class UIBodyPartEnabler : public eng::Component {
public:
    /// Takes the parts from `bodyParts` in `BodyPart` order: Head entry 0, LArm 1, RArm 2, Torso 3, LLeg 4,
    /// RLeg 5; a part beyond the list is left empty.
    void Init();
    /// Shows or hides that part's object; nothing for a part it has none for.
    void ActivateBodyPart(BodyPart part, bool on);

    /// Six objects in `BodyPart` order (designer data).
    std::vector<eng::Handle<eng::GameObject>> bodyParts;
    Characters hero = Characters::None;
    /// By `BodyPart`, rebuilt by `Init`.
    std::array<eng::Handle<eng::GameObject>, 6> storedBodyParts{};
};

}  // namespace game
