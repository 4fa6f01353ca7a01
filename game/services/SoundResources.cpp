/*
 * Holds the sound table as one flat list, optionally extended at creation by groups found on child
 * objects, and answers lookups by scanning it in order. The A/B switches are asked at each lookup,
 * so the choice between old and new clip is never stored.
 */
#include "game/services/SoundResources.h"

#include "game/services/ABManager.h"
#include "game/services/SoundResourceGroup.h"

namespace game {

namespace {

// The ambience of the city follows the music switch; every other type, music included, the effects switch.
bool NewSetOn(SoundType type) {
    const ABManager* ab = ABManager::Instance();
    if (!ab) return false;
    return type == SoundType::Ambience_City ? ab->NewMusic() : ab->NewSfx();
}

}  // namespace

void SoundResources::OnCreate() {
    SceneSingleton::OnCreate();
    // Asked after the base class has run, so an instance that is no longer alive by then collects
    // nothing.
    if (!IsAlive() || !CollectFromChildren) return;
    // Group entries go behind those already in Sounds, so on a duplicate pair the table's own
    // entry wins in GetClip.
    for (const SoundResourceGroup* group : gameObject()->GetComponentsInChildren<SoundResourceGroup>())
        Sounds.insert(Sounds.end(), group->Sounds.begin(), group->Sounds.end());
}

const eng::AudioClip& SoundResources::GetClip(game::SoundContext soundContext, game::SoundType soundType) const {
    static const eng::AudioClip none;
    for (const SoundData& entry : Sounds) {
        if (entry.SoundContext != soundContext || entry.SoundType != soundType) continue;
        // The first match ends the search. With the new set on, an entry without a NewClip still
        // gives its Clip.
        return NewSetOn(soundType) && entry.NewClip ? entry.NewClip : entry.Clip;
    }
    eng::Debug::LogWarning(eng::Format("SoundResources : no sound resource for [{0}-{1}]",
                                       SoundContextName(soundContext), SoundTypeName(soundType)));
    return none;
}

std::vector<SoundData> SoundResources::GetDatas(game::SoundContext soundContext, game::SoundType soundType) const {
    // The matches are copies, so changing them leaves the table as it is; no match gives an empty
    // list and no warning.
    std::vector<SoundData> matches;
    for (const SoundData& entry : Sounds)
        if (entry.SoundContext == soundContext && entry.SoundType == soundType) matches.push_back(entry);
    return matches;
}

}  // namespace game
