#include "scenes/CoreServices.h"

#include <string>

#include "eng/World.h"
#include "game/audio/SoundManager.h"
#include "game/audio/SoundResourceGroup.h"
#include "game/audio/SoundResources.h"
#include "game/economy/PassiveGemsUpgrade.h"
#include "game/economy/PowerUpgrade.h"
#include "game/economy/UpgradesManager.h"
#include "game/economy/WallsUpgrade.h"
#include "game/kit/ObjectPooler.h"
#include "game/kit/TemplateRegistry.h"
#include "game/records/GameConfiguration.h"
#include "game/records/GameResources.h"
#include "game/screens/PreGameplayUI.h"
#include "scenes/PickupTemplates.h"
#include "scenes/PlatformTemplates.h"
#include "scenes/RunnerTemplate.h"
#include "scenes/WallRowTemplates.h"

namespace scenes {

namespace {

using namespace game;

struct PoolDef {
    PooledObjectTag tag;
    int initialSize;
};

// Every tag the game takes from, sized for one level and its reward animations.
constexpr PoolDef kPools[] = {
    {PooledObjectTag::Collectable, 80},    {PooledObjectTag::BodyPart, 20},
    {PooledObjectTag::CollectableVFX, 10}, {PooledObjectTag::CrystalUI, 20},
    {PooledObjectTag::Walls, 15},          {PooledObjectTag::BrickWalls, 8},
    {PooledObjectTag::BossEjectArrow, 40}, {PooledObjectTag::RocketExplosionVfx, 3},
};

// Until the track and screens give them their parts, the pooled objects are bare named objects.
ObjectTemplate Placeholder(const std::string& name) {
    return [name] { return eng::World::Current().CreateObject(name); };
}

eng::AudioSource* AddSource(eng::Scene& scene, eng::Component* owner, const char* name, float volume, bool loop) {
    auto* source = scene.CreateObject(name, owner->transform())->AddComponent<eng::AudioSource>();
    source->volume = volume;
    source->loop = loop;
    return source;
}

template <class T>
T* AddUpgrade(eng::Scene& scene, eng::Component* panel, const char* name) {
    return scene.CreateObject(name, panel->transform())->AddComponent<T>();
}

}  // namespace

GameConfiguration* BuildGameConfiguration(eng::Scene& scene) {
    auto* config = scene.CreateObject("GameConfiguration")->AddComponent<GameConfiguration>();
    config->LoadDesignerValues();
    return config;
}

void RegisterObjectTemplates() {
    // The platforms lay gems from the pickups' gem grid, so the pickups come first.
    RegisterPickupTemplates();
    RegisterPlatformTemplates();
    RegisterWallRowTemplates();
    RegisterRunnerTemplates();
}

ObjectPooler* BuildPoolsAndResources(eng::Scene& scene) {
    // The pools and the shared resources take their templates by name, so every template is known first; the
    // pooled walls look their layers up by name.
    DefinePhysicsLayers();
    RegisterObjectTemplates();
    auto* pooler = scene.CreateObject("ObjectPooler")->AddComponent<ObjectPooler>();
    for (const PoolDef& def : kPools) {
        const std::string name = PooledObjectTagName(def.tag);
        if (!TemplateRegistry::Find(name)) TemplateRegistry::Register(name, Placeholder(name));
        pooler->pools.push_back(ObjectPooler::Pool{def.tag, def.initialSize, TemplateRegistry::Find(name)});
    }
    auto* resources = scene.CreateObject("GameResources")->AddComponent<GameResources>();
    resources->LoadDesignerValues();
    return pooler;
}

void BuildSound(eng::Scene& scene) {
    auto* sound = scene.CreateObject("SoundManager")->AddComponent<SoundManager>();
    sound->sfxOneShotSource = AddSource(scene, sound, "SfxOneShotSource", 1.0f, false);
    sound->sfxLoopSource = AddSource(scene, sound, "SfxLoopSource", 0.8f, true);
    sound->ambienceLoopSource = AddSource(scene, sound, "AmbienceLoopSource", 0.5f, true);
    sound->bodyPartColSource = AddSource(scene, sound, "BodyPartColSource", 1.0f, false);
    sound->tapSource = AddSource(scene, sound, "TapSource", 0.8f, false);

    auto* table = scene.CreateObject("SoundResources")->AddComponent<SoundResources>();
    table->CollectFromChildren = true;
    for (const auto& list : scene.world()->Assets().LoadAll<SoundDataList>("Sounds")) {
        auto* group = scene.CreateObject(list->name, table->transform())->AddComponent<SoundResourceGroup>();
        group->Sounds = list->Sounds;
    }
}

void BuildUpgrades(eng::Scene& scene, PreGameplayUI* panel) {
    scene.CreateObject("UpgradesManager")->AddComponent<UpgradesManager>();
    if (!panel) return;
    auto* power = AddUpgrade<PowerUpgrade>(scene, panel, "PowerUpgrade");
    power->baseUpgradeCost = 100;
    power->upgradeMultiplier = 1.2;
    power->linearPriceIncrementBylevel = 10;
    // With the walls' base, a new game's charge can reach four walls.
    power->basePower = 4;
    auto* walls = AddUpgrade<WallsUpgrade>(scene, panel, "WallsUpgrade");
    walls->baseUpgradeCost = 150;
    walls->upgradeMultiplier = 1.25;
    walls->linearPriceIncrementBylevel = 10;
    walls->baseWalls = 5;
    auto* passive = AddUpgrade<PassiveGemsUpgrade>(scene, panel, "PassiveGemsUpgrade");
    passive->baseUpgradeCost = 200;
    passive->upgradeMultiplier = 1.3;
    passive->linearPriceIncrementBylevel = 20;
    passive->baseAmountPerHour = 60;
    passive->amountMultiplier = 1.5;
}

}  // namespace scenes
