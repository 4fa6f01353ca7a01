#pragma once

#include <array>
#include <string_view>

#include "meta/notifications/AbstractNotificationHandler.h"

namespace meta {

/// Local notifications on the device's notification centre: one channel and three reminders a day apart, each
/// coming back every three days.
class AndroidNotificationHandler final : public AbstractNotificationHandler {
public:
    static constexpr std::string_view kChannelId = "channel_id";
    static constexpr std::string_view kChannelName = "Default Channel";
    static constexpr int kChannelImportance = 3;
    static constexpr std::string_view kChannelDescription = "Generic notifications";
    /// The first reminder fires at this local time of the day `Schedule` runs.
    static constexpr int kFirstHour = 16;
    static constexpr int kFirstMinute = 40;
    static constexpr double kRepeatSeconds = 3 * 86400.0;

    /// One reminder: its text and how long after the first it fires.
    struct NotificationRecord {
        std::string_view text;
        double hoursAfterFirst;
    };
    static constexpr std::array<NotificationRecord, 3> kNotifications{{
        {"All heroes are waiting for you! 😭 Play now.", 0},
        {"Play your favorite super hero now! 🔥", 24},
        {"Heroes, assemble! 🥺 😭", 48},
    }};

    /// Always: the platform grants local notifications without asking.
    bool IsPermissionGranted() const override { return true; }
    void Schedule() override;
    /// Completes with true at once.
    eng::Task<bool> RequestPermission() override;
    void Cancel(int id) override;
    void CancelAll() override;
};

}  // namespace meta
