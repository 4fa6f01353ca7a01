#pragma once

#include <string_view>

#include "eng/task/Task.h"

namespace meta {

/// A platform's local notifications: permission, the game's schedule, cancelling.
class AbstractNotificationHandler {
public:
    /// The saved flag's key. Fixed for good: changing it would make every installed game schedule again.
    static constexpr std::string_view kIsNotificationScheduledKey = "8d3f61a2c94b4e07b5a1e6c2f0d79b34";

    virtual ~AbstractNotificationHandler() = default;

    /// Whether the game's notifications were scheduled on this device: saved as the integer 1, and only 1
    /// counts (any other stored value reads as not scheduled).
    bool IsNotificationScheduled() const;
    /// Saves the flag (1 or 0) and writes the store.
    void SetIsNotificationScheduled(bool scheduled);

    virtual bool IsPermissionGranted() const = 0;
    /// Registers the channel and schedules the game's notifications.
    virtual void Schedule() = 0;
    /// Asks the player for permission; completes with the answer.
    virtual eng::Task<bool> RequestPermission() = 0;
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;
};

}  // namespace meta
