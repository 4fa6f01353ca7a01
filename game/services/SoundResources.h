#pragma once

#include <vector>

#include "game/services/SoundData.h"
#include "kit/SceneSingleton.h"

namespace game {

/// The sound table: which clip plays for each (context, type) pair. Earlier entries win a lookup.
class SoundResources : public kit::SceneSingleton<SoundResources> {
public:
    /// The clip of the first entry of the pair: its `NewClip` while the new sound set is on for the type and the
    /// entry has one, else its `Clip`. None (and a warning) when no entry matches. The table's own clip, so a sound
    /// played every pickup copies no name.
    const eng::AudioClip& GetClip(game::SoundContext soundContext, game::SoundType soundType) const;
    /// Every entry of the pair, in table order.
    std::vector<SoundData> GetDatas(game::SoundContext soundContext, game::SoundType soundType) const;

    /// At creation, append the tables of the `SoundResourceGroup`s on this object and its active children.
    bool CollectFromChildren = false;
    std::vector<SoundData> Sounds;

protected:
    void OnCreate() override;
};

}  // namespace game
