/*
 * Wiring kept on the pooled object: both spawner kinds fetch it in Init and copy its handles,
 * while BodyPartSpawner also keeps the component itself for the animator and materials.
 */
#pragma once

#include <memory>

#include "eng/anim/Animator.h"
#include "eng/render/Material.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/ParticleSystem.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"

namespace game {

/// The parts of a pooled body-part object that a pickup dresses.
class BodyPartReferences : public eng::Component {
public:
    eng::Handle<eng::MeshFilter> filter;
    eng::Handle<eng::GameObject> partHolder;
    eng::Handle<eng::GameObject> goodCollectableFx;
    eng::Handle<eng::GameObject> badCollectableFx;
    eng::Handle<eng::ParticleSystem> particles;
    eng::Handle<eng::GameObject> arrow;
    eng::Handle<eng::GameObject> greenCircle;
    eng::Handle<eng::GameObject> redCircle;
    // Used when MoreObviousGameplay is on, to tell the level hero's parts from others.
    std::shared_ptr<eng::Material> playerGoodPartMat;
    std::shared_ptr<eng::Material> playerBadPartMat;
    // Runs just for good parts under that same setting.
    eng::Handle<eng::Animator> partAnimator;
};

}  // namespace game
