/*
 * Pays out the videos offered at a level's end, on the failed and the success screens. The two
 * multiplier buttons share the success screen's videoPending flag across the base's request steps:
 * AcceptsPress asks the screen, OnVideoReady raises the flag before the show, and OnRVCompleted
 * lowers it before paying. The other buttons hold no state here and act on success alone.
 */
#include "game/ads/RewardVideoButtonsLevelEnd.h"

#include "game/gameplay/Player.h"
#include "game/screens/LevelFailedUI.h"
#include "game/screens/LevelSuccessUI.h"
#include "game/screens/RandomItemReward.h"
#include "game/screens/UnlockedEndModel.h"

namespace game {

void RewardVideoButtonRevive::OnRVCompleted(bool success) {
    if (!success) return;
    if (Player* runner = Player::Instance()) runner->Revive();
    if (LevelFailedUI* screen = levelFailedUI.Get()) screen->Hide();
}

void RewardVideoButtonSkipLevel::OnRVCompleted(bool success) {
    if (!success) return;
    if (LevelFailedUI* screen = levelFailedUI.Get()) screen->SkipToNextLevel();
}

bool RewardVideoButtonMultiply::AcceptsPress() const {
    const LevelSuccessUI* screen = levelSuccessUI.Get();
    // With no screen set the press is accepted, but OnRVCompleted then returns without paying.
    return !screen || screen->AcceptsVideo();
}

void RewardVideoButtonMultiply::OnVideoReady() {
    LevelSuccessUI* screen = levelSuccessUI.Get();
    if (!screen) return;
    screen->StopArrow();
    // The screen holds its continue until the result: a reward that came after it would find no level end.
    screen->videoPending = true;
}

void RewardVideoButtonMultiply::OnRVCompleted(bool success) {
    LevelSuccessUI* screen = levelSuccessUI.Get();
    if (!screen) return;
    // Lowered on failure too, or the screen would go on holding its continue. A late reward may
    // call this again with success true after that failure.
    screen->videoPending = false;
    if (success) screen->MultiplyAfterRV();
}

bool RewardVideoButtonMultiplyReward::AcceptsPress() const {
    const LevelSuccessUI* screen = levelSuccessUI.Get();
    return !screen || screen->AcceptsVideo();
}

void RewardVideoButtonMultiplyReward::OnVideoReady() {
    // No arrow to stop here, unlike the wheel's button: the multiplier is fixed at three.
    if (LevelSuccessUI* screen = levelSuccessUI.Get()) screen->videoPending = true;
}

void RewardVideoButtonMultiplyReward::OnRVCompleted(bool success) {
    LevelSuccessUI* screen = levelSuccessUI.Get();
    if (!screen) return;
    screen->videoPending = false;
    if (success) screen->MultiplyByThreeAfterRV();
}

void RewardVideoButtonClaimWeapon::OnRVCompleted(bool success) {
    if (!success) return;
    if (RandomItemReward* reward = randomItemReward.Get()) reward->UnlockItemAfterRV();
}

void RewardVideoButtonUnlockHero::OnRVCompleted(bool success) {
    if (!success) return;
    if (UnlockedEndModel* reveal = unlockedEndModel.Get()) reveal->UnlockHeroAfterRV();
    // False fires the animator's trigger without the particle effect.
    Pop(false);
}

}  // namespace game
