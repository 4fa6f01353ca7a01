/*
 * Puts armor slots on the runner's hero models and takes them off, for pickups, for handing a slot
 * to the level hero and for full transformations. The models are found by walking the runner's own
 * lists, so without a runner none is touched. A pickup strips the slot first, assembles it on the
 * picked hero's model and, outside bonus levels, reports the change to listeners. Pickups for the
 * regular heroes also count the slot, which can raise the run speed. Full transformations raise
 * one event for the whole hero instead, then let the runner transform and turn the remaining
 * pickups into crystals.
 */
#include "game/gameplay/PlayerArmorSwitcher.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "eng/core/Format.h"
#include "eng/core/Log.h"
#include "game/gameplay/BodyPartHandler.h"
#include "game/gameplay/BodyPartSpawner.h"
#include "game/gameplay/BonusBodyPartSpawner.h"
#include "game/gameplay/BonusHeroIdentityHolder.h"
#include "game/gameplay/HeroIdentityHolder.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/RunnerSpeeds.h"
#include "game/services/ABManager.h"

namespace game {

namespace {

// The first live model of `models` (the runner's, in its model order) that `matches`. Walked in place: a pickup
// in a frame makes no list.
template <class Model, class Pred>
Model* FindModel(const std::vector<eng::Handle<Model>>& models, Pred&& matches) {
    // Handles whose model is gone yield null and are skipped, so the predicate gets live models
    // only.
    for (size_t i = 0; i < models.size(); ++i)
        if (Model* m = models[i].Get(); m && matches(*m)) return m;
    return nullptr;
}

template <class Pred>
HeroIdentityHolder* FindModel(Pred&& matches) {
    Player* player = Player::Instance();
    return player ? FindModel(player->refs.heroes, matches) : nullptr;
}

// `f` for every live hero model, in the runner's model order.
template <class F>
void EachModel(F&& f) {
    // The predicate returns false each time, which keeps the search from stopping at the first
    // model.
    FindModel([&](HeroIdentityHolder& m) {
        f(m);
        return false;
    });
}

template <class F>
void EachBonusModel(F&& f) {
    if (Player* player = Player::Instance())
        FindModel(player->refs.bonusHeroes, [&](BonusHeroIdentityHolder& m) {
            f(m);
            return false;
        });
}

HeroIdentityHolder* ModelOf(Characters hero) {
    return FindModel([hero](const HeroIdentityHolder& m) { return m.hero == hero; });
}

BonusHeroIdentityHolder* BonusModelOf(BonusCharacters hero) {
    Player* player = Player::Instance();
    return player ? FindModel(player->refs.bonusHeroes,
                              [hero](const BonusHeroIdentityHolder& m) { return m.hero == hero; })
                  : nullptr;
}

// Without a level manager the level counts as a normal one.
bool InBonusLevel() {
    LevelManager* levels = LevelManager::Instance();
    return levels && levels->isInBonusLevel;
}

bool IsArm(BodyPart part) { return part == BodyPart::LArm || part == BodyPart::RArm; }

// Empty when there is no level manager or no level hero; callers leave before stripping anything,
// so the runner keeps its armor.
std::optional<Characters> LevelHero() {
    LevelManager* levels = LevelManager::Instance();
    if (!levels || !levels->currentLevelHero) {
        eng::Debug::LogWarning("PlayerArmorSwitcher: no level hero");
        return std::nullopt;
    }
    return levels->currentLevelHero->hero;
}

// The first filling of a slot in a run speeds the runner up, in the direction it travels.
void CountSlot(BodyPart part) {
    Player* player = Player::Instance();
    if (!player) return;
    auto& collected = player->ActualCollectedBodyParts;
    if (std::find(collected.begin(), collected.end(), part) != collected.end()) return;
    // Recorded before the speed test is consulted, so the list of collected slots is complete even
    // when the speed-up is off.
    collected.push_back(part);
    ABManager* ab = ABManager::Instance();
    if (!ab || !ab->ShouldIncreaseSpeedWithPartCollection()) return;
    // Forward speed may be negative, so the step follows its sign: 200 becomes 225 and -200
    // becomes -225. Each slot counts once, so all six add 150 at most.
    if (RunnerSpeeds* speeds = RunnerSpeeds::Instance())
        speeds->forwardSpeed += speeds->forwardSpeed > 0 ? 25.0f : -25.0f;
}

void SwitchRemainingPartsToCrystals() {
    if (BodyPartHandler* handler = BodyPartHandler::Instance()) handler->SwitchBodyPartToCrystals();
}

}  // namespace

PlayerArmorSwitcher::PlayerArmorSwitcher() {
    // Listeners come and go with the HUD; a raise always finds at least this one.
    OnArmorChanged.Add([](Characters, BodyPart) {});
    OnArmorReset.Add([](bool) {});
}

// Head and torso go straight to their slot. For limbs the pickup only tells arm from leg; the side
// is chosen here from what is already worn. A slot that is neither head, torso nor arm is handled
// as a leg.
void PlayerArmorSwitcher::AssembleArmor(const BodyPartSpawner& collectable) {
    const Characters picker = collectable.character;
    const BodyPart slot = collectable.bodyPart;
    HeroIdentityHolder* own = ModelOf(picker);
    if (!own) {
        eng::Debug::LogError(eng::Format("PlayerArmorSwitcher: no hero model for {0}", static_cast<int>(picker)));
        return;
    }
    const bool bonus = InBonusLevel();

    if (slot == BodyPart::Head || slot == BodyPart::Torso) {
        // Every model loses the slot, the picker's own included, before the new piece goes on; the
        // other order would strip the piece just assembled.
        EachModel([slot](HeroIdentityHolder& model) { model.DisableSpecificPart(slot); });
        own->AssembleArmor(slot, picker);
        if (!bonus) ReportSlotChanged(picker, slot);
        CountSlot(slot);
        return;
    }

    const BodyPart left = IsArm(slot) ? BodyPart::LArm : BodyPart::LLeg;
    const BodyPart right = IsArm(slot) ? BodyPart::RArm : BodyPart::RLeg;

    if (bonus) {
        // A bonus level fills the left side first, then keeps replacing the right one.
        bool leftWorn = false;
        // Looks through the record of worn slots of all heroes, so a left limb of any hero sends
        // this pickup to the right.
        if (Player* player = Player::Instance())
            for (const auto& [hero, worn] : player->enabledBodyParts)
                leftWorn = leftWorn || std::find(worn.begin(), worn.end(), left) != worn.end();
        if (leftWorn) {
            // Needed because the call below strips only the model passed to it, while the right
            // limb may sit on another hero.
            EachModel([right](HeroIdentityHolder& model) { model.DisableSpecificPart(right); });
            EquipArmsOrLegs(*own, right, collectable, *own);
        } else {
            EquipArmsOrLegs(*own, left, collectable, *own);
        }
        return;
    }

    // The limb is taken from the first other hero that wears one, whatever side the pickup shows.
    if (HeroIdentityHolder* donor = FindModel(
            [&](const HeroIdentityHolder& m) { return m.hero != picker && (m.Wears(left) || m.Wears(right)); })) {
        // The new limb takes the very side the donor gives up. If another hero wears only the
        // right arm, a left-arm pickup still lands on the right.
        EquipArmsOrLegs(*donor, donor->Wears(left) ? left : right, collectable, *own);
        return;
    }
    // Reached when no other hero wears such a limb. The first arm goes left, the second right, and
    // a third replaces the right one again.
    EquipArmsOrLegs(*own, own->Wears(left) ? right : left, collectable, *own);
}

// Bonus counterpart of the pickup above. It neither reports slot changes nor counts slots, so it
// leaves the run speed alone. Limbs fill the left side first, then the right.
void PlayerArmorSwitcher::AssembleArmor(const BonusBodyPartSpawner& collectable) {
    const BonusCharacters picker = collectable.character;
    const BodyPart slot = collectable.bodyPart;
    BonusHeroIdentityHolder* own = BonusModelOf(picker);
    if (!own) {
        eng::Debug::LogError(eng::Format("PlayerArmorSwitcher: no bonus hero model for {0}", static_cast<int>(picker)));
        return;
    }
    if (slot == BodyPart::Head || slot == BodyPart::Torso) {
        DisableBaseBonusBodyPart(slot);
        own->AssembleArmor(slot, picker);
        return;
    }
    const BodyPart left = IsArm(slot) ? BodyPart::LArm : BodyPart::LLeg;
    const BodyPart right = IsArm(slot) ? BodyPart::RArm : BodyPart::RLeg;
    PunOnArmsOrLegs(*own, own->Wears(left) ? right : left, collectable, *own);
}

// Takes the slot off `hero` and puts it on `requestedChar`; both may be the same model, so the
// removal must come first. The slot counted is the side really filled, which can differ from the
// one on the pickup.
void PlayerArmorSwitcher::EquipArmsOrLegs(HeroIdentityHolder& hero, BodyPart part, const BodyPartSpawner& collectable,
                                          HeroIdentityHolder& requestedChar) {
    CountSlot(part);
    hero.DisableSpecificPart(part);
    requestedChar.AssembleArmor(part, collectable.character);
    if (!InBonusLevel()) ReportSlotChanged(collectable.character, part);
}

void PlayerArmorSwitcher::PunOnArmsOrLegs(BonusHeroIdentityHolder& /*hero*/, BodyPart part,
                                          const BonusBodyPartSpawner& collectable,
                                          BonusHeroIdentityHolder& requestedChar) {
    // Bonus limbs always come off the base body, whichever model hands them over.
    DisableBaseBonusBodyPart(part);
    requestedChar.AssembleArmor(part, collectable.character);
}

void PlayerArmorSwitcher::DisableBaseBonusBodyPart(BodyPart partToDisable) {
    EachBonusModel([partToDisable](BonusHeroIdentityHolder& model) {
        model.DisassembleArmor(partToDisable, BonusCharacters::None);
    });
}

// Hands one slot over to the level hero.
void PlayerArmorSwitcher::DisableBodyPart(BodyPart partToDisable) {
    const std::optional<Characters> levelHero = LevelHero();
    if (!levelHero) return;
    EachModel([&](HeroIdentityHolder& model) {
        if (model.hero == *levelHero) return;
        model.DisableSpecificPart(partToDisable);
        // The HUD clears the slot once per model, whether or not that model wore it.
        ReportSlotChanged(Characters::None, partToDisable);
    });
    // Runs as a second walk, once every other model has given up the slot; each model is passed
    // the level hero's id, not its own.
    EachModel([&](HeroIdentityHolder& model) { model.AssembleArmor(partToDisable, *levelHero); });
    // Must be the last report: with three models listeners get two empty reports for the slot,
    // then this one, which leaves it with the level hero.
    ReportSlotChanged(*levelHero, partToDisable);
}

// Strips the other heroes, then fills only the slots the hero lacks. It sends no slot reports and
// counts no slots, so callers raise the full-hero event themselves and the speed stays as it was.
void PlayerArmorSwitcher::AssembleLevelHero(Characters hero) {
    EachModel([hero](HeroIdentityHolder& model) {
        if (model.hero != hero) model.DisableAllArmor();
    });
    EachModel([hero](HeroIdentityHolder& model) {
        if (model.hero != hero) return;
        for (BodyPart slot :
             {BodyPart::Head, BodyPart::Torso, BodyPart::LArm, BodyPart::LLeg, BodyPart::RArm, BodyPart::RLeg})
            if (!model.Wears(slot)) model.AssembleArmor(slot, hero);
    });
}

void PlayerArmorSwitcher::FullHeroUnlock() {
    const std::optional<Characters> levelHero = LevelHero();
    if (!levelHero) return;
    AssembleLevelHero(*levelHero);
    FullHeroAssembled.Invoke(*levelHero);
    // The hero check judges the worn slots, so it has to follow the assembly.
    if (Player* player = Player::Instance()) player->CheckHero();
    SwitchRemainingPartsToCrystals();
}

// Makes the given hero the level hero before assembling it. The transformation is forced here, so
// it does not depend on the hero check's view of the slots.
void PlayerArmorSwitcher::ChooseFullHeroTransformation(Characters charaToTransformTo) {
    if (LevelManager* levels = LevelManager::Instance()) levels->SetCurrentLevelHero(charaToTransformTo);
    AssembleLevelHero(charaToTransformTo);
    FullHeroAssembled.Invoke(charaToTransformTo);
    if (Player* player = Player::Instance()) player->ForceHeroTransformation();
    SwitchRemainingPartsToCrystals();
}

void PlayerArmorSwitcher::EquipSlot(Characters hero, BodyPart slot, bool on) {
    HeroIdentityHolder* model = ModelOf(hero);
    if (!model) return;
    if (on) {
        model->AssembleArmor(slot, hero);
        ReportSlotChanged(hero, slot);
    } else if (model->Wears(slot) || model->IsShown(slot)) {
        model->DisableSpecificPart(slot);
        ReportSlotChanged(Characters::None, slot);
    }
}

void PlayerArmorSwitcher::DismantleArmor() {
    EachModel([](HeroIdentityHolder& model) { model.DisableAllArmor(); });
    OnArmorReset(true);
}

void PlayerArmorSwitcher::DismatleBonusArmor() {
    EachBonusModel([](BonusHeroIdentityHolder& model) { model.DisableAllArmor(); });
}

// Adds up, over all bonus models, the parts still counted for the base body; a single one makes
// the answer false. With no live bonus model the sum stays 0 and the answer is true.
bool PlayerArmorSwitcher::CheckIfBonusHeroIsFull() const {
    int shown = 0;
    EachBonusModel([&shown](BonusHeroIdentityHolder& model) {
        shown += model.CheckHowManyComponentsAreOn(BonusCharacters::None);
    });
    return shown == 0;
}

}  // namespace game
