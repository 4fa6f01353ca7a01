/*
 * Decides whether ads are on from the current world's state: a running timer or the external flag
 * alone turns them off.
 */
#include "ads/game/NoAdsTimerManager.h"

#include "eng/World.h"

namespace game {

NoAdsTimerManager& NoAdsTimerManager::Current() { return eng::World::Current().Service<NoAdsTimerManager>(); }

bool NoAdsTimerManager::AdsEnabled() {
    const NoAdsTimerManager& state = Current();
    return state.noAdsTimerValue <= 0 && !state.adsDisabledExternally;
}

}  // namespace game
