/*
 * Assembles the treasure hunt's object tree and hands its pieces to one controller, which holds
 * the prizes, box containers, labels, summary popup and buttons as references. Two templates, a
 * closed box and a summary line, are registered first because the builder then looks them up by
 * key and stores the results in the controller. The screen's own objects are created through the
 * scene passed in, while the templates create theirs in whichever world is current when they run.
 * One prize table sets both the number of rewards and the number of box slots.
 */
#include "scenes/TreasureHuntTemplates.h"

#include <array>
#include <memory>
#include <string>

#include "eng/World.h"
#include "eng/anim/Animator.h"
#include "eng/anim/AnimatorController.h"
#include "eng/scene/Scene.h"
#include "eng/ui/Widgets.h"
#include "game/ads/RewardVideoButtonKeys.h"
#include "game/meta/GameController.h"
#include "game/meta/Lootbox.h"
#include "game/meta/PopupRewardItem.h"
#include "game/screens/UIManager.h"
#include "kit/TemplateRegistry.h"
#include "scenes/BonusOfferTemplates.h"

namespace scenes {

namespace {

using game::GameController;
using game::RewardEnum;

constexpr const char* kGemIcon = "TreasureGemsIcon";

// The prizes, one per box: entry 0 is the best prize (a hero the prize panel draws, or gems), the rest gems.
constexpr std::array<int, 9> kPrizeGems = {500, 50, 75, 100, 150, 200, 250, 300, 400};

// Creates through the given scene, for objects built once along with the screen. Passing false for
// `active` leaves the object switched off from the start.
eng::GameObject* Make(eng::Scene& scene, const std::string& name, eng::Transform* parent, bool active = true) {
    eng::GameObject* object = scene.CreateObject(name, parent);
    object->SetActive(active);
    return object;
}

// The counterpart for template callbacks: they capture no scene, so the current world is asked for
// at the moment of the call.
eng::GameObject* MakeNow(const std::string& name, eng::Transform* parent, bool active = true) {
    eng::GameObject* object = eng::World::Current().CreateObject(name, parent);
    object->SetActive(active);
    return object;
}

// Built on the first call and shared by every box afterwards. It is handed out as const because a
// change made through one box's animator would reach all of them.
std::shared_ptr<const eng::AnimatorController> LootboxController() {
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        auto made = std::make_shared<eng::AnimatorController>();
        made->name = "LootboxController";
        // No transitions or parameters are added, so a box stays in its default state until the
        // open state is asked for by name. Taking that name from GameController's constant keeps
        // both sides in step.
        made->AddState("Closed", {"Closed", 1.0f, true, {}});
        made->AddState(GameController::kLootBoxOpen, {GameController::kLootBoxOpen, 0.5f, false, {}});
        made->defaultState = "Closed";
        return std::shared_ptr<const eng::AnimatorController>(made);
    }();
    return controller;
}

void RegisterTemplates() {
    // A closed box is a button named as the taps that move the game on are.
    kit::TemplateRegistry::Register(kLootboxTemplate, [] {
        eng::GameObject* root = MakeNow("OpenBoxButton", nullptr);
        root->AddComponent<eng::ui::Button>();
        root->AddComponent<eng::Animator>()->SetRuntimeAnimatorController(LootboxController());
        auto* box = root->AddComponent<game::Lootbox>();
        box->background = MakeNow("Background", root->transform())->AddComponent<eng::ui::Image>();
        // Only the background starts visible; both reward images and the text are created
        // inactive, so a closed box shows nothing of its prize.
        box->bigRewardImage = MakeNow("BigRewardImage", root->transform(), false)->AddComponent<eng::ui::Image>();
        box->rewardImage = MakeNow("RewardImage", root->transform(), false)->AddComponent<eng::ui::Image>();
        box->rewardText = MakeNow("RewardText", root->transform(), false)->AddComponent<eng::ui::Label>();
        return root;
    });
    kit::TemplateRegistry::Register(kPopupRewardItemTemplate, [] {
        eng::GameObject* root = MakeNow("PopupRewardItem", nullptr);
        auto* item = root->AddComponent<game::PopupRewardItem>();
        item->rewardIcon = MakeNow("RewardIcon", root->transform())->AddComponent<eng::ui::Image>();
        item->rewardAmount = MakeNow("RewardAmount", root->transform())->AddComponent<eng::ui::Label>();
        return root;
    });
}

}  // namespace

// `ui` is dereferenced without a check and must not be null. The screen stays active while it is
// filled and is hidden in the last step.
void BuildTreasureHunt(eng::Scene& scene, game::UIManager* ui, eng::Transform* root) {
    RegisterTemplates();
    eng::GameObject* screen = Make(scene, "MiniGame", root);
    eng::GameObject* panel = Make(scene, "MiniGameUI", screen->transform());
    auto* controller = panel->AddComponent<GameController>();
    ui->refs.miniGameUI = panel;
    AddHeroPrize(scene, controller, panel);

    // Entry 0 becomes a Hero prize that still carries the gem icon and the amount 500; entries 1
    // to 8 become Collectable prizes, from 50 gems at index 1 to 400 at index 8.
    for (size_t i = 0; i < kPrizeGems.size(); ++i) {
        GameController::MultiDimensionalRewards prize;
        prize.rewardType = i == 0 ? RewardEnum::Hero : RewardEnum::Collectable;
        prize.icon = kGemIcon;
        prize.rewardAmount = kPrizeGems[i];
        controller->LootboxRewards.push_back(prize);
    }
    eng::GameObject* boxes = Make(scene, "Lootboxes", panel->transform());
    // Runs over the same table as the prizes, so containers and rewards both number nine. Changing
    // the table's length changes both together.
    for (size_t i = 0; i < kPrizeGems.size(); ++i) {
        const std::string n = std::to_string(i);
        eng::GameObject* slot = Make(scene, "LootboxSlot" + n, boxes->transform());
        // The container and its marker are siblings under the slot, so the marker is not part of
        // what is placed inside the container. Only the container goes to the controller, in index
        // order.
        controller->lootboxContainers.emplace_back(Make(scene, "LootboxContainer" + n, slot->transform())->transform());
        Make(scene, "OpenedMarker" + n, slot->transform(), false);
    }
    // Depends on the registration at the top of this function; the summary line's lookup further
    // down does too.
    controller->lootboxTemplate = kit::TemplateRegistry::Find(kLootboxTemplate);

    eng::GameObject* key = Make(scene, "KeyObject", panel->transform());
    key->AddComponent<eng::Animator>();
    controller->keyObject = key;
    controller->keyCountText = Make(scene, "KeyCountText", panel->transform())->AddComponent<eng::ui::Label>();
    controller->tapToOpenText = Make(scene, "TapToOpenText", panel->transform())->AddComponent<eng::ui::Label>();
    controller->tapToOpenText->SetText("TAP TO OPEN");

    eng::GameObject* popup = Make(scene, "RewardsPopup", panel->transform(), false);
    controller->popupPanel = popup;
    controller->popupParent = Make(scene, "RewardsPopupItems", popup->transform())->transform();
    controller->popupRewardItem = kit::TemplateRegistry::Find(kPopupRewardItemTemplate);

    // Three more keys come by the rewarded button only, so one video never pays twice.
    eng::GameObject* more = Make(scene, "Get3KeysButton", panel->transform());
    more->AddComponent<eng::ui::Button>();
    more->AddComponent<game::RewardVideoButtonKeys>()->gameController = controller;
    controller->add3KeysButton = more;
    auto* carryOn = Make(scene, "ContinueButton", panel->transform())->AddComponent<eng::ui::Button>();
    carryOn->onClick.Add<&GameController::ContinueOnClick>(controller);
    controller->continueButton = carryOn->gameObject();
    // Hiding the root alone is enough: the children keep their own active flags, so switching the
    // screen on later shows everything except the popup and the opened markers, which have their
    // own switches.
    screen->SetActive(false);
}

}  // namespace scenes
