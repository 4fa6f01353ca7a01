#include "scenes/PickupTemplates.h"

#include <memory>
#include <string>
#include <utility>

#include "eng/World.h"
#include "eng/anim/Animator.h"
#include "eng/physics/BoxCollider.h"
#include "eng/render/Material.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/ParticleSystem.h"
#include "eng/scene/GameObject.h"
#include "game/gameplay/Arrow.h"
#include "game/gameplay/BodyPartReferences.h"
#include "game/gameplay/Collectable.h"
#include "game/gameplay/CollectableSpawner.h"
#include "game/gameplay/KeyCollectable.h"
#include "game/gameplay/TrackHousekeeping.h"

namespace scenes {

namespace {

eng::GameObject* Make(std::string name, eng::GameObject* parent, eng::Vector3 local = {}) {
    eng::GameObject* object =
        eng::World::Current().CreateObject(std::move(name), parent ? parent->transform() : nullptr);
    object->transform()->SetLocalPosition(local);
    return object;
}

// The pooled pickups' looks: one material of each per world, shared by every copy as one asset would be (a
// renderer that changes its own material is given a copy of it first).
struct PooledLooks {
    std::shared_ptr<eng::Material> gem, present, goodPart, badPart;
};

const std::shared_ptr<eng::Material>& Look(std::shared_ptr<eng::Material> PooledLooks::*which, const char* name) {
    std::shared_ptr<eng::Material>& material = eng::World::Current().Service<PooledLooks>().*which;
    if (!material) material = std::make_shared<eng::Material>(name);
    return material;
}

eng::GameObject* BodyPart() {
    eng::GameObject* root = Make("BodyPart", nullptr);
    auto* references = root->AddComponent<game::BodyPartReferences>();

    // The pickup resets the holder to its own origin when it takes the part.
    eng::GameObject* holder = Make("PartHolder", root);
    eng::GameObject* mesh = Make("Mesh", holder);
    references->filter = mesh->AddComponent<eng::MeshFilter>();
    mesh->AddComponent<eng::MeshRenderer>();
    references->partHolder = holder;

    eng::GameObject* good = Make("GoodCollectableFx", root);
    good->SetActive(false);
    references->goodCollectableFx = good;
    eng::GameObject* bad = Make("BadCollectableFx", root);
    bad->SetActive(false);
    references->badCollectableFx = bad;

    eng::GameObject* smoke = Make("Particles", root);
    auto* particles = smoke->AddComponent<eng::ParticleSystem>();
    particles->loop = true;
    references->particles = particles;

    // Its height is the shared bob's, written every frame.
    eng::GameObject* arrow = Make("Arrow", root);
    arrow->AddComponent<game::Arrow>();
    references->arrow = arrow;

    eng::GameObject* green = Make("GreenCircle", root);
    green->SetActive(false);
    references->greenCircle = green;
    eng::GameObject* red = Make("RedCircle", root);
    red->SetActive(false);
    references->redCircle = red;

    references->playerGoodPartMat = Look(&PooledLooks::goodPart, "mat_bodypart_good");
    references->playerBadPartMat = Look(&PooledLooks::badPart, "mat_bodypart_bad");
    references->partAnimator = holder->AddComponent<eng::Animator>();
    return root;
}

eng::GameObject* Model(std::string name, eng::GameObject* parent, std::shared_ptr<eng::Material> material) {
    eng::GameObject* model = Make(std::move(name), parent);
    model->AddComponent<eng::MeshFilter>();
    model->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return model;
}

// Leaves the box's center alone and returns the box, so that a caller can shift it, as the key
// does.
eng::BoxCollider* Trigger(eng::GameObject* object, eng::Vector3 size) {
    auto* box = object->AddComponent<eng::BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    return box;
}

// A pooled gem: the gem model, and the present model that the seasonal look shows instead. One trigger each, as
// small as the gem: a runner that passes a lane away misses it.
eng::GameObject* Gem() {
    eng::GameObject* root = Make("Collectable", nullptr);
    Trigger(root, {0.6f, 1.0f, 0.6f});
    auto* gem = root->AddComponent<game::Collectable>();
    eng::GameObject* model = Model("GemModel", root, Look(&PooledLooks::gem, "mat_gem"));
    gem->collectableModel = model;
    gem->collectableAnimator = model->AddComponent<eng::Animator>();
    eng::GameObject* present = Model("PresentModel", root, Look(&PooledLooks::present, "mat_present"));
    present->SetActive(false);
    gem->christmasPresentModel = present;
    return root;
}

// A gem grid: three columns of two rows unless the platform sets its own.
eng::GameObject* CollectableSpawner() {
    eng::GameObject* root = Make("CollectableSpawner", nullptr);
    // The first number counts columns and the second rows, so this gives six gems; a platform may
    // set {1, 4} for a single file of four.
    root->AddComponent<game::CollectableSpawner>()->amountOfCollectablesToSpawn = {3, 2};
    return root;
}

eng::GameObject* Key() {
    eng::GameObject* root = Make("Key", nullptr);
    root->SetTag("KEY");
    Trigger(root, {0.8f, 2.0f, 0.8f})->center = {0, 1.0f, 0};
    root->AddComponent<game::KeyCollectable>();
    Model("KeyModel", root, std::make_shared<eng::Material>("mat_key"))->transform()->SetLocalPosition({0, 1.0f, 0});
    return root;
}

eng::GameObject* Effect(std::string name) {
    eng::GameObject* root = Make(std::move(name), nullptr);
    auto* particles = root->AddComponent<eng::ParticleSystem>();
    particles->loop = false;
    particles->duration = 1.0f;
    return root;
}

// The rocket explosion goes back to its pool once it has played.
eng::GameObject* RocketExplosion() {
    eng::GameObject* root = Effect("RocketExplosionVfx");
    auto* back = root->AddComponent<game::ReturnToPoolWhenDone>();
    back->poolTag = game::PooledObjectTag::RocketExplosionVfx;
    // Half a second longer than the effect's duration of 1.0, so late particles can fade before
    // the object returns.
    back->lifetime = 1.5f;
    return root;
}

}  // namespace

// Platform builders look up "Key" and "CollectableSpawner" when a platform is built, not when it
// is registered, so this must run before the first one is built. If a name isn't found, they leave
// out the key or the gems and carry on.
void RegisterPickupTemplates() {
    kit::TemplateRegistry::Register("BodyPart", [] { return BodyPart(); });
    kit::TemplateRegistry::Register("CollectableSpawner", [] { return CollectableSpawner(); });
    kit::TemplateRegistry::Register("Collectable", [] { return Gem(); });
    kit::TemplateRegistry::Register("Key", [] { return Key(); });
    kit::TemplateRegistry::Register("CollectableVFX", [] { return Effect("CollectableVFX"); });
    kit::TemplateRegistry::Register("RocketExplosionVfx", [] { return RocketExplosion(); });
}

}  // namespace scenes
