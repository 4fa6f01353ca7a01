#pragma once

#include <memory>

#include "eng/render/Material.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/ParticleSystem.h"
#include "eng/render/Renderer.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "game/kit/BodyPart.h"
#include "game/kit/BonusCharacters.h"

namespace game {

/// The body-part pickup of bonus levels: a piece of the level's bonus hero.
class BonusBodyPartSpawner : public eng::Component {
public:
    void Init();
    void Init(BodyPart part);
    void SpawnBodyPart();
    void UpdateCurrentHero();
    void ToggleGoodCollectableVFX(bool on);
    void ResetCurrentPart(float initialYPos, eng::Transform* initialPartParent);

    eng::Handle<eng::MeshFilter> filter;
    eng::Handle<eng::GameObject> partHolder;
    BonusCharacters character = BonusCharacters::None;
    BodyPart bodyPart = BodyPart::Head;
    bool firstTimeSpawn = true;
    eng::Handle<eng::GameObject> goodCollectable;
    eng::Handle<eng::ParticleSystem> particles;
    eng::Handle<eng::GameObject> arrow;
    eng::Handle<eng::GameObject> part;
    bool quitting = false;
    std::shared_ptr<eng::Material> mat;

protected:
    void OnApplicationQuit() override;
    void OnDestroy() override;
};

}  // namespace game
