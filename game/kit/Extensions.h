#pragma once

#include <iterator>
#include <type_traits>
#include <utility>

#include "eng/physics/LayerMask.h"
#include "eng/scene/GameObject.h"
#include "eng/scene/Scene.h"

namespace game {

/// Shows or hides `object` (none is left alone), touching it only when that changes its own flag, so a screen can
/// restate what it shows every frame without work.
inline void SetShown(eng::GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

/// The same for the object of a handle's component (or the handle's own object).
template <class T>
void SetShown(const eng::Handle<T>& handle, bool shown) {
    if (T* target = handle.Get()) {
        if constexpr (std::is_same_v<T, eng::GameObject>)
            SetShown(target, shown);
        else
            SetShown(target->gameObject(), shown);
    }
}

/// Small queries over layer masks, scenes and sequences.
class Extensions {
public:
    /// Whether `mask` holds layer `layerIndex` (taken modulo 32, negative indices included).
    static bool HasLayer(eng::LayerMask mask, int layerIndex) {
        const int bit = ((layerIndex % 32) + 32) % 32;
        return (mask.value >> bit) & 1u;
    }

    /// The first T under the scene's root objects, root by root in the scene's order, each root depth first;
    /// inactive objects only with `includeInactive`. nullptr when there is none.
    template <class T>
    static T* FindInScene(const eng::Scene* scene, bool includeInactive) {
        if (!scene) return nullptr;
        for (eng::GameObject* root : scene->RootObjects())
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }

    /// The first element of `enumerable` for which `condition` holds goes to `value` (true); when none holds,
    /// `value` becomes T's default (false).
    template <class T, class Range, class Condition>
    static bool TryGetFirst(const Range& enumerable, Condition&& condition, T& value) {
        for (const auto& element : enumerable) {
            if (condition(element)) {
                value = element;
                return true;
            }
        }
        value = T{};
        return false;
    }
};

}  // namespace game
