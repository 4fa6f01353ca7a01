#include "game/gameplay/PlayerArmorSwitcher.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "eng/core/Format.h"
#include "eng/core/Log.h"
#include "game/flow/ABManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/UIManager.h"
#include "game/gameplay/BodyPartHandler.h"
#include "game/gameplay/BodyPartSpawner.h"
#include "game/gameplay/BonusBodyPartSpawner.h"
#include "game/gameplay/BonusHeroIdentityHolder.h"
#include "game/gameplay/HeroIdentityHolder.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/RunnerSpeeds.h"
#include "game/screens/GameplayUI.h"

namespace game {

namespace {

// Live hero models in the runner's model order.
std::vector<HeroIdentityHolder*> Models() {
    std::vector<HeroIdentityHolder*> out;
    if (Player* player = Player::Instance())
        for (const auto& model : player->heroes)
            if (HeroIdentityHolder* m = model.Get()) out.push_back(m);
    return out;
}

std::vector<BonusHeroIdentityHolder*> BonusModels() {
    std::vector<BonusHeroIdentityHolder*> out;
    if (Player* player = Player::Instance())
        for (const auto& model : player->bonusHeroes)
            if (BonusHeroIdentityHolder* m = model.Get()) out.push_back(m);
    return out;
}

HeroIdentityHolder* ModelOf(Characters hero) {
    for (HeroIdentityHolder* model : Models())
        if (model->hero == hero) return model;
    return nullptr;
}

BonusHeroIdentityHolder* BonusModelOf(BonusCharacters hero) {
    for (BonusHeroIdentityHolder* model : BonusModels())
        if (model->hero == hero) return model;
    return nullptr;
}

bool InBonusLevel() {
    LevelManager* levels = LevelManager::Instance();
    return levels && levels->isInBonusLevel;
}

bool IsArm(BodyPart part) { return part == BodyPart::LArm || part == BodyPart::RArm; }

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
    collected.push_back(part);
    ABManager* ab = ABManager::Instance();
    if (!ab || !ab->ShouldIncreaseSpeedWithPartCollection()) return;
    if (RunnerSpeeds* speeds = RunnerSpeeds::Instance())
        speeds->forwardSpeed += speeds->forwardSpeed > 0 ? 25.0f : -25.0f;
}

void ShowAllArmors(Characters hero) {
    UIManager* ui = UIManager::Instance();
    GameplayUI* hud = ui ? ui->gameplayUI.Get() : nullptr;
    if (hud) hud->ActivateAllArmorsUI(hero);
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
        for (HeroIdentityHolder* model : Models()) model->DisableSpecificPart(slot);
        own->AssembleArmor(slot, picker);
        if (!bonus) OnArmorChanged(picker, slot);
        CountSlot(slot);
        return;
    }

    const BodyPart left = IsArm(slot) ? BodyPart::LArm : BodyPart::LLeg;
    const BodyPart right = IsArm(slot) ? BodyPart::RArm : BodyPart::RLeg;

    if (bonus) {
        // A bonus level fills the left side first, then keeps replacing the right one.
        bool leftWorn = false;
        if (Player* player = Player::Instance())
            for (const auto& [hero, worn] : player->enabledBodyParts)
                leftWorn = leftWorn || std::find(worn.begin(), worn.end(), left) != worn.end();
        if (leftWorn) {
            for (HeroIdentityHolder* model : Models()) model->DisableSpecificPart(right);
            EquipArmsOrLegs(*own, right, collectable, *own);
        } else {
            EquipArmsOrLegs(*own, left, collectable, *own);
        }
        return;
    }

    // The limb is taken from the first other hero that wears one, whatever side the pickup shows.
    for (HeroIdentityHolder* model : Models()) {
        if (model->hero == picker) continue;
        if (model->Wears(left)) {
            EquipArmsOrLegs(*model, left, collectable, *own);
            return;
        }
        if (model->Wears(right)) {
            EquipArmsOrLegs(*model, right, collectable, *own);
            return;
        }
    }
    EquipArmsOrLegs(*own, own->Wears(left) ? right : left, collectable, *own);
}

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

void PlayerArmorSwitcher::EquipArmsOrLegs(HeroIdentityHolder& hero, BodyPart part, const BodyPartSpawner& collectable,
                                          HeroIdentityHolder& requestedChar) {
    CountSlot(part);
    hero.DisableSpecificPart(part);
    requestedChar.AssembleArmor(part, collectable.character);
    if (!InBonusLevel()) OnArmorChanged(collectable.character, part);
}

void PlayerArmorSwitcher::PunOnArmsOrLegs(BonusHeroIdentityHolder& /*hero*/, BodyPart part,
                                          const BonusBodyPartSpawner& collectable,
                                          BonusHeroIdentityHolder& requestedChar) {
    // Bonus limbs always come off the base body, whichever model hands them over.
    DisableBaseBonusBodyPart(part);
    requestedChar.AssembleArmor(part, collectable.character);
}

void PlayerArmorSwitcher::DisableBaseBonusBodyPart(BodyPart partToDisable) {
    for (BonusHeroIdentityHolder* model : BonusModels()) model->DisassembleArmor(partToDisable, BonusCharacters::None);
}

void PlayerArmorSwitcher::DisableBodyPart(BodyPart partToDisable) {
    const std::optional<Characters> levelHero = LevelHero();
    if (!levelHero) return;
    const std::vector<HeroIdentityHolder*> models = Models();
    for (HeroIdentityHolder* model : models) {
        if (model->hero == *levelHero) continue;
        model->DisableSpecificPart(partToDisable);
        // The HUD clears the slot once per model, whether or not that model wore it.
        OnArmorChanged(Characters::None, partToDisable);
    }
    for (HeroIdentityHolder* model : models) model->AssembleArmor(partToDisable, *levelHero);
    OnArmorChanged(*levelHero, partToDisable);
}

void PlayerArmorSwitcher::AssembleLevelHero(Characters hero) {
    const std::vector<HeroIdentityHolder*> models = Models();
    for (HeroIdentityHolder* model : models)
        if (model->hero != hero) model->DisableAllArmor();
    for (HeroIdentityHolder* model : models) {
        if (model->hero != hero) continue;
        for (BodyPart slot :
             {BodyPart::Head, BodyPart::Torso, BodyPart::LArm, BodyPart::LLeg, BodyPart::RArm, BodyPart::RLeg})
            if (!model->Wears(slot)) model->AssembleArmor(slot, hero);
    }
}

void PlayerArmorSwitcher::FullHeroUnlock() {
    const std::optional<Characters> levelHero = LevelHero();
    if (!levelHero) return;
    AssembleLevelHero(*levelHero);
    ShowAllArmors(*levelHero);
    if (Player* player = Player::Instance()) player->CheckHero();
    SwitchRemainingPartsToCrystals();
}

void PlayerArmorSwitcher::ChooseFullHeroTransformation(Characters charaToTransformTo) {
    if (LevelManager* levels = LevelManager::Instance()) levels->SetCurrentLevelHero(charaToTransformTo);
    AssembleLevelHero(charaToTransformTo);
    ShowAllArmors(charaToTransformTo);
    if (Player* player = Player::Instance()) player->ForceHeroTransformation();
    SwitchRemainingPartsToCrystals();
}

void PlayerArmorSwitcher::DismantleArmor() {
    for (HeroIdentityHolder* model : Models()) model->DisableAllArmor();
    OnArmorReset(true);
}

void PlayerArmorSwitcher::DismatleBonusArmor() {
    for (BonusHeroIdentityHolder* model : BonusModels()) model->DisableAllArmor();
}

bool PlayerArmorSwitcher::CheckIfBonusHeroIsFull() const {
    int shown = 0;
    for (BonusHeroIdentityHolder* model : BonusModels())
        shown += model->CheckHowManyComponentsAreOn(BonusCharacters::None);
    return shown == 0;
}

}  // namespace game
