#include "game/meta/RemoteForceInternetPopupConfig.h"

#include "game/flow/PEXO.h"

namespace game {

bool RemoteForceInternetPopupConfig::Enabled() const { return PEXO::ForceinternetEnabled().Value(); }
int RemoteForceInternetPopupConfig::StartAtLevel() const { return PEXO::ForceinternetStartAtLevel().Value(); }
meta::ForceInternetPopupCheckMode RemoteForceInternetPopupConfig::CheckMode() const {
    return meta::ParseCheckMode(PEXO::ForceinternetCheckMode().Value());
}
bool RemoteForceInternetPopupConfig::StopGameplay() const { return PEXO::ForceinternetStopGameplay().Value(); }
bool RemoteForceInternetPopupConfig::ForceStableConnection() const {
    return PEXO::ForceinternetForceStableConnection().Value();
}
bool RemoteForceInternetPopupConfig::ShowAtLaunch() const { return PEXO::ForceinternetShowAtLaunch().Value(); }
int RemoteForceInternetPopupConfig::CheckTimer() const { return PEXO::ForceinternetCheckTimer().Value(); }
int RemoteForceInternetPopupConfig::LevelsInterval() const { return PEXO::ForceinternetLevelInterval().Value(); }

}  // namespace game
