/*
 * Turns walking-clip events into a haptic pulse, a footstep sound and a brief print on the ground.
 * CrackEvent receives the events and tells GroundCracks which model's feet to use. GroundCracks
 * reuses a hidden print or creates one, and its OnUpdate hides expired prints, freeing their slots
 * for later steps.
 */
#include "game/gameplay/GroundCracks.h"

#include "eng/core/Time.h"
#include "eng/scene/Facades.h"
#include "eng/scene/Transform.h"
#include "game/gameplay/FootstepPlayer.h"
#include "game/gameplay/Player.h"
#include "game/services/HapticManager.h"

namespace game {

void GroundCracks::TriggerLeftFootprints(bool useAltModel) { SpawnDespawn((useAltModel ? altLeftLeg : leftLeg).Get()); }

void GroundCracks::TriggerRightFootprints(bool useAltModel) {
    SpawnDespawn((useAltModel ? altRightLeg : rightLeg).Get());
}

void GroundCracks::SpawnDespawn(eng::GameObject* leg) {
    if (!leg) return;
    // The sound comes before the template check, so steps are heard even when no print can be
    // made.
    if (const Player* player = Player::Instance())
        if (FootstepPlayer* feet = player->refs.Footsteps.Get()) feet->PlayFootstep();
    if (!footprints) return;
    Footprint* slot = nullptr;
    // Slots whose object was destroyed are passed over; the last free one found wins.
    for (Footprint& f : footprints_)
        if (!f.live && f.object) slot = &f;
    if (!slot) {
        eng::GameObject* made = eng::Objects::Instantiate(footprints);
        if (!made) return;
        footprints_.push_back({made, 0, false});
        // Taken after the push, which may move the vector's elements.
        slot = &footprints_.back();
    }
    eng::GameObject* print = slot->object.Get();
    // Detached so the print stays put while the runner moves on.
    print->transform()->SetParent(nullptr);
    print->transform()->SetPosition(leg->transform()->position());
    print->transform()->SetRotation(eng::Quaternion::Identity());
    print->SetActive(true);
    slot->live = true;
    slot->removeAt = eng::Time::TimeSinceStart() + kFootprintLife;
}

int GroundCracks::LiveFootprints() const {
    int live = 0;
    for (const Footprint& f : footprints_) live += f.live && f.object ? 1 : 0;
    return live;
}

void GroundCracks::OnUpdate() {
    const double now = eng::Time::TimeSinceStart();
    for (Footprint& f : footprints_) {
        // The small tolerance lets a frame that falls short of the deadline by rounding alone
        // still hide the print.
        if (!f.live || now < f.removeAt - 1e-6) continue;
        f.live = false;
        if (eng::GameObject* print = f.object.Get()) print->SetActive(false);
    }
}

CrackEvent::CrackEvent() {
    BindAnimationEvent("TriggerLeftFootprints", [this](const eng::AnimationEvent&) { TriggerLeftFootprints(); });
    BindAnimationEvent("TriggerRightFootprints", [this](const eng::AnimationEvent&) { TriggerRightFootprints(); });
}

// The haptic does not depend on GroundCracks, so it fires even in a scene without one.
void CrackEvent::TriggerLeftFootprints() {
    if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerFootstepFeedback();
    if (GroundCracks* cracks = GroundCracks::Instance()) cracks->TriggerLeftFootprints(useAlternativeModel);
}

void CrackEvent::TriggerRightFootprints() {
    if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerFootstepFeedback();
    if (GroundCracks* cracks = GroundCracks::Instance()) cracks->TriggerRightFootprints(useAlternativeModel);
}

}  // namespace game
