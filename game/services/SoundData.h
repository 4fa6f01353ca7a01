#pragma once

#include <string>
#include <vector>

#include "eng/assets/Assets.h"
#include "eng/audio/Audio.h"
#include "eng/json/Json.h"
#include "game/services/SoundContext.h"
#include "game/services/SoundType.h"

namespace game {

/// One entry of the sound table: the clip of a (context, type) pair, and optionally a newer clip.
struct SoundData {
    game::SoundContext SoundContext = game::SoundContext::Sfx;
    game::SoundType SoundType = game::SoundType::Generic;
    eng::AudioClip Clip;
    eng::AudioClip NewClip;
};

/// One file of the sound table ("Sounds/<name>.json"): its entries in order.
struct SoundDataList {
    std::string name;
    std::vector<SoundData> Sounds;
};

/// Reads `{"Sounds": [{"SoundContext", "SoundType", "Clip", "NewClip"}, ...]}`; contexts and types by member name
/// or number. False, with `error` naming the entry and field, when an entry does not read.
bool ReadAsset(const eng::Json& json, SoundDataList& list, std::string& error);

}  // namespace game

// Named after its file.
template <>
inline constexpr bool eng::kNamedByFile<game::SoundDataList> = true;
