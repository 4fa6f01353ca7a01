#pragma once

#include <vector>

#include "eng/anim/Animator.h"
#include "eng/core/Event.h"
#include "eng/core/Object.h"
#include "eng/math/Vector3.h"
#include "eng/physics/Collider.h"
#include "eng/render/Camera.h"
#include "eng/render/MeshFilter.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "game/kit/BodyPart.h"
#include "game/kit/Characters.h"
#include "kit/ObjectTemplate.h"

namespace game {

class HeroIdentityHolder;

/// One piece of the dressing row: a hero's mesh for the slot the row shows, centred on the piece.
class BodyPartCreator : public eng::Component {
public:
    /// Shows the mesh of (`bodyPart`, `character`); the first time it is also centred on the piece.
    void SpawnBodyPartMesh();
    void Init() { SpawnBodyPartMesh(); }
    /// The slot's look on the holder: a bigger head, arms turned out and a little bigger, the rest as they are.
    void AdjustBodyPartScale();
    /// Moves the piece on to the next slot; past the last one it empties, hides and gives false.
    bool ChangePart();
    /// The slot after `current`: with `equipBothLimbs` the right arm and the right leg are left out (the left ones
    /// dress both). Past the last slot the value is 6 or more.
    static int GetNextBodyPart(BodyPart current);

    /// Its parent object is the piece's holder.
    eng::Handle<eng::MeshFilter> filter;
    Characters character = Characters::None;
    BodyPart bodyPart = BodyPart::Head;
    bool firstTimeSpawn = true;

private:
    void CentreMesh();
};

/// Lets the player drag a piece of the row with a finger: a touch that begins on its collider picks it up, the
/// piece follows the finger in the plane of its screen depth, and on release it shrinks and comes back to its
/// place (unless `onlyX`, where it only slides sideways and stays).
class DragObject : public eng::Component {
public:
    static constexpr float kReturnTime = 0.15f;

    /// The touch began on the piece.
    void OnPointerDown();
    /// The finger moved with the piece.
    void OnDrag();
    /// The finger lifted.
    void OnPointerUp();
    /// Whether the piece is held now.
    bool IsDragging() const { return dragging_; }

    eng::Vector3 dragPointOffset{};
    float dragPointZCoord = 0;
    eng::Handle<eng::Camera> cameraForModel;
    eng::Handle<eng::Collider> bodyPartCollider;
    eng::Vector3 initialPos{};
    bool onlyX = false;
    eng::Handle<eng::GameObject> vfx;

protected:
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }
    void OnUpdate() override;

private:
    // The first touch at the piece's screen depth, in the world.
    eng::Vector3 InteractionPoint() const;
    bool HitsMe(const eng::Camera& camera) const;
    void FinishRelease();

    bool dragging_ = false;
};

/// The dressing row: one piece per hero, all of one slot, under `partsParent`; when a piece is put on, every
/// piece moves on to the next slot.
class EquipablePartsController : public eng::Component {
public:
    EquipablePartsController();

    /// Every piece moves on; when the last has no slot left, `OnEquipFinish(false)`.
    void CycleBodyParts();

    kit::ObjectTemplate bPart;
    std::vector<eng::Handle<BodyPartCreator>> spawnedParts;
    eng::Handle<eng::Camera> uiCamera;
    eng::Handle<eng::GameObject> partsParent;
    /// Whether slots remain; starts with a handler that does nothing.
    eng::Event<EquipablePartsController, bool> OnEquipFinish;

protected:
    void OnStart() override;
};

/// The display model: a piece dropped on it is put on, on this model and on the runner's model of the same hero
/// (recorded in the runner's worn lists, so the run knows what it wears), and the row moves on 0.15 s later.
/// When every slot is done the model plays "FullBody" and the run starts 7 s later.
class Equiper : public eng::Component {
public:
    static constexpr float kCycleDelay = 0.15f;
    static constexpr float kRunDelay = 7.0f;

    /// Shows or hides `slot` (with its right-hand twin under `equipBothLimbs`) on `model` and on the runner.
    void ActivateBodyPart(HeroIdentityHolder& model, BodyPart slot, bool on);
    void HandleEquipDone(bool stillHaveParts);

    std::vector<eng::Handle<HeroIdentityHolder>> heroes;
    eng::Handle<EquipablePartsController> eqipContrl;
    eng::Handle<eng::Animator> anim;
    /// The dressed model's run starts: the runner may steer, and the HUD goes.
    eng::Event<Equiper> RunStarted;

protected:
    void OnStart() override;
    void OnDestroy() override;
    ContactCallbacks ContactCallbacksUsed() const override { return ContactCallbacks::TriggerEnter; }
    void OnTriggerEnter(eng::Collider* other) override;

private:
    void CycleLater();
    void StartRun();

    // A drop is waiting for the row to move on: a second drop in that time moves it only once.
    bool cyclePending_ = false;
};

}  // namespace game
