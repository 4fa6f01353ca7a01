/*
 * Takes the runner round a corner when it enters the trigger. HandleTurn locks steering, input and
 * the limit, derives a curve from where the runner stands between the markers, and starts tweens
 * for position, heading, camera rig and light that share one duration. The end of the heading
 * tween calls FinishTurn, which flips the speeds and hands control back. Until then the runner
 * stays locked.
 */
#include "game/gameplay/Rotater.h"

#include <limits>

#include "eng/physics/Collider.h"
#include "eng/physics/Rigidbody.h"
#include "eng/tween/Tweens.h"
#include "game/gameplay/Cameras.h"
#include "game/gameplay/LightRotator.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/RunnerSpeeds.h"
#include "game/services/ABManager.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

float Dot(eng::Vector3 a, eng::Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

void Rotater::OnCreate() { rotationVal = turnDirection == TurnDirection::Left ? -90.0f : 90.0f; }

void Rotater::OnStart() {
    // The direction may be set after creation by the track builder; keep the sign in step with it.
    rotationVal = turnDirection == TurnDirection::Left ? -90.0f : 90.0f;
    if (ABManager* ab = ABManager::Instance(); ab && ab->MoreObviousGameplay()) durationOfRotation = 0.6f;
}

void Rotater::OnTriggerEnter(eng::Collider* other) {
    if (!other || other->gameObject()->tag() != "Player") return;
    HandleTurn(rotationVal);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySfxOneShot(SoundContext::Gameplay, SoundType::Foot_TurnCorner);
}

eng::Vector3 Rotater::GetVectorUsingPercent(float percent, eng::Vector3 posA, eng::Vector3 posB) {
    const eng::Vector3 d = posB - posA;
    // Squared lengths are compared, which spares a square root.
    if (Dot(d, d) < 0.00001f * 0.00001f) return posA;
    return posA + d * percent;
}

void Rotater::ChangeSpeed() {
    if (RunnerSpeeds* speeds = RunnerSpeeds::Instance()) speeds->Reverse();
}

void Rotater::HandleTurn(float degree) {
    Player* runner = Player::Instance();
    if (!runner || !runner->refs.rb) return;
    // Checked before anything is locked, since returning after the lock would leave the runner
    // without input.
    if (!originPoint || !entryPoint || !exitPoint) {
        eng::Debug::LogWarning("Rotater: corner markers missing on " + gameObject()->name());
        return;
    }
    eng::Rigidbody* rb = runner->refs.rb.Get();
    runner->enforceLimmit = false;
    runner->ToogleSidewaysMovement(false);
    runner->ToggleInput(false);
    if (instantTurn) rb->velocity = eng::Vector3{0, 0, 0};

    const eng::Vector3 o = originPoint->transform()->position();
    const eng::Vector3 n = entryPoint->transform()->position();
    const eng::Vector3 x = exitPoint->transform()->position();
    const eng::Vector3 p = rb->position();
    const eng::Vector3 on = n - o;
    const float lengthSquared = Dot(on, on);
    eng::Vector3 s = o;
    // s is the runner's position projected onto the line from origin to entry, and f its fraction
    // of that line: 0 at the origin, 1 at the entry. If the two markers coincide, s stays at the
    // origin and f is 0, which avoids a division by zero.
    if (lengthSquared >= std::numeric_limits<float>::epsilon()) s = o + on * (Dot(p - o, on) / lengthSquared);
    const float f = lengthSquared >= std::numeric_limits<float>::epsilon() ? Dot(s - o, on) / lengthSquared : 0.0f;

    // A line close to the origin makes a tighter curve and gets its own duration: f = 0.3 gives 2
    // * 0.3 * 0.4 = 0.24 s. From f = 0.5 on, the duration set earlier stays.
    if (f < 0.2f)
        durationOfRotation = 0.2f;
    else if (f < 0.5f)
        durationOfRotation = 2.0f * f * 0.4f;

    const eng::Vector3 e = GetVectorUsingPercent(f, o, x);
    // c completes the parallelogram of o, s and e: with o = (0,0,0), s = (2,0,0) and e = (0,0,2)
    // it is (2,0,2), the point the path bends towards.
    const eng::Vector3 c = s + e - o;
    if (bezierControlEntryPoint) bezierControlEntryPoint->transform()->SetPosition(c);
    if (bezierControlExitPoint) bezierControlExitPoint->transform()->SetPosition(e);

    const float height = p.y;
    auto atHeight = [height](eng::Vector3 v) { return eng::Vector3{v.x, height, v.z}; };
    eng::Tweens::Path(rb, eng::TweenPath::CubicBezier(atHeight(s), atHeight(c), atHeight(e), atHeight(e)),
                      durationOfRotation)
        .SetEase(eng::Ease::Linear);

    const float startYaw = runner->transform()->localEulerAngles().y;
    const eng::Quaternion from = eng::Quaternion::Euler(0, startYaw, 0);
    const eng::Quaternion to = eng::Quaternion::Euler(0, startYaw + degree, 0);
    // Handles rather than raw pointers, as the body or this corner may be gone before the tween
    // ends.
    eng::Handle<eng::Rigidbody> body(rb);
    eng::Handle<Rotater> self(this);
    eng::Tweens::Value(0, 1, durationOfRotation, [body, from, to](float t) {
        if (body) body->SetRotation(eng::Quaternion::Slerp(from, to, t));
    }).OnComplete([self] {
        if (self) self->FinishTurn();
    });

    // The camera rig and the light turn with the runner, so the view and the shadows follow the new heading.
    const eng::Vector3 heading{0, startYaw + degree, 0};
    if (Cameras* rig = Cameras::Instance()) eng::Tweens::Rotate(rig->transform(), heading, durationOfRotation);
    if (LightRotator* light = LightRotator::Instance())
        eng::Tweens::Rotate(light->transform(), heading, durationOfRotation);
}

void Rotater::FinishTurn() {
    Player* runner = Player::Instance();
    if (!runner) return;
    // The new road's limit is in place before enforceLimmit comes back on, so the old one is not
    // applied past the corner.
    runner->currentLimmit = endPoint;
    ChangeSpeed();
    // With its collider off, the corner cannot trigger a second turn.
    if (eng::Collider* own = gameObject()->GetComponent<eng::Collider>()) own->SetEnabled(false);
    runner->ToogleSidewaysMovement(true);
    runner->ToggleInput(true);
    runner->enforceLimmit = true;
}

}  // namespace game
