/*
 * Builds interface pieces for scenes: a message banner made on demand through the template
 * registry, a full-screen fade, and the icons of a rewarded button. Registration loads the
 * banner's designer record and hands it to the factory, so it must run before a banner is
 * requested from the registry. The fade is one animator controller whose states write the alpha of
 * a canvas group, and that group must sit on the same object as the animator. The builders create
 * the objects, set which start hidden and store them in the game components that use them.
 */
#include "scenes/UiKitTemplates.h"

#include <memory>

#include "eng/World.h"
#include "eng/anim/Animator.h"
#include "eng/anim/AnimatorController.h"
#include "eng/anim/StateMachineBehaviour.h"
#include "eng/math/Mathf.h"
#include "eng/scene/Facades.h"
#include "eng/scene/GameObject.h"
#include "eng/scene/Scene.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Widgets.h"
#include "game/records/DesignerFile.h"
#include "game/screens/ButtonLoadingIcon.h"
#include "game/screens/CrossFadeUI.h"
#include "game/screens/MessageUI.h"
#include "kit/TemplateRegistry.h"

namespace scenes {

namespace {

// The fading layer's alpha over a state: from `from` at its start to `to` at its end.
struct FadeAlpha : eng::StateMachineBehaviour {
    FadeAlpha(float fromAlpha, float toAlpha) : from(fromAlpha), to(toAlpha) {}
    float from;
    float to;

    // Writes the alpha on entry too, so a new state's value does not wait for its first update.
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& state, int) override {
        Set(animator, state.normalizedTime);
    }
    void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& state, int) override {
        Set(animator, state.normalizedTime);
    }
    // With ends 1 and 0, a normalized time of 0.25 gives alpha 0.75. An object without a canvas
    // group is left alone.
    void Set(eng::Animator& animator, float normalizedTime) const {
        if (auto* group = animator.GetComponent<eng::ui::CanvasGroup>())
            group->alpha = eng::Mathf::Lerp(from, to, normalizedTime);
    }
};

std::shared_ptr<const eng::AnimatorController> CrossFadeController() {
    // Built on the first call and then shared as const by each fade, so a change here reaches all
    // of them.
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
        auto made = std::make_shared<eng::AnimatorController>();
        made->name = "CrossFadeController";
        made->AddParameter("HideScene", eng::AnimatorControllerParameterType::Bool);
        made->AddState("Revealed", {"Revealed", 1.0f, true, {}});
        // Named from the cover's side: FadeIn raises the layer's alpha and hides the scene,
        // FadeOut lowers it and shows the scene again.
        made->AddState("FadeIn", {"UI_ScreenFadeIn", 0.4f, false, {}});
        made->AddState("Hidden", {"Hidden", 1.0f, true, {}});
        made->AddState("FadeOut", {"UI_ScreenFadeOut", 0.4f, false, {}});
        made->defaultState = "Revealed";
        const std::vector<eng::AnimatorCondition> hide{{eng::AnimatorConditionMode::If, "HideScene", 0}};
        const std::vector<eng::AnimatorCondition> reveal{{eng::AnimatorConditionMode::IfNot, "HideScene", 0}};
        made->AddTransition("Revealed", "FadeIn", hide);
        // Carries no condition, so the end of the fade moves it on, not the flag.
        made->AddTransition("FadeIn", "Hidden").hasExitTime = true;
        // Lets a flag cleared during the fade turn it around without passing through Hidden; the
        // FadeOut to FadeIn transition does the same the other way.
        made->AddTransition("FadeIn", "FadeOut", reveal);
        made->AddTransition("Hidden", "FadeOut", reveal);
        made->AddTransition("FadeOut", "Revealed").hasExitTime = true;
        made->AddTransition("FadeOut", "FadeIn", hide);
        // The resting states have equal ends, so their alpha stays constant at any normalized
        // time.
        made->AddBehaviour("Revealed", FadeAlpha(0.0f, 0.0f));
        made->AddBehaviour("FadeIn", FadeAlpha(0.0f, 1.0f));
        made->AddBehaviour("Hidden", FadeAlpha(1.0f, 1.0f));
        made->AddBehaviour("FadeOut", FadeAlpha(1.0f, 0.0f));
        return std::shared_ptr<const eng::AnimatorController>(made);
    }();
    return controller;
}

eng::GameObject* MessageBanner(const std::shared_ptr<const game::MessageUIData>& data) {
    eng::GameObject* banner = eng::World::Current().CreateObject("MessageUI");
    banner->AddComponent<eng::ui::RectTransform>();
    auto* message = banner->AddComponent<game::MessageUI>();
    eng::GameObject* text = eng::World::Current().CreateObject("MessageText", banner->transform());
    message->messageText = text->AddComponent<eng::ui::Label>();
    text->AddComponent<eng::ui::RectTransform>()->sizeDelta = {800.0f, 200.0f};
    // Without a record the banner keeps the component's own values.
    if (data) message->TakeDesignerValues(*data);
    return banner;
}

}  // namespace

void RegisterUiKitTemplates() {
    // Read once with the scene (during its load, with its folder), so a banner shown in play copies values already
    // in memory.
    std::shared_ptr<const game::MessageUIData> data =
        game::TakeDesignerRecord<game::MessageUIData>(eng::Resources::Store(), game::MessageUIData::kDataPath);
    // The factory's copy of the pointer keeps the record alive after this function returns.
    kit::TemplateRegistry::Register("MessageUI", [data] { return MessageBanner(data); });
}

game::CrossFadeUI* BuildCrossFade(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* layer = scene.CreateObject("CrossFadeUI", parent);
    auto* fade = layer->AddComponent<game::CrossFadeUI>();
    // Starts at the alpha of the default state Revealed, so the layer is clear before the animator
    // first runs.
    layer->AddComponent<eng::ui::CanvasGroup>()->alpha = 0.0f;
    auto* animator = layer->AddComponent<eng::Animator>();
    // The fade runs while the game is frozen too.
    animator->updateMode = eng::AnimatorUpdateMode::UnscaledTime;
    animator->SetRuntimeAnimatorController(CrossFadeController());
    fade->animator = animator;
    eng::GameObject* cover = scene.CreateObject("Fade", layer->transform());
    // Only the child is switched off; the layer with the animator stays active.
    cover->SetActive(false);
    fade->fade = cover;
    return fade;
}

// Needs a non-null button, and one call per button, since each call adds another component and
// pair of icons.
void AddLoadingIcon(eng::Scene& scene, eng::Transform* button) {
    auto* icon = button->gameObject()->AddComponent<game::ButtonLoadingIcon>();
    icon->rvIcon = scene.CreateObject("RVIcon", button)->AddComponent<eng::ui::RectTransform>();
    eng::GameObject* loading = scene.CreateObject("LoadingIcon", button);
    loading->SetActive(false);
    icon->loadingIcon = loading->AddComponent<eng::ui::RectTransform>();
}

}  // namespace scenes
