/*
 * Answers a grunt's punch event by cutting the runner's input, pushing the runner back and
 * restoring the input from a coroutine after a short wait.
 */
#include "game/gameplay/PunchAndPushEvent.h"

#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerLookups.h"
#include "game/records/GameConfiguration.h"
#include "game/records/GameResources.h"
#include "game/services/VFXManager.h"

namespace game {

using namespace player_lookups;

PunchAndPushEvent::PunchAndPushEvent() {
    BindAnimationEvent("OnPunch", [this](const eng::AnimationEvent&) { OnPunch(); });
}

void PunchAndPushEvent::OnPunch() {
    Player* player = Player::Instance();
    if (player) player->ToggleInput(false);
    VFXManager* vfx = VFXManager::Instance();
    const GameResources* resources = GameResources::Instance();
    if (vfx && resources) {
        const eng::GameObject* at = hand.Get();
        // Without a hand the effect starts at this object's own position; its rotation comes from
        // this object either way.
        const eng::Transform* from = at ? at->transform() : transform();
        vfx->SpawnParticle(resources->punchVFX, from->position(), transform()->rotation());
    }
    OneShot(SoundContext::Gameplay, SoundType::Enemy_Punch);
    const GameConfiguration* config = Config();
    // An incoming velocity of (0, 0, 5) and a punch power of 2 give (0, 0, -10). Without a
    // configuration the push is zero.
    if (player) player->SetAddForceTo(initialSpeed * -(config ? config->punchPower : 0.0f));
    if (player) player->ReportHit();
    Haptic(HapticType::MediumImpact);
    if (player) Play(player->refs.wrongPartFeedback);
    StartRoutine(GiveInputBack());
}

eng::Coroutine PunchAndPushEvent::GiveInputBack() {
    co_yield eng::WaitForSeconds{kInputOffSeconds};
    // Looked up again, since the player may have gone during the wait.
    if (Player* player = Player::Instance()) player->ToggleInput(true);
}

}  // namespace game
