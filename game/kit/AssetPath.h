#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "eng/scene/Facades.h"

namespace game {

/// Paths of prebuilt assets: a designer writes the path of the asset's file under the app's resource folder, and
/// the asset is loaded by the part of it below that folder.
class AssetPath {
public:
    /// The part of `path` after its first "/Resources/" up to its last "." (the extension dropped); empty for an
    /// empty path or one without "/Resources/".
    static std::string ConvertToResourcesPath(std::string_view path);

    /// The asset at `path` from the app's data, or nullptr: for an empty path, one without "/Resources/", or one
    /// that climbs out of the data folder ("..") or names an absolute place (logged as an error).
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        const std::string resource = ConvertToResourcesPath(path);
        if (resource.empty() || !StaysInData(resource)) return nullptr;
        return eng::Resources::Store().Load<T>(resource);
    }

private:
    static bool StaysInData(std::string_view resource);
};

}  // namespace game
