#pragma once

#include "eng/json/Json.h"
#include "eng/task/Task.h"

namespace Orbane {

/// Collects user attributes and sends them together through `Config::SendUserAttributes`: the first batch 20 ms
/// after it was scheduled, later ones no sooner than a minute after the previous send. A later value for a key
/// replaces the earlier one. One per world.
class RequestBatcher {
public:
    static constexpr double BufferBeforeAnyRequest = 0.02;
    static constexpr double RequestCooldown = 60.0;

    static RequestBatcher& Current();
    /// Adds the attributes (a JSON object) to the next batch.
    void Add(const eng::Json& attributes);
    const eng::Json& Collected() const { return collected_; }

private:
    static eng::Task<void> SendLater(RequestBatcher* self);

    eng::Json collected_ = eng::Json::object();
    bool scheduled_ = false;
    bool sentBefore_ = false;
    double lastSend_ = 0;
};

}  // namespace Orbane
