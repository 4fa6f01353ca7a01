#include "scenes/WallRowTemplates.h"

#include <string>
#include <utility>

#include "eng/World.h"
#include "eng/anim/Animator.h"
#include "eng/physics/BoxCollider.h"
#include "eng/physics/Physics.h"
#include "eng/physics/Rigidbody.h"
#include "eng/render/ParticleSystem.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/scene/GameObject.h"
#include "eng/ui/Widgets.h"
#include "game/gameplay/BossEjectArrow.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/Ragdoll.h"
#include "game/gameplay/WallMulti.h"
#include "game/gameplay/WallProprieties.h"
#include "game/gameplay/WallSpawner.h"
#include "game/gameplay/WallTrigger.h"
#include "game/kit/TagManager.h"
#include "kit/TemplateRegistry.h"
#include "scenes/PlatformTemplates.h"

namespace scenes {

namespace {

constexpr float kWallHeight = 3.0f;
constexpr int kBrickColumns = 4;
constexpr int kBrickRows = 2;
constexpr float kBrickGap = 0.05f;
// Light, so that the scattering bricks of a broken wall barely nudge the runner flying through them.
constexpr float kBrickMass = 0.1f;

eng::GameObject* Make(std::string name, eng::GameObject* parent, eng::Vector3 local = {}, bool active = true) {
    eng::GameObject* object =
        eng::World::Current().CreateObject(std::move(name), parent ? parent->transform() : nullptr);
    object->transform()->SetLocalPosition(local);
    object->SetActive(active);
    return object;
}

eng::BoxCollider* Box(eng::GameObject* object, eng::Vector3 size, eng::Vector3 center, bool trigger) {
    auto* box = object->AddComponent<eng::BoxCollider>();
    box->size = size;
    box->center = center;
    box->isTrigger = trigger;
    return box;
}

eng::ParticleSystem* Burst(std::string name, eng::GameObject* parent) {
    auto* particles =
        Make(std::move(name), parent, {0, kWallHeight / 2, 0}, false)->AddComponent<eng::ParticleSystem>();
    particles->loop = false;
    particles->duration = 1.0f;
    return particles;
}

// A wall across the whole road: bricks (still until it breaks), the trigger volume the boss enters, the solid
// collider that stops it, the break and shake effects and the multiplier label.
eng::GameObject* BrickWall(const std::string& name) {
    constexpr float width = 2 * kRoadHalfWidth;
    eng::GameObject* wall = Make(name, nullptr);
    wall->SetTag(game::TagManager::WALL_TAG);
    auto* pieces = wall->AddComponent<game::WallProprieties>();
    pieces->breakAnimator = wall->AddComponent<eng::Animator>();
    eng::BoxCollider* trigger = Box(wall, {width, kWallHeight, 1.0f}, {0, kWallHeight / 2, 0}, true);
    pieces->triggerCollider = trigger;
    wall->AddComponent<game::WallTrigger>()->wallTrigger = trigger;
    // Apart from the trigger's object, so the boss's contact with it is not taken for entering the wall again.
    eng::Collider* solid = Box(Make("Solid", wall), {width, kWallHeight, 0.5f}, {0, kWallHeight / 2, 0}, false);
    solid->SetEnabled(false);
    pieces->wallCollider = solid;

    const float brickWidth = width / kBrickColumns;
    const float brickHeight = kWallHeight / kBrickRows;
    pieces->wallPartsRB.reserve(kBrickRows * kBrickColumns);
    for (int row = 0; row < kBrickRows; ++row)
        for (int column = 0; column < kBrickColumns; ++column) {
            const float x = -kRoadHalfWidth + brickWidth * (static_cast<float>(column) + 0.5f);
            const float y = brickHeight * (static_cast<float>(row) + 0.5f);
            eng::GameObject* brick = Make("Brick", wall, {x, y, 0});
            brick->SetLayer(kInertWallLayer);
            auto* body = brick->AddComponent<eng::Rigidbody>();
            body->isKinematic = true;
            body->useGravity = false;
            body->mass = kBrickMass;
            Box(brick, {brickWidth - kBrickGap, brickHeight - kBrickGap, 0.5f}, {}, false);
            pieces->wallPartsRB.emplace_back(body);
        }
    pieces->breakParticleSystem = Burst("BreakParticles", wall);
    pieces->shakeParticleSystem = Burst("ShakeParticles", wall);

    auto* multi = wall->AddComponent<game::WallMulti>();
    multi->wallProperties = pieces;
    multi->wallText = Make("WallLabel", wall, {0, kWallHeight + 0.5f, 0})->AddComponent<eng::ui::Label>();
    return wall;
}

eng::GameObject* Arrow(const std::string& name) {
    eng::GameObject* arrow = Make(name, nullptr);
    // Flat on the road, pointing along the eject run.
    eng::GameObject* sprite = Make("Sprite", arrow);
    sprite->transform()->SetLocalEulerAngles({90, 0, 0});
    sprite->AddComponent<eng::SpriteRenderer>()->color = eng::Color::White().WithAlpha(0);
    arrow->AddComponent<game::BossEjectArrow>();
    return arrow;
}

// One limb of the ragdoll: kinematic and without contacts until the ragdoll is switched on.
void Limb(eng::GameObject* model, const char* name, eng::Vector3 at, eng::Vector3 size) {
    eng::GameObject* limb = Make(name, model, at);
    auto* body = limb->AddComponent<eng::Rigidbody>();
    body->isKinematic = true;
    Box(limb, size, {}, false)->SetEnabled(false);
}

}  // namespace

void DefinePhysicsLayers() {
    eng::Physics::DefineLayer(kInertWallLayer, "InertWall");
    for (int layer = 0; layer < 32; ++layer) eng::Physics::IgnoreLayerCollision(kInertWallLayer, layer);
}

void RegisterWallRowTemplates() {
    for (const char* name : {"BrickWalls", "BrickWall"})
        kit::TemplateRegistry::Register(name, [wallName = std::string(name)] { return BrickWall(wallName); });
    kit::TemplateRegistry::Register("BossEjectArrow", [] { return Arrow("BossEjectArrow"); });
}

void EquipPushBoss(game::Enemy* boss) {
    eng::GameObject* root = boss->gameObject();
    // One contact volume at a time, chosen by the level hero's attack; the long one reaches further ahead.
    boss->longCollider = Box(root, {2.0f, 2.0f, 3.0f}, {0, 1.0f, 0}, true);
    eng::Collider* shortOne = Box(root, {1.6f, 2.0f, 1.2f}, {0, 1.0f, 0}, true);
    shortOne->SetEnabled(false);
    boss->shortCollider = shortOne;
    // Clear of the road and thin, so that carried by the runner it neither lifts it nor meets the stopping wall
    // before the eject run ends.
    boss->notTriggerCollider = Box(Make("Body", root), {1.2f, 1.6f, 0.4f}, {0, 1.1f, 0}, false);

    eng::GameObject* model = Make("Model", root);
    boss->anim = model->AddComponent<eng::Animator>();
    boss->morgrath = Make("Morgrath", model);
    boss->skull = Make("Skull", model, {}, false);
    boss->shark = Make("Shark", model, {}, false);
    boss->punchingMachine = Make("PunchingMachineLook", root, {}, false);
    boss->isPunchingMachine = true;

    Limb(model, "Hips", {0, 0.9f, 0}, {0.5f, 0.3f, 0.3f});
    Limb(model, "Chest", {0, 1.35f, 0}, {0.6f, 0.5f, 0.3f});
    Limb(model, "Head", {0, 1.85f, 0}, {0.35f, 0.35f, 0.35f});
    Limb(model, "LeftArm", {-0.55f, 1.35f, 0}, {0.3f, 0.5f, 0.25f});
    Limb(model, "RightArm", {0.55f, 1.35f, 0}, {0.3f, 0.5f, 0.25f});
    auto* ragdoll = model->AddComponent<game::Ragdoll>();
    ragdoll->animator = boss->anim;
    ragdoll->layer = 0;
    ragdoll->root = model->transform()->Find("Hips")->gameObject()->GetComponent<eng::Rigidbody>();
    ragdoll->FindBodies();

    // Time slows to a quarter before the last wall and is back to normal at its end.
    boss->lastWallEjectTimeScaleCurve.keys = {{0.0f, 1.0f}, {0.5f, 0.25f}, {1.0f, 1.0f}};
}

void AddWallSpawner(eng::GameObject* platform, float arrowsStart) {
    auto* spawner = platform->AddComponent<game::WallSpawner>();
    spawner->arrowStartPosition = Make("ArrowStartPosition", platform, {0, 0, arrowsStart})->transform();
}

}  // namespace scenes
