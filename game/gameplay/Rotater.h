#pragma once

#include "eng/core/Object.h"
#include "eng/math/Vector3.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "game/gameplay/TurnDirection.h"

namespace game {

/// A corner of the track: carries the runner round it on a curve, turns its heading a quarter turn and flips the
/// sign of the run's speeds. Each corner turns once.
class Rotater : public eng::Component {
public:
    /// Runs a turn by `degree` (negative to the left).
    void HandleTurn(float degree);
    /// The point `percent` of the way from `posA` to `posB`; `posA` when the two (nearly) coincide.
    static eng::Vector3 GetVectorUsingPercent(float percent, eng::Vector3 posA, eng::Vector3 posB);
    /// Negates the run's speeds, so that motion in the runner's frame keeps going the way it faces.
    static void ChangeSpeed();

    TurnDirection turnDirection = TurnDirection::Left;
    float rotationVal = 0;
    eng::Handle<eng::GameObject> endPoint;
    eng::Handle<eng::GameObject> originPoint;
    eng::Handle<eng::GameObject> entryPoint;
    eng::Handle<eng::GameObject> bezierControlEntryPoint;
    eng::Handle<eng::GameObject> exitPoint;
    eng::Handle<eng::GameObject> bezierControlExitPoint;
    bool instantTurn = false;
    float durationOfRotation = 0.4f;

protected:
    void OnCreate() override;
    void OnStart() override;
    ContactCallbacks ContactCallbacksUsed() const override { return ContactCallbacks::TriggerEnter; }
    void OnTriggerEnter(eng::Collider* other) override;

private:
    void FinishTurn();
};

}  // namespace game
