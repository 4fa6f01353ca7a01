/*
 * Turns named events of the attack clips into hits. The constructor ties four event names to
 * methods: the two fight blows play their own particles, sound and haptic, while the two machine
 * blows go to the current PunchingMachine. The targets are looked up anew at each event, and a
 * missing one skips only its own share.
 */
#include "game/gameplay/PlayerPunchEvent.h"

#include "game/gameplay/BattleManager.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerLookups.h"
#include "game/gameplay/PunchingMachine.h"

namespace game {

using namespace player_lookups;

// The strings have to match the event names set in the clips.
PlayerPunchEvent::PlayerPunchEvent() {
    BindAnimationEvent("Punch", [this](const eng::AnimationEvent&) { Punch(); });
    BindAnimationEvent("FinalPunch", [this](const eng::AnimationEvent&) { FinalPunch(); });
    BindAnimationEvent("SmallHitPunchingMachine", [this](const eng::AnimationEvent&) { SmallHitPunchingMachine(); });
    BindAnimationEvent("BigHitPunchingMachine", [this](const eng::AnimationEvent&) { BigHitPunchingMachine(); });
}

void PlayerPunchEvent::Punch() {
    Player* player = Player::Instance();
    BattleManager* battle = BattleManager::Instance();
    // Only the enemy's reaction depends on the battle; the sound and haptic below play in any
    // case.
    if (player && battle && !player->fightingMidLevelBoss)
        if (Enemy* boss = battle->enemy.Get()) boss->TriggerRandomAttackedAnimation();
    OneShot(SoundContext::Gameplay, SoundType::Enemy_Punch);
    if (player)
        if (eng::ParticleSystem* vfx = player->refs.punchVfx.Get()) vfx->Play();
    // Through the player's haptics setting, as every other haptic.
    Haptic(HapticType::LightImpact);
}

void PlayerPunchEvent::FinalPunch() {
    if (Player* player = Player::Instance())
        if (eng::ParticleSystem* vfx = player->refs.finalPunchVfx.Get()) vfx->Play();
    OneShot(SoundContext::Gameplay, SoundType::Hero_AttackHitPunch);
    Haptic(HapticType::MediumImpact);
}

void PlayerPunchEvent::SmallHitPunchingMachine() {
    if (PunchingMachine* machine = PunchingMachine::instance.Get()) machine->SmallHit();
}

// BigHit reads the charge at this moment, so the event's place in the clip decides when the punch
// is scored.
void PlayerPunchEvent::BigHitPunchingMachine() {
    if (PunchingMachine* machine = PunchingMachine::instance.Get()) machine->BigHit();
}

}  // namespace game
