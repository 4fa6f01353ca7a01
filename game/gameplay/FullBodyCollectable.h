#pragma once

#include <vector>

#include "eng/physics/Collider.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "game/gameplay/BodyPartIdentifier.h"
#include "game/gameplay/FullHeroRVPosition.h"
#include "game/kit/Characters.h"

namespace game {

class LevelManager;
class RewardVideoInGameFullBody;

/// A pickup showing a whole hero; taking it (free, or after a rewarded video) transforms the runner into it.
class FullBodyCollectable : public eng::Component {
public:
    /// Draws unlocked heroes at most this many times before taking the first one that differs.
    static constexpr int kMaxHeroDraws = 32;

    /// At the start of a run: takes the hero to show and dresses the model.
    void Init();

    FullHeroRVPosition positionInlevel = FullHeroRVPosition::start;
    bool isDefaultFullBodyRV = false;
    std::vector<BodyPartIdentifier> bodyParts;
    eng::Handle<eng::GameObject> modelHolder;
    eng::Handle<eng::Collider> col;
    bool dontUseRV = false;
    Characters chara = Characters::None;
    eng::Handle<RewardVideoInGameFullBody> rewardVideo;

protected:
    void OnEnable() override;
    void OnDisable() override;
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }
    void OnUpdate() override;
    ContactCallbacks ContactCallbacksUsed() const override { return ContactCallbacks::TriggerEnter; }
    void OnTriggerEnter(eng::Collider* other) override;

private:
    /// A hero other than `levelHero` among the unlocked ones; None when there is none.
    static Characters DrawOtherHero(Characters levelHero);

    eng::Handle<LevelManager> levels_;
};

}  // namespace game
