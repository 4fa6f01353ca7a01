#pragma once

#include "meta/forceinternet/IForceInternetPopupConfig.h"

namespace game {

/// The force-internet popup's settings as the game's remote values ("FORCEINTERNET_*"), read at every ask and
/// never kept, so an answer that lands later changes the popup at once.
class RemoteForceInternetPopupConfig : public meta::IForceInternetPopupConfig {
public:
    bool Enabled() const override;
    int StartAtLevel() const override;
    /// "FORCEINTERNET_CHECK_MODE" split at ",".
    meta::ForceInternetPopupCheckMode CheckMode() const override;
    bool StopGameplay() const override;
    bool ForceStableConnection() const override;
    bool ShowAtLaunch() const override;
    int CheckTimer() const override;
    int LevelsInterval() const override;
};

}  // namespace game
