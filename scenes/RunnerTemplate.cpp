/*
 * Puts together the runner, its cameras and lights, and the effects and whole-hero models that are
 * spawned by name. One animator controller, made on first use, is shared by the animated models,
 * and small helpers create objects, body pieces and cameras in the same way throughout.
 * `RegisterRunnerTemplates` has to run before `BuildRunner`, which looks up the footprint
 * template, and `BuildRunner` comes before `BuildCameraRig`, whose cameras follow the player it
 * returns. The builders wire components to each other through plain fields, so a component is
 * created before the lines that hand it on.
 */
#include "scenes/RunnerTemplate.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "eng/World.h"
#include "eng/anim/Animator.h"
#include "eng/audio/AudioSource.h"
#include "eng/fx/FeedbackPlayer.h"
#include "eng/physics/CapsuleCollider.h"
#include "eng/physics/Rigidbody.h"
#include "eng/render/Camera.h"
#include "eng/render/CameraBlender.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/MixingCamera.h"
#include "eng/render/ParticleSystem.h"
#include "eng/render/SkinnedMeshRenderer.h"
#include "eng/render/VirtualCamera.h"
#include "eng/scene/GameObject.h"
#include "game/gameplay/AttackPlayer.h"
#include "game/gameplay/BonusHeroIdentityHolder.h"
#include "game/gameplay/BoosterEffects.h"
#include "game/gameplay/Cameras.h"
#include "game/gameplay/FlyEvent.h"
#include "game/gameplay/FootstepPlayer.h"
#include "game/gameplay/GroundCracks.h"
#include "game/gameplay/HelmRotator.h"
#include "game/gameplay/HeroIdentityHolder.h"
#include "game/gameplay/IceDetector.h"
#include "game/gameplay/InputController.h"
#include "game/gameplay/LightRotator.h"
#include "game/gameplay/LightSwitcher.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerAnimation.h"
#include "game/gameplay/PlayerArmorSwitcher.h"
#include "game/gameplay/PlayerFightBehaviour.h"
#include "game/gameplay/PlayerInput.h"
#include "game/gameplay/PlayerModelSwitcher.h"
#include "game/gameplay/PlayerMovement.h"
#include "game/gameplay/PlayerPunchEvent.h"
#include "game/gameplay/PlayerRotator.h"
#include "game/gameplay/PremadeBonusModelSwitcher.h"
#include "game/gameplay/TrailEffects.h"
#include "game/kit/BonusCharacters.h"
#include "game/kit/Characters.h"
#include "game/records/HeroData.h"

namespace scenes {

namespace {

using game::BonusCharacters;
using game::Characters;

// The slot names in slot order (Head, LArm, RArm, Torso, LLeg, RLeg), as the pieces' meshes are named.
constexpr std::array<std::string_view, 6> kSlots = {"Head", "LArm", "RArm", "Torso", "LLeg", "RLeg"};

// Both lists become controller parameters in `RunnerAnimatorController`. A bool holds its value
// until it is set again, while a trigger is used up by the transition it fires. Transitions name
// parameters by text, so renaming an entry here means renaming it in their conditions too. `Idle`
// and `Attack1`, among others, are also state names, which are a separate set.
constexpr std::string_view kBools[] = {"Limp", "Crawl", "Idle", "Fly", "Charge", "Dash", "FallJump", "Up", "IsSkating"};
constexpr std::string_view kTriggers[] = {"IsRunning",
                                          "IdleFight",
                                          "Death",
                                          "FinalBlow",
                                          "Victory",
                                          "VerticalJump",
                                          "DeathFall",
                                          "Land",
                                          "Trip",
                                          "Attack1",
                                          "Attack2",
                                          "Kick",
                                          "TendrixKick",
                                          "OmbraxCharge",
                                          "DuskelKick",
                                          "RavikKick",
                                          "ZephrinDash",
                                          "GrinzoKick",
                                          "PunchingMachine",
                                          "ChargingPunch",
                                          "ThrowPunchMachine",
                                          "Dance",
                                          "FlyUp",
                                          "RestartPunchingMachine",
                                          "Reset"};

// A null parent makes a root object of the scene. The active flag is set before the object is
// returned, so what a caller adds to a hidden object is added while it is already inactive.
eng::GameObject* Make(eng::Scene& scene, std::string name, eng::GameObject* parent, bool active = true) {
    eng::GameObject* object = scene.CreateObject(std::move(name), parent ? parent->transform() : nullptr);
    object->SetActive(active);
    return object;
}

// Each call makes a new material, even for a name used before. Renderers share one only when the
// caller passes the same pointer on, as the six pieces of a hero do.
std::shared_ptr<eng::Material> BodyMaterial(const std::string& name) { return std::make_shared<eng::Material>(name); }

// One piece of a model: its own skinned renderer over a small mesh named after the model and the slot.
eng::GameObject* Piece(eng::Scene& scene, eng::GameObject* model, std::string_view owner, size_t slot, bool shown,
                       const std::shared_ptr<eng::Material>& material) {
    // `slot` is an index into `kSlots` and must stay below 6. With owner `PremadeWarden` and slot
    // 2 the name becomes `PremadeWarden_RArm`: 13 + 1 + 4 = 18 characters, the size reserved
    // below.
    const std::string_view slotName = kSlots[slot];
    std::string name;
    name.reserve(owner.size() + 1 + slotName.size());
    name.append(owner).append("_").append(slotName);
    // The mesh takes its copy of the name first, so that the object can have the name itself.
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->name = name;
    mesh->bounds = eng::Bounds({0, 0.1f, 0}, {0.4f, 0.4f, 0.4f});
    eng::GameObject* piece = Make(scene, std::move(name), model, shown);
    auto* renderer = piece->AddComponent<eng::SkinnedMeshRenderer>();
    renderer->sharedMesh = std::move(mesh);
    renderer->sharedMaterials = {material};
    return piece;
}

eng::AnimationEvent ClipEvent(float time, const char* function) {
    eng::AnimationEvent event;
    event.time = time;
    event.functionName = function;
    return event;
}

// A model's animator with the runner's controller, and beside it what takes the controller's clip events.
eng::Animator* Animate(eng::GameObject* model) {
    // Used for the runner's own bodies and for the full-hero templates alike, so a model swapped
    // in answers the same parameters and clip events as the one it replaces.
    auto* animator = model->AddComponent<eng::Animator>();
    animator->SetRuntimeAnimatorController(RunnerAnimatorController());
    model->AddComponent<game::PlayerPunchEvent>();
    model->AddComponent<game::CrackEvent>();
    model->AddComponent<game::FlyEvent>();
    return animator;
}

eng::Animator* AnimatedModel(eng::Scene& scene, const std::string& name, eng::GameObject* parent, bool active) {
    return Animate(Make(scene, name, parent, active));
}

eng::FeedbackPlayer* Feedback(eng::Scene& scene, eng::GameObject* runner, const char* name, float duration) {
    auto* feedback = Make(scene, name, runner)->AddComponent<eng::FeedbackPlayer>();
    feedback->totalDuration = duration;
    return feedback;
}

// Follow and look-at get the same target, and a null `runner` leaves the camera with neither. Of
// the active cameras the one with the larger priority is live, so the default 10 is the level of
// the standard view and special views need more.
eng::GameObject* CameraObject(eng::Scene& scene, eng::GameObject* rig, const char* name, bool active,
                              eng::Transform* runner, int priority = 10) {
    eng::GameObject* object = Make(scene, name, rig, active);
    auto* view = object->AddComponent<eng::VirtualCamera>();
    view->priority = priority;
    view->SetFollow(runner);
    view->SetLookAt(runner);
    return object;
}

}  // namespace

std::shared_ptr<const eng::AnimatorController> RunnerAnimatorController() {
    // Shared by every model of the runner, as one controller asset would be.
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        // Filled through a non-const pointer and handed out as const, so that no model can alter
        // what the others share. The static is initialised once, on the first call; later calls
        // return the same pointer.
        auto made = std::make_shared<eng::AnimatorController>();
        made->name = "RunnerController";
        for (std::string_view name : kBools)
            made->AddParameter(std::string(name), eng::AnimatorControllerParameterType::Bool);
        for (std::string_view name : kTriggers)
            made->AddParameter(std::string(name), eng::AnimatorControllerParameterType::Trigger);
        eng::AnimationClip idle{"Idle", 2.0f, true, {}};
        eng::AnimationClip run{"Run", 0.7f, true, {}};
        made->AddState("Idle", idle);
        made->AddState("Run", run);
        made->defaultState = "Idle";
        // One bool drives both ways: with `Idle` false the model leaves the state `Idle` for
        // `Run`, and with it true it goes back. The 0 is a threshold, which a bool condition does
        // not use.
        made->AddTransition("Idle", "Run", {{eng::AnimatorConditionMode::IfNot, "Idle", 0}});
        made->AddTransition("Run", "Idle", {{eng::AnimatorConditionMode::If, "Idle", 0}});

        // The fights and the punching machine: their clips' events are the blows the fights wait for.
        made->AddState("FightIdle", {"FightIdle", 1.0f, true, {}});
        // The blow comes halfway: its event is at 0.25 in a clip of 0.5. The clip does not loop,
        // and the exit-time transition further down returns the model to `FightIdle` once it has
        // played.
        made->AddState("Attack1", {"Attack1", 0.5f, false, {ClipEvent(0.25f, "Punch")}});
        made->AddState("Attack2", {"Attack2", 0.5f, false, {ClipEvent(0.25f, "Punch")}});
        // Unlike the two attacks, this state gets no exit-time transition, so its last pose stays
        // until a trigger such as `Reset` fires.
        made->AddState("FinalBlow", {"FinalBlow", 1.0f, false, {ClipEvent(0.4f, "FinalPunch")}});
        made->AddState("PunchingMachine", {"PunchingMachine", 1.0f, true, {}});
        // One throw holds three blows, small at 0.3 and 0.6 and big at 1.0, which leaves 0.6 of
        // the 1.6 clip to play out afterwards.
        made->AddState("ThrowPunchMachine",
                       {"ThrowPunchMachine",
                        1.6f,
                        false,
                        {ClipEvent(0.3f, "SmallHitPunchingMachine"), ClipEvent(0.6f, "SmallHitPunchingMachine"),
                         ClipEvent(1.0f, "BigHitPunchingMachine")}});
        const auto on = [](const char* trigger) {
            return std::vector<eng::AnimatorCondition>{{eng::AnimatorConditionMode::If, trigger, 0}};
        };
        // A reset of the animations brings every model back to its idle pose.
        made->AddTransition("", "Idle", on("Reset"));
        // A further `IdleFight` while the model already stands in `FightIdle` must not restart the
        // pose.
        made->AddTransition("", "FightIdle", on("IdleFight")).canTransitionToSelf = false;
        made->AddTransition("", "Attack1", on("Attack1"));
        made->AddTransition("", "Attack2", on("Attack2"));
        made->AddTransition("", "FinalBlow", on("FinalBlow"));
        made->AddTransition("", "PunchingMachine", on("PunchingMachine"));
        made->AddTransition("", "PunchingMachine", on("RestartPunchingMachine"));
        made->AddTransition("", "ThrowPunchMachine", on("ThrowPunchMachine"));
        // No condition is given, so the exit time alone ends an attack; without it the model would
        // stay in the attack's last pose until another trigger.
        for (const char* attack : {"Attack1", "Attack2"}) made->AddTransition(attack, "FightIdle").hasExitTime = true;
        // Running again after the mid-level boss; a run that has started takes up the reset's "IsRunning".
        made->AddTransition("FightIdle", "Run", on("IsRunning"));
        made->AddTransition("Run", "Run", on("IsRunning"));

        game::PlayerFightBehaviour punch;
        // Equal to the length of both attack clips, so change them together. The kick is a copy of
        // this behaviour and differs in its sound type alone.
        punch.attackTime = 0.5f;
        punch.typeOfAttack = game::SoundType::Hero_AttackHitPunch;
        made->AddBehaviour("Attack1", punch);
        game::PlayerFightBehaviour kick = punch;
        kick.typeOfAttack = game::SoundType::Hero_AttackHitKick;
        made->AddBehaviour("Attack2", kick);
        return std::shared_ptr<const eng::AnimatorController>(made);
    }();
    return controller;
}

game::Player* BuildRunner(eng::Scene& scene) {
    // The drags every runner component listens to.
    Make(scene, "InputController", nullptr)->AddComponent<game::InputController>();

    // `Models` must stay the runner's first child, so make any other child after it. Components
    // take no child slot and can be added earlier, as the rigidbody and the collider are.
    eng::GameObject* runner = Make(scene, "Player", nullptr);
    runner->SetTag("Player");
    auto* rb = runner->AddComponent<eng::Rigidbody>();
    // Collisions may push the runner but not turn it, so the capsule stays upright.
    rb->constraints = eng::RigidbodyConstraints::FreezeRotation;
    auto* capsule = runner->AddComponent<eng::CapsuleCollider>();
    // The runner's origin is at its feet, on the road's top face.
    capsule->center = {0, 1, 0};

    // The first child holds every model; a full-hero model replaces what it shows.
    eng::GameObject* models = Make(scene, "Models", runner);

    auto* player = runner->AddComponent<game::Player>();
    player->refs.rb = rb;
    // Input is made before movement because movement takes a pointer to it, and both point back at
    // the player.
    auto* input = runner->AddComponent<game::PlayerInput>();
    input->player = player;
    player->refs.playerInput = input;
    auto* movement = runner->AddComponent<game::PlayerMovement>();
    movement->player = player;
    movement->playerInput = input;
    runner->AddComponent<game::IceDetector>()->playerMovement = movement;
    auto* rotator = runner->AddComponent<game::PlayerRotator>();
    rotator->model = models;

    auto* animation = runner->AddComponent<game::PlayerAnimation>();
    player->refs.playerAnimation = animation;
    movement->playerAnimation = animation;
    auto* footsteps = runner->AddComponent<game::FootstepPlayer>();
    footsteps->SoundSource = Make(scene, "FootstepSound", runner)->AddComponent<eng::AudioSource>();
    player->refs.Footsteps = footsteps;
    auto* attacks = runner->AddComponent<game::AttackPlayer>();
    attacks->SoundSource = Make(scene, "AttackSound", runner)->AddComponent<eng::AudioSource>();
    player->refs.Attacks = attacks;
    auto* boosters = runner->AddComponent<game::BoosterEffects>();
    player->refs.boosters = boosters;
    player->refs.trailEffect = runner->AddComponent<game::TrailEffects>();

    player->refs.transformFeedback = Feedback(scene, runner, "TransformFeedback", 0.8f);
    player->refs.wrongPartFeedback = Feedback(scene, runner, "WrongPartFeedback", 0.3f);
    player->refs.correctPartFeedback = Feedback(scene, runner, "CorrectPartFeedback", 0.3f);
    player->refs.landFeedback = Feedback(scene, runner, "LandFeedback", 0.3f);
    player->refs.jumpupFeedback = Feedback(scene, runner, "JumpUpFeedback", 0.4f);
    player->refs.finishFeedback = Feedback(scene, runner, "FinishFeedback", 0.6f);

    // Base models: the male body the game stands in outside bonus levels, the female body and the premade
    // composites of bonus levels, and the body whose animator the run's reset hands to the facade.
    auto* switcher = runner->AddComponent<game::PlayerModelSwitcher>();
    eng::Animator* male = AnimatedModel(scene, "MaleModel", models, true);
    // One material serves the base body and the eighteen premade pieces (three models of six), so
    // a change to it shows on all of them.
    auto baseMaterial = BodyMaterial("mat_bodypart_male");
    eng::GameObject* body = Make(scene, "BaseBody", male->gameObject());
    auto* bodyRenderer = body->AddComponent<eng::SkinnedMeshRenderer>();
    bodyRenderer->sharedMaterials = {baseMaterial};
    player->refs.baseModelSkinnedMeshRenderer = bodyRenderer;
    eng::Animator* female = AnimatedModel(scene, "FemaleModel", models, false);
    eng::Animator* zorvak = AnimatedModel(scene, "ZorvakModel", models, false);
    auto* premade = zorvak->gameObject()->AddComponent<game::PremadeBonusModelSwitcher>();
    // Premade composite heroes, one shown per bonus level of that kind, in turn.
    for (const char* name : {"PremadeValkyrie", "PremadeWarden", "PremadeTrickster"}) {
        // The model is hidden but its pieces are shown, so activating the model is enough to show
        // a whole hero. The heroes built from parts further down work the other way round: the
        // model is active and its pieces are hidden, to be shown one by one.
        eng::GameObject* model = Make(scene, name, zorvak->gameObject(), false);
        for (size_t slot = 0; slot < kSlots.size(); ++slot) Piece(scene, model, name, slot, true, baseMaterial);
        premade->premadeModels.push_back(model);
    }
    // `front()` needs a filled list, so this follows the loop. The helm ends up under
    // `PremadeValkyrie`, the first name, and is visible only while that model is.
    Make(scene, "Helm", premade->premadeModels.front().Get())->AddComponent<game::HelmRotator>();
    switcher->male = male->gameObject();
    switcher->female = female->gameObject();
    switcher->zorvak = premade;
    switcher->anim = animation;
    eng::Animator* composite = AnimatedModel(scene, "CompositeBody", models, true);
    // `zorvakGo` is the `CompositeBody` object, while the switcher's `zorvak` is the component on
    // `ZorvakModel`; the two are not interchangeable. The facade also starts out with the
    // composite's animator, not the male model's.
    player->refs.zorvakGo = composite->gameObject();
    animation->animator = composite;
    runner->AddComponent<game::PlayerArmorSwitcher>();
    player->refs.maxAuraMat = BodyMaterial("mat_max_aura");

    // Fourteen heroes of six pieces, all hidden until parts are picked.
    eng::GameObject* heroes = Make(scene, "Heroes", models);
    for (const auto& named : game::NamesOf(Characters{})) {
        // `None` gets no model among the heroes; in the bonus loop below it is kept, as the base
        // body.
        if (named.value == Characters::None) continue;
        eng::GameObject* model = Make(scene, std::string(named.name), heroes);
        auto* holder = model->AddComponent<game::HeroIdentityHolder>();
        holder->hero = named.value;
        auto material = BodyMaterial("mat_" + std::string(named.name));
        for (size_t slot = 0; slot < kSlots.size(); ++slot)
            holder->bodyParts[slot] = Piece(scene, model, named.name, slot, false, material);
    }
    // Bonus models: the base body (None) complete, the bonus heroes bare.
    eng::GameObject* bonusHeroes = Make(scene, "BonusHeroes", models);
    for (const auto& named : game::NamesOf(BonusCharacters{})) {
        const std::string modelName = "Bonus" + std::string(named.name);
        eng::GameObject* model = Make(scene, modelName, bonusHeroes);
        auto* holder = model->AddComponent<game::BonusHeroIdentityHolder>();
        holder->hero = named.value;
        // Decides two things: the base body takes the female body material and starts with its six
        // pieces shown, while a bonus hero takes a material named after it and starts with them
        // hidden.
        const bool base = named.value == BonusCharacters::None;
        auto material = BodyMaterial(base ? "mat_bodypart_female" : "mat_bonus_" + std::string(named.name));
        for (size_t slot = 0; slot < kSlots.size(); ++slot)
            holder->bodyParts[slot] = Piece(scene, model, modelName, slot, base, material);
    }

    // Where the jet boosters attach and the footprints are left, for the normal and the alternative model.
    eng::GameObject* leftLeg = Make(scene, "LeftLeg", runner);
    // The leg markers hang from the runner, not from a model, so they stay in place when the shown
    // model changes. This pair stands 0.4 apart, the alternative pair 0.6.
    leftLeg->transform()->SetLocalPosition({-0.2f, 0, 0});
    eng::GameObject* rightLeg = Make(scene, "RightLeg", runner);
    rightLeg->transform()->SetLocalPosition({0.2f, 0, 0});
    boosters->leftLeg = leftLeg;
    boosters->rightLeg = rightLeg;
    auto* cracks = Make(scene, "GroundCracks", nullptr)->AddComponent<game::GroundCracks>();
    // Looked up once, while the runner is built, so the footprint template must be registered by
    // then.
    cracks->footprints = kit::TemplateRegistry::Find(kFootprintTemplate);
    cracks->leftLeg = leftLeg;
    cracks->rightLeg = rightLeg;
    eng::GameObject* altLeftLeg = Make(scene, "AltLeftLeg", runner);
    altLeftLeg->transform()->SetLocalPosition({-0.3f, 0, 0});
    eng::GameObject* altRightLeg = Make(scene, "AltRightLeg", runner);
    altRightLeg->transform()->SetLocalPosition({0.3f, 0, 0});
    cracks->altLeftLeg = altLeftLeg;
    cracks->altRightLeg = altRightLeg;
    return player;
}

game::Cameras* BuildCameraRig(eng::Scene& scene, game::Player* player) {
    // Without a player the rig is still built, but its cameras have no target.
    eng::Transform* runner = player ? player->transform() : nullptr;

    eng::GameObject* rig = Make(scene, "Cameras", nullptr);
    auto* cameras = rig->AddComponent<game::Cameras>();
    eng::GameObject* main = Make(scene, "MainCamera", rig);
    main->SetTag("MainCamera");
    // From 7 up and 9 back, pitched 25 degrees down, the centre of the view meets the ground about
    // 7 / tan 25 = 15 ahead of the camera, which is 6 in front of the rig's origin.
    main->transform()->SetLocalPosition({0, 7, -9});
    main->transform()->SetLocalEulerAngles({25, 0, 0});
    cameras->mainCam = main->AddComponent<eng::Camera>();
    cameras->cameraBlender = main->AddComponent<eng::CameraBlender>();

    // The one virtual camera that starts active. The priorities settle which view wins when
    // several are on: 15 for the jumps, 20 for the finish, the fight and the boss views, 25 for
    // the zoom so that it beats the plain punching machine view at 20, and 30 for the fail view,
    // above all the others.
    cameras->standardCamera = CameraObject(scene, rig, "StandardCamera", true, runner);
    cameras->finishCamera = CameraObject(scene, rig, "FinishCamera", false, runner, 20);
    cameras->fightCamera = CameraObject(scene, rig, "FightCamera", false, runner, 20);
    cameras->failCamera = CameraObject(scene, rig, "FailCamera", false, runner, 30);
    cameras->punchingMachineCamera = CameraObject(scene, rig, "PunchingMachineCamera", false, runner, 20);
    cameras->punchingMachineCameraZoom = CameraObject(scene, rig, "PunchingMachineCameraZoom", false, runner, 25);
    cameras->jumpDownCamera = CameraObject(scene, rig, "JumpDownCamera", false, runner, 15);
    cameras->jumpUpCamera = CameraObject(scene, rig, "JumpUpCamera", false, runner, 15);
    cameras->cameraSpeedEffect = Make(scene, "CameraSpeedEffect", rig, false);
    cameras->cameraHQ = Make(scene, "CameraHQ", rig, false);
    cameras->cameraBossAgainstWallsCityBuilder =
        CameraObject(scene, rig, "CameraBossAgainstWallsCityBuilder", false, runner, 20);
    cameras->bossAgainstWallFocusOnPlayer = CameraObject(scene, rig, "BossAgainstWallFocusOnPlayer", false, runner, 20);
    // This camera and the two others with a null target start with nothing to follow, even when
    // there is a player. The field holds the component, which `GetComponent` finds because
    // `CameraObject` has just added it.
    cameras->bossEjectedCamera =
        CameraObject(scene, rig, "BossEjectedCamera", false, nullptr, 20)->GetComponent<eng::VirtualCamera>();
    cameras->bossFinalWallCamera =
        CameraObject(scene, rig, "BossFinalWallCamera", false, nullptr, 20)->GetComponent<eng::VirtualCamera>();
    // Carries a `MixingCamera` in place of a `VirtualCamera`, so it cannot come from
    // `CameraObject` and has its priority set by hand.
    eng::GameObject* mix = Make(scene, "BossEjectMixCamera", rig, false);
    cameras->bossEjectMixCamera = mix->AddComponent<eng::MixingCamera>();
    // Live over the standard view once the charge ends.
    cameras->bossEjectMixCamera->priority = 20;
    cameras->bossAgainstLockedWallCamera =
        CameraObject(scene, rig, "BossAgainstLockedWallCamera", false, nullptr, 20)->GetComponent<eng::VirtualCamera>();

    eng::GameObject* light = Make(scene, "DirectionalLight", nullptr);
    light->transform()->SetLocalEulerAngles({50, -30, 0});
    light->AddComponent<game::LightRotator>();
    auto* lights = Make(scene, "LightSwitcher", nullptr)->AddComponent<game::LightSwitcher>();
    // The main light starts on and the other two hidden. All three are root objects, so moving the
    // camera rig leaves them where they are.
    lights->mainLight = light;
    lights->hqLight = Make(scene, "HQLight", nullptr, false);
    lights->cityLight = Make(scene, "CityLight", nullptr, false);
    return cameras;
}

// Needs a current world with its assets, because the hero records are read here. The factories ask
// for the current world again each time they run, so an object appears in the world of that
// moment, not in the one where its template was registered.
void RegisterRunnerTemplates() {
    // The effects the runner and the equip scene spawn: a particle system that plays whenever it is shown. The
    // runner's own come hidden, made ahead of use and shown when attached.
    for (const char* name : {"BoosterVFX", "TrailVFX", "ReleaseDragVFX"}) {
        const bool hidden = std::string_view(name) != "ReleaseDragVFX";
        // Capturing the bare pointer is enough, since it points to a string literal, which lives
        // as long as the program. The hero templates below capture a `std::string` by value
        // because theirs is a local.
        kit::TemplateRegistry::Register(name, [name, hidden] {
            eng::GameObject* root = eng::World::Current().CreateObject(name);
            root->AddComponent<eng::ParticleSystem>()->playOnAwake = true;
            root->SetActive(!hidden);
            return root;
        });
    }
    // The footprint decal: a flat quad drawn on the road.
    kit::TemplateRegistry::Register(std::string(kFootprintTemplate), [] {
        eng::GameObject* root = eng::World::Current().CreateObject(std::string(kFootprintTemplate));
        root->AddComponent<eng::MeshRenderer>()->sharedMaterials = {BodyMaterial("mat_footprint")};
        return root;
    });
    for (const auto& hero : eng::World::Current().Assets().LoadAll<game::HeroData>("HeroData")) {
        if (!hero->replaceModelWhenFull) continue;
        const std::string name(game::CharactersName(hero->hero));
        // A hero without a name would otherwise be registered under the bare key
        // `CharactersFull/`, and a second one would use that key again.
        if (name.empty()) continue;
        kit::TemplateRegistry::Register("CharactersFull/" + name, [name] {
            eng::World& world = eng::World::Current();
            eng::GameObject* root = world.CreateObject("CharactersFull_" + name);
            Animate(root);
            // Made inside the factory, so two spawned copies of a hero have separate materials
            // while the six pieces of one copy share theirs. For a hero named X the root is
            // `CharactersFull_X` and the first piece `X_Full_Head`.
            auto material = BodyMaterial("mat_full_" + name);
            for (std::string_view slot : kSlots) {
                eng::GameObject* piece = world.CreateObject(name + "_Full_" + std::string(slot), root->transform());
                piece->AddComponent<eng::SkinnedMeshRenderer>()->sharedMaterials = {material};
            }
            return root;
        });
    }
}

}  // namespace scenes
