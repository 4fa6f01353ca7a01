#pragma once

#include "meta/forceinternet/ForceInternetPopupCheckMode.h"

namespace meta {

/// The force-internet popup's settings, read each time a rule asks.
class IForceInternetPopupConfig {
public:
    virtual ~IForceInternetPopupConfig() = default;
    /// The feature is on.
    virtual bool Enabled() const = 0;
    /// The first 1-based level that may show the popup.
    virtual int StartAtLevel() const = 0;
    virtual ForceInternetPopupCheckMode CheckMode() const = 0;
    /// The timer rule may open the popup during play and hold the game while it is open.
    virtual bool StopGameplay() const = 0;
    /// No close button, and try again closes the popup only once the device is online.
    virtual bool ForceStableConnection() const = 0;
    /// One check at the first level build of each run where the popup may show.
    virtual bool ShowAtLaunch() const = 0;
    /// Seconds between two checks of the timer rule.
    virtual int CheckTimer() const = 0;
    /// Levels between two openings under the level rule.
    virtual int LevelsInterval() const = 0;
};

/// Fixed settings, as a designer or the developer panel sets them.
class DefaultForceInternetPopupConfig : public IForceInternetPopupConfig {
public:
    bool Enabled() const override { return enabled; }
    int StartAtLevel() const override { return startAtLevel; }
    ForceInternetPopupCheckMode CheckMode() const override { return checkMode; }
    bool StopGameplay() const override { return stopGameplay; }
    bool ForceStableConnection() const override { return forceStableConnection; }
    bool ShowAtLaunch() const override { return showAtLaunch; }
    int CheckTimer() const override { return checkTimer; }
    int LevelsInterval() const override { return levelsInterval; }

    bool enabled = false;
    int startAtLevel = 2;
    bool forceStableConnection = true;
    bool showAtLaunch = true;
    ForceInternetPopupCheckMode checkMode = ForceInternetPopupCheckMode::Once;
    bool stopGameplay = false;
    int checkTimer = 30;
    int levelsInterval = 1;
};

}  // namespace meta
