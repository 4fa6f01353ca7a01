/*
 * Keeps the saved flag that tells whether reminders were scheduled, flushing the store on each
 * change; a missing entry reads as not scheduled.
 */
#include "meta/notifications/AbstractNotificationHandler.h"

#include "eng/prefs/Prefs.h"

namespace meta {

bool AbstractNotificationHandler::IsNotificationScheduled() const {
    return eng::Prefs::GetInt(kIsNotificationScheduledKey, 0) == 1;
}

void AbstractNotificationHandler::SetIsNotificationScheduled(bool scheduled) {
    eng::Prefs::SetInt(kIsNotificationScheduledKey, scheduled ? 1 : 0);
    eng::Prefs::Save();
}

}  // namespace meta
