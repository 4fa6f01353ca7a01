/*
 * Dresses a pooled object as a piece of the level's single bonus hero. Init takes and wires the
 * object, and SpawnBodyPart afterwards reads the hero from LevelManager and the mesh from
 * BodyPartHandler. Looks shared with normal pickups, such as arrow, smoke and centring, go through
 * BodyPartSpawner's static helpers. There is no good or bad test here.
 */
#include "game/gameplay/BonusBodyPartSpawner.h"

#include "eng/core/Log.h"
#include "eng/scene/Show.h"
#include "game/gameplay/BodyPartHandler.h"
#include "game/gameplay/BodyPartReferences.h"
#include "game/gameplay/BodyPartSpawner.h"
#include "game/gameplay/CollectableAndBodyPartRotator.h"
#include "game/gameplay/LevelManager.h"
#include "game/records/GameResources.h"

namespace game {

// On an empty pool or missing references the method leaves early, with the earlier handles still
// in place.
void BonusBodyPartSpawner::Init() {
    eng::GameObject* pooled = TakeFromPool();
    if (!pooled) return;
    // Placed before the references are read, and with the rotation the pooled object came with.
    pooled->transform()->SetPosition(transform()->position());
    const BodyPartReferences* references = pooled->GetComponent<BodyPartReferences>();
    if (!references) {
        eng::Debug::LogError("The pooled body part " + pooled->name() + " has no BodyPartReferences");
        return;
    }
    filter = references->filter;
    eng::Renderer* renderer = nullptr;
    if (eng::MeshFilter* f = filter.Get()) {
        // Cancels the shift a previous use of the object may have left, so CentreMesh starts from
        // zero.
        f->transform()->SetLocalPosition({});
        renderer = f->GetComponent<eng::Renderer>();
    }
    if (!mat) {
        eng::Debug::LogWarning("BonusBodyPart material missing");
        const GameResources* resources = GameResources::Instance();
        mat = std::make_shared<eng::Material>(resources ? resources->FplayerMaterialForBodyPart : std::string());
    }
    // The bonus models draw two material slots.
    if (renderer) renderer->SetMaterials({mat, mat});

    partHolder = references->partHolder;
    goodCollectable = references->goodCollectableFx;
    particles = references->particles;
    BodyPartSpawner::SetUpHolderAndSmoke(partHolder.Get(), particles.Get());
    arrow = references->arrow;
    // Passing true fixes the part as good, so just the test setting and the level decide whether
    // the arrow shows.
    BodyPartSpawner::ApplyArrowRule(arrow.Get(), true);
    if (CollectableAndBodyPartRotator* spin = CollectableAndBodyPartRotator::Instance())
        spin->AddObjectAndStartRotation(partHolder.Get());
}

void BonusBodyPartSpawner::Init(BodyPart newPart) {
    Init();
    bodyPart = newPart;
}

void BonusBodyPartSpawner::SpawnBodyPart() {
    UpdateCurrentHero();
    eng::Show(goodCollectable, true);
    eng::Show(part, true);
    // Without a bonus hero the whole pickup goes inactive, which also hides anything switched on
    // above that sits beneath it.
    if (character == BonusCharacters::None) {
        gameObject()->SetActive(false);
        return;
    }
    eng::MeshFilter* f = filter.Get();
    if (!f) return;
    const BodyPartHandler* handler = BodyPartHandler::Instance();
    f->sharedMesh = handler ? handler->RequestMesh(bodyPart, character) : nullptr;
    // One centring per pickup: a second would subtract the offset again from the already moved
    // filter.
    if (!firstTimeSpawn) return;
    BodyPartSpawner::CentreMesh(f, part.Get());
    firstTimeSpawn = false;
}

// Without a level manager the previous character stays, which is None on a fresh pickup.
void BonusBodyPartSpawner::UpdateCurrentHero() {
    if (const LevelManager* levels = LevelManager::Instance()) character = levels->currentBonusCharacter;
}

void BonusBodyPartSpawner::ToggleGoodCollectableVFX(bool on) { eng::Show(goodCollectable, on); }

}  // namespace game
