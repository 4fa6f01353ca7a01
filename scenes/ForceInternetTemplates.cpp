/*
 * Builds the popup that stops play when the device has no connection, together with the small
 * animator controller it uses. The popup component sits on an active root object, and what the
 * player sees hangs under a "Content" child that is handed to the popup along with its animator,
 * panels and close button. Two buttons report back to the popup through click handlers, and a
 * shared predicate tells the stop behaviour whether a run is in progress.
 */
#include "scenes/ForceInternetTemplates.h"

#include <memory>

#include "eng/anim/Animator.h"
#include "eng/anim/AnimatorController.h"
#include "eng/scene/GameObject.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Widgets.h"
#include "game/flow/GameManager.h"
#include "game/meta/DefaultStopGameplayBehaviour.h"
#include "game/meta/RemoteForceInternetPopupConfig.h"
#include "meta/forceinternet/UIForceInternetPopup.h"

namespace scenes {

namespace {

// The reference layout of the canvas: the popup covers all of it.
constexpr eng::Vector2 kScreenSize{1080, 1920};

// The function-local static is filled on the first call, so later popups share the same read-only
// controller instead of building another.
std::shared_ptr<const eng::AnimatorController> PopupController() {
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        auto made = std::make_shared<eng::AnimatorController>();
        made->name = "ForceInternetPopupController";
        made->AddState("Idle");
        made->AddState("Popin", {"Popin", 0.25f, false, {}});
        // Resting in "Idle" keeps "Popin" from running as soon as the animator starts.
        made->defaultState = "Idle";
        return std::shared_ptr<const eng::AnimatorController>(made);
    }();
    return controller;
}

eng::GameObject* Child(eng::Scene& scene, const char* name, eng::Transform* parent, bool active = true) {
    eng::GameObject* object = scene.CreateObject(name, parent);
    object->SetActive(active);
    return object;
}

}  // namespace

meta::UIForceInternetPopup* BuildForceInternetPopup(eng::Scene& scene, eng::Transform* parent) {
    auto* popup = Child(scene, "UIForceInternetPopup", parent)->AddComponent<meta::UIForceInternetPopup>();
    popup->config = std::make_shared<game::RemoteForceInternetPopupConfig>();
    // The popup holds the game only in play; the phase is the flow's.
    popup->stopGameplayBehaviour = std::make_shared<game::DefaultStopGameplayBehaviour>([] {
        // The manager is looked up on each call rather than captured, so the predicate holds no
        // pointer to it; with no manager it answers false.
        const game::GameManager* flow = game::GameManager::Instance();
        return flow && flow->GetState() == game::EGamePhase::Gameplay;
    });
    eng::GameObject* content = Child(scene, "Content", popup->transform());
    content->AddComponent<eng::ui::RectTransform>()->sizeDelta = kScreenSize;
    auto* animator = content->AddComponent<eng::Animator>();
    // It pops in over a held game.
    animator->updateMode = eng::AnimatorUpdateMode::UnscaledTime;
    animator->SetRuntimeAnimatorController(PopupController());
    popup->content.push_back(content);
    popup->animator = animator;
    eng::GameObject* noConnection = Child(scene, "NoConnectionPanel", content->transform());
    popup->noConnectionPanel = noConnection;
    auto* tryAgain = Child(scene, "TryAgainButton", noConnection->transform())->AddComponent<eng::ui::Button>();
    tryAgain->onClick.Add<&meta::UIForceInternetPopup::OnTryAgainClicked>(popup);
    // Starts inactive while "NoConnectionPanel" starts active, so the two panels do not overlap in
    // the initial layout.
    popup->checkingConnectionPanel = Child(scene, "CheckingConnectionPanel", content->transform(), false);
    auto* close = Child(scene, "CloseButton", content->transform())->AddComponent<eng::ui::Button>();
    close->onClick.Add<&meta::UIForceInternetPopup::OnCloseClicked>(popup);
    popup->closeButton = close->gameObject();
    return popup;
}

}  // namespace scenes
