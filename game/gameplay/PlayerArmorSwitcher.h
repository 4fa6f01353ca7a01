#pragma once

#include "eng/core/Event.h"
#include "game/kit/BodyPart.h"
#include "game/kit/BonusCharacters.h"
#include "game/kit/Characters.h"
#include "kit/SceneSingleton.h"

namespace game {

class BodyPartSpawner;
class BonusBodyPartSpawner;
class BonusHeroIdentityHolder;
class HeroIdentityHolder;

/// The slot rules of hero assembly: which model's piece a picked part shows and which it hides.
class PlayerArmorSwitcher : public kit::SceneSingleton<PlayerArmorSwitcher> {
public:
    PlayerArmorSwitcher();

    void AssembleArmor(const BodyPartSpawner& collectable);
    void AssembleArmor(const BonusBodyPartSpawner& collectable);
    void EquipArmsOrLegs(HeroIdentityHolder& hero, BodyPart part, const BodyPartSpawner& collectable,
                         HeroIdentityHolder& requestedChar);
    void PunOnArmsOrLegs(BonusHeroIdentityHolder& hero, BodyPart part, const BonusBodyPartSpawner& collectable,
                         BonusHeroIdentityHolder& requestedChar);
    void DisableBaseBonusBodyPart(BodyPart partToDisable);
    /// The revive's hand-over of one slot from every other hero to the level hero.
    void DisableBodyPart(BodyPart partToDisable);
    void AssembleLevelHero(Characters hero);
    void FullHeroUnlock();
    void ChooseFullHeroTransformation(Characters charaToTransformTo);
    /// The equip scene's dressing: the runner's model of `hero` shows (or hides) its piece of `slot` and the worn
    /// lists record it; the HUD is told as for a pickup.
    void EquipSlot(Characters hero, BodyPart slot, bool on);
    void DismantleArmor();
    void DismatleBonusArmor();
    bool CheckIfBonusHeroIsFull() const;

    /// A slot changed wearer outside bonus levels; hero None means it was emptied on that model.
    eng::Event<PlayerArmorSwitcher, Characters, BodyPart> OnArmorChanged;
    /// A slot changed wearer: raises `OnArmorChanged`.
    void ReportSlotChanged(Characters hero, BodyPart slot) { OnArmorChanged.Invoke(hero, slot); }
    /// All armour was removed (always true).
    eng::Event<PlayerArmorSwitcher, bool> OnArmorReset;
    /// The full hero is assembled on the runner: the HUD shows every piece of `hero` at once.
    eng::Event<PlayerArmorSwitcher, Characters> FullHeroAssembled;
};

}  // namespace game
