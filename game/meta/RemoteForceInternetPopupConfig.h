#pragma once

#include <functional>
#include <vector>

#include "eng/core/Event.h"
#include "meta/forceinternet/IForceInternetPopupConfig.h"

namespace game {

/// The force-internet popup's settings as the game's remote values ("FORCEINTERNET_*"), live: a value that changes
/// (an answer landing later) changes what the next read gives at once. The values are read through `PEXO` (its
/// range checks included) again whenever one of the eight cells changes, so the popup's rules, asked every frame,
/// ask the remote store nothing while the values stay as they are.
class RemoteForceInternetPopupConfig : public meta::IForceInternetPopupConfig {
public:
    RemoteForceInternetPopupConfig();
    ~RemoteForceInternetPopupConfig() override;
    RemoteForceInternetPopupConfig(const RemoteForceInternetPopupConfig&) = delete;
    RemoteForceInternetPopupConfig& operator=(const RemoteForceInternetPopupConfig&) = delete;

    bool Enabled() const override { return Current().enabled; }
    int StartAtLevel() const override { return Current().startAtLevel; }
    /// "FORCEINTERNET_CHECK_MODE" split at ",".
    meta::ForceInternetPopupCheckMode CheckMode() const override { return Current().checkMode; }
    bool StopGameplay() const override { return Current().stopGameplay; }
    bool ForceStableConnection() const override { return Current().forceStableConnection; }
    bool ShowAtLaunch() const override { return Current().showAtLaunch; }
    int CheckTimer() const override { return Current().checkTimer; }
    int LevelsInterval() const override { return Current().levelsInterval; }

private:
    struct Values {
        bool enabled = true;
        int startAtLevel = 2;
        meta::ForceInternetPopupCheckMode checkMode = meta::ForceInternetPopupCheckMode::Level;
        bool stopGameplay = false;
        bool forceStableConnection = true;
        bool showAtLaunch = true;
        int checkTimer = 30;
        int levelsInterval = -1;
    };
    const Values& Current() const;

    mutable Values values_;
    mutable bool stale_ = true;
    // Each cell's unsubscription.
    std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace game
