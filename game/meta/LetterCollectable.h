#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "eng/physics/Collider.h"
#include "eng/physics/LayerMask.h"
#include "eng/render/MeshFilter.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "meta/wordhunt/WordHuntManager.h"

namespace game {

/// A letter pickup on a track: hidden until the word hunt gives it a letter, then shown with that letter's mesh;
/// the runner's touch (an object of `triggerLayer`) collects it once.
class LetterCollectable : public eng::Component, public meta::ILetterCollectable {
public:
    enum class OnCollectedStrategies { DestroySelf = 0, DisableSelf = 1 };
    struct SerializableCharacterMesh {
        char Character = 0;
        std::shared_ptr<eng::Mesh> Mesh;
    };

    void Init(char letter, std::function<void(char)> onCollected) override;
    void Hide() override;
    int SiblingIndex() const override;

    eng::Handle<eng::MeshFilter> meshFilter;
    eng::Handle<eng::Collider> collider;
    eng::Handle<eng::GameObject> collectVFX;
    std::vector<eng::Handle<eng::GameObject>> disableImmediatelyOnCollect;
    eng::LayerMask triggerLayer = eng::LayerMask::Everything();
    OnCollectedStrategies onCollectedStrategy = OnCollectedStrategies::DisableSelf;
    float collectStrategyDelay = 0.5f;
    std::vector<SerializableCharacterMesh> meshes;
    char Letter = 0;
    bool isInitialized = false;

protected:
    void OnCreate() override;
    ContactCallbacks ContactCallbacksUsed() const override { return ContactCallbacks::TriggerEnter; }
    void OnTriggerEnter(eng::Collider* other) override;

private:
    eng::Coroutine CollectedLater();
    std::function<void(char)> onLetterCollected_;
};

}  // namespace game
