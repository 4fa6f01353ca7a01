#pragma once

namespace scenes {

/// What the meta runtime is given before the first scene: the game's packages register their records, and the
/// objects the settings record "MetaSystems/Meta Services" names by type (the SDK's proxy implementation, the
/// game's information) are made known.
void WireMetaPackages();

}  // namespace scenes
