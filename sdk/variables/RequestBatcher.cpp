/*
 * Gathers attributes into one JSON object; the first Add after a send starts a delayed SendLater,
 * and further ones only join its batch.
 */
#include "sdk/variables/RequestBatcher.h"

#include <algorithm>

#include "eng/World.h"
#include "sdk/variables/Config.h"

namespace Orbane {

RequestBatcher& RequestBatcher::Current() { return eng::World::Current().Service<RequestBatcher>(); }

void RequestBatcher::Add(const eng::Json& attributes) {
    if (!attributes.is_object() || attributes.empty()) return;
    for (const auto& [key, value] : attributes.items()) collected_[key] = value;
    if (scheduled_) return;
    scheduled_ = true;
    SendLater(this);
}

eng::Task<void> RequestBatcher::SendLater(RequestBatcher* self) {
    const double now = eng::World::Current().Time().realtime;
    // With the last send at 100, a batch scheduled at 130 waits 30 seconds; one scheduled at 200
    // gets -40, so the 0.02 minimum applies.
    const double wait = self->sentBefore_ ? std::max(BufferBeforeAnyRequest, self->lastSend_ + RequestCooldown - now)
                                          : BufferBeforeAnyRequest;
    co_await eng::Delay{wait};
    // The batch is taken and the flag cleared before the send is awaited, so attributes added
    // meanwhile schedule a batch of their own.
    eng::Json batch = std::exchange(self->collected_, eng::Json::object());
    self->scheduled_ = false;
    self->sentBefore_ = true;
    self->lastSend_ = eng::World::Current().Time().realtime;
    co_await Config::SendUserAttributes(std::move(batch));
}

}  // namespace Orbane
