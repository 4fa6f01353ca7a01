/*
 * Holds two lists of sound entries, filled from the sound table by Init, and plays a random entry
 * of the list that fits the blow through one audio source.
 */
#include "game/gameplay/AttackPlayer.h"

#include "eng/core/Random.h"
#include "game/services/SoundResources.h"

namespace game {

void AttackPlayer::Init() {
    const SoundResources* table = SoundResources::Instance();
    // Without a table both lists keep what they held; an empty list later plays nothing.
    if (!table) return;
    punchSounds = table->GetDatas(SoundContext::Gameplay, SoundType::Hero_AttackHitPunch);
    kickSounds = table->GetDatas(SoundContext::Gameplay, SoundType::Hero_AttackHitKick);
}

void AttackPlayer::PlayAttackSound(SoundType typeOfAttack) {
    if (typeOfAttack == SoundType::Hero_AttackHitPunch)
        PlayPunch();
    else
        PlayKick();
}

void AttackPlayer::PlayPunch() { PlayOneOf(punchSounds); }

void AttackPlayer::PlayKick() { PlayOneOf(kickSounds); }

void AttackPlayer::PlayOneOf(const std::vector<SoundData>& entries) {
    if (entries.empty()) return;
    // Range must exclude its upper bound here: three entries give index 0, 1 or 2.
    const SoundData& entry = entries[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(entries.size())))];
    eng::AudioSource* source = SoundSource.Get();
    if (!source) return;
    source->clip = entry.Clip;
    source->Play();
}

}  // namespace game
