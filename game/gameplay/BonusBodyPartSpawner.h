/*
 * Declares a pickup whose looks come from a pooled object and whose hero comes from the level.
 */
#pragma once

#include <memory>

#include "eng/render/Material.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/ParticleSystem.h"
#include "eng/render/Renderer.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "game/gameplay/PooledBodyPart.h"
#include "game/kit/BodyPart.h"
#include "game/kit/BonusCharacters.h"

namespace game {

/// The body-part pickup of bonus levels: a piece of the level's bonus hero.
class BonusBodyPartSpawner : public PooledBodyPart {
public:
    // Call before SpawnBodyPart, which finds no filter to dress otherwise.
    void Init();
    void Init(BodyPart part);
    void SpawnBodyPart();
    void UpdateCurrentHero();
    void ToggleGoodCollectableVFX(bool on);

    eng::Handle<eng::MeshFilter> filter;
    eng::Handle<eng::GameObject> partHolder;
    // While this is None, spawning switches the pickup off.
    BonusCharacters character = BonusCharacters::None;
    BodyPart bodyPart = BodyPart::Head;
    // Cleared after the first centring.
    bool firstTimeSpawn = true;
    eng::Handle<eng::GameObject> goodCollectable;
    eng::Handle<eng::ParticleSystem> particles;
    eng::Handle<eng::GameObject> arrow;
    // May be assigned beforehand; if empty, Init creates one and fills both material slots with
    // it.
    std::shared_ptr<eng::Material> mat;
};

}  // namespace game
