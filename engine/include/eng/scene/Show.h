#pragma once

#include "eng/scene/GameObject.h"

namespace eng {

/// Shows or hides the object a handle names; a handle whose object is gone (or was never set) does nothing.
inline void Show(const Handle<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

/// Shows or hides `object`; null does nothing. Setting the state it already has is a no-op (no callbacks).
inline void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace eng
