/*
 * Lets the player dress the runner by dragging hero pieces onto a model before the run. The
 * controller spawns a row with one piece per hero, all showing the same slot, and a released piece
 * turns its collider back on so that it can touch the Equiper's trigger. The Equiper then shows
 * that hero's part, hides the other heroes' parts in the slot and, after a delay, asks the row to
 * move to the next slot. Once the slots run out, the finish event leads to the full-body animation
 * and the start of the run.
 */
#include "game/gameplay/EquipScene.h"

#include <array>
#include <string_view>

#include "eng/input/Input.h"
#include "eng/math/Quaternion.h"
#include "eng/physics/Physics.h"
#include "eng/scene/Facades.h"
#include "eng/scene/Transform.h"
#include "eng/tween/Tweens.h"
#include "game/gameplay/BodyPartHandler.h"
#include "game/gameplay/HeroIdentityHolder.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerArmorSwitcher.h"
#include "game/gameplay/PlayerInput.h"
#include "game/records/GameConfiguration.h"
#include "game/records/GameResources.h"
#include "game/services/SoundManager.h"
#include "game/services/VFXManager.h"

namespace game {

namespace {

constexpr int kSlotCount = 6;
// Indexed by the numeric value of BodyPart, so the order here must match that enumeration.
constexpr std::array<std::string_view, kSlotCount> kSlotTriggers = {"Head", "LArm", "RArm", "Torso", "LLeg", "RLeg"};
constexpr int kHeroCount = 15;  // the `Characters` values, None included

bool EquipBothLimbs() {
    const GameConfiguration* config = GameConfiguration::Instance();
    return config && config->equipBothLimbs;
}

// The mesh object's parent carries the slot's scale and turn, which leaves the mesh object's own
// position free for centring.
eng::Transform* Holder(const BodyPartCreator& piece) {
    const eng::MeshFilter* f = piece.filter.Get();
    return f ? f->transform()->parent() : nullptr;
}

std::shared_ptr<eng::Mesh> MeshOf(BodyPart slot, Characters hero) {
    const BodyPartHandler* handler = BodyPartHandler::Instance();
    return handler ? handler->RequestMesh(slot, hero) : nullptr;
}

PlayerInput* RunnerInput() {
    const Player* player = Player::Instance();
    return player ? player->refs.playerInput.Get() : nullptr;
}

void PieceSound(SoundContext context, SoundType type) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBodyPartSfx(context, type);
}

}  // namespace

// ---- BodyPartCreator ----

void BodyPartCreator::SpawnBodyPartMesh() {
    eng::MeshFilter* f = filter.Get();
    if (!f) return;
    f->sharedMesh = MeshOf(bodyPart, character);
    if (firstTimeSpawn) {
        firstTimeSpawn = false;
        CentreMesh();
    }
    AdjustBodyPartScale();
}

// Shifts the mesh object so that the middle of the mesh's bounds lands on the piece's origin. If
// the centre falls at x = 3 and the piece stands at x = 2, the mesh moves by -1.
void BodyPartCreator::CentreMesh() {
    eng::MeshFilter* f = filter.Get();
    if (!f || !f->sharedMesh) return;
    const eng::Vector3 centre = transform()->TransformPoint(f->sharedMesh->bounds.center);
    eng::Transform* meshTransform = f->transform();
    meshTransform->SetPosition(meshTransform->position() - (centre - transform()->position()));
}

void BodyPartCreator::AdjustBodyPartScale() {
    eng::Transform* holder = Holder(*this);
    if (!holder) return;
    switch (bodyPart) {
        case BodyPart::Head:
            holder->SetLocalScale(eng::Vector3::One() * 1.7f);
            break;
        case BodyPart::LArm:
            holder->SetLocalEulerAngles({0, 0, 90});
            holder->SetLocalScale(eng::Vector3::One() * 1.3f);
            break;
        case BodyPart::RArm:
            holder->SetLocalEulerAngles({0, 0, -90});
            holder->SetLocalScale(eng::Vector3::One() * 1.3f);
            break;
        case BodyPart::Torso:
        case BodyPart::LLeg:
        case BodyPart::RLeg:
            holder->SetLocalScale(eng::Vector3::One());
            break;
    }
}

int BodyPartCreator::GetNextBodyPart(BodyPart current) {
    int next = static_cast<int>(current) + 1;
    // In slot order, LArm (1) jumps over RArm to Torso (3), and LLeg (4) jumps to 6, which equals
    // kSlotCount and ends the row.
    if (EquipBothLimbs() && (current == BodyPart::LArm || current == BodyPart::LLeg)) ++next;
    return next;
}

// Steps to the next slot and returns whether there was one. Past the last slot the piece goes back
// to Head, drops its mesh and switches itself off.
bool BodyPartCreator::ChangePart() {
    const int next = GetNextBodyPart(bodyPart);
    eng::MeshFilter* f = filter.Get();
    if (next >= kSlotCount) {
        bodyPart = BodyPart::Head;
        if (f) f->sharedMesh = nullptr;
        gameObject()->SetActive(false);
        return false;
    }
    bodyPart = static_cast<BodyPart>(next);
    if (f) {
        f->sharedMesh = MeshOf(bodyPart, character);
        // The previous slot's centring shift is cleared first; CentreMesh moves relative to the
        // current position, so shifts would otherwise add up.
        f->transform()->SetLocalPosition(eng::Vector3::Zero());
    }
    if (eng::Transform* holder = Holder(*this)) {
        // The arms turn the holder by 90 degrees and the other slots set only its scale, so
        // without this reset a torso would keep the arm's turn. It comes before CentreMesh, which
        // reads world positions that depend on it.
        holder->SetLocalRotation(eng::Quaternion::Identity());
        holder->SetLocalScale(eng::Vector3::One());
    }
    CentreMesh();
    AdjustBodyPartScale();
    return true;
}

// ---- DragObject ----

eng::Vector3 DragObject::InteractionPoint() const {
    const eng::Camera* camera = cameraForModel.Get();
    if (!camera) return transform()->position();
    // Without a touch the screen point falls back to (1, 1), and without a camera the method
    // returns the piece's own position.
    const eng::Vector2 screen = eng::Input::touchCount() > 0 ? eng::Input::GetTouch(0).position : eng::Vector2{1, 1};
    return camera->ScreenToWorldPoint({screen.x, screen.y, dragPointZCoord});
}

bool DragObject::HitsMe(const eng::Camera& camera) const {
    const eng::Vector2 screen = eng::Input::GetTouch(0).position;
    const eng::Ray ray = camera.ScreenPointToRay({screen.x, screen.y, 0});
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(ray.origin, ray.direction, hit)) return false;
    const eng::Collider* mine = bodyPartCollider.Get();
    return mine ? hit.collider == mine : hit.collider->gameObject() == gameObject();
}

// Follows the first touch only. A drag starts only when that touch begins on this piece, so a
// finger sliding onto it later does not pick it up.
void DragObject::OnUpdate() {
    if (eng::Input::touchCount() == 0) return;
    const eng::Touch touch = eng::Input::GetTouch(0);
    if (!dragging_) {
        const eng::Camera* camera = cameraForModel.Get();
        if (touch.phase == eng::TouchPhase::Began && camera && HitsMe(*camera)) OnPointerDown();
        return;
    }
    if (touch.phase == eng::TouchPhase::Ended || touch.phase == eng::TouchPhase::Canceled)
        OnPointerUp();
    else
        OnDrag();
}

void DragObject::OnPointerDown() {
    dragging_ = true;
    // The depth is stored before InteractionPoint is called, which needs it to turn the touch into
    // a world point level with the piece.
    if (const eng::Camera* camera = cameraForModel.Get())
        dragPointZCoord = camera->WorldToScreenPoint(transform()->position()).z;
    PieceSound(SoundContext::UI, SoundType::UI_ClickHeroSwap);
    // Keeps the grabbed spot under the finger: a piece at x = 2 touched at 1.5 stores 0.5, and a
    // finger at 3 then puts it at 3.5.
    dragPointOffset = transform()->position() - InteractionPoint();
    // Off for the whole drag, so models passed on the way are not dressed; OnPointerUp turns it on
    // again.
    if (eng::Collider* c = bodyPartCollider.Get()) c->SetEnabled(false);
    initialPos = transform()->position();
    if (eng::GameObject* glow = vfx.Get()) glow->SetActive(false);
}

void DragObject::OnDrag() {
    const eng::Vector3 point = InteractionPoint() + dragPointOffset;
    if (onlyX) {
        eng::Vector3 position = transform()->position();
        position.x = point.x;
        transform()->SetPosition(position);
    } else {
        transform()->SetPosition(point);
    }
}

void DragObject::OnPointerUp() {
    dragging_ = false;
    PieceSound(SoundContext::UI, SoundType::UI_ClickHeroSwap);
    // Enabled where it was released, so a piece over the model touches it.
    if (eng::Collider* c = bodyPartCollider.Get()) c->SetEnabled(true);
    if (!onlyX) {
        PieceSound(SoundContext::Gameplay, SoundType::Game_CollectGood);
        eng::Tweens::Scale(transform(), 0.0f, kReturnTime).SetEase(eng::Ease::InBack);
    }
    // Waits as long as the shrink lasts, so the piece jumps home only once it has vanished.
    eng::Tweens::DelayedCall(kReturnTime, [this] { FinishRelease(); }).SetTarget(this);
}

void DragObject::FinishRelease() {
    if (!onlyX) {
        const GameResources* resources = GameResources::Instance();
        VFXManager* effects = VFXManager::Instance();
        if (resources && effects && resources->releaseDragVFX)
            effects->SpawnParticle(resources->releaseDragVFX, transform()->position());
        // The shrink is killed before the scale is set, so a last tween step cannot overwrite the
        // full size.
        eng::Tweens::Kill(transform());
        transform()->SetPosition(initialPos);
        transform()->SetLocalScale(eng::Vector3::One());
    }
    if (eng::GameObject* glow = vfx.Get()) glow->SetActive(true);
}

// ---- EquipablePartsController ----

EquipablePartsController::EquipablePartsController() {
    OnEquipFinish.Add([](bool) {});
}

void EquipablePartsController::OnStart() {
    eng::GameObject* parent = partsParent.Get();
    if (!bPart || !parent) return;
    // The pieces take their meshes from the runner's models, read at the first run otherwise.
    if (BodyPartHandler* handler = BodyPartHandler::Instance();
        handler && handler->storedCharactersAndBodyParts.empty())
        handler->Init();
    // Starts at 1 to leave out None, which makes 14 pieces.
    for (int i = 1; i < kHeroCount; ++i) {
        eng::GameObject* made = eng::Objects::Instantiate(bPart);
        if (!made) return;
        made->transform()->SetParent(parent->transform(), false);
        // kHeroCount / 4 is an integer division giving 3, so the row runs from x = -2.1 to 9.6 in
        // steps of 0.9.
        made->transform()->SetLocalPosition({0.9f * static_cast<float>(i) - kHeroCount / 4, 1, -0.1f});
        if (DragObject* drag = made->GetComponent<DragObject>()) drag->cameraForModel = uiCamera;
        BodyPartCreator* piece = made->GetComponent<BodyPartCreator>();
        if (!piece) continue;
        piece->character = static_cast<Characters>(i);
        piece->SpawnBodyPartMesh();
        spawnedParts.emplace_back(piece);
    }
}

// The pieces step through the slots together, so the last live piece's answer stands for the whole
// row. With no live piece, remains stays true and no finish is sent.
void EquipablePartsController::CycleBodyParts() {
    bool remains = true;
    for (const eng::Handle<BodyPartCreator>& piece : spawnedParts)
        if (BodyPartCreator* p = piece.Get()) remains = p->ChangePart();
    if (!remains) OnEquipFinish.Invoke(false);
}

// ---- Equiper ----

void Equiper::OnStart() {
    for (const eng::Handle<HeroIdentityHolder>& model : heroes)
        if (HeroIdentityHolder* m = model.Get()) m->Init();
    if (EquipablePartsController* row = eqipContrl.Get()) row->OnEquipFinish.Add<&Equiper::HandleEquipDone>(this);
    // Sideways steering is locked while the player dresses the runner, and StartRun gives it back.
    if (PlayerInput* input = RunnerInput()) input->shouldMoveSideways = false;
}

void Equiper::OnDestroy() {
    // Takes the handler off the row, which could otherwise still call an Equiper that is gone.
    if (EquipablePartsController* row = eqipContrl.Get()) row->OnEquipFinish.Remove<&Equiper::HandleEquipDone>(this);
}

// Visits each model so that a slot shows one hero at a time: the matching hero's part goes on and
// the others' go off. Dropping a piece that is already worn changes nothing on its model and does
// not advance the row.
void Equiper::OnTriggerEnter(eng::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Bodypart")) return;
    const BodyPartCreator* piece = other->GetComponent<BodyPartCreator>();
    if (!piece) return;
    const BodyPart slot = piece->bodyPart;
    for (const eng::Handle<HeroIdentityHolder>& handle : heroes) {
        HeroIdentityHolder* model = handle.Get();
        if (!model) continue;
        if (model->hero != piece->character) {
            ActivateBodyPart(*model, slot, false);
        } else if (!model->IsShown(slot)) {
            ActivateBodyPart(*model, slot, true);
            CycleLater();
        }
    }
}

void Equiper::CycleLater() {
    // Further drops during the delay join the pending step, so the row advances by one slot and
    // not by two.
    if (cyclePending_) return;
    cyclePending_ = true;
    eng::Tweens::DelayedCall(kCycleDelay, [this] {
        cyclePending_ = false;
        if (EquipablePartsController* row = eqipContrl.Get()) row->CycleBodyParts();
    }).SetTarget(this);
}

// Switches the part on the model and on the runner alike. With both limbs on, a left arm or leg
// brings its right twin along, so one dropped piece fills two slots.
void Equiper::ActivateBodyPart(HeroIdentityHolder& model, BodyPart slot, bool on) {
    const bool both = EquipBothLimbs();
    BodyPart slots[2] = {slot, slot};
    int count = 1;
    if (both && slot == BodyPart::LArm) slots[count++] = BodyPart::RArm;
    if (both && slot == BodyPart::LLeg) slots[count++] = BodyPart::RLeg;
    PlayerArmorSwitcher* runner = PlayerArmorSwitcher::Instance();
    for (int i = 0; i < count; ++i) {
        const BodyPart s = slots[i];
        if (eng::GameObject* piece = model.Piece(s)) piece->SetActive(on);
        // Through the runner's hero assembly, so its worn lists say what it wears.
        if (runner) runner->EquipSlot(model.hero, s, on);
        // The twin sets no trigger of its own; an LArm piece fires "LArm" alone although both arms
        // change.
        const bool twin = both && (s == BodyPart::RArm || s == BodyPart::RLeg);
        if (!twin)
            if (eng::Animator* animator = anim.Get()) animator->SetTrigger(kSlotTriggers[static_cast<size_t>(s)]);
    }
}

void Equiper::HandleEquipDone(bool stillHaveParts) {
    if (stillHaveParts) return;
    if (eng::Animator* animator = anim.Get()) animator->SetTrigger("FullBody");
    eng::Tweens::DelayedCall(kRunDelay, [this] { StartRun(); }).SetTarget(this);
}

void Equiper::StartRun() {
    if (PlayerInput* input = RunnerInput()) {
        // Dressing was the player's input, so the run begins without waiting for another tap.
        input->waitForTap = false;
        input->shouldMoveSideways = true;
    }
    RunStarted.Invoke();
}

}  // namespace game
