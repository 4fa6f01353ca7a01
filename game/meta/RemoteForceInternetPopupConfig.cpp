/*
 * Caches eight remote settings and rereads them only after one has changed. The constructor hangs
 * a listener on each remote cell that does no more than raise one shared flag; the next getter
 * call goes through Current(), which sees the flag and reads all eight again.
 */
#include "game/meta/RemoteForceInternetPopupConfig.h"

#include "game/services/PEXO.h"

namespace game {

namespace {

template <class T>
std::function<void()> WatchCell(Orbane::Observable<T>& cell, bool& stale) {
    // The listener writes through a reference to the flag, so it has to be removed before the
    // flag's owner goes.
    const eng::EventToken token = cell.Subscribe([&stale](const T&) { stale = true; }, false);
    return [&cell, token] { cell.Unsubscribe(token); };
}

}  // namespace

RemoteForceInternetPopupConfig::RemoteForceInternetPopupConfig() {
    unsubscribe_ = {
        WatchCell(PEXO::ForceinternetEnabled(), stale_),
        WatchCell(PEXO::ForceinternetStartAtLevel(), stale_),
        WatchCell(PEXO::ForceinternetCheckMode(), stale_),
        WatchCell(PEXO::ForceinternetStopGameplay(), stale_),
        WatchCell(PEXO::ForceinternetForceStableConnection(), stale_),
        WatchCell(PEXO::ForceinternetShowAtLaunch(), stale_),
        WatchCell(PEXO::ForceinternetCheckTimer(), stale_),
        WatchCell(PEXO::ForceinternetLevelInterval(), stale_),
    };
}

RemoteForceInternetPopupConfig::~RemoteForceInternetPopupConfig() {
    // Leaves every cell while stale_ still exists; a listener left behind would write into a
    // destroyed object.
    for (const std::function<void()>& unsubscribe : unsubscribe_) unsubscribe();
}

const RemoteForceInternetPopupConfig::Values& RemoteForceInternetPopupConfig::Current() const {
    // stale_ starts true, so the first read fills values_ and no caller gets the defaults in
    // Values.
    if (!stale_) return values_;
    // Cleared first: a value the getters refuse and set back marks it stale again, and the next read takes that.
    stale_ = false;
    values_.enabled = PEXO::ForceinternetEnabled().Value();
    values_.startAtLevel = PEXO::ForceinternetStartAtLevel().Value();
    values_.checkMode = meta::ParseCheckMode(PEXO::ForceinternetCheckMode().Value());
    values_.stopGameplay = PEXO::ForceinternetStopGameplay().Value();
    values_.forceStableConnection = PEXO::ForceinternetForceStableConnection().Value();
    values_.showAtLaunch = PEXO::ForceinternetShowAtLaunch().Value();
    values_.checkTimer = PEXO::ForceinternetCheckTimer().Value();
    values_.levelsInterval = PEXO::ForceinternetLevelInterval().Value();
    return values_;
}

}  // namespace game
