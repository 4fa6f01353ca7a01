#pragma once

#include <array>
#include <map>

#include "eng/scene/Component.h"
#include "eng/ui/Widgets.h"
#include "game/kit/BodyPart.h"
#include "game/kit/Characters.h"
#include "game/screens/UIPartID.h"

namespace game {

/// The HUD's armour window: the level hero drawn as its background and one slot per body slot, showing whose part
/// the runner wears there.
class UIArmorHolder : public eng::Component {
public:
    /// Maps Head, LArm, RArm, Torso, LLeg, RLeg to `armors` 0 to 5.
    void Init();
    /// The background shows the hero's gameplay pose (nothing for None); `hero` = hero.
    void ChangeMainHeroBackground(Characters hero);
    /// The slot of `part` shows `hero`'s sprite for it; None empties it (image hidden and cleared).
    void ChangeArmorPart(BodyPart part, Characters hero);
    /// Every slot emptied.
    void DeactivateAllParts();
    /// The slots that show a part of a hero other than the level hero.
    int ChildCountActive() const;
    int GetActiveArmorCount() const { return ChildCountActive(); }
    /// The slot of `part`; nullptr before `Init` or when the slot is missing.
    UIPartID* Slot(BodyPart part) const;

    /// In `BodyPart` order: Head, LArm, RArm, Torso, LLeg, RLeg.
    std::array<eng::Handle<UIPartID>, 6> armors;
    /// The hero drawn as the background.
    Characters hero = Characters::None;
    std::map<BodyPart, eng::Handle<UIPartID>> storedBodyParts;
    eng::Handle<eng::ui::Image> mainHeroBg;
};

}  // namespace game
