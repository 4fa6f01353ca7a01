#pragma once

#include <string_view>

#include "kit/TemplateRegistry.h"

namespace scenes {

/// The track's geometry, shared by the templates and whoever reads the track: the road runs along a platform's
/// own +z, `kRoadHalfWidth` either side of its centre line; the three pickup lanes sit at -kLaneOffset, 0 and
/// +kLaneOffset.
inline constexpr float kRoadHalfWidth = 4.0f;
inline constexpr float kLaneOffset = 2.0f;

/// The template of the empty platform every generated level starts on.
inline constexpr std::string_view kStartPlatformTemplate = "StartPlatform";

/// Registers every platform template of the track builder under its catalogue name ("LevelPlatforms"), the empty
/// start platform, and the whole-level templates the bonus and seasonal records name. Each platform template's
/// root carries a `Platform` whose end marker is where the next piece starts.
void RegisterPlatformTemplates();

}  // namespace scenes
