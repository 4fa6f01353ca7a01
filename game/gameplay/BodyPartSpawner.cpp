/*
 * Turns a pooled object into a pickup offering one body slot of one hero. Init must come first: it
 * takes the pooled part, copies its references and sets material, smoke, arrow and spin.
 * SpawnBodyPart then picks the hero, from the level's three or at random in a bonus level, and
 * ShowMesh fetches the matching mesh from BodyPartHandler and centres it. A part is good when its
 * hero equals the level hero, and that single test steers effects, arrow and collect sound.
 * Several static helpers also serve BonusBodyPartSpawner.
 */
#include "game/gameplay/BodyPartSpawner.h"

#include "eng/anim/Animator.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/scene/Facades.h"
#include "eng/scene/Show.h"
#include "game/gameplay/BodyPartHandler.h"
#include "game/gameplay/BodyPartReferences.h"
#include "game/gameplay/CollectableAndBodyPartRotator.h"
#include "game/gameplay/LevelManager.h"
#include "game/records/GameResources.h"
#include "game/services/ABManager.h"

namespace game {

namespace {

// Characters values 1 to 14: every hero but None.
constexpr int32_t kCharactersCount = 15;

bool MoreObviousGameplay() {
    const ABManager* ab = ABManager::Instance();
    return ab && ab->MoreObviousGameplay();
}

// Falls back to None when there is no manager or no level hero, so a pickup with a real hero then
// counts as bad.
Characters LevelHero() {
    const LevelManager* levels = LevelManager::Instance();
    return levels && levels->currentLevelHero ? levels->currentLevelHero->hero : Characters::None;
}

}  // namespace

// The level index starts at zero, hence the + 1: a setting of 3 shows the arrow at indexes 0 to 2
// and hides it from index 3. Without an ABManager the setting counts as 0.
void BodyPartSpawner::ApplyArrowRule(eng::GameObject* arrowObject, bool isGoodPart) {
    if (!arrowObject) return;
    const ABManager* ab = ABManager::Instance();
    const int64_t until = ab ? ab->ShowArrowUntil() : 0;
    const LevelManager* levels = LevelManager::Instance();
    const int64_t level = levels ? levels->CurrentLevelIndex() : 0;
    if (until == -1)
        arrowObject->SetActive(false);
    else if (until == 0)
        arrowObject->SetActive(isGoodPart);
    else if (until > 0)
        arrowObject->SetActive(isGoodPart && until >= level + 1);
}

// Works in world space: a centre lying 0.4 above the part object moves the filter down by 0.4. The
// offset comes from the part object and not from where the filter now stands, so a second call
// would shift it again. Callers must put the filter's local position back to zero before centring
// anew.
void BodyPartSpawner::CentreMesh(eng::MeshFilter* meshFilter, const eng::GameObject* partObject) {
    if (!meshFilter || !partObject || !meshFilter->sharedMesh) return;
    const eng::Vector3 centre = partObject->transform()->TransformPoint(meshFilter->sharedMesh->bounds.center);
    const eng::Vector3 offset = centre - partObject->transform()->position();
    meshFilter->transform()->SetPosition(meshFilter->transform()->position() - offset);
}

// If the pool gives nothing, or the object has no references, the handles keep their earlier
// values and the rest of the set-up is skipped.
void BodyPartSpawner::Init() {
    eng::GameObject* pooled = TakeFromPool();
    if (!pooled) return;
    BodyPartReferences* references = pooled->GetComponent<BodyPartReferences>();
    bodyPartReferences = references;
    if (!references) {
        eng::Debug::LogError("The pooled body part " + pooled->name() + " has no BodyPartReferences");
        return;
    }
    filter = references->filter;
    if (eng::MeshFilter* f = filter.Get()) {
        // A reused object may still carry the shift from its last centring.
        f->transform()->SetLocalPosition({});
        partRend = f->GetComponent<eng::Renderer>();
    }
    // Created once and then kept by this spawner, so later calls reuse the same material.
    if (!mat) {
        eng::Debug::LogWarning("BodyPart material missing");
        const GameResources* resources = GameResources::Instance();
        mat = std::make_shared<eng::Material>(resources ? resources->MplayerMaterialForBodyPart : std::string());
    }
    if (eng::Renderer* renderer = partRend.Get()) renderer->sharedMaterials = {mat};

    partHolder = references->partHolder;
    goodCollectableFx = references->goodCollectableFx;
    badCollectableFx = references->badCollectableFx;
    particles = references->particles;
    redCircle = references->redCircle;
    greenCircle = references->greenCircle;
    SetUpHolderAndSmoke(partHolder.Get(), particles.Get());
    arrow = references->arrow;
    // The hero is not known yet, so the part is treated as good here; SetVisualFeedbacks applies
    // the rule again with the real answer.
    ApplyArrowRule(arrow.Get(), true);

    // Under MoreObviousGameplay the part is not handed to the shared rotator; its own animator
    // moves good parts instead.
    if (!MoreObviousGameplay())
        if (CollectableAndBodyPartRotator* spin = CollectableAndBodyPartRotator::Instance())
            spin->AddObjectAndStartRotation(partHolder.Get());

    pooled->transform()->SetPosition(transform()->position());
    pooled->transform()->SetLocalRotation(eng::Quaternion::Euler(0, 180, 0));
}

// The slot is stored even when no pooled part was available. It must be set before SpawnBodyPart,
// which uses it to choose the mesh.
void BodyPartSpawner::Init(BodyPart newPart) {
    Init();
    bodyPart = newPart;
}

void BodyPartSpawner::SpawnBodyPart() {
    const LevelManager* levels = LevelManager::Instance();
    if (levels && levels->isInBonusLevel)
        RandomHero();
    else
        UpdateCurrentHero();
    // No hero means nothing to offer, so the whole pickup is switched off before a mesh is
    // requested.
    if (character == Characters::None) {
        gameObject()->SetActive(false);
        return;
    }
    eng::Show(part, true);
    ShowMesh();
}

// Centring is done just on the first showing, because repeating it would add the offset once more.
// ChangeBodyPartHero sets the flag again after resetting the filter.
void BodyPartSpawner::ShowMesh() {
    eng::MeshFilter* f = filter.Get();
    if (!f) return;
    const BodyPartHandler* handler = BodyPartHandler::Instance();
    f->sharedMesh = handler ? handler->RequestMesh(bodyPart, character) : nullptr;
    if (!firstTimeSpawn) return;
    CentreMesh(f, part.Get());
    firstTimeSpawn = false;
}

void BodyPartSpawner::UpdateCurrentHero() {
    const LevelManager* levels = LevelManager::Instance();
    if (!levels) return;
    switch (heroNumber) {
        case HeroNumber::Hero1:
            character = levels->hero1;
            break;
        case HeroNumber::Hero2:
            character = levels->hero2;
            break;
        case HeroNumber::Hero3:
            character = levels->hero3;
            break;
        // An unknown number keeps the previous character, and the feedback below is still worked
        // out from it.
        default:
            eng::Debug::LogWarning("Something went wrong with hero loading");
            break;
    }
    const bool good = character == LevelHero();
    SetVisualFeedbacks(good);
    ToggleSoundType(good);
    eng::Show(part, true);
}

// In a bonus level any hero counts as good, so no comparison with the level hero is made. The draw
// relies on Range leaving out its upper bound: 1 to 14, never None.
void BodyPartSpawner::RandomHero() {
    character = static_cast<Characters>(eng::Random::Range(1, kCharactersCount));
    ToggleGoodCollectableVFX(true);
    partType = SoundType::Game_CollectGood;
    eng::Show(part, true);
}

// Two exclusive looks. With MoreObviousGameplay on, good parts get the glow effect, the animator
// and the good material, while arrow and smoke stay off. With it off, good parts are marked by
// smoke and, if the rule allows, the arrow, while glow and animator are off.
void BodyPartSpawner::SetVisualFeedbacks(bool isGoodPart) {
    BodyPartReferences* references = bodyPartReferences.Get();
    eng::Animator* animator = references ? references->partAnimator.Get() : nullptr;
    eng::GameObject* smoke = particles ? particles->gameObject() : nullptr;
    if (MoreObviousGameplay()) {
        eng::Show(goodCollectableFx, isGoodPart);
        eng::Show(arrow, false);
        if (smoke) smoke->SetActive(false);
        if (animator) animator->SetEnabled(isGoodPart);
        if (eng::Renderer* renderer = partRend.Get(); renderer && references)
            renderer->SetMaterial(isGoodPart ? references->playerGoodPartMat : references->playerBadPartMat);
        return;
    }
    eng::Show(goodCollectableFx, false);
    if (animator) animator->SetEnabled(false);
    if (smoke) smoke->SetActive(isGoodPart);
    ApplyArrowRule(arrow.Get(), isGoodPart);
}

// Under MoreObviousGameplay the call does nothing, leaving the glow as SetVisualFeedbacks put it.
void BodyPartSpawner::ToggleGoodCollectableVFX(bool on) {
    if (MoreObviousGameplay()) return;
    eng::Show(goodCollectableFx, on);
}

void BodyPartSpawner::ToggleSoundType(bool good) {
    partType = good ? SoundType::Game_CollectGood : SoundType::Game_CollectBad;
}

void BodyPartSpawner::RemoveVFX() {
    eng::Show(goodCollectableFx, false);
    if (eng::ParticleSystem* smoke = particles.Get()) smoke->gameObject()->SetActive(false);
    eng::Show(arrow, false);
}

// Puts part, holder and filter back to their starting pose before the new mesh is shown, undoing
// both spin and centring. The order matters: centring reads the part's transform and shifts the
// filter from where it stands.
void BodyPartSpawner::ChangeBodyPartHero(Characters hero, BodyPart newPart) {
    character = hero;
    bodyPart = newPart;
    if (eng::GameObject* p = part.Get()) {
        p->transform()->SetPosition(transform()->position());
        p->transform()->SetLocalRotation(eng::Quaternion::Euler(0, 180, 0));
    }
    if (eng::MeshFilter* f = filter.Get()) f->transform()->SetLocalPosition({});
    if (eng::GameObject* holder = partHolder.Get()) {
        holder->transform()->SetLocalPosition({});
        holder->transform()->SetLocalRotation(eng::Quaternion::Identity());
    }
    // The re-dealt mesh has its own bounds, so it is centred every time.
    firstTimeSpawn = true;
    ShowMesh();
    const bool good = hero == LevelHero();
    ToggleGoodCollectableVFX(good);
    ToggleSoundType(good);
}

void BodyPartSpawner::SetUpHolderAndSmoke(eng::GameObject* holder, eng::ParticleSystem* smoke) {
    if (holder) {
        holder->transform()->SetLocalPosition({});
        holder->transform()->SetLocalRotation(eng::Quaternion::Identity());
    }
    if (smoke) {
        // Stopped around the colour change so that the restarted emission uses the new colour;
        // without an ABManager the old colour stays.
        smoke->Stop();
        if (const ABManager* ab = ABManager::Instance()) smoke->startColor = ab->ParticleColor();
        smoke->Play();
    }
}

// Left and right limbs share one name, so callers can treat them as the same kind of part.
std::string BodyPartSpawner::GetGeneralBodyPart(BodyPart slot) {
    switch (slot) {
        case BodyPart::LArm:
        case BodyPart::RArm:
            return "Arm";
        case BodyPart::LLeg:
        case BodyPart::RLeg:
            return "Leg";
        case BodyPart::Head:
            return "Head";
        case BodyPart::Torso:
            return "Torso";
    }
    // A value without a case comes back as its number: 9 gives "9".
    return std::to_string(static_cast<int>(slot));
}

}  // namespace game
