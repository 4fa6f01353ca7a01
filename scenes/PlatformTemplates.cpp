#include "scenes/PlatformTemplates.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "eng/World.h"
#include "eng/anim/Animator.h"
#include "eng/anim/AnimatorController.h"
#include "eng/audio/AudioSource.h"
#include "eng/math/Quaternion.h"
#include "eng/physics/BoxCollider.h"
#include "eng/physics/Rigidbody.h"
#include "eng/physics/SphereCollider.h"
#include "eng/render/Material.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/ParticleSystem.h"
#include "eng/scene/GameObject.h"
#include "eng/ui/Widgets.h"
#include "game/gameplay/BodyPartSpawner.h"
#include "game/gameplay/BonusBodyPartSpawner.h"
#include "game/gameplay/CollectableSpawner.h"
#include "game/gameplay/CrackableGlassTile.h"
#include "game/gameplay/EjectAwayOnImpactWithPlayer.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/EnemyMidLevel.h"
#include "game/gameplay/EnemyPunchVfx.h"
#include "game/gameplay/FullBodyCollectable.h"
#include "game/gameplay/Grunt.h"
#include "game/gameplay/HeroNumber.h"
#include "game/gameplay/ItemCollectable.h"
#include "game/gameplay/KeyCollectable.h"
#include "game/gameplay/MovingObstacles.h"
#include "game/gameplay/Obstacle.h"
#include "game/gameplay/Platform.h"
#include "game/gameplay/PlayerDetector.h"
#include "game/gameplay/PunchAndPushEvent.h"
#include "game/gameplay/PunchingMachine.h"
#include "game/gameplay/RewardVideoInGameFullBody.h"
#include "game/gameplay/RewardVideoInGameItemCollectable.h"
#include "game/gameplay/RocketLauncer.h"
#include "game/gameplay/Rotater.h"
#include "game/gameplay/TrackHousekeeping.h"
#include "game/kit/BodyPart.h"
#include "game/meta/LetterCollectable.h"
#include "game/screens/RandomItemReward.h"
#include "game/services/SoundArea.h"
#include "scenes/WallRowTemplates.h"

namespace scenes {

namespace {

using game::BodyPart;
using game::HeroNumber;
using kit::TemplateRegistry;

// The runner stands with its feet on the floor's top face (y 0); every volume it must meet spans its height.
constexpr float kVolumeHeight = 2.0f;
constexpr float kLanes[3] = {-kLaneOffset, 0.0f, kLaneOffset};

eng::GameObject* Make(std::string name, eng::GameObject* parent, eng::Vector3 local = {}) {
    eng::GameObject* object =
        eng::World::Current().CreateObject(std::move(name), parent ? parent->transform() : nullptr);
    object->transform()->SetLocalPosition(local);
    return object;
}

// A static solid slab whose top face lies at `top`, covering x0..x1 and z0..z1 of its platform.
void Floor(eng::GameObject* root, float z0, float z1, float top = 0.0f, float x0 = -kRoadHalfWidth,
           float x1 = kRoadHalfWidth) {
    eng::GameObject* floor = Make("Floor", root, {(x0 + x1) / 2, top - 0.5f, (z0 + z1) / 2});
    floor->AddComponent<eng::BoxCollider>()->size = {x1 - x0, 1.0f, z1 - z0};
}

// A trigger volume standing on the road; its object faces along the platform, as finish lines must.
eng::GameObject* Volume(eng::GameObject* root, std::string name, std::string tag, eng::Vector3 at, eng::Vector3 size) {
    eng::GameObject* object = Make(std::move(name), root, at);
    object->SetTag(std::move(tag));
    auto* box = object->AddComponent<eng::BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    box->center = {0, size.y / 2, 0};
    return object;
}

// A volume across the whole road, one unit deep.
eng::GameObject* Line(eng::GameObject* root, std::string name, std::string tag, float z) {
    return Volume(root, std::move(name), std::move(tag), {0, 0, z}, {2 * kRoadHalfWidth, kVolumeHeight, 1.0f});
}

// A volume over one lane.
eng::GameObject* Block(eng::GameObject* root, std::string name, std::string tag, int lane, float z,
                       float depth = 1.0f) {
    return Volume(root, std::move(name), std::move(tag), {kLanes[lane], 0, z}, {1.6f, kVolumeHeight, depth});
}

eng::GameObject* Root(std::string name, float length, float endTop = 0.0f) {
    eng::GameObject* root = Make(std::move(name), nullptr);
    auto* platform = root->AddComponent<game::Platform>();
    platform->endPosition = Make("EndPosition", root, {0, endTop, length});
    return root;
}

// The pickups' look, one material of the world shared by all of a kind, as an asset would be.
struct PickupMaterials {
    std::map<std::string, std::shared_ptr<eng::Material>, std::less<>> byName;
};

// Looked up by the name as written: no string is made for a material the world has already.
const std::shared_ptr<eng::Material>& PickupMaterial(std::string_view name) {
    auto& byName = eng::World::Current().Service<PickupMaterials>().byName;
    auto it = byName.find(name);
    if (it == byName.end()) it = byName.emplace(std::string(name), nullptr).first;
    if (!it->second) it->second = std::make_shared<eng::Material>(std::string(name));
    return it->second;
}

// The gem grid's template, looked up once per world: the registry keeps it in place, and a later registration
// under its name replaces what it calls. Not kept while it is missing, so that one registered later is found.
struct TrackTemplates {
    const kit::ObjectTemplate* gemGrid = nullptr;
};

const kit::ObjectTemplate* GemGridTemplate() {
    const kit::ObjectTemplate*& gemGrid = eng::World::Current().Service<TrackTemplates>().gemGrid;
    if (!gemGrid) gemGrid = kit::TemplateRegistry::Lookup("CollectableSpawner");
    return gemGrid;
}

// Three pickups across the lanes, left to right, offering the heroes in `order`.
std::array<eng::GameObject*, 3> Pickups(eng::GameObject* root, float z, std::array<HeroNumber, 3> order) {
    std::array<eng::GameObject*, 3> made{};
    for (int lane = 0; lane < 3; ++lane) {
        eng::GameObject* pickup = Make("BodyPartSpawner", root, {kLanes[lane], 0, z});
        pickup->SetTag("Bodypart");
        auto* box = pickup->AddComponent<eng::BoxCollider>();
        box->isTrigger = true;
        box->size = {1.0f, kVolumeHeight, 1.0f};
        box->center = {0, kVolumeHeight / 2, 0};
        auto* spawner = pickup->AddComponent<game::BodyPartSpawner>();
        spawner->heroNumber = order[static_cast<size_t>(lane)];
        spawner->mat = PickupMaterial("mat_bodypart_male");
        made[static_cast<size_t>(lane)] = pickup;
    }
    return made;
}

// A pickup of the bonus hero in one lane, offering `part`.
void BonusPickup(eng::GameObject* root, int lane, float z, BodyPart part) {
    eng::GameObject* pickup = Make("BonusBodyPartSpawner", root, {kLanes[lane], 0, z});
    pickup->SetTag("Bodypart");
    auto* box = pickup->AddComponent<eng::BoxCollider>();
    box->isTrigger = true;
    box->size = {1.0f, kVolumeHeight, 1.0f};
    box->center = {0, kVolumeHeight / 2, 0};
    auto* spawner = pickup->AddComponent<game::BonusBodyPartSpawner>();
    spawner->bodyPart = part;
    spawner->mat = PickupMaterial("mat_bodypart_female");
}

// A grid of gems from the shared gem-grid template, centred on a lane: `columns` across, `rows` along.
void Gems(eng::GameObject* root, int lane, float z, int columns = 3, int rows = 2) {
    const kit::ObjectTemplate* gems = GemGridTemplate();
    if (!gems || !*gems) return;
    eng::GameObject* grid = (*gems)();
    if (!grid) return;
    auto* spawner = grid->GetComponent<game::CollectableSpawner>();
    if (spawner) spawner->amountOfCollectablesToSpawn = {static_cast<float>(columns), static_cast<float>(rows)};
    // The grid's columns start 0.2 left of it and stand 0.4 apart: shifted so that they straddle the lane.
    const float shift = columns > 1 ? 0.2f - (static_cast<float>(columns) - 1) * 0.2f : 0.0f;
    grid->transform()->SetParent(root->transform(), false);
    grid->transform()->SetLocalPosition({kLanes[lane] + shift, 0, z});
}

// A word-hunt letter pickup in a lane, hidden until the hunt gives it a letter: a trigger the runner's layer
// ("Default") collects, with one mesh per letter A-Z. Only two kinds of piece carry one (the gem line and the gem
// straight), one or two a level, so that a word takes a few levels to complete and a missed letter matters.
void Letter(eng::GameObject* root, int lane, float z) {
    static const std::vector<game::LetterCollectable::SerializableCharacterMesh> kMeshes = [] {
        std::vector<game::LetterCollectable::SerializableCharacterMesh> made;
        for (char c = 'A'; c <= 'Z'; ++c)
            made.push_back({c, std::make_shared<eng::Mesh>(eng::Mesh{std::string("Letter_") + c, {}})});
        return made;
    }();
    eng::GameObject* object = Make("LetterCollectable", root, {kLanes[lane], 0.5f, z});
    auto* trigger = object->AddComponent<eng::SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = 0.5f;
    eng::GameObject* model = Make("LetterModel", object);
    auto* letter = object->AddComponent<game::LetterCollectable>();
    letter->meshFilter = model->AddComponent<eng::MeshFilter>();
    letter->collider = trigger;
    letter->collectVFX = Make("CollectVFX", object);
    letter->disableImmediatelyOnCollect = {model};
    letter->triggerLayer = eng::LayerMask::Of(0);
    letter->meshes = kMeshes;
}

// A sound the runner hears while it is near a moving obstacle: a sensor around it.
void NearbySound(eng::GameObject* parent, eng::Vector3 at, eng::Vector3 size, game::SoundContext context,
                 game::SoundType type) {
    eng::GameObject* sensor = Make("SoundArea", parent, at);
    auto* box = sensor->AddComponent<eng::BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    box->center = {0, size.y / 2, 0};
    sensor->AddComponent<eng::AudioSource>();
    auto* area = sensor->AddComponent<game::SoundArea>();
    area->SensorMask = eng::LayerMask::Everything();
    area->Tag = "Player";
    area->SoundContext = context;
    area->SoundType = type;
}

// A standing obstacle over one lane, hidden on levels without obstacles.
eng::GameObject* StandingObstacle(eng::GameObject* root, std::string name, std::string tag, int lane, float z,
                                  float depth = 1.0f) {
    eng::GameObject* object = Block(root, std::move(name), std::move(tag), lane, z, depth);
    object->AddComponent<game::Obstacle>();
    return object;
}

// An arm standing up beside the road that swings down across the outer lane on `side` (-1 left, +1 right) and
// back up: while it is down, that lane is shut.
void SideArm(eng::GameObject* root, int side, float z) {
    eng::GameObject* holder = Make("SideObstacle", root, {side * kRoadHalfWidth, 0, z});
    holder->AddComponent<game::Obstacle>();
    // Left of the road the arm reaches along +x, right of it along -x: the z angle 0 lays it across the lane,
    // and the angle 90 (the rest) stands it up beside the road.
    eng::GameObject* arm = Make("Arm", holder, {0, 0.3f, 0});
    if (side > 0) arm->transform()->SetLocalRotation(eng::Quaternion::Euler(0, 180, 0));
    arm->transform()->SetLocalEulerAngles(arm->transform()->localEulerAngles() + eng::Vector3{0, 0, 90});
    eng::GameObject* bar = Make("Hammer", arm, {1.4f, 0, 0});
    bar->SetTag("Obstacle");
    auto* box = bar->AddComponent<eng::BoxCollider>();
    box->isTrigger = true;
    box->size = {2.8f, 0.8f, 0.8f};
    auto* obstacle = holder->AddComponent<game::SideObstacle>();
    obstacle->brat = arm;
    eng::GameObject* sound = Make("ArmSound", holder);
    sound->AddComponent<eng::AudioSource>();
    auto* area = sound->AddComponent<game::SoundArea>();
    area->SoundContext = game::SoundContext::ObstacleSmashingHammer;
    area->SoundType = game::SoundType::Obstacle_Idle;
    obstacle->sfx = area;
}

// A bar turning over the middle of the road, short enough to leave the side lanes free.
void Spinner(eng::GameObject* root, float z) {
    eng::GameObject* holder = Make("SpinObstacle", root, {0, 0, z});
    holder->AddComponent<game::Obstacle>();
    eng::GameObject* bar = Make("Bar", holder, {0, 0, 0});
    eng::GameObject* blade = Make("Blade", bar, {0, 0, 0});
    blade->SetTag("Obstacle");
    auto* box = blade->AddComponent<eng::BoxCollider>();
    box->isTrigger = true;
    box->size = {2.2f, kVolumeHeight, 0.4f};
    box->center = {0, kVolumeHeight / 2, 0};
    auto* spin = holder->AddComponent<game::SpinObstacle>();
    spin->brat = bar;
    spin->fullRotationTime = 3.0f;
    NearbySound(holder, {}, {6, kVolumeHeight, 6}, game::SoundContext::ObstacleTurningHammer,
                game::SoundType::Obstacle_Idle);
}

// A block sliding to and fro on a short rail over the middle lane: the rail's scale keeps its sweep, which runs
// over the whole road's limits in the rail's own space, within the middle lane.
void SlidingBlock(eng::GameObject* root, float z) {
    constexpr float railScale = 0.25f;
    eng::GameObject* holder = Make("LeftRightObstacle", root, {0, 0, z});
    holder->AddComponent<game::Obstacle>();
    eng::GameObject* rail = Make("Rail", holder);
    rail->transform()->SetLocalScale({railScale, 1, 1});
    eng::GameObject* moving = Make("Slider", rail);
    eng::GameObject* block = Make("Block", moving);
    block->transform()->SetLocalScale({1 / railScale, 1, 1});
    block->SetTag("Obstacle");
    auto* box = block->AddComponent<eng::BoxCollider>();
    box->isTrigger = true;
    box->size = {1.0f, kVolumeHeight, 0.8f};
    box->center = {0, kVolumeHeight / 2, 0};
    auto* mover = holder->AddComponent<game::LeftRightObstacle>();
    mover->objectToMove = moving;
    mover->startDelay = 0.3f;
    NearbySound(holder, {}, {6, kVolumeHeight, 6}, game::SoundContext::ObstacleGeneral,
                game::SoundType::Obstacle_Appear);
}

// The rocket a launcher sends: a "Rocket" volume one lane wide, with the sound of its flight near the runner.
eng::GameObject* Rocket() {
    eng::GameObject* rocket = Make("Rocket", nullptr);
    rocket->SetTag("Rocket");
    auto* box = rocket->AddComponent<eng::BoxCollider>();
    box->isTrigger = true;
    box->size = {1.0f, 1.0f, 1.6f};
    NearbySound(rocket, {0, -0.5f, 0}, {5, kVolumeHeight, 5}, game::SoundContext::ObstacleRocket,
                game::SoundType::Obstacle_FlyBy);
    return rocket;
}

// A launcher at the end of a lane, facing along the road: its rocket comes down that lane towards the runner.
void Launcher(eng::GameObject* root, int lane, float z, float chance) {
    eng::GameObject* object = Make("RocketLauncer", root, {kLanes[lane], 0, z});
    // Levels without obstacles have no rockets either.
    object->AddComponent<game::Obstacle>();
    auto* launcher = object->AddComponent<game::RocketLauncer>();
    launcher->spawnChance = chance;
    launcher->rocket = [] { return Rocket(); };
}

// Loose crates beside the road that fly off when the runner brushes them.
void Crates(eng::GameObject* root, float z) {
    for (int side : {-1, 1}) {
        eng::GameObject* crate = Make("Crate", root, {side * (kRoadHalfWidth - 0.35f), 0.35f, z});
        crate->AddComponent<eng::BoxCollider>()->size = {0.7f, 0.7f, 0.7f};
        crate->AddComponent<eng::Rigidbody>()->mass = 1.0f;
        crate->AddComponent<game::EjectAwayOnImpactWithPlayer>();
        crate->AddComponent<game::ObjectDisabler>();
    }
}

// The end-of-level boss waiting beyond the finish line, facing the runner.
game::Enemy* Boss(eng::GameObject* root, float z) {
    eng::GameObject* boss = Make("Boss", root, {0, 0, z});
    boss->transform()->SetLocalRotation(eng::Quaternion::Euler(0, 180, 0));
    auto* enemy = boss->AddComponent<game::Enemy>();
    enemy->isTrueEnemy = true;
    // Where the boss's punch lands; its punch clip calls the effect beside its animator.
    boss->AddComponent<game::EnemyPunchVfx>()->vfxLocation = Make("PunchVfxLocation", boss, {0, 1.2f, 0.8f});
    return enemy;
}

eng::ParticleSystem* Particles(std::string name, eng::GameObject* parent, eng::Vector3 local = {}) {
    auto* particles = Make(std::move(name), parent, local)->AddComponent<eng::ParticleSystem>();
    particles->loop = false;
    return particles;
}

eng::GameObject* HiddenObject(std::string name, eng::GameObject* parent, eng::Vector3 local = {}) {
    eng::GameObject* object = Make(std::move(name), parent, local);
    object->SetActive(false);
    return object;
}

// The punching machine of a finish, facing the runner: its score display, gauges, stars and effects.
void PunchingMachineAt(eng::GameObject* root, float z) {
    eng::GameObject* object = Make("PunchingMachine", root, {0, 0, z});
    object->transform()->SetLocalRotation(eng::Quaternion::Euler(0, 180, 0));
    auto* machine = object->AddComponent<game::PunchingMachine>();
    machine->animator = object->AddComponent<eng::Animator>();
    eng::GameObject* body = Make("MachineBody", object);
    auto* score = Make("Score", body, {0, 2.6f, 0})->AddComponent<eng::ui::Label>();
    score->SetText("---");
    machine->scoreTMP = score;
    machine->powerGauge = Make("PowerGauge", body, {0, 1.2f, 0});
    machine->sideGauge = Make("SideGauge", body, {0.6f, 1.2f, 0});
    for (int i = 0; i < 6; ++i)
        machine->starsOn.push_back(HiddenObject("Star" + std::to_string(i), body, {-0.5f + 0.2f * i, 3.0f, 0}));
    machine->endScoreVfx = Particles("EndScoreVfx", object, {0, 2.6f, 0});
    machine->smallHitVfx = Particles("SmallHitVfx", object, {0, 1.0f, 0.4f});
    machine->bigHitVfx = Particles("BigHitVfx", object, {0, 1.0f, 0.4f});
    machine->darkBg = HiddenObject("DarkBackground", object);
    machine->endVfx = HiddenObject("EndVfx", object);
    machine->breakMachineGo = HiddenObject("BrokenMachine", object);
    machine->objectsToDisableWhenMaxPower = {body};
    // The display rises fast and settles; a full punch climbs straight to the top.
    machine->defaultLerpCurve.keys = {{0, 0}, {0.6f, 0.85f}, {1, 1}};
    machine->maxPowerLerpCurve.keys = {{0, 0}, {1, 1}};
}

eng::AnimationEvent ClipEvent(float time, const char* function) {
    eng::AnimationEvent event;
    event.time = time;
    event.functionName = function;
    return event;
}

// A grunt's moves: its punch's clip calls the push-back at the blow.
std::shared_ptr<const eng::AnimatorController> GruntAnimatorController() {
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        auto made = std::make_shared<eng::AnimatorController>();
        made->name = "GruntController";
        made->AddParameter("Punch", eng::AnimatorControllerParameterType::Trigger);
        made->AddParameter("Die", eng::AnimatorControllerParameterType::Trigger);
        made->AddState("Idle", {"GruntIdle", 1.0f, true, {}});
        made->AddState("Punch", {"GruntPunch", 0.6f, false, {ClipEvent(0.3f, "OnPunch")}});
        made->AddState("Die", {"GruntDie", 1.0f, false, {}});
        made->AddTransition("", "Punch", {{eng::AnimatorConditionMode::If, "Punch", 0}});
        made->AddTransition("", "Die", {{eng::AnimatorConditionMode::If, "Die", 0}});
        made->AddTransition("Punch", "Idle").hasExitTime = true;
        return std::shared_ptr<const eng::AnimatorController>(made);
    }();
    return controller;
}

// A grunt in one lane, facing the runner.
void GruntAt(eng::GameObject* root, int lane, float z) {
    eng::GameObject* object = Block(root, "Grunt", "Grunt", lane, z);
    object->transform()->SetLocalRotation(eng::Quaternion::Euler(0, 180, 0));
    auto* grunt = object->AddComponent<game::Grunt>();
    grunt->ownCol = object->GetComponent<eng::BoxCollider>();
    eng::GameObject* model = Make("GruntModel", object);
    auto* animator = model->AddComponent<eng::Animator>();
    animator->SetRuntimeAnimatorController(GruntAnimatorController());
    grunt->anim = animator;
    auto* push = model->AddComponent<game::PunchAndPushEvent>();
    push->hand = Make("Hand", model, {0.3f, 1.3f, 0.5f});
    grunt->pushEvent = push;
}

// ---------------------------------------------------------------- the kinds of piece

using Builder = eng::GameObject* (*)(std::string name);

constexpr float kStraight = 24.0f;

eng::GameObject* StartPlatform(std::string name) {
    eng::GameObject* root = Root(std::move(name), 10);
    // A little road behind the runner's start, so the body stands well inside the slab.
    Floor(root, -6, 10);
    return root;
}

template <HeroNumber A, HeroNumber B, HeroNumber C>
eng::GameObject* PickupPlatform(std::string name) {
    eng::GameObject* root = Root(std::move(name), kStraight);
    Pickups(root, 14, {A, B, C});
    Floor(root, 0, kStraight);
    Gems(root, 1, 4);
    return root;
}

eng::GameObject* PickupsGemLine(std::string name) {
    eng::GameObject* root = Root(std::move(name), kStraight);
    Pickups(root, 16, {HeroNumber::Hero2, HeroNumber::Hero1, HeroNumber::Hero3});
    Floor(root, 0, kStraight);
    Gems(root, 1, 5);
    Letter(root, 0, 10);
    return root;
}

eng::GameObject* PickupsLowBarrier(std::string name) {
    eng::GameObject* root = Root(std::move(name), kStraight);
    Pickups(root, 16, {HeroNumber::Hero1, HeroNumber::Hero3, HeroNumber::Hero2});
    Floor(root, 0, kStraight);
    // The barrier over the right lane stands in every level; the gems lie in the open lanes.
    eng::GameObject* gate = Make("BarrierActivator", root, {kLanes[2], 0, 5});
    gate->AddComponent<game::Obstacle>();
    auto* activator = gate->AddComponent<game::BarrierActivator>();
    eng::GameObject* barrier = Block(gate, "LowBarrier", "Obstacle", 1, 0);
    activator->barrier = barrier;
    activator->cachedDefaultBarrierPosition = barrier->transform()->localPosition();
    activator->strategy = game::BarrierActivator::Strategies::AlwaysActive;
    Gems(root, 0, 4, 1, 4);
    return root;
}

eng::GameObject* PickupsSplitPath(std::string name) {
    eng::GameObject* root = Root(std::move(name), kStraight);
    Pickups(root, 16, {HeroNumber::Hero3, HeroNumber::Hero1, HeroNumber::Hero2});
    Floor(root, 0, kStraight);
    // A divider down the middle splits the road before the pickups.
    StandingObstacle(root, "Divider", "Obstacle", 1, 6, 4);
    Gems(root, 0, 5, 1, 4);
    return root;
}

// Safety platforms: their three pickups are their first children, left to right (the re-deal turns the middle
// one into the level hero's piece).
template <HeroNumber A, HeroNumber B, HeroNumber C>
eng::GameObject* SafetyPlatform(std::string name) {
    eng::GameObject* root = Root(std::move(name), 20);
    const auto pickups = Pickups(root, 12, {A, B, C});
    for (int i = 0; i < 3; ++i) pickups[static_cast<size_t>(i)]->transform()->SetSiblingIndex(i);
    Floor(root, 0, 20);
    Gems(root, 1, 3);
    return root;
}

eng::GameObject* SafetyPickupsGems(std::string name) {
    eng::GameObject* root = SafetyPlatform<HeroNumber::Hero2, HeroNumber::Hero1, HeroNumber::Hero3>(std::move(name));
    Gems(root, 0, 16, 1, 3);
    return root;
}

// A quarter turn: a lead-in, then a square where the road leaves sideways. The markers follow the turn's rule:
// origin on the inner edge of the entry line, entry on the outer edge, exit one road width beyond the origin,
// end on the new road's centre line (the road clamp's centre after the turn, and the next piece's start).
template <game::TurnDirection Direction>
eng::GameObject* Corner(std::string name) {
    constexpr float lead = 8.0f;
    constexpr float width = 2 * kRoadHalfWidth;
    const float inner = Direction == game::TurnDirection::Right ? kRoadHalfWidth : -kRoadHalfWidth;
    eng::GameObject* root = Make(std::move(name), nullptr);
    auto* platform = root->AddComponent<game::Platform>();
    platform->endPosition = Make("EndPosition", root, {inner, 0, lead + width / 2});

    eng::GameObject* turn = Make("Rotater", root, {0, 0, lead});
    auto* box = turn->AddComponent<eng::BoxCollider>();
    box->isTrigger = true;
    box->size = {width, kVolumeHeight, 1.0f};
    box->center = {0, kVolumeHeight / 2, 0.5f};
    auto* rotater = turn->AddComponent<game::Rotater>();
    rotater->turnDirection = Direction;
    // Also set here, for a reader that looks before the corner's creation callbacks have run.
    rotater->rotationVal = Direction == game::TurnDirection::Right ? 90.0f : -90.0f;
    rotater->originPoint = Make("OriginPoint", root, {inner, 0, lead});
    rotater->entryPoint = Make("EntryPoint", root, {-inner, 0, lead});
    rotater->exitPoint = Make("ExitPoint", root, {inner, 0, lead + width});
    rotater->endPoint = Make("EndPoint", root, {inner, 0, lead + width / 2});
    rotater->bezierControlEntryPoint = Make("BezierControlEntryPoint", root, {0, 0, lead});
    rotater->bezierControlExitPoint = Make("BezierControlExitPoint", root, {0, 0, lead});

    Floor(root, 0, lead + width);
    return root;
}

eng::GameObject* GemStraight(std::string name) {
    eng::GameObject* root = Root(std::move(name), 20);
    Floor(root, 0, 20);
    Gems(root, 1, 4);
    // Off the gem line, beside the crates: a runner that only follows the gems misses it.
    Letter(root, 2, 8);
    Gems(root, 1, 12, 1, 4);
    // A gem held on a stand from the pool, in the side lane.
    eng::GameObject* stand = Make("PoolObjectSpawner", root, {kLanes[2], 0.5f, 16});
    stand->AddComponent<game::PoolObjectSpawner>()->objectToSpawn = game::PooledObjectTag::Collectable;
    Crates(root, 10);
    return root;
}

eng::GameObject* GemZigzag(std::string name) {
    eng::GameObject* root = Root(std::move(name), 20);
    Floor(root, 0, 20);
    Gems(root, 0, 3);
    Gems(root, 1, 9, 1, 4);
    Gems(root, 2, 15);
    // A dud on the far side: touching it costs nothing.
    eng::GameObject* dud = Make("CollectablePowerDown", root, {kLanes[0], 0, 16});
    auto* box = dud->AddComponent<eng::BoxCollider>();
    box->isTrigger = true;
    box->size = {0.8f, kVolumeHeight, 0.8f};
    box->center = {0, kVolumeHeight / 2, 0};
    dud->AddComponent<game::CollectablePowerDown>();
    return root;
}

// A step down: the runner drops off the edge onto a lower road and lands.
eng::GameObject* JumpRamp(std::string name) {
    constexpr float drop = -2.0f;
    eng::GameObject* root = Root(std::move(name), 28, drop);
    Floor(root, 0, 10);
    Floor(root, 10, 28, drop);
    Line(root, "FallJump", "FallJump", 9.5f);
    Volume(root, "FallDone", "FallDone", {0, drop, 20}, {2 * kRoadHalfWidth, kVolumeHeight, 6});
    return root;
}

// A speed pad, then a pad that throws the runner up; it lands just beyond, where its input comes back.
eng::GameObject* VerticalJumpPad(std::string name) {
    eng::GameObject* root = Root(std::move(name), 28);
    Floor(root, 0, 28);
    Line(root, "VerticalJump", "VerticalJump", 6);
    Line(root, "GoUp", "GoUp", 16);
    // Input is off from the pad on, so the runner coasts: the landing must come within its coasting distance.
    Volume(root, "FallDone", "FallDone", {0, 0, 18.5f}, {2 * kRoadHalfWidth, 4, 2});
    return root;
}

eng::GameObject* LaserGate(std::string name) {
    eng::GameObject* root = Root(std::move(name), kStraight);
    Floor(root, 0, kStraight);
    // Two gates, each with one lane open: the right one, then the middle one.
    StandingObstacle(root, "Laser", "Laser", 0, 8);
    StandingObstacle(root, "Laser", "Laser", 1, 8);
    StandingObstacle(root, "Laser", "Laser", 0, 18);
    StandingObstacle(root, "Laser", "Laser", 2, 18);
    Gems(root, 2, 3, 1, 4);
    return root;
}

eng::GameObject* RocketLane(std::string name) {
    eng::GameObject* root = Root(std::move(name), kStraight);
    Floor(root, 0, kStraight);
    // Rockets come down the middle lane, then the left one; the right lane stays open, with its gems.
    Launcher(root, 1, 10, 1.0f);
    Launcher(root, 0, 20, 0.7f);
    Gems(root, 2, 6, 1, 4);
    return root;
}

eng::GameObject* PendulumHammers(std::string name) {
    eng::GameObject* root = Root(std::move(name), kStraight);
    Floor(root, 0, kStraight);
    // Arms swing over the left lane, then the right one; a bar turns over the middle at the end.
    SideArm(root, -1, 5);
    SideArm(root, 1, 11);
    Spinner(root, 18);
    Gems(root, 1, 4, 1, 4);
    return root;
}

eng::GameObject* KeyBridge(std::string name) {
    eng::GameObject* root = Root(std::move(name), 20);
    Floor(root, 0, 20);
    if (const kit::ObjectTemplate key = kit::TemplateRegistry::Find("Key"))
        if (eng::GameObject* made = key()) {
            made->transform()->SetParent(root->transform(), false);
            made->transform()->SetLocalPosition({kLanes[1], 0, 10});
        }
    Gems(root, 0, 4, 1, 3);
    return root;
}

// The key bridge's road without the key, for the levels that give none: a gem grid across it.
eng::GameObject* GemBridge(std::string name) {
    eng::GameObject* root = Root(std::move(name), 20);
    Floor(root, 0, 20);
    Gems(root, 1, 8);
    return root;
}

eng::GameObject* GruntGang(std::string name) {
    eng::GameObject* root = Root(std::move(name), kStraight);
    Floor(root, 0, kStraight);
    GruntAt(root, 0, 10);
    GruntAt(root, 2, 14);
    return root;
}

eng::GameObject* IcePatch(std::string name) {
    eng::GameObject* root = Root(std::move(name), kStraight);
    Floor(root, 0, kStraight);
    SlidingBlock(root, 4);
    Volume(root, "Ice", "Ice", {0, 0, 12}, {2 * kRoadHalfWidth, kVolumeHeight, 12});
    Gems(root, 0, 10, 1, 4);
    return root;
}

// A thin line across one lane that tells when the runner crosses it.
game::PlayerDetector* DetectorLine(eng::GameObject* parent, std::string name, eng::Vector3 at, float width) {
    eng::GameObject* object = Make(std::move(name), parent, at);
    auto* box = object->AddComponent<eng::BoxCollider>();
    box->isTrigger = true;
    box->size = {width, kVolumeHeight, 0.4f};
    box->center = {0, kVolumeHeight / 2, 0};
    return object->AddComponent<game::PlayerDetector>();
}

// A glass tile over one lane in three stages: each line the runner crosses cracks it further, and the last one
// leaves it broken.
void GlassTiles(eng::GameObject* root, int lane, float z) {
    eng::GameObject* object = Make("CrackableGlassTileOld", root, {kLanes[lane], 0, z});
    auto* tile = object->AddComponent<game::CrackableGlassTileOld>();
    for (int k = 0; k < 3; ++k) {
        eng::GameObject* stage = Make("GlassStage" + std::to_string(k), object);
        stage->AddComponent<eng::MeshFilter>();
        stage->AddComponent<eng::MeshRenderer>();
        auto* model = stage->AddComponent<game::GlassTileModel>();
        model->playerDetector = DetectorLine(stage, "Detector", {0, 0, 1.5f * static_cast<float>(k)}, 1.6f);
        tile->firstTiles.emplace_back(model);
    }
    tile->lastTile = Make("GlassBroken", object);
}

// A crack decal across the road, drawn one frame of a strip of four further at each line the runner crosses.
void CrackDecalTile(eng::GameObject* root, float z) {
    eng::GameObject* object = Make("CrackDecal", root, {0, 0, z});
    auto* decal = object->AddComponent<game::CrackDecal>();
    eng::GameObject* mesh = Make("CrackMesh", object, {0, 0.01f, 1.5f});
    mesh->AddComponent<eng::MeshFilter>();
    auto* renderer = mesh->AddComponent<eng::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<eng::Material>("mat_crack_strip"));
    decal->crackMeshRenderer = renderer;
    decal->localXMin = -kRoadHalfWidth + 1;
    decal->localXMax = kRoadHalfWidth - 1;
    for (int k = 0; k < 4; ++k) {
        game::PlayerDetector* line = DetectorLine(object, "CrackDetector" + std::to_string(k),
                                                  {0, 0, static_cast<float>(k)}, 2 * kRoadHalfWidth);
        auto* detector = line->gameObject()->AddComponent<game::CrackDecalPlayerDetector>();
        detector->playerDetector = line;
        decal->playerDetectors.emplace_back(detector);
    }
    object->AddComponent<game::CrackableGlassTile>()->crackDecal = decal;
}

eng::GameObject* GlassFloor(std::string name) {
    eng::GameObject* root = Root(std::move(name), kStraight);
    Floor(root, 0, kStraight);
    GlassTiles(root, 1, 8);
    CrackDecalTile(root, 12);
    Gems(root, 0, 8);
    Gems(root, 2, 16);
    return root;
}

// One lane has no floor for a stretch: running into it is a fall to the end of the level.
eng::GameObject* EdgeDrop(std::string name) {
    eng::GameObject* root = Root(std::move(name), kStraight);
    const float holeEdge = kLaneOffset - 1.0f;
    Floor(root, 0, 8);
    Floor(root, 8, 16, 0, -kRoadHalfWidth, holeEdge);
    Floor(root, 16, kStraight);
    Volume(root, "StartFall", "StartFall", {(holeEdge + kRoadHalfWidth) / 2, 0, 12},
           {kRoadHalfWidth - holeEdge, kVolumeHeight, 8});
    Volume(root, "FallOff", "FallOff", {0, -8, 12}, {4 * kRoadHalfWidth, 2, 16});
    return root;
}

// The mid-level boss stands across the road, facing the runner: meeting it stops the run until it is beaten.
eng::GameObject* MidLevelBoss(std::string name) {
    eng::GameObject* root = Root(std::move(name), kStraight);
    Floor(root, 0, kStraight);
    eng::GameObject* arena = Make("MidLevelBossArena", root, {0, 0, 12});
    eng::GameObject* boss = Line(arena, "MidLevelBoss", "MidLevelBoss", 0);
    boss->transform()->SetLocalRotation(eng::Quaternion::Euler(0, 180, 0));
    auto* enemy = boss->AddComponent<game::EnemyMidLevel>();
    enemy->anim = boss->AddComponent<eng::Animator>();
    enemy->blastVfx = Particles("BlastVfx", boss, {0, 1, 0});
    return root;
}

// The full-hero pickup stands on the side lane: a spinning model of six pieces, taken free or after a video.
eng::GameObject* FullHeroPickup(std::string name) {
    eng::GameObject* root = Root(std::move(name), kStraight);
    Floor(root, 0, kStraight);
    eng::GameObject* object = Make("FullBodyCollectable", root, {kLanes[2], 0, 12});
    auto* box = object->AddComponent<eng::BoxCollider>();
    box->isTrigger = true;
    box->size = {1.2f, kVolumeHeight, 1.2f};
    box->center = {0, kVolumeHeight / 2, 0};
    auto* pickup = object->AddComponent<game::FullBodyCollectable>();
    pickup->col = box;
    eng::GameObject* holder = Make("ModelHolder", object, {0, 0.5f, 0});
    pickup->modelHolder = holder;
    constexpr BodyPart parts[] = {BodyPart::Head,  BodyPart::LArm, BodyPart::RArm,
                                  BodyPart::Torso, BodyPart::LLeg, BodyPart::RLeg};
    for (BodyPart part : parts) {
        eng::GameObject* piece = Make("Piece", holder);
        pickup->bodyParts.push_back({part, piece->AddComponent<eng::MeshFilter>()});
    }
    auto* video = object->AddComponent<game::RewardVideoInGameFullBody>();
    video->rvPlacementName = "FullBodyRV";
    video->fullBody = pickup;
    pickup->rewardVideo = video;
    return root;
}

// The item pickup in the middle lane: one model per item it may offer, and the video model shown when the item
// is rewarded.
eng::GameObject* ItemPickup(std::string name) {
    eng::GameObject* root = Root(std::move(name), kStraight);
    Floor(root, 0, kStraight);
    eng::GameObject* item = Block(root, "ItemCollectable", "Untagged", 1, 12);
    auto* pickup = item->AddComponent<game::ItemCollectable>();
    pickup->col = item->GetComponent<eng::BoxCollider>();
    eng::GameObject* models = Make("Models", item, {0, 0.8f, 0});
    for (game::ItemID id :
         {game::ItemID::Hand_Axe, game::ItemID::Hand_Hammer, game::ItemID::Hand_Sword, game::ItemID::Head_Headset,
          game::ItemID::Head_Mohawk, game::ItemID::Back_Bow, game::ItemID::Back_SBackpack}) {
        eng::GameObject* model = Make(std::string(game::ItemIDName(id)), models);
        model->AddComponent<eng::MeshFilter>();
        pickup->itemsModel.push_back({id, model});
    }
    eng::GameObject* video = Make("RVModel", item, {0, 2.0f, 0});
    auto* button = video->AddComponent<game::RewardVideoInGameItemCollectable>();
    button->item = pickup;
    pickup->RVModel = button;
    button->ItemWon.Add([] {
        if (game::RandomItemReward* reward = game::RandomItemReward::Instance()) reward->UnlockItem();
    });
    Gems(root, 0, 6, 1, 4);
    Gems(root, 2, 6, 1, 4);
    return root;
}

// The push finish's road runs on past the whole wall row: walls from local z 30, ten apart, up to the most the
// tuning allows, and room for the runner to coast beyond the last.
constexpr float kPushFinishLength = 200.0f;

// Below and beyond the end of the track: a runner that leaves the last road falls into the level's end.
void KillFloor(eng::GameObject* root, float length) {
    Volume(root, "FallOff", "FallOff", {0, -6, length + 30}, {8 * kRoadHalfWidth, 2, 60});
}

// Its finish line starts the punching machine instead when the remote switch asks for it, so the piece carries a
// machine as well.
eng::GameObject* FinishPushWalls(std::string name) {
    eng::GameObject* root = Root(std::move(name), kPushFinishLength);
    Floor(root, 0, kPushFinishLength);
    Line(root, "FinishLine", "FinishLine", 6);
    PunchingMachineAt(root, 10);
    EquipPushBoss(Boss(root, 9));
    // The arrows lead up to each wall: ten before the first, ten between each two.
    AddWallSpawner(root, 20.5f);
    KillFloor(root, kPushFinishLength);
    return root;
}

eng::GameObject* FinishBossFight(std::string name) {
    eng::GameObject* root = Root(std::move(name), 30);
    Floor(root, 0, 30);
    Line(root, "FinishLine2", "FinishLine2", 6);
    Boss(root, 10);
    KillFloor(root, 30);
    return root;
}

// The punching machine is played from the push finish's line when the remote switch asks for it; without the
// switch the same line starts the push, so the piece carries all of it.
eng::GameObject* FinishPunchingMachine(std::string name) {
    eng::GameObject* root = Root(std::move(name), kPushFinishLength);
    Floor(root, 0, kPushFinishLength);
    Line(root, "FinishLine", "FinishLine", 6);
    PunchingMachineAt(root, 10);
    EquipPushBoss(Boss(root, 12));
    AddWallSpawner(root, 20.5f);
    KillFloor(root, kPushFinishLength);
    return root;
}

eng::GameObject* FinishVictory(std::string name) {
    eng::GameObject* root = Root(std::move(name), 30);
    Floor(root, 0, 30);
    Line(root, "FinishLine3", "FinishLine3", 6);
    // The portal over the finish turns once about its own axis.
    eng::GameObject* gate = Make("FinishPortalHolder", root, {0, 3, 8});
    gate->AddComponent<game::FinishRotation>()->finishPortal = Make("FinishPortal", gate);
    KillFloor(root, 30);
    return root;
}

// ---------------------------------------------------------------- whole levels

// A bonus level: a straight run past six pieces of the bonus hero to the chest.
eng::GameObject* BonusRun(std::string name, std::array<int, 6> lanes) {
    constexpr BodyPart parts[] = {BodyPart::Head, BodyPart::Torso, BodyPart::LArm,
                                  BodyPart::RArm, BodyPart::LLeg,  BodyPart::RLeg};
    eng::GameObject* root = Make(std::move(name), nullptr);
    Floor(root, -6, 100);
    for (size_t i = 0; i < 6; ++i) BonusPickup(root, lanes[i], 14.0f + 9.0f * static_cast<float>(i), parts[i]);
    Line(root, "FinishBonus", "FinishBonus", 72);
    // The chest is the fight's enemy: the bonus level's last true enemy.
    eng::GameObject* chest = Make("Chest", root, {0, 0, 76});
    chest->transform()->SetLocalRotation(eng::Quaternion::Euler(0, 180, 0));
    auto* enemy = chest->AddComponent<game::Enemy>();
    enemy->isChest = true;
    enemy->isTrueEnemy = true;
    return root;
}

// A seasonal level: six rows of the level's three heroes, one slot per row, to a victory run.
eng::GameObject* SeasonalRun(std::string name) {
    constexpr BodyPart parts[] = {BodyPart::Head, BodyPart::Torso, BodyPart::LArm,
                                  BodyPart::RArm, BodyPart::LLeg,  BodyPart::RLeg};
    constexpr std::array<HeroNumber, 3> orders[] = {
        {HeroNumber::Hero1, HeroNumber::Hero2, HeroNumber::Hero3},
        {HeroNumber::Hero2, HeroNumber::Hero1, HeroNumber::Hero3},
        {HeroNumber::Hero3, HeroNumber::Hero2, HeroNumber::Hero1},
    };
    eng::GameObject* root = Make(std::move(name), nullptr);
    Floor(root, -6, 110);
    for (size_t row = 0; row < 6; ++row) {
        eng::GameObject* holder = Make("Row", root, {0, 0, 14.0f + 12.0f * static_cast<float>(row)});
        Pickups(holder, 0, orders[row % 3]);
        for (auto* spawner : holder->GetComponentsInChildren<game::BodyPartSpawner>(true))
            spawner->bodyPart = parts[row];
    }
    Line(root, "FinishLine3", "FinishLine3", 92);
    return root;
}

// The whole levels' templates, named once for the process, in the order they are registered.
struct WholeLevelDef {
    std::string name;
    bool seasonal = false;
    std::array<int, 6> lanes{};
};

const std::vector<WholeLevelDef>& WholeLevels() {
    static const std::vector<WholeLevelDef> defs = [] {
        const std::array<int, 6> lanesByRun[] = {
            {1, 0, 2, 1, 0, 2}, {0, 2, 1, 2, 0, 1}, {2, 1, 0, 0, 2, 1}, {1, 2, 0, 1, 2, 0}, {0, 1, 2, 2, 1, 0},
        };
        std::vector<WholeLevelDef> made;
        made.reserve(5 * 3 + 2 * 3);
        for (int run = 1; run <= 5; ++run) {
            const std::string base = "BonusChestRun0" + std::to_string(run);
            for (const char* variant : {"", "Male", "Composite"})
                made.push_back({base + variant, false, lanesByRun[run - 1]});
        }
        for (int run = 1; run <= 2; ++run)
            for (const char* variant : {"", "Male", "Composite"})
                made.push_back({"ChristmasRun0" + std::to_string(run) + variant, true, {}});
        return made;
    }();
    return defs;
}

struct PlatformDef {
    const char* name;
    Builder build;
};

using game::TurnDirection;
constexpr HeroNumber H1 = HeroNumber::Hero1, H2 = HeroNumber::Hero2, H3 = HeroNumber::Hero3;

// The catalogue's templates by name; "LevelPlatforms" gives each its index.
const PlatformDef kPlatforms[] = {
    {"PickupsThreeLanes", PickupPlatform<H1, H2, H3>},
    {"PickupsGemLine", PickupsGemLine},
    {"PickupsNarrowBridge", PickupPlatform<H3, H2, H1>},
    {"PickupsLowBarrier", PickupsLowBarrier},
    {"CornerLeft", Corner<TurnDirection::Left>},
    {"CornerRight", Corner<TurnDirection::Right>},
    {"GemStraight", GemStraight},
    {"GemZigzag", GemZigzag},
    {"JumpRamp", JumpRamp},
    {"VerticalJumpPad", VerticalJumpPad},
    {"LaserGate", LaserGate},
    {"RocketLane", RocketLane},
    {"PendulumHammers", PendulumHammers},
    {"SafetyPickups", SafetyPlatform<H1, H2, H3>},
    {"SafetyPickupsGems", SafetyPickupsGems},
    {"SafetyPickupsWide", SafetyPlatform<H3, H1, H2>},
    {"KeyBridge", KeyBridge},
    {"GruntGang", GruntGang},
    {"IcePatch", IcePatch},
    {"GlassFloor", GlassFloor},
    {"EdgeDrop", EdgeDrop},
    {"MidLevelBoss", MidLevelBoss},
    {"FullHeroPickup", FullHeroPickup},
    {"ItemPickup", ItemPickup},
    {"FinishPushWalls", FinishPushWalls},
    {"FinishBossFight", FinishBossFight},
    {"FinishPunchingMachine", FinishPunchingMachine},
    {"FinishVictory", FinishVictory},
    {"PickupsRamp", PickupPlatform<H2, H3, H1>},
    {"PickupsSplitPath", PickupsSplitPath},
    {"GemBridge", GemBridge},
};

}  // namespace

void RegisterPlatformTemplates() {
    kit::TemplateRegistry::Register(std::string(kStartPlatformTemplate),
                                    [] { return StartPlatform(std::string(kStartPlatformTemplate)); });
    // Each template holds only its builder and its name's text: small enough for the builder to be kept without a
    // block of its own.
    for (const PlatformDef& def : kPlatforms)
        kit::TemplateRegistry::Register(def.name, [build = def.build, name = def.name] { return build(name); });

    // The bonus records name a default, a male-model and a composite-model template each; the seasonal records
    // the same three.
    for (const WholeLevelDef& def : WholeLevels())
        kit::TemplateRegistry::Register(def.name, [def = &def] {
            return def->seasonal ? SeasonalRun(def->name) : BonusRun(def->name, def->lanes);
        });
}

}  // namespace scenes
