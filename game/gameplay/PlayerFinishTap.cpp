/*
 * Runs the tap charge that decides how far the boss flies. StartTap starts a routine that works
 * out the reach, lets the charge decay frame by frame while taps raise wallNumber from outside,
 * and ends in EndCharge, which hands the result to the boss, the runner and the wall row. StopTap
 * abandons the charge without a result. The reach stays stored afterwards, because the gem payment
 * is computed from it.
 */
#include "game/gameplay/PlayerFinishTap.h"

#include <algorithm>
#include <cmath>

#include "eng/core/Time.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/PowerUpgrade.h"
#include "game/economy/UpgradesManager.h"
#include "game/economy/WallsUpgrade.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerLookups.h"
#include "game/gameplay/WallSpawner.h"
#include "game/records/GameConfiguration.h"
#include "game/services/ABManager.h"

namespace game {

using namespace player_lookups;

namespace {

// Every frame of the charge takes this share of its reach back.
constexpr float kDecayDivisor = 200.0f;
constexpr float kGemsShareOfReach = 0.35f;
constexpr int kMaxCountedLevelGems = 100;

}  // namespace

void PlayerFinishTap::StartTap() {
    isCharging = true;
    OneShot(SoundContext::EndLevel, SoundType::End_SlowMo);
    const GameConfiguration* config = Config();
    StopRoutine(chargeRoutine_);
    chargeRoutine_ = StartRoutine(LerpFunction(0, config ? config->timeLimitForTap : 0.0f));
}

// The early return keeps ChargingChanged(false) from being raised again for a charge that has
// already ended.
void PlayerFinishTap::StopTap() {
    StopRoutine(chargeRoutine_);
    chargeRoutine_ = {};
    if (!isCharging) return;
    isCharging = false;
    ChargingChanged.Invoke(false);
}

// The reach is the power, limited to one less than the wall count and then to maxWalls. With 12
// walls, power 7 gives 7 and power 15 gives 11; PowerPerCharacter gives 11 whatever the power.
float PlayerFinishTap::ComputeTotalWalls() {
    float walls = 0, power = 0;
    if (const UpgradesManager* upgrades = UpgradesManager::Instance()) {
        if (const WallsUpgrade* w = upgrades->wallsUpgrade()) walls = w->WallsCount();
        if (const PowerUpgrade* p = upgrades->powerUpgrade()) power = p->Power();
    }
    const float reachable = std::trunc(walls) - 1;
    float total = power >= reachable || Switch(&ABManager::PowerPerCharacter) ? reachable : power;
    if (const GameConfiguration* config = Config(); config && total > config->maxWalls) total = config->maxWalls;
    // Fewer than one wall of the upgrade would leave no reach at all: a negative one would never end the push.
    return std::max(total, 0.0f);
}

eng::Coroutine PlayerFinishTap::LerpFunction(float /*endValue*/, float duration) {
    // Both values are zeroed before the event, so listeners do not read the previous charge.
    wallNumber = 0;
    totalWallsYouCanPass = 0;
    ChargingChanged.Invoke(true);
    if (Player* runner = Player::Instance()) {
        Play(runner->refs.finishFeedback);
        runner->SetMovementVelocity({});
    }
    float elapsed = 0;
    totalWallsYouCanPass = ComputeTotalWalls();
    if (Level* level = CurrentLevel()) {
        if (WallSpawner* spawner = level->wallSpawner.Get()) spawner->Init();
        level->AddMultiToWall();
    }

    while (elapsed < duration) {
        // The loss is per frame, not per second: a reach of 10 loses 0.05 each frame. Taps that
        // overshoot the reach are cut back here.
        wallNumber = std::min(std::max(wallNumber - totalWallsYouCanPass / kDecayDivisor, 0.0f), totalWallsYouCanPass);
        ReportCharge(totalWallsYouCanPass > 0 ? wallNumber / totalWallsYouCanPass : 0.0f);
        // Unscaled, so slow motion does not lengthen the time for tapping.
        elapsed += eng::Time::UnscaledDeltaTime();
        co_yield eng::NextFrame{};
    }
    EndCharge();
}

void PlayerFinishTap::EndCharge() {
    isCharging = false;
    OneShot(SoundContext::EndLevel, SoundType::End_EnemyHeadButt);
    // The taps of this last frame came before this step, and count in full.
    wallNumber = std::ceil(wallNumber);
    // Rounding up can pass a fractional reach: with a reach of 6.5, a charge of 6.3 becomes 7, the
    // runner gets 6.5 and the spawner 6.
    const float passable = std::min(wallNumber, totalWallsYouCanPass);
    Level* level = CurrentLevel();
    if (Enemy* boss = level ? level->CurrentLevelEnemy() : nullptr) boss->wallCount = static_cast<int>(wallNumber);
    if (Player* runner = Player::Instance()) runner->SetNumberOfWallsPlayer(passable);
    if (WallSpawner* spawner = level ? level->wallSpawner.Get() : nullptr)
        spawner->SetKinematicWalls(static_cast<int>(passable));

    ChargingChanged.Invoke(false);
    Haptic(HapticType::HeavyImpact);

    ShowCamera(&Cameras::finishCamera, false);
    if (Switch(&ABManager::CityBuilder)) {
        ShowCamera(&Cameras::cameraBossAgainstWallsCityBuilder, true);
    } else if (Cameras* cams = Cams()) {
        if (eng::MixingCamera* mix = cams->bossEjectMixCamera.Get()) {
            mix->gameObject()->SetActive(true);
            mix->SetWeight(0, 1);
            mix->SetWeight(1, 0);
        }
    }
    if (level) level->ShowArrowsAccordingToEnemyEjectPosition();
}

void PlayerFinishTap::AddCurrencyAtEndOfWalls() {
    PlayerCurrency* wallet = PlayerCurrency::Instance();
    if (!wallet) return;
    // Counts at most 100 gems, and at least 1 so that an empty-handed run can still be paid.
    int gems = std::min(wallet->collectedCurrentLevel, kMaxCountedLevelGems);
    if (gems < 2) gems = 1;
    // In single precision, as the table of payments was made.
    const float share = kGemsShareOfReach * totalWallsYouCanPass;
    // The share is truncated before multiplying: 140 gems and a reach of 10 pay 100 * 3 = 300,
    // while a reach of 2 pays 0.
    wallet->IncreaseCurrency(gems * static_cast<int>(share), true);
}

}  // namespace game
