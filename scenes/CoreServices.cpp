/*
 * Builds the objects a level and its screens rely on: the tuning record, object templates, pools,
 * shared resources, sound and upgrades. Pools are keyed by tag but find their templates in the
 * registry by the tag's name, so the templates are registered first and placeholders fill the
 * gaps. An upgrade and its widget share one object and work as a loop: a tap goes to the widget,
 * and the upgrade's LevelBought event makes the widget refresh what it shows. The upgrades hang
 * under the pre-level panel, which therefore has to exist before they are built.
 */
#include "scenes/CoreServices.h"

#include <string>

#include "eng/World.h"
#include "eng/anim/Animator.h"
#include "eng/render/ParticleSystem.h"
#include "eng/ui/Widgets.h"
#include "game/economy/PassiveGemsUpgrade.h"
#include "game/economy/PowerUpgrade.h"
#include "game/economy/UpgradesManager.h"
#include "game/economy/WallsUpgrade.h"
#include "game/kit/ObjectPooler.h"
#include "game/records/GameConfiguration.h"
#include "game/records/GameResources.h"
#include "game/records/UpgradesTuning.h"
#include "game/screens/PreGameplayUI.h"
#include "game/screens/UpgradeUI.h"
#include "game/services/SoundManager.h"
#include "game/services/SoundResourceGroup.h"
#include "game/services/SoundResources.h"
#include "kit/TemplateRegistry.h"
#include "scenes/CityTemplates.h"
#include "scenes/PickupTemplates.h"
#include "scenes/PlatformTemplates.h"
#include "scenes/RoomWalletTemplates.h"
#include "scenes/RunnerTemplate.h"
#include "scenes/UiKitTemplates.h"
#include "scenes/WallRowTemplates.h"
#include "scenes/WalletTemplates.h"

namespace scenes {

namespace {

using namespace game;

// The tag serves twice: as the pool's key and, through PooledObjectTagName, as the name its
// template is looked up by.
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
kit::ObjectTemplate Placeholder(const std::string& name) {
    // The name is captured by copy because the template outlives the caller's string. The world is
    // looked up when the template runs, so the object lands in whichever world is current then.
    return [name] { return eng::World::Current().CreateObject(name); };
}

// Each source sits on its own child of the owner, so its volume and looping can be set without
// touching the other sources.
eng::AudioSource* AddSource(eng::Scene& scene, eng::Component* owner, const char* name, float volume, bool loop) {
    auto* source = scene.CreateObject(name, owner->transform())->AddComponent<eng::AudioSource>();
    source->volume = volume;
    source->loop = loop;
    return source;
}

// The object is switched to the wanted state right after its creation, before the caller adds
// components, so a hidden child gets its components while inactive.
eng::GameObject* AddChild(eng::Scene& scene, const std::string& name, eng::GameObject* parent, bool active = true) {
    eng::GameObject* object = scene.CreateObject(name, parent->transform());
    object->SetActive(active);
    return object;
}

// One upgrade and the widget that sells it, named after `kind` ("Power"): the value label, the buy-for-gems button
// "Upgrade<kind>Button" with its price, the video button shown in its place while the gems are short, the max
// label, and the button's animation and effect. Both buttons go through the widget's one tap handler.
template <class T>
T* AddUpgrade(eng::Scene& scene, eng::GameObject* group, const std::string& kind, const UpgradePriceTuning& price) {
    // With kind "Power" the names become PowerUpgrade, UpgradePowerButton, UpgradePowerRVButton
    // and UpgradePowerMax. A new kind must therefore be unique within the group if its parts are
    // to be found by name.
    eng::GameObject* object = scene.CreateObject(kind + "Upgrade", group->transform());
    auto* upgrade = object->AddComponent<T>();
    upgrade->baseUpgradeCost = price.baseUpgradeCost;
    upgrade->upgradeMultiplier = price.upgradeMultiplier;
    upgrade->linearPriceIncrementBylevel = price.linearPriceIncrementBylevel;
    auto* widget = object->AddComponent<UpgradeUI>();
    widget->upgrade = upgrade;
    // The template keyword is required: the type of upgrade depends on T, and without it the
    // compiler would read the angle bracket as a comparison. This link refreshes the widget after
    // a purchase by whichever button.
    upgrade->LevelBought.template Add<&UpgradeUI::UpdateUI>(widget);

    widget->levelText = AddChild(scene, kind + "LevelText", object)->AddComponent<eng::ui::Label>();
    eng::GameObject* buy = AddChild(scene, "Upgrade" + kind + "Button", object);
    buy->AddComponent<eng::ui::Button>()->onClick.Add<&UpgradeUI::BuyUpgradeOnClick>(widget);
    widget->buttonAnimator = buy->AddComponent<eng::Animator>();
    widget->priceText = AddChild(scene, kind + "PriceText", buy)->AddComponent<eng::ui::Label>();
    widget->upgradeWithCrystal = buy;
    // The video button and the max label start hidden and the gem button shown. The widget holds
    // all three, so it can switch between them.
    eng::GameObject* video = AddChild(scene, "Upgrade" + kind + "RVButton", object, false);
    video->AddComponent<eng::ui::Button>()->onClick.Add<&UpgradeUI::BuyUpgradeOnClick>(widget);
    widget->upgradeWithRV = video;
    eng::GameObject* max = AddChild(scene, "Upgrade" + kind + "Max", object, false);
    max->AddComponent<eng::ui::Label>()->SetText("MAX");
    widget->upgradeMax = max;
    widget->upgradeVfx = AddChild(scene, kind + "UpgradeVfx", object)->AddComponent<eng::ParticleSystem>();
    return upgrade;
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
    RegisterUiKitTemplates();
    RegisterWalletTemplates();
    RegisterRoomWalletTemplates();
    RegisterCityTemplates();
}

ObjectPooler* BuildPoolsAndResources(eng::Scene& scene) {
    // The pools and the shared resources take their templates by name, so every template is known first; the
    // pooled walls look their layers up by name.
    DefinePhysicsLayers();
    RegisterObjectTemplates();
    auto* pooler = scene.CreateObject("ObjectPooler")->AddComponent<ObjectPooler>();
    // The first entry, for instance, becomes a pool of Collectable with initial size 80. A tag
    // absent from the table gets no pool here.
    for (const PoolDef& def : kPools) {
        const std::string name = PooledObjectTagName(def.tag);
        // A template registered earlier under the tag's name is kept, and a placeholder goes in
        // only where the lookup fails. The second lookup below therefore finds one in either case.
        if (!kit::TemplateRegistry::Find(name)) kit::TemplateRegistry::Register(name, Placeholder(name));
        pooler->pools.push_back(ObjectPooler::Pool{def.tag, def.initialSize, kit::TemplateRegistry::Find(name)});
    }
    // Made after the loop, so that the names it may refer to include the placeholders registered
    // there.
    auto* resources = scene.CreateObject("GameResources")->AddComponent<GameResources>();
    resources->LoadDesignerValues();
    return pooler;
}

void BuildSound(eng::Scene& scene) {
    auto* sound = scene.CreateObject("SoundManager")->AddComponent<SoundManager>();
    // One-shot sources do not loop and the two loop sources do. The volumes set here are starting
    // levels between 0.5 and 1.
    sound->sfxOneShotSource = AddSource(scene, sound, "SfxOneShotSource", 1.0f, false);
    sound->sfxLoopSource = AddSource(scene, sound, "SfxLoopSource", 0.8f, true);
    sound->ambienceLoopSource = AddSource(scene, sound, "AmbienceLoopSource", 0.5f, true);
    sound->bodyPartColSource = AddSource(scene, sound, "BodyPartColSource", 1.0f, false);
    sound->tapSource = AddSource(scene, sound, "TapSource", 0.8f, false);

    auto* table = scene.CreateObject("SoundResources")->AddComponent<SoundResources>();
    // Nothing below hands the groups to the table; they are only made as its children, and this
    // flag tells it to gather them from there.
    table->CollectFromChildren = true;
    // Each loaded list gives one group that carries the list's name and sounds, so three files
    // give three groups, and an empty folder leaves the table without any.
    for (const auto& list : scene.world()->Assets().LoadAll<SoundDataList>("Sounds")) {
        auto* group = scene.CreateObject(list->name, table->transform())->AddComponent<SoundResourceGroup>();
        group->Sounds = list->Sounds;
    }
}

void BuildUpgrades(eng::Scene& scene, PreGameplayUI* panel) {
    auto* upgrades = scene.CreateObject("UpgradesManager")->AddComponent<UpgradesManager>();
    // The manager is made even without a panel, so the access point exists, but its three upgrades
    // are then not assigned.
    if (!panel) return;
    eng::GameObject* group = panel->upgradesParent.Get();
    // A panel with no group of its own holds the upgrades directly.
    if (!group) group = panel->gameObject();
    const UpgradesTuning tuning = UpgradesTuning::Load();
    auto* power = AddUpgrade<PowerUpgrade>(scene, group, "Power", tuning.power.price);
    power->basePower = tuning.power.basePower;
    panel->powerUpgrade = power;
    // The panel and the manager get the same object, so a level bought through the widget is the
    // one both of them read. The walls and passive gems below follow the same pattern.
    upgrades->power = power;
    auto* walls = AddUpgrade<WallsUpgrade>(scene, group, "Walls", tuning.walls.price);
    walls->baseWalls = tuning.walls.baseWalls;
    panel->wallsUpgrade = walls;
    upgrades->walls = walls;
    auto* passive = AddUpgrade<PassiveGemsUpgrade>(scene, group, "PassiveGems", tuning.passiveGems.price);
    passive->baseAmountPerHour = tuning.passiveGems.baseAmountPerHour;
    passive->amountMultiplier = tuning.passiveGems.amountMultiplier;
    panel->passiveGemsUpgrade = passive;
    upgrades->passiveGems = passive;
}

}  // namespace scenes
