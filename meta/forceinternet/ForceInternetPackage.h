#pragma once

#include <string_view>

#include "meta/runtime/PackageInfo.h"

namespace meta::forceinternet {

inline constexpr std::string_view PackageId = "QuorlGames.MetaSytems.ForceInternetPopup";

/// The force-internet popup's record: id, display name, analytics name, version.
PackageInfo Package();
/// Registers the package with the meta runtime; the composition root runs it before the first scene.
void RuntimeRegister();

}  // namespace meta::forceinternet
