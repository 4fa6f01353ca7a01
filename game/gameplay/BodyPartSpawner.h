#pragma once

#include <memory>
#include <string>

#include "eng/render/Material.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/ParticleSystem.h"
#include "eng/render/Renderer.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "game/gameplay/HeroNumber.h"
#include "game/gameplay/PooledBodyPart.h"
#include "game/kit/BodyPart.h"
#include "game/kit/Characters.h"
#include "game/services/SoundType.h"

namespace game {

class BodyPartReferences;

/// A body-part pickup on the track: one slot of one of the level's three heroes, dressed from a pooled part.
class BodyPartSpawner : public PooledBodyPart {
public:
    /// Takes a pooled part and sets its looks up.
    void Init();
    void Init(BodyPart part);
    /// Dresses the pickup for the current level hero (or a random hero in bonus levels).
    void SpawnBodyPart();
    void UpdateCurrentHero();
    void RandomHero();
    void SetVisualFeedbacks(bool isGoodPart);
    void ToggleGoodCollectableVFX(bool on);
    void ToggleSoundType(bool good);
    void RemoveVFX();
    /// The safety re-deal: the pickup now offers `newPart` of `hero`.
    void ChangeBodyPartHero(Characters hero, BodyPart newPart);
    /// "Arm", "Leg" or the slot's name.
    static std::string GetGeneralBodyPart(BodyPart part);
    /// The guide arrow's rule ("ARROW_INDICATOR_FOR_LEVEL"): -1 hides it, 0 shows it on good parts, a level count
    /// shows it on good parts of the levels up to it; other negative values leave it as it is.
    static void ApplyArrowRule(eng::GameObject* arrow, bool isGoodPart);
    /// Moves the filter's object so that its mesh's bounds centre sits on the part object's position.
    static void CentreMesh(eng::MeshFilter* filter, const eng::GameObject* part);
    /// Shared by both pickup kinds: the pooled part's holder squared up at the pickup, the smoke recoloured.
    static void SetUpHolderAndSmoke(eng::GameObject* holder, eng::ParticleSystem* smoke);

    eng::Handle<eng::MeshFilter> filter;
    HeroNumber heroNumber = HeroNumber::Hero1;
    eng::Handle<eng::GameObject> partHolder;
    Characters character = Characters::None;
    BodyPart bodyPart = BodyPart::Head;
    bool firstTimeSpawn = true;
    eng::Handle<eng::GameObject> goodCollectableFx;
    eng::Handle<eng::GameObject> badCollectableFx;
    eng::Handle<eng::ParticleSystem> particles;
    eng::Handle<eng::GameObject> arrow;
    std::shared_ptr<eng::Material> mat;
    SoundType partType = SoundType::Game_CollectGood;
    eng::Handle<eng::Renderer> partRend;
    eng::Handle<eng::GameObject> redCircle, greenCircle;
    eng::Handle<BodyPartReferences> bodyPartReferences;

private:
    void ShowMesh();
};

}  // namespace game
