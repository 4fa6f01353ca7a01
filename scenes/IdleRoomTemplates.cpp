/*
 * Fills the idle box with a small room: a camera, a row of items made from asset records, the
 * claim gauge, the hero, a foe, the speed-up video button and the panel that shows the bonuses.
 * The room component on the box is the hub; it receives references to the parts, and the hero, the
 * foe and the video button point back to it. Spend buttons and bonus labels are not built up
 * front: the room and the panel get factory functions for them. The camera and the room must exist
 * before the bonus panel, which reads from both.
 */
#include "scenes/IdleRoomTemplates.h"

#include <memory>
#include <utility>

#include "eng/anim/Animator.h"
#include "eng/assets/Assets.h"
#include "eng/render/Camera.h"
#include "eng/render/ParticleSystem.h"
#include "eng/scene/Facades.h"
#include "eng/scene/GameObject.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Widgets.h"
#include "game/ads/RewardVideoButtonIdleSpeedUp.h"
#include "game/meta/IdleRoomBonusPanel.h"
#include "game/meta/IdleRoomWithAnimations.h"
#include "game/meta/IdleRoom_AddOn.h"
#include "game/screens/UIManager.h"

namespace scenes {

namespace {

using namespace game;

// `RegisterGameScenes` lists this same path for reading ahead, so a change here should be made
// there too.
constexpr const char* kItems = "MetaSystems/IdleRoomItems";

// Creates through `eng::Objects` and so needs no scene argument. The two factories below rely on
// this, because they are handed over as plain functions without parameters.
eng::GameObject* Make(const char* name, eng::Transform* parent, bool active = true) {
    eng::GameObject* object = eng::Objects::Create(name, parent);
    object->SetActive(active);
    return object;
}

// Each call builds a fresh button with no parent, so placing it is up to the caller. The button,
// canvas group and animator share the root, which lets the whole piece be faded or animated as
// one.
eng::GameObject* MakeSpendButton() {
    eng::GameObject* root = eng::Objects::Create("SpendButton");
    auto* spend = root->AddComponent<meta::IdleRoomItemCurrencySpendButton>();
    spend->button = root->AddComponent<eng::ui::Button>();
    spend->canvasGroup = root->AddComponent<eng::ui::CanvasGroup>();
    spend->animator = root->AddComponent<eng::Animator>();
    spend->currencyIcon = Make("CurrencyIcon", root->transform())->AddComponent<eng::ui::Image>();
    spend->progression = Make("Progression", root->transform())->AddComponent<eng::ui::Image>();
    spend->progressionText = Make("ProgressionText", root->transform())->AddComponent<eng::ui::Label>();
    return root;
}

eng::GameObject* MakeBonusInfo() {
    eng::GameObject* root = eng::Objects::Create("IdleRoomItemBonusInfo");
    auto* info = root->AddComponent<IdleRoomItemBonusInfo>();
    info->hammerCount = Make("HammerCount", root->transform())->AddComponent<eng::ui::Label>();
    info->gemsBonus = Make("GemsBonus", root->transform())->AddComponent<eng::ui::Label>();
    info->claimDurationReduction = Make("ClaimDurationReduction", root->transform())->AddComponent<eng::ui::Label>();
    // Each pair joins an object name to the address of the field that will hold it, so
    // "HammerIcon" ends up in `info->hammer`. The three fields must have the same type for the
    // list to compile.
    for (auto [name, icon] : {std::pair{"HammerIcon", &info->hammer}, std::pair{"GemsIcon", &info->gems},
                              std::pair{"TimeIcon", &info->time}}) {
        eng::GameObject* object = Make(name, root->transform());
        object->AddComponent<eng::ui::Image>();
        *icon = object;
    }
    return root;
}

}  // namespace

// `idleBox` must not be null, since the room component is added to it directly. Nothing here
// changes the box's active flag, so the room appears when the box is shown.
IdleRoomWithAnimations* BuildIdleRoom(eng::Scene& scene, eng::GameObject* idleBox) {
    eng::Transform* at = idleBox->transform();
    auto* room = idleBox->AddComponent<IdleRoomWithAnimations>();
    room->ClaimAction = std::make_shared<IdleRoomClaimAction>();
    room->wallets = std::make_shared<IdleRoomWallets>();

    // The room is seen through its own camera, 10 units in front of the items, which stand side by side; each
    // spend button floats a unit above its item.
    eng::GameObject* view = scene.CreateObject("IdleRoomCamera", at);
    view->transform()->SetLocalPosition({0, 0, -10});
    room->camera = view->AddComponent<eng::Camera>();
    eng::GameObject* items = scene.CreateObject("RoomItems", at);
    // Items are placed two units apart from the left: the first three stand at -2, 0 and 2, which
    // centres a row of three. A fourth would go to 4, so the row grows to the right only.
    float x = -2;
    for (const auto& record : eng::Resources::Store().LoadAll<IdleRoomItemRecord>(kItems)) {
        eng::GameObject* object = scene.CreateObject(record->data.itemName.c_str(), items->transform());
        object->transform()->SetLocalPosition({x, 0, 0});
        auto* item = object->AddComponent<meta::IdleRoomItem>();
        // The pointer aims at the `data` member but shares ownership of the whole record, so the
        // record stays alive as long as an item uses its data.
        item->itemData = std::shared_ptr<const meta::IdleRoomItemData>(record, &record->data);
        item->spendButtonPosition = {0, 1, 0};
        x += 2;
    }
    room->itemSpendButtonsRoot = scene.CreateObject("SpendButtons", at);
    // Stores the function itself and not a finished button, so no spend button exists until the
    // room calls it.
    room->spendButtonTemplate = &MakeSpendButton;

    eng::GameObject* gaugeObject = scene.CreateObject("ClaimGauge", at);
    auto* gauge = gaugeObject->AddComponent<meta::LocalizedIdleRoomClaimGauge>();
    eng::GameObject* claim = scene.CreateObject("ClaimButton", gaugeObject->transform());
    // The claim button starts hidden and "ClaimDisabled" active, so the gauge opens in its
    // not-ready state.
    claim->SetActive(false);
    claim->AddComponent<eng::ui::Button>()->onClick.Add<&meta::IdleRoomClaimGauge::OnClaimClicked>(gauge);
    gauge->claimButton = claim;
    gauge->claimDisabled = scene.CreateObject("ClaimDisabled", gaugeObject->transform());
    gauge->gauge = scene.CreateObject("Gauge", gaugeObject->transform())->AddComponent<eng::ui::Image>();
    gauge->remainingTime =
        scene.CreateObject("RemainingTime", gaugeObject->transform())->AddComponent<eng::ui::Label>();
    room->claimGauge = gauge;

    eng::GameObject* player = scene.CreateObject("IdleHero", at);
    room->playerTransform = player->AddComponent<eng::ui::RectTransform>();
    room->playerAnimator = player->AddComponent<eng::Animator>();
    auto* look = player->AddComponent<IdleHero>();
    // The back reference is set after `playerTransform` and `playerAnimator` are in place on the
    // room, so the hero's room already knows its figure.
    look->idleRoom = room;
    look->head = scene.CreateObject("Head", player->transform())->AddComponent<eng::ui::Image>();
    look->torso = scene.CreateObject("Torso", player->transform())->AddComponent<eng::ui::Image>();
    look->armNear = scene.CreateObject("ArmNear", player->transform())->AddComponent<eng::ui::Image>();
    look->armFar = scene.CreateObject("ArmFar", player->transform())->AddComponent<eng::ui::Image>();
    look->legNear = scene.CreateObject("LegNear", player->transform())->AddComponent<eng::ui::Image>();
    look->legFar = scene.CreateObject("LegFar", player->transform())->AddComponent<eng::ui::Image>();
    room->arrowTransform = scene.CreateObject("Arrow", at)->AddComponent<eng::ui::RectTransform>();
    room->chestAnimator = scene.CreateObject("Chest", at)->AddComponent<eng::Animator>();
    eng::GameObject* foe = scene.CreateObject("IdleEnemy", at);
    auto* enemy = foe->AddComponent<IdleEnemyBehaviour>();
    enemy->rect = foe->AddComponent<eng::ui::RectTransform>();
    // Offsets the foe 420 units to the right of its anchor, on the same height.
    enemy->rect.Get()->anchoredPosition = {420, 0};
    enemy->animator = foe->AddComponent<eng::Animator>();
    // The foe is drawn with one image, on its own object; the list would take more.
    enemy->enemyImages.emplace_back(foe->AddComponent<eng::ui::Image>());
    enemy->idleRoom = room;
    room->enemy = enemy;
    eng::GameObject* notif = scene.CreateObject("CanClaimNotif", at);
    notif->SetActive(false);
    room->canClaimNotif = notif;
    room->rewardLabel = scene.CreateObject("RewardLabel", at)->AddComponent<eng::ui::Label>();
    eng::GameObject* addOnLabel = scene.CreateObject("ChestRewardAddOn", at);
    // The right-hand side of an assignment is evaluated first, so the label is added before the
    // add-on that refers to it.
    addOnLabel->AddComponent<IdleRoom_AddOn>()->text = addOnLabel->AddComponent<eng::ui::Label>();
    room->buttonVfx = scene.CreateObject("ButtonVfx", at)->AddComponent<eng::ParticleSystem>();

    eng::GameObject* speedUp = scene.CreateObject("SpeedUpButton", at);
    speedUp->AddComponent<eng::ui::Button>();
    auto* video = speedUp->AddComponent<RewardVideoButtonIdleSpeedUp>();
    // The name comes from the button class's own constant, which keeps the placement defined in
    // one place.
    video->rvPlacementName = RewardVideoButtonIdleSpeedUp::kPlacement;
    video->idleRoom = room;
    video->rvButtonAnimator = speedUp->AddComponent<eng::Animator>();

    // The room's two gains, and where a bought item's bonus shows.
    auto* bonuses = scene.CreateObject("IdleRoomBonusPanel", at)->AddComponent<IdleRoomBonusPanel>();
    // Shares the room's camera, so this has to come after the camera is assigned above.
    bonuses->camera = room->camera;
    bonuses->canvas = bonuses->gameObject();
    // As with the spend buttons, the panel receives a factory and makes a new set of labels on
    // demand.
    bonuses->bonusInfoTemplate = &MakeBonusInfo;
    bonuses->hammerReward = std::make_shared<meta::IdleRoomCurrencyReward>();
    bonuses->hammerReward->currency = "IdleRoom_Hammers";
    bonuses->hammerReward->gain = 1;
    // Hammers start from a gain of 1, and this flag makes the bonus stored under the key below add
    // to it.
    bonuses->hammerReward->isAdditive = true;
    bonuses->hammerReward->additiveBonus.Key = "IdleRoom_HammerBonus";
    bonuses->gemsReward = std::make_shared<meta::IdleRoomCurrencyReward>();
    // Takes the room's amount as it is now; changing `rewardAmount` later does not update this
    // gain.
    bonuses->gemsReward->gain = room->rewardAmount;
    bonuses->hammerGain = scene.CreateObject("HammerGain", bonuses->transform())->AddComponent<eng::ui::Label>();
    bonuses->gemsGain = scene.CreateObject("GemsGain", bonuses->transform())->AddComponent<eng::ui::Label>();

    // The UI manager is looked up at the click, so the button does nothing when there is none.
    scene.CreateObject("CloseIdleBoxButton", at)->AddComponent<eng::ui::Button>()->onClick.Add([] {
        if (UIManager* ui = UIManager::Instance()) ui->CloseIdleBox();
    });
    return room;
}

}  // namespace scenes
