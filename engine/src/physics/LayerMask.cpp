/*
 * Layer names and numbers are looked up in the current world's physics, so a result holds for the
 * world current at the call.
 */
#include "eng/physics/LayerMask.h"

#include "eng/World.h"
#include "eng/physics/PhysicsWorld.h"

namespace eng {

int LayerMask::NameToLayer(std::string_view name) { return World::Current().Physics().NameToLayer(name); }

std::string LayerMask::LayerToName(int layer) { return World::Current().Physics().LayerToName(layer); }

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    // Returned as constructed when `names` is empty.
    LayerMask mask;
    for (std::string_view name : names) mask = mask | Of(NameToLayer(name));
    return mask;
}

}  // namespace eng
