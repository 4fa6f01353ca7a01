/*
 * Serves one instance per world; a refused start leaves the initialised flag as it was.
 */
#include "sdk/core/PushMessagingService.h"

#include "eng/World.h"

namespace sdk {

PushMessagingService& PushMessagingService::Current() { return eng::World::Current().Service<PushMessagingService>(); }

bool PushMessagingService::Initialize() {
    if (failInitialization) return false;
    initialized_ = true;
    return true;
}

}  // namespace sdk
