/*
 * Assembles the city from a table of building designs: each becomes an object with a Building and
 * one effect component, and an avatar, villains and a screen overlay join them, with the shared
 * references stored in the CityBuilderManager. BuildCity sets the order: the overlay comes before
 * the avatar's stock label, which sits on it, and the buildings before the tutorial arrow, which
 * points at the first one. The wall character stands apart from this tree and is registered as a
 * template of its own.
 */
#include "scenes/CityTemplates.h"

#include <string>
#include <vector>

#include "eng/World.h"
#include "eng/anim/Animator.h"
#include "eng/physics/BoxCollider.h"
#include "eng/physics/CapsuleCollider.h"
#include "eng/physics/Rigidbody.h"
#include "eng/render/ParticleSystem.h"
#include "eng/scene/GameObject.h"
#include "eng/scene/Transform.h"
#include "eng/ui/Widgets.h"
#include "game/city/Building.h"
#include "game/city/BuildingEffects.h"
#include "game/city/CityActors.h"
#include "game/economy/PlayerItemsCityBuilder.h"
#include "game/gameplay/HeroIdentityHolder.h"
#include "game/kit/Characters.h"
#include "game/kit/TagManager.h"
#include "game/meta/CityBuilderManager.h"
#include "game/records/ItemData.h"
#include "game/screens/UIManager.h"
#include "kit/TemplateRegistry.h"
#include "scenes/ConnectEconomy.h"

namespace scenes {

namespace {

using namespace game;

// Far from every track, so the city's triggers never meet the runner.
constexpr eng::Vector3 kCityOrigin{500.0f, 0.0f, 0.0f};

// Selects which extra component MakeBuilding attaches next to the Building. A new value needs its
// own case there, or the building gets no effect.
enum class Effect { OfflineEarnings, PiggyBank, BossReward, BonusLevelReward };

// The city's buildings, as the designer placed them: the first is the tutorial's.
struct BuildingDesign {
    // Serves both as the object's name and as the building's baseSavingString, so renaming a
    // building changes that string as well.
    const char* name;
    // One price per level: House has three, 5 then 10 then 15.
    std::vector<int> prices;
    Effect effect;
    std::vector<int> rewards;  // by level, for the two reward buildings; as long as the prices
    eng::Vector3 at;
};

// The table is built on the first call and shared afterwards. Its order matters, because BuildCity
// treats entry 0 as the tutorial's building and aims the arrow at it.
const std::vector<BuildingDesign>& Designs() {
    static const std::vector<BuildingDesign> designs = {
        {"House", {5, 10, 15}, Effect::OfflineEarnings, {}, {0.0f, 0.0f, 8.0f}},
        {"Bank", {10, 20}, Effect::PiggyBank, {}, {8.0f, 0.0f, 0.0f}},
        {"Arena", {10, 20, 30}, Effect::BossReward, {50, 100, 150}, {-8.0f, 0.0f, 0.0f}},
        {"Temple", {10, 20}, Effect::BonusLevelReward, {100, 200}, {0.0f, 0.0f, -8.0f}},
    };
    return designs;
}

// A null parent creates the object at the scene's top level, as the city root needs.
eng::GameObject* Make(eng::Scene& scene, const std::string& name, eng::GameObject* parent, bool active = true) {
    eng::GameObject* object = scene.CreateObject(name, parent ? parent->transform() : nullptr);
    if (!active) object->SetActive(false);
    return object;
}

eng::ui::Label* MakeLabel(eng::Scene& scene, const std::string& name, eng::GameObject* parent) {
    return Make(scene, name, parent)->AddComponent<eng::ui::Label>();
}

// Raises the box by half its height so that it stands on the object's origin: a height of 3 gives
// a centre at 1.5 and a span from 0 to 3.
eng::BoxCollider* Trigger(eng::GameObject* object, eng::Vector3 size) {
    auto* box = object->AddComponent<eng::BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    box->center = {0.0f, size.y / 2, 0.0f};
    return box;
}

// Builds the parts common to all buildings, then the ones its effect needs. A building starts in
// its unbuilt look, with VisualOff showing and VisualOn hidden. The effect component points back
// to the Building on the same object.
Building* MakeBuilding(eng::Scene& scene, const BuildingDesign& design, bool first, eng::GameObject* city,
                       CityBuilderManager* manager) {
    eng::GameObject* object = Make(scene, design.name, city);
    object->transform()->SetLocalPosition(design.at);
    Trigger(object, {3.0f, 3.0f, 3.0f});
    auto* building = object->AddComponent<Building>();
    building->firstBuilding = first;
    building->baseSavingString = design.name;
    building->buildingPrices = design.prices;
    building->visualOff = Make(scene, "VisualOff", object);
    building->visualOn = Make(scene, "VisualOn", object, false);
    eng::GameObject* amount = Make(scene, "AmountPanel", object);
    building->amountLeftToPayTMP = MakeLabel(scene, "AmountLeftToPay", amount);
    building->buildingLevelTMP = MakeLabel(scene, "BuildingLevel", object);
    building->lockedIcon = Make(scene, "LockedIcon", object, false);
    building->upgradeText = MakeLabel(scene, "UpgradeText", object);
    building->vfxWhenBuilt = Make(scene, "BuildVfx", object)->AddComponent<eng::ParticleSystem>();

    switch (design.effect) {
        case Effect::OfflineEarnings: {
            auto* earnings = object->AddComponent<OfflineEarningsBuilding>();
            earnings->building = building;
            earnings->rewardByHourTmp = MakeLabel(scene, "RewardByHour", object);
            earnings->collectVisual = Make(scene, "CollectVisual", object, false);
            break;
        }
        case Effect::PiggyBank: {
            auto* bank = object->AddComponent<PiggyBankBuilding>();
            bank->building = building;
            bank->collectVisual = Make(scene, "CollectVisual", object, false);
            bank->rvVisual = Make(scene, "RvVisual", object, false);
            bank->cantCollectVisual = Make(scene, "CantCollectVisual", object, false);
            // Parented to the hidden visual, so the text appears and disappears together with it.
            bank->cantCollectTmp = MakeLabel(scene, "CantCollect", bank->cantCollectVisual.Get());
            bank->claimRewardVfx = Make(scene, "ClaimVfx", object)->AddComponent<eng::ParticleSystem>();
            bank->currentRewardTmp = MakeLabel(scene, "CurrentReward", object);
            eng::GameObject* bars = Make(scene, "FillingBars", object);
            // One image per unit of kFullValue, pushed in order so that the list index matches the
            // number in the name.
            for (int i = 0; i < PiggyBankBuilding::kFullValue; ++i)
                bank->fillingBars.push_back(
                    Make(scene, "FillingBar" + std::to_string(i), bars)->AddComponent<eng::ui::Image>());
            break;
        }
        case Effect::BossReward: {
            auto* bonus = object->AddComponent<BetterBossRewardBuilding>();
            bonus->building = building;
            bonus->bonusBossRewards = design.rewards;
            bonus->bonusTmp = MakeLabel(scene, "CurrentBonusBossReward", object);
            // The manager holds a single reference for this effect, so a second design with
            // BossReward would replace the first one here. The same goes for BonusLevelReward
            // below.
            manager->betterBossRewardBuilding = bonus;
            break;
        }
        case Effect::BonusLevelReward: {
            auto* bonus = object->AddComponent<BetterBonusLevelRewardBuilding>();
            bonus->building = building;
            bonus->bonusLevelBonusRewards = design.rewards;
            bonus->bonusTmp = MakeLabel(scene, "CurrentBonusLevelsBonus", object);
            manager->betterBonusLevelRewardBuilding = bonus;
            break;
        }
    }
    return building;
}

// Creates one avatar carrying a model for every character, plus all shop items. The stock label
// and the tutorial arrow are not set here; BuildCity adds them afterwards.
PlayerCityBuilder* MakeAvatar(eng::Scene& scene, eng::GameObject* city) {
    eng::GameObject* object = Make(scene, "PlayerCityBuilder", city);
    object->SetTag(TagManager::PLAYER_CITY_TAG);
    auto* body = object->AddComponent<eng::Rigidbody>();
    // Kinematic and without gravity, so forces do not push the avatar or make it fall.
    body->isKinematic = true;
    body->useGravity = false;
    auto* capsule = object->AddComponent<eng::CapsuleCollider>();
    capsule->center = {0.0f, 1.0f, 0.0f};
    auto* avatar = object->AddComponent<PlayerCityBuilder>();
    avatar->rb = body;

    eng::GameObject* model = Make(scene, "AvatarModel", object);
    auto* animator = model->AddComponent<eng::Animator>();
    model->AddComponent<AnimatorPlayerCityBuilder>()->playerCityBuilderAnimator = animator;
    // Takes the characters from the enum's own names, so a new one gets a model without a change
    // here. None is skipped because it stands for no hero.
    for (const auto& named : NamesOf(Characters{})) {
        if (named.value == Characters::None) continue;
        eng::GameObject* hero = Make(scene, std::string(named.name), model);
        auto* holder = hero->AddComponent<HeroIdentityHolder>();
        holder->hero = named.value;
        // The pieces start hidden while the hero object itself stays active, so no hero shows a
        // piece until some are switched on.
        for (size_t slot = 0; slot < holder->bodyParts.size(); ++slot)
            holder->bodyParts[slot] = Make(scene, "Piece" + std::to_string(slot), hero, false);
        avatar->heroes.push_back(holder);
    }
    // The shop items, each shown while equipped.
    auto* items = model->AddComponent<PlayerItemsCityBuilder>();
    // Stores the function, not a shop: LiveItemShop asks the UIManager again at each call, so a
    // change of the shop in use is followed, and null comes back when there is no UIManager.
    items->itemShopSource = LiveItemShop;
    eng::GameObject* holder = Make(scene, "Items", model);
    // Makes a hidden object for each ItemData record and pairs it with the record's item, so an
    // item without a record has nothing to show on the avatar.
    for (const auto& record : scene.world()->Assets().LoadAll<ItemData>("ItemData")) {
        eng::GameObject* item = Make(scene, std::string(ItemIDName(record->item)), holder, false);
        items->allItems.push_back({record->item, item});
    }
    return avatar;
}

void MakeVillains(eng::Scene& scene, eng::GameObject* root) {
    // A ring 4 units out, inside the buildings at 8. A villain's trigger on an axis spans 3.5 to
    // 4.5 and a building's starts at 6.5, so the two do not overlap, and the centre, where the
    // avatar is created, stays free.
    constexpr eng::Vector3 kPlaces[] = {{4.0f, 0.0f, 4.0f},   {-4.0f, 0.0f, 4.0f}, {4.0f, 0.0f, -4.0f},
                                        {-4.0f, 0.0f, -4.0f}, {0.0f, 0.0f, 4.0f},  {4.0f, 0.0f, 0.0f},
                                        {-4.0f, 0.0f, 0.0f},  {0.0f, 0.0f, -4.0f}};
    int index = 0;
    for (const eng::Vector3& at : kPlaces) {
        eng::GameObject* villain = Make(scene, "Villain" + std::to_string(index++), root);
        villain->transform()->SetLocalPosition(at);
        Trigger(villain, {1.0f, 2.0f, 1.0f});
        auto* enemy = villain->AddComponent<EnemyCityBuilder>();
        enemy->animator = villain->AddComponent<eng::Animator>();
    }
}

// Builds in the current world, with no parent, because a template function receives no scene. Both
// emojis are created active here.
eng::GameObject* WallPnjTemplate() {
    eng::GameObject* root = eng::World::Current().CreateObject("WallPnj");
    Trigger(root, {8.0f, 3.0f, 1.0f});
    auto* pnj = root->AddComponent<WallPnj>();
    eng::GameObject* model = eng::World::Current().CreateObject("PnjModel", root->transform());
    pnj->pnjAnimator = model->AddComponent<eng::Animator>();
    pnj->happyEmoji = eng::World::Current().CreateObject("HappyEmoji", root->transform());
    pnj->sadEmoji = eng::World::Current().CreateObject("SadEmoji", root->transform());
    return root;
}

}  // namespace

// Hands over the function itself, so no character is created by this call.
void RegisterCityTemplates() { kit::TemplateRegistry::Register(std::string(kWallPnjTemplate), WallPnjTemplate); }

// Does nothing at all when either the manager or the UIManager is absent. The canvas has no such
// check and must not be null.
void BuildCity(eng::Scene& scene, eng::Transform* canvas) {
    CityBuilderManager* manager = CityBuilderManager::Instance();
    UIManager* ui = UIManager::Instance();
    if (!manager || !ui) return;
    eng::GameObject* canvasObject = canvas->gameObject();

    // The in-level counter, hidden until a character is freed.
    eng::GameObject* counter = Make(scene, "PnjsMergedCounter", canvasObject, false);
    manager->numberOfPnjsMergedInLevelTmp = MakeLabel(scene, "PnjsMergedInLevel", counter);

    // The proposal's control.
    if (eng::GameObject* proposal = ui->refs.proposeCityBuilderGo.Get()) {
        // Made only if the proposal screen is there; the rest of the city does not depend on it.
        auto* go = Make(scene, "GoToCityButton", proposal)->AddComponent<eng::ui::Button>();
        go->onClick.Add<&CityBuilderManager::GoToCityButton>(manager);
    }

    // The overlay: stock label and the two leave controls.
    eng::GameObject* overlay = Make(scene, "CityBuilderCanvas", canvasObject, false);
    manager->cityBuilderCanvas = overlay;
    // Both leave buttons start hidden and lead to the same NextLevelButton; they are kept as two
    // objects so that the tutorial's can be shown separately.
    auto* tutoLeave = Make(scene, "LeaveCityButtonTuto", overlay, false)->AddComponent<eng::ui::Button>();
    tutoLeave->onClick.Add<&CityBuilderManager::NextLevelButton>(manager);
    manager->leaveCityButtonTuto = tutoLeave->gameObject();
    auto* leave = Make(scene, "LeaveCityButton", overlay, false)->AddComponent<eng::ui::Button>();
    leave->onClick.Add<&CityBuilderManager::NextLevelButton>(manager);
    manager->leaveCityButton = leave->gameObject();

    // The world, hidden outside the city: its content starts at the first visit (the reward buildings load their
    // saved levels earlier when a win reads them).
    eng::GameObject* city = Make(scene, "CityBuilder", nullptr);
    // Buildings and villains are placed relative to this root, so House, at z 8, ends up at (500,
    // 0, 8) in the world.
    city->transform()->SetPosition(kCityOrigin);
    manager->cityBuilderGo = city;
    PlayerCityBuilder* avatar = MakeAvatar(scene, city);
    // Belongs to the avatar but hangs on the overlay, so it is hidden with the screen rather than
    // with the city.
    avatar->pnjAvailablesToBuildTmp = MakeLabel(scene, "PnjAvailablesToBuild", overlay);
    manager->playerCityBuilder = avatar;
    eng::GameObject* first = nullptr;
    bool isFirst = true;
    for (const BuildingDesign& design : Designs()) {
        Building* building = MakeBuilding(scene, design, isFirst, city, manager);
        if (isFirst) first = building->gameObject();
        isFirst = false;
    }
    eng::GameObject* arrow = Make(scene, "ArrowTuto", avatar->gameObject());
    // The target is the first building made in the loop above, which is why the arrow has to come
    // after it.
    arrow->AddComponent<ArrowTuto>()->target = first;
    avatar->arrowTuto = arrow;
    eng::GameObject* villains = Make(scene, "Vilains", city);
    manager->vilainsRoot = villains;
    MakeVillains(scene, villains);
    // Only the root is switched off. The children keep their own flags, so parts built hidden,
    // such as VisualOn, are still hidden when the city is shown.
    city->SetActive(false);
}

}  // namespace scenes
