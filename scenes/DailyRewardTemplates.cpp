/*
 * Builds the daily reward calendar: the manager with its three reward tables, the panel with its
 * double-reward offer, and an open button in each main menu that exists. Day buttons are not
 * placed here but registered as templates by name, in a plain form and one with an amount label.
 * Opening and closing go through the panel object's active flag, while the panel's own events
 * report back to the open buttons. The menus must be in the UI manager's references before the
 * build, since a menu missing then gets no button.
 */
#include "scenes/DailyRewardTemplates.h"

#include <string>

#include "eng/anim/Animator.h"
#include "eng/assets/Assets.h"
#include "eng/render/ParticleSystem.h"
#include "eng/scene/Facades.h"
#include "eng/scene/GameObject.h"
#include "eng/ui/Localization.h"
#include "eng/ui/Widgets.h"
#include "game/ads/RewardVideoButtonDoubleDailyRewards.h"
#include "game/records/DesignerFile.h"
#include "game/screens/DailyRewardButtons.h"
#include "game/screens/DailyRewardKinds.h"
#include "game/screens/DailyRewardsPanel.h"
#include "game/screens/MainMenuUI.h"
#include "game/screens/UIManager.h"
#include "kit/TemplateRegistry.h"
#include "meta/dailyrewards/DailyRewardsManager.h"

namespace scenes {

namespace {

using namespace game;

// Shared by the panel and the open buttons of both menus; they must use the same key to refer to
// the same stored entry.
constexpr const char* kNotClaimedKey = "DailyRewards_NotClaimedRewards";
constexpr const char* kDoublePlacement = "DoubleDailyRewards";

// Creates through the global facade instead of a scene, because the template builders that use it
// take no arguments.
eng::GameObject* Make(const char* name, eng::Transform* parent, bool active = true) {
    eng::GameObject* object = eng::Objects::Create(name, parent);
    object->SetActive(active);
    return object;
}

// Builds one day button for either component type. The root holds the day component, the clickable
// button, the background and the animator, while label, icon and effects are children wired into
// the component's fields. It takes no arguments so that its address can be registered as a
// template builder.
template <class Button>
eng::GameObject* MakeDayButton() {
    eng::GameObject* root = eng::Objects::Create("DailyRewardButton");
    auto* day = root->AddComponent<Button>();
    day->button = root->AddComponent<eng::ui::Button>();
    day->background = root->AddComponent<eng::ui::Image>();
    day->buttonAnim = root->AddComponent<eng::Animator>();
    eng::GameObject* label = Make("DayText", root->transform());
    day->dayText = label->AddComponent<eng::ui::Label>();
    label->AddComponent<eng::ui::Localize>()->SetTerm("DAY");
    day->icon = Make("Icon", root->transform())->AddComponent<eng::ui::Image>();
    // The new mark and both effects start hidden, so a freshly made button shows no claim state
    // until one is set.
    day->newIconGo = Make("NewIcon", root->transform(), false);
    day->claimableVfx = Make("ClaimableVfx", root->transform(), false);
    day->notClaimableVfx = Make("NotClaimableVfx", root->transform(), false);
    // Goes into a list rather than a single field, so further objects that should disappear on
    // claiming can be added the same way.
    day->objectsToRemoveOnceClaimed.emplace_back(Make("ClaimHint", root->transform()));
    // Decided at compile time: for the plain button this statement is discarded, so that type
    // needs no `rewardAmountText` member.
    if constexpr (std::is_same_v<Button, DailyRewardButtonWithAmount>)
        day->rewardAmountText = Make("RewardAmountText", root->transform())->AddComponent<eng::ui::Label>();
    return root;
}

meta::DailyRewardsParams Calendar(const char* path) {
    // Taken from the folder's records, which the game scene's load reads ahead.
    const auto record = TakeDesignerRecord<DailyRewardsCalendar>(eng::Resources::Store(), path);
    // A missing record gives an empty calendar instead of stopping the build, so the manager still
    // exists with no weeks in that table.
    if (!record) return {};
    return meta::DailyRewardsParams(record->weeks);
}

}  // namespace

// The names are the lookup keys for the day buttons, so they must match the ones used when a
// button is requested.
void RegisterDailyRewardTemplates() {
    kit::TemplateRegistry::Register("DailyRewardButtonDefault", &MakeDayButton<DailyRewardButtonDefault>);
    kit::TemplateRegistry::Register("DailyRewardButtonWithAmount", &MakeDayButton<DailyRewardButtonWithAmount>);
}

// Registers the templates first, then fills the manager and builds the panel, and connects the
// menus last because their listeners need the finished panel. The returned panel is owned by the
// scene.
DailyRewardsPanel* BuildDailyRewards(eng::Scene& scene, UIManager* ui, eng::Transform* root) {
    RegisterDailyRewardTemplates();
    auto* manager = scene.CreateObject("DailyRewardsManager")->AddComponent<meta::DailyRewardsManager>();
    manager->rewards1 = Calendar("DailyRewards/Calendar1");
    manager->rewards2 = Calendar("DailyRewards/Calendar2");
    manager->rewards3 = Calendar("DailyRewards/Calendar3");

    eng::GameObject* object = scene.CreateObject("DailyRewardsPanel", root);
    auto* panel = object->AddComponent<DailyRewardsPanel>();
    panel->notClaimedRewards.Key = kNotClaimedKey;
    eng::GameObject* canvas = scene.CreateObject("DailyRewardsCanvas", object->transform());
    panel->dailyRewardsCanvas = canvas;
    // Two separate parents keep the last day's button apart from the others, so it can be laid out
    // on its own.
    panel->rewardButtonsRoot = scene.CreateObject("RewardButtonsRoot", canvas->transform());
    panel->lastDayRewardButtonRoot = scene.CreateObject("LastDayRewardButtonRoot", canvas->transform());
    panel->gemsBurstVfx = scene.CreateObject("GemsBurstVfx", canvas->transform())->AddComponent<eng::ParticleSystem>();
    // Listeners capture handles and resolve them on each click, so a click after the object is
    // gone does nothing instead of following a stale pointer.
    eng::Handle<eng::GameObject> shownPanel(object);
    scene.CreateObject("CloseButton", canvas->transform())->AddComponent<eng::ui::Button>()->onClick.Add([shownPanel] {
        // Hides the whole panel object, the same one the open buttons activate, so closing and
        // opening stay symmetrical.
        if (eng::GameObject* p = shownPanel.Get()) p->SetActive(false);
    });

    // The double-reward offer: the video claims twice, "NoThanksButton" claims once.
    eng::GameObject* offer = scene.CreateObject("DoubleRewardsRvProposal", canvas->transform());
    offer->SetActive(false);
    panel->doubleRewardsRvProposalPopUp = offer;
    eng::GameObject* video = scene.CreateObject("DoubleRewardsButton", offer->transform());
    video->AddComponent<eng::ui::Button>();
    auto* rv = video->AddComponent<RewardVideoButtonDoubleDailyRewards>();
    rv->rvPlacementName = kDoublePlacement;
    // The video button closes the same offer object that "NoThanksButton" hides, so either choice
    // leaves the panel without the offer on top.
    rv->objectToCloseAfterReward = offer;
    rv->dailyRewardsPanel = panel;
    rv->rvButtonAnimator = video->AddComponent<eng::Animator>();
    eng::Handle<DailyRewardsPanel> claimer(panel);
    eng::Handle<eng::GameObject> shownOffer(offer);
    scene.CreateObject("NoThanksButton", offer->transform())
        ->AddComponent<eng::ui::Button>()
        ->onClick.Add([claimer, shownOffer] {
            // The offer is hidden before the claim, so it is already gone when the panel handles
            // the rewards. Each handle is checked on its own, so losing one does not stop the
            // other step.
            if (eng::GameObject* o = shownOffer.Get()) o->SetActive(false);
            if (DailyRewardsPanel* p = claimer.Get()) p->GetRewards(false);
        });

    // Each menu's open button; the scene's listeners join the panel and the buttons.
    for (const eng::Handle<MainMenuUI>* handle : {&ui->refs.defaultMainMenuUI, &ui->refs.defaultMainMenuReworkUI}) {
        MainMenuUI* menu = handle->Get();
        // A menu that was not built is skipped, and the panel's matching button reference keeps
        // its initial value.
        if (!menu) continue;
        eng::GameObject* buttonObject = scene.CreateObject("OpenDailyRewardsButton", menu->transform());
        // The button starts hidden, and its object is handed to the panel below.
        buttonObject->SetActive(false);
        auto* open = buttonObject->AddComponent<OpenDailyRewardsButton>();
        open->button = buttonObject->AddComponent<eng::ui::Button>();
        open->notification = Make("DailyRewardsNotif", buttonObject->transform(), false);
        open->notClaimedRewards.Key = kNotClaimedKey;
        open->onOpenDailyRewardsPanel.Add([shownPanel] {
            if (eng::GameObject* p = shownPanel.Get()) p->SetActive(true);
        });
        // Both menus' buttons subscribe to the one panel, so opening it from either menu notifies
        // the two of them and their notifications can stay in step.
        panel->onPanelOpened.Add<&OpenDailyRewardsButton::OnPanelOpened>(open);
        panel->onPanelClosed.Add<&OpenDailyRewardsButton::OnPanelClosed>(open);
        // Compares the address of the reference, not the menu behind it: the loop's first pass
        // points at `defaultMainMenuUI` and fills `openPanelButton`, the second fills
        // `openPanelButtonNewMenu`. This holds even if the first menu was skipped.
        if (handle == &ui->refs.defaultMainMenuUI)
            panel->openPanelButton = buttonObject;
        else
            panel->openPanelButtonNewMenu = buttonObject;
    }
    return panel;
}

}  // namespace scenes
