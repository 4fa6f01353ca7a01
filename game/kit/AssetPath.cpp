/*
 * Turns a designer's file path into a resource name in two steps: one cuts the name out of the
 * path, the other rejects a name that would climb out of the data folder.
 */
#include "game/kit/AssetPath.h"

#include "eng/core/Log.h"

namespace game {

std::string AssetPath::ConvertToResourcesPath(std::string_view path) {
    constexpr std::string_view kFolder = "/Resources/";
    const size_t folder = path.find(kFolder);
    if (path.empty() || folder == std::string_view::npos) return {};
    const size_t start = folder + kFolder.size();
    const size_t dot = path.rfind('.');
    // A dot before `start` belongs to a parent folder, not to an extension.
    // "Assets/Resources/UI/Icon.png" has `start` 17 and `dot` 24, which gives "UI/Icon".
    const size_t end = (dot == std::string_view::npos || dot < start) ? path.size() : dot;
    return std::string(path.substr(start, end - start));
}

// `resource` must not be empty, because front() reads its first character; Load checks that first.
bool AssetPath::StaysInData(std::string_view resource) {
    // Replaced or mistyped data must not reach files outside the app's own data.
    bool climbs = resource.front() == '/' || resource.front() == '\\';
    // Compares whole segments, so "a/../b" is refused while "a..b" passes.
    for (size_t start = 0; start <= resource.size() && !climbs;) {
        size_t end = resource.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = resource.size();
        climbs = resource.substr(start, end - start) == "..";
        start = end + 1;
    }
    if (climbs)
        eng::Debug::LogError("Asset path \"" + std::string(resource) + "\" leaves the app's data and is not loaded");
    return !climbs;
}

}  // namespace game
