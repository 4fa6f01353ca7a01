/*
 * Moves the runner by drags and answers taps. A drag stores movementVelocity, and each physics
 * step turns it into the body's velocity and then holds the body between the road's edges. Taps
 * take their own path: a new first touch in OnUpdate goes to HandleTap, which starts the run,
 * feeds the charge or strikes in a fight. IsEnabled, waitForTap and shouldMoveSideways decide
 * which of these has an effect.
 */
#include "game/gameplay/PlayerInput.h"

#include <algorithm>
#include <cmath>

#include "eng/core/Time.h"
#include "eng/input/Input.h"
#include "eng/physics/Rigidbody.h"
#include "eng/scene/GameObject.h"
#include "game/economy/UpgradesManager.h"
#include "game/economy/WallsUpgrade.h"
#include "game/gameplay/BattleManager.h"
#include "game/gameplay/InputController.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerFinishTap.h"
#include "game/gameplay/RunnerSpeeds.h"
#include "game/kit/Helper.h"
#include "game/records/GameConfiguration.h"
#include "game/services/ABManager.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"

namespace game {

void PlayerInput::OnCreate() {
    LevelManager* levels = LevelManager::Instance();
    // Outside a tutorial the run starts by itself; without a LevelManager it waits for a tap.
    waitForTap = levels ? levels->IsTutorial() : true;
    if (!player) player = gameObject()->GetComponent<Player>();
}

void PlayerInput::OnStart() {
    InputController* input = InputController::Instance();
    if (!input) {
        eng::Debug::LogWarning("PlayerInput: no InputController in the scene");
        return;
    }
    input->OnDragInputReceived.Add<&PlayerInput::HandleDragInput>(this);
    input->EnableInputs();
}

void PlayerInput::OnDestroy() {
    // At a scene's teardown the input controller may be gone first, and then there is nothing to leave.
    if (InputController* input = InputController::InstanceIfPresent())
        input->OnDragInputReceived.Remove<&PlayerInput::HandleDragInput>(this);
}

void PlayerInput::HandleDragInput(eng::Vector2 inputVector, ScreenSide /*side*/) {
    Player* runner = player.Get();
    if (!runner || !runner->refs.rb) return;
    const GameConfiguration* config = GameConfiguration::Instance();
    if (!config) return;
    RunnerSpeeds* speeds = RunnerSpeeds::Instance();
    if (!speeds) return;
    const eng::Vector3 current = runner->refs.rb->velocity;
    movementVelocity = current;
    movementVelocity.x = shouldMoveSideways ? inputVector.x * speeds->sidewaysSpeed : 0.0f;
    // The fall speed builds on the body's own, so each drag event pulls it down a little further.
    // Until the start tap, z also stays the body's own instead of forwardSpeed.
    movementVelocity.y = current.y - config->yVelocityAdjustmentSpeed;
    if (!waitForTap) movementVelocity.z = speeds->forwardSpeed;
}

void PlayerInput::OnFixedUpdate() {
    Player* runner = player.Get();
    if (!runner || !runner->refs.rb) return;
    eng::Rigidbody* rb = runner->refs.rb.Get();
    const float step = eng::Time::FixedDeltaTime();
    if (IsEnabled) {
        // The charge decides how many walls the boss breaks, so the runner, and the boss it may carry, hold their
        // place until it ends.
        if (const PlayerFinishTap* charge = PlayerFinishTap::Instance(); charge && charge->isCharging) {
            rb->velocity = {};
            return;
        }
        // The speeds are in the runner's frame and change sign at every corner, hence the inverse rotation.
        rb->velocity = transform()->InverseTransformDirection(movementVelocity * step);
        // Must follow the assignment above, since it takes the outward part out of that velocity.
        EnforceRBLimit();
        return;
    }
    // With input off the runner glides to a stop: a step of 0.02 s removes 4% of the velocity,
    // which leaves about 13% after a second. The clamp keeps a step longer than 0.5 s from
    // reversing the motion.
    const float t = std::clamp(2.0f * step, 0.0f, 1.0f);
    rb->velocity = rb->velocity + (eng::Vector3{0, 0, 0} - rb->velocity) * t;
}

void PlayerInput::EnforceRBLimit() {
    Player* runner = player.Get();
    if (!runner || !runner->refs.rb || !runner->enforceLimmit) return;
    const GameConfiguration* config = GameConfiguration::Instance();
    if (!config) return;
    eng::Rigidbody* rb = runner->refs.rb.Get();

    // Without a current marker the road is taken to run along z, centred on x = 0.
    bool alongZ = false;
    float centre = 0;
    if (eng::GameObject* limit = runner->currentLimmit.Get()) {
        // Rounded to the nearest quarter turn: a yaw a hair below 90 still faces along z.
        float yaw = std::fmod(transform()->eulerAngles().y, 360.0f);
        if (yaw < 0) yaw += 360.0f;
        // The remainder brings a full turn back to zero: 359.8 rounds to quarter 4, becomes 0 and
        // clamps x, while 270 gives 3 and clamps z.
        const int quarter = static_cast<int>(std::lround(yaw / 90.0f)) % 4;
        alongZ = quarter % 2 == 1;
        const eng::Vector3 marker = limit->transform()->position();
        centre = alongZ ? marker.z : marker.x;
    }

    eng::Vector3 position = rb->position();
    eng::Vector3 velocity = rb->velocity;
    float& p = alongZ ? position.z : position.x;
    float& v = alongZ ? velocity.z : velocity.x;
    const float low = centre - config->roadXLim;
    const float high = centre + config->roadXLim;
    // At an edge the outward speed is dropped and the inward speed kept, so the runner can steer
    // back. With centre 10 and roadXLim 3, a runner at 13.4 moving at +2 is put at 13 with speed
    // 0.
    if (p <= low) {
        if (v <= 0) v = 0;
    } else if (p >= high) {
        if (v >= 0) v = 0;
    } else {
        return;
    }
    rb->velocity = velocity;
    p = std::clamp(p, low, high);
    rb->MovePosition(position);
}

void PlayerInput::OnUpdate() {
    if (eng::Input::touchCount() == 0) return;
    // A held finger counts once, and further fingers are ignored while the first is down.
    if (eng::Input::GetTouch(0).phase != eng::TouchPhase::Began) return;
    HandleTap();
}

void PlayerInput::HandleTap() {
    Player* runner = player.Get();
    if (!runner || !runner->IsInitialized()) return;

    if (IsEnabled && waitForTap) {
        // A tap on a control of the screens is the control's, not the start of the run.
        if (!Helper::IsPointerOverControl()) waitForTap = false;
    }

    if (!shouldMoveSideways) HandleChargeTap();

    // Fight and mid-level boss taps share lastClickTime. After a hit at 10.0 a tap at 10.2 is
    // dropped and one at 10.4 counts.
    const float now = static_cast<float>(eng::Time::TimeSinceStart());
    if (runner->StateMachine().CurrentPhase() == EPlayerPhase::Fighting) {
        if (now - lastClickTime < kFightTapSpacing) return;
        lastClickTime = now;
        if (BattleManager* battle = BattleManager::Instance()) {
            LevelManager* levels = LevelManager::Instance();
            if (levels && levels->isInBonusLevel)
                battle->FightChest();
            else
                battle->DoBattle();
        }
    }
    // A tap just spent on the fight above has set lastClickTime to now, so it can't hit the
    // mid-level boss as well.
    if (runner->fightingMidLevelBoss && now - lastClickTime >= kFightTapSpacing) {
        lastClickTime = now;
        runner->HitMidBoss();
    }
}

void PlayerInput::HandleChargeTap() {
    PlayerFinishTap* finish = PlayerFinishTap::Instance();
    if (!finish || !finish->isCharging) return;
    if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerButtonClicked();
    if (SoundManager* sound = SoundManager::Instance()) {
        ABManager* ab = ABManager::Instance();
        // The pitch rises with the charge and is taken before this tap is added: wallNumber 1.4
        // gives 2.4.
        if (!ab || !ab->NewSfx()) sound->SetTapSfxPitch(finish->wallNumber + 1.0f);
        sound->PlayTapSfx(SoundContext::UI, SoundType::UI_Tap);
    }
    // No upgrades in the scene (a test track) means no wall count, so the tap adds nothing.
    const UpgradesManager* upgrades = UpgradesManager::Instance();
    // Each tap adds a tenth of the upgrade's wall count, so a count of 5 adds 0.5.
    if (const WallsUpgrade* walls = upgrades ? upgrades->wallsUpgrade() : nullptr)
        finish->wallNumber += walls->WallsCount() / 10.0f;
}

}  // namespace game
