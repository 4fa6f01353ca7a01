#pragma once

#include <vector>

#include "eng/core/Event.h"
#include "eng/render/MeshRenderer.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"

namespace game {

class PlayerDetector;

/// One stage of a glass tile: cracks (raises its index) when the runner enters its detector.
class GlassTileModel : public eng::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnPlayerEntered(eng::GameObject* runner);

    eng::Handle<PlayerDetector> playerDetector;
    int index = 0;
    eng::Event<GlassTileModel, int> Cracked;
};

/// A glass tile shown in stages: each crossing hides the stage the runner met and shows the next, the last tile
/// at the end.
class CrackableGlassTileOld : public eng::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnCracked(int index);

    std::vector<eng::Handle<GlassTileModel>> firstTiles;
    eng::Handle<eng::GameObject> lastTile;
};

/// One stage's detector of a crack decal.
class CrackDecalPlayerDetector : public eng::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnPlayerEntered(eng::GameObject* runner);

    eng::Handle<PlayerDetector> playerDetector;
    int index = 0;
    eng::Event<CrackDecalPlayerDetector, int, eng::GameObject*> PlayerDetected;
};

/// A crack drawn on the road where the runner crosses it, one frame of its texture strip further per crossing.
class CrackDecal : public eng::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnPlayerDetected(int index, eng::GameObject* runner);

    eng::Handle<eng::MeshRenderer> crackMeshRenderer;
    std::vector<eng::Handle<CrackDecalPlayerDetector>> playerDetectors;
    float localXMin = -1;
    float localXMax = 1;
    bool initializeOnEnable = true;
    float offset = 0;

private:
    void Initialize();
};

/// The newer glass tile, which only names its decal.
class CrackableGlassTile : public eng::Component {
public:
    eng::Handle<CrackDecal> crackDecal;
};

}  // namespace game
