#include "scenes/PickupTemplates.h"

#include <memory>
#include <string>

#include "eng/World.h"
#include "eng/anim/Animator.h"
#include "eng/render/Material.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/ParticleSystem.h"
#include "eng/scene/GameObject.h"
#include "game/gameplay/Arrow.h"
#include "game/gameplay/BodyPartReferences.h"

namespace scenes {

namespace {

constexpr int kGemRows = 3;
constexpr int kGemColumns = 3;
constexpr float kGemSpacing = 1.0f;

eng::GameObject* Make(const std::string& name, eng::GameObject* parent, eng::Vector3 local = {}) {
    eng::GameObject* object = eng::World::Current().CreateObject(name, parent ? parent->transform() : nullptr);
    object->transform()->SetLocalPosition(local);
    return object;
}

eng::GameObject* BodyPart() {
    eng::GameObject* root = Make("BodyPart", nullptr);
    auto* references = root->AddComponent<game::BodyPartReferences>();

    // The pickup resets the holder to its own origin when it takes the part.
    eng::GameObject* holder = Make("PartHolder", root);
    eng::GameObject* mesh = Make("Mesh", holder);
    references->filter = mesh->AddComponent<eng::MeshFilter>();
    mesh->AddComponent<eng::MeshRenderer>();
    references->partHolder = holder;

    eng::GameObject* good = Make("GoodCollectableFx", root);
    good->SetActive(false);
    references->goodCollectableFx = good;
    eng::GameObject* bad = Make("BadCollectableFx", root);
    bad->SetActive(false);
    references->badCollectableFx = bad;

    eng::GameObject* smoke = Make("Particles", root);
    auto* particles = smoke->AddComponent<eng::ParticleSystem>();
    particles->loop = true;
    references->particles = particles;

    // Its height is the shared bob's, written every frame.
    eng::GameObject* arrow = Make("Arrow", root);
    arrow->AddComponent<game::Arrow>();
    references->arrow = arrow;

    eng::GameObject* green = Make("GreenCircle", root);
    green->SetActive(false);
    references->greenCircle = green;
    eng::GameObject* red = Make("RedCircle", root);
    red->SetActive(false);
    references->redCircle = red;

    references->playerGoodPartMat = std::make_shared<eng::Material>("mat_bodypart_good");
    references->playerBadPartMat = std::make_shared<eng::Material>("mat_bodypart_bad");
    references->partAnimator = holder->AddComponent<eng::Animator>();
    return root;
}

// The gems' own behaviour is added to these objects where the gem pickups are built; the grid fixes their places.
eng::GameObject* CollectableSpawner() {
    eng::GameObject* root = Make("CollectableSpawner", nullptr);
    for (int row = 0; row < kGemRows; ++row)
        for (int column = 0; column < kGemColumns; ++column)
            Make("Gem", root,
                 {(static_cast<float>(column) - (kGemColumns - 1) / 2.0f) * kGemSpacing, 0.5f,
                  static_cast<float>(row) * kGemSpacing});
    return root;
}

}  // namespace

void RegisterPickupTemplates() {
    game::TemplateRegistry::Register("BodyPart", [] { return BodyPart(); });
    game::TemplateRegistry::Register("CollectableSpawner", [] { return CollectableSpawner(); });
}

}  // namespace scenes
