/*
 * Builds the equip stage beside a complete game scene: a row of draggable pieces, a camera on it,
 * and a display model with the six body slots of each hero. The pieces are made from a registered
 * template that the row's controller receives, and the model's trigger is where they are dropped.
 * The Equiper ties the row, the animator and the heroes together and reports the start of the run
 * through ConnectEquiper.
 */
#include "scenes/EquipScene.h"

#include <array>
#include <memory>
#include <string>

#include "eng/World.h"
#include "eng/anim/Animator.h"
#include "eng/anim/AnimatorController.h"
#include "eng/physics/BoxCollider.h"
#include "eng/physics/Rigidbody.h"
#include "eng/render/Camera.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/SkinnedMeshRenderer.h"
#include "eng/scene/GameObject.h"
#include "game/gameplay/EquipScene.h"
#include "game/gameplay/HeroIdentityHolder.h"
#include "game/kit/Characters.h"
#include "kit/TemplateRegistry.h"
#include "scenes/ConnectGameplay.h"
#include "scenes/GameScene.h"

namespace scenes {

namespace {

// The order matters: the index of a slot here is its index in each hero's bodyParts, so index 3 is
// Torso in both. The names are also the animator's trigger names, so a renamed slot changes those
// too.
constexpr std::array<const char*, 6> kSlots = {"Head", "LArm", "RArm", "Torso", "LLeg", "RLeg"};

// The display model's animations: one trigger per slot put on, and the whole body at the end.
std::shared_ptr<const eng::AnimatorController> DisplayController() {
    // Built at the first call and shared from then on. It is filled through a mutable pointer and
    // handed out as const, so no user can alter it for the others.
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        auto made = std::make_shared<eng::AnimatorController>();
        made->name = "EquipDisplayController";
        for (const char* slot : kSlots) made->AddParameter(slot, eng::AnimatorControllerParameterType::Trigger);
        made->AddParameter("FullBody", eng::AnimatorControllerParameterType::Trigger);
        made->AddState("Idle", {"Idle", 2.0f, true, {}});
        made->AddState("FullBody", {"FullBody", 2.0f, false, {}});
        made->defaultState = "Idle";
        // The FullBody trigger starts the state of the same name; the parameter and the state are
        // separate things that merely share it.
        made->AddTransition("", "FullBody", {{eng::AnimatorConditionMode::If, "FullBody", 0}});
        return std::shared_ptr<const eng::AnimatorController>(made);
    }();
    return controller;
}

// A null parent puts the object at the root of the scene, as the stage does.
eng::GameObject* Make(eng::Scene& scene, const std::string& name, eng::GameObject* parent, bool active = true) {
    eng::GameObject* object = scene.CreateObject(name, parent ? parent->transform() : nullptr);
    object->SetActive(active);
    return object;
}

void RegisterEquipTemplates() {
    // The body runs for each piece made, not at registration, so each gets its own material and
    // takes the world current at that moment.
    kit::TemplateRegistry::Register(std::string(kEquipPieceTemplate), [] {
        eng::World& world = eng::World::Current();
        eng::GameObject* root = world.CreateObject(std::string(kEquipPieceTemplate));
        root->SetTag("Bodypart");
        auto* box = root->AddComponent<eng::BoxCollider>();
        box->size = {0.6f, 0.6f, 0.6f};
        // The mesh sits two levels below the root, so Holder can be moved or turned without
        // shifting the collider, which is on the root.
        eng::GameObject* holder = world.CreateObject("Holder", root->transform());
        eng::GameObject* mesh = world.CreateObject("Mesh", holder->transform());
        auto* filter = mesh->AddComponent<eng::MeshFilter>();
        mesh->AddComponent<eng::MeshRenderer>()->sharedMaterials = {std::make_shared<eng::Material>("mat_equip_piece")};
        auto* piece = root->AddComponent<game::BodyPartCreator>();
        piece->filter = filter;
        auto* drag = root->AddComponent<game::DragObject>();
        // The drag component gets the very box added above, so a grab and the piece's physical
        // shape always agree in size.
        drag->bodyPartCollider = box;
        drag->vfx = world.CreateObject("Glow", root->transform());
        return root;
    });
}

}  // namespace

void BuildEquipScene(eng::Scene& scene) {
    // Comes first: the stage is added to the finished game scene, and the start of a run has to
    // find that scene's UI manager.
    BuildGameScene(scene);
    RegisterEquipTemplates();

    // Far to the side of the track, so that nothing of a level meets the row or the model.
    eng::GameObject* stage = Make(scene, "EquipStage", nullptr);
    // The children use local positions, so the camera's (3.75, 2, -20) becomes (103.75, 2, -20) in
    // the world. Moving the stage moves all of it together.
    stage->transform()->SetPosition({100, 0, 0});
    eng::GameObject* view = Make(scene, "EquipCamera", stage);
    // Centred on the row, far enough back to see all fourteen pieces.
    view->transform()->SetLocalPosition({3.75f, 2, -20});
    auto* camera = view->AddComponent<eng::Camera>();

    eng::GameObject* parts = Make(scene, "EquipParts", stage);
    auto* row = Make(scene, "EquipablePartsController", stage)->AddComponent<game::EquipablePartsController>();
    // The lookup depends on RegisterEquipTemplates having run above; before it the name would not
    // be known.
    row->bPart = kit::TemplateRegistry::Find(kEquipPieceTemplate);
    row->uiCamera = camera;
    row->partsParent = parts;

    // The display model above the row: pieces dropped on its trigger are put on.
    eng::GameObject* model = Make(scene, "EquipModel", stage);
    // Shares its x of 3.75 with the camera, so the model stands in the middle of the view, 4 above
    // the stage's origin.
    model->transform()->SetLocalPosition({3.75f, 4, 0});
    // The piece template has colliders but no rigid body, so the body is on the model's side;
    // kinematic keeps physics from pushing it or letting it fall.
    model->AddComponent<eng::Rigidbody>()->isKinematic = true;
    auto* trigger = model->AddComponent<eng::BoxCollider>();
    trigger->size = {2, 2, 2};
    trigger->isTrigger = true;
    auto* animator = model->AddComponent<eng::Animator>();
    animator->SetRuntimeAnimatorController(DisplayController());
    auto* equiper = model->AddComponent<game::Equiper>();
    equiper->eqipContrl = row;
    equiper->anim = animator;
    ConnectEquiper(*equiper);
    for (const auto& named : game::NamesOf(game::Characters{})) {
        // None is a name in the list but not a hero, so it gets no model.
        if (named.value == game::Characters::None) continue;
        eng::GameObject* hero = Make(scene, "Equip" + std::string(named.name), model);
        auto* holder = hero->AddComponent<game::HeroIdentityHolder>();
        holder->hero = named.value;
        // One material per hero, shared by its six pieces, so a change to it shows on the whole
        // body.
        auto material = std::make_shared<eng::Material>("mat_" + std::string(named.name));
        for (size_t slot = 0; slot < kSlots.size(); ++slot) {
            // Pieces start hidden while their hero object is active, so putting one on needs only
            // that piece switched on.
            eng::GameObject* piece = Make(scene, std::string(named.name) + "_" + kSlots[slot], hero, false);
            piece->AddComponent<eng::SkinnedMeshRenderer>()->sharedMaterials = {material};
            holder->bodyParts[slot] = piece;
        }
        // Added after all six slots are filled, so the Equiper never holds a hero with missing
        // pieces.
        equiper->heroes.emplace_back(holder);
    }
}

}  // namespace scenes
