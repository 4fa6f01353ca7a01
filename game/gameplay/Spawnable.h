#pragma once

#include "eng/math/Vector3.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "kit/ObjectTemplate.h"

namespace game {

/// What a level layout can place: the base of the spawner's pieces.
class Spawnable : public eng::Component {};

namespace spawner {

/// A platform piece of a layout: it places copies of its template.
class Platform : public Spawnable {
public:
    /// A copy of the template at `position` (world), unturned; null when no template is set.
    eng::GameObject* Spawn(eng::Vector3 position) const;

    kit::ObjectTemplate platformTemplate;
};

}  // namespace spawner

}  // namespace game
