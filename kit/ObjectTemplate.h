#pragma once

#include <functional>

#include "eng/scene/GameObject.h"

namespace kit {

/// A designer's object template: a builder that creates a fresh copy of the object, with its children, in the
/// active scene and returns its root. Copies are made through `eng::Objects::Instantiate`, so the copy is created
/// as one batch.
using ObjectTemplate = std::function<eng::GameObject*()>;

}  // namespace kit
