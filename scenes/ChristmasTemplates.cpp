/*
 * Builds the seasonal event's objects and stores them in one ChristmasManager, which also receives
 * the clicks of the menu, claim, close and play buttons. Decorations go on the menus that exist,
 * the mission card goes on the missions panel or else under the root, and the level panel gets one
 * reveal button per level. The screens and the missions list have to exist beforehand, since they
 * are only looked up here. The manager's Init is hooked to the menu entry last, once its
 * references are filled.
 */
#include "scenes/ChristmasTemplates.h"

#include "eng/anim/Animator.h"
#include "eng/scene/GameObject.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Widgets.h"
#include "game/ads/RewardVideoButtonUnlockChristmasPanel.h"
#include "game/flow/GameManager.h"
#include "game/meta/ChristmasManager.h"
#include "game/screens/AchievenmentListIngame.h"
#include "game/screens/MainMenuUI.h"
#include "game/screens/UIManager.h"

namespace scenes {

namespace {

using namespace game;

// Also bounds the index handed to buttonIndex and StartChristmasLevel, which runs from 0 to 4.
constexpr int kLevelButtons = 5;

// Children added later under a hidden object, such as the card's labels, need no hiding of their
// own.
eng::GameObject* Hidden(eng::Scene& scene, const char* name, eng::Transform* parent) {
    eng::GameObject* object = scene.CreateObject(name, parent);
    object->SetActive(false);
    return object;
}

}  // namespace

ChristmasManager* BuildChristmas(eng::Scene& scene, UIManager* ui, eng::Transform* root) {
    auto* manager = scene.CreateObject("ChristmasManager", root)->AddComponent<ChristmasManager>();
    eng::Handle<ChristmasManager> christmas(manager);

    // Walks pointers to the handles rather than copies, because the address comparison below is
    // what tells the default menu from the reworked one. Both get a decoration, but only the
    // default menu gets the level button; without that menu, levelButton is not set here.
    for (const eng::Handle<MainMenuUI>* handle : {&ui->refs.defaultMainMenuUI, &ui->refs.defaultMainMenuReworkUI}) {
        MainMenuUI* menu = handle->Get();
        if (!menu) continue;
        manager->christmasUi.emplace_back(Hidden(scene, "ChristmasDecoration", menu->transform()));
        if (handle != &ui->refs.defaultMainMenuUI) continue;
        eng::GameObject* button = Hidden(scene, "ChristmasLevelButton", menu->transform());
        button->AddComponent<eng::ui::Button>()->onClick.Add<&ChristmasManager::OpenChristmasLevelPanel>(manager);
        manager->levelButton = button;
    }

    // The mission's card sits above the ordinary missions, which move down to make room for it.
    AchievenmentListIngame* missions = AchievenmentListIngame::Instance();
    // With no missions list the card still gets built, under the root, so the manager's card
    // references are filled either way; only basicMissionsRoot is then left alone.
    eng::Transform* cardParent = missions ? missions->transform() : root;
    eng::GameObject* card = Hidden(scene, "ChristmasMission", cardParent);
    manager->specialChristmasMission = card;
    manager->missionProgressionTmp =
        scene.CreateObject("ChristmasMissionProgress", card->transform())->AddComponent<eng::ui::Label>();
    manager->missionProgressFill =
        scene.CreateObject("ChristmasMissionFill", card->transform())->AddComponent<eng::ui::Image>();
    manager->rewardValueTmp =
        scene.CreateObject("ChristmasMissionReward", card->transform())->AddComponent<eng::ui::Label>();
    eng::GameObject* claim = scene.CreateObject("ClaimChristmasMissionButton", card->transform());
    claim->AddComponent<eng::ui::Button>()->onClick.Add<&ChristmasManager::OnClaimChrismasMissionRewardClick>(manager);
    manager->claimButtonAnimator = claim->AddComponent<eng::Animator>();
    manager->claimButtonNotif = Hidden(scene, "ChristmasMissionNotif", claim->transform());
    if (eng::GameObject* list = missions ? missions->itemsContainer.Get() : nullptr) {
        // Reuses the container's own RectTransform and adds one only if it has none.
        auto* rect = list->GetComponent<eng::ui::RectTransform>();
        manager->basicMissionsRoot = rect ? rect : list->AddComponent<eng::ui::RectTransform>();
    }

    eng::GameObject* panel = Hidden(scene, "ChristmasLevelPanel", root);
    manager->christmasLevelPanel = panel;
    scene.CreateObject("CloseChristmasLevelPanelButton", panel->transform())
        ->AddComponent<eng::ui::Button>()
        ->onClick.Add<&ChristmasManager::CloseChristmasLevelPanel>(manager);
    for (int i = 0; i < kLevelButtons; ++i) {
        eng::GameObject* object = scene.CreateObject("ButtonRevealChristmasPanel", panel->transform());
        auto* button = object->AddComponent<ButtonRevealChristmasPanel>();
        button->lockedGo = Hidden(scene, "Locked", object->transform());
        eng::GameObject* videos = Hidden(scene, "VideoAds", object->transform());
        button->videoAdsGo = videos;
        eng::GameObject* unlock = scene.CreateObject("UnlockChristmasLevelButton", videos->transform());
        unlock->AddComponent<eng::ui::Button>();
        auto* rv = unlock->AddComponent<RewardVideoButtonUnlockChristmasPanel>();
        rv->rvPlacementName = "UnlockChristmasPanel";
        // Ties the video button to the same index that the play button below passes on, so
        // unlocking and playing refer to one level.
        rv->buttonIndex = i;
        rv->rvButtonAnimator = unlock->AddComponent<eng::Animator>();
        for (int t = 0; t < 3; ++t)
            button->validatedImages.emplace_back(Hidden(scene, "Validated", videos->transform()));
        button->numberOfAdsSeenTmp = scene.CreateObject("AdsSeen", videos->transform())->AddComponent<eng::ui::Label>();
        eng::GameObject* play = Hidden(scene, "AvailableToPlay", object->transform());
        button->availableToPlayGo = play;
        // The index is captured by value, so the third button keeps 2 after the loop has moved on.
        // The manager is captured as a handle and checked at the click.
        scene.CreateObject("PlayChristmasLevelButton", play->transform())
            ->AddComponent<eng::ui::Button>()
            ->onClick.Add([christmas, i] {
                if (ChristmasManager* m = christmas.Get()) m->StartChristmasLevel(i);
            });
        manager->buttonsReveal.emplace_back(button);
    }

    // Without a GameManager the objects are still built and returned, but nothing here will call
    // Init.
    if (GameManager* flow = GameManager::Instance()) flow->OnMenuEnterEvent.Add<&ChristmasManager::Init>(manager);
    return manager;
}

}  // namespace scenes
