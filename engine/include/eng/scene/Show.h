#pragma once

#include "eng/scene/GameObject.h"

namespace eng {

/// Shows or hides the object a handle names; a handle whose object is gone (or was never set) does nothing.
inline void Show(const Handle<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace eng
