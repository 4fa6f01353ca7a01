/*
 * Builds the object trees of the level-end screens and fills the pointer fields of their
 * components. Control runs from BuildLevelEndScreens through one builder per screen, and the order
 * matters: the item offer comes first because the success screen keeps a pointer to it, and the
 * success screen comes before the reveal because the reveal puts a canvas on its object. The
 * progress and wheel widgets exist twice, in a default and a merged panel, so shared helpers
 * create them and hand them back for the caller to store. Video buttons carry a component that
 * points back to the screen they serve.
 */
#include "scenes/LevelEndTemplates.h"

#include <string>

#include "eng/scene/GameObject.h"
#include "eng/scene/Scene.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Localization.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Widgets.h"
#include "game/ads/RewardVideoButtonsLevelEnd.h"
#include "game/kit/Characters.h"
#include "game/screens/HeroFillModule.h"
#include "game/screens/LevelFailedUI.h"
#include "game/screens/LevelSuccessUI.h"
#include "game/screens/RandomItemReward.h"
#include "game/screens/UIHeroIdentityHolder.h"
#include "game/screens/UIManager.h"
#include "game/screens/UnlockedEndModel.h"
#include "game/screens/WheelOfFortune.h"
#include "game/services/RateGamePrompt.h"
#include "scenes/UiKitTemplates.h"

namespace scenes {

namespace {

using namespace game;

// The active flag is set before the object is returned, so ChildWith adds its component to an
// object that is already in its starting state.
eng::GameObject* Child(eng::Scene& scene, const char* name, eng::Transform* parent, bool active = true) {
    eng::GameObject* object = scene.CreateObject(name, parent);
    object->SetActive(active);
    return object;
}

// Returns the new component, not the object; callers that need to add more to the same object go
// through gameObject().
template <class T>
T* ChildWith(eng::Scene& scene, const char* name, eng::Transform* parent, bool active = true) {
    return Child(scene, name, parent, active)->AddComponent<T>();
}

// Makes only the button and its loading icon. The caller still has to add the matching
// RewardVideoButton component, as each caller in this code does.
eng::ui::Button* RewardedButton(eng::Scene& scene, const char* name, eng::Transform* parent, bool active = true) {
    auto* button = ChildWith<eng::ui::Button>(scene, name, parent, active);
    AddLoadingIcon(scene, button->transform());
    return button;
}

// Non-owning pointers that carry the new widgets back to the builder, which copies them into
// either the default or the merged fields of the screen.
struct Progress {
    HeroFillModule* hero = nullptr;
    eng::ui::Image* bar = nullptr;
    eng::ui::Label* percent = nullptr;
};

// The next hero's picture, its cover bar (fully covered at first) and the percent label.
Progress AddProgress(eng::Scene& scene, eng::Transform* panel, const std::string& suffix) {
    Progress progress;
    // The suffix keeps the two sets of names apart within one screen: "" gives "NextHero" and
    // "FillBar", "Merged" gives "NextHeroMerged" and "FillBarMerged".
    progress.hero = ChildWith<HeroFillModule>(scene, ("NextHero" + suffix).c_str(), panel);
    progress.hero->heroBg = ChildWith<eng::ui::Image>(scene, ("HeroBg" + suffix).c_str(), progress.hero->transform());
    progress.hero->locked = ChildWith<eng::ui::Image>(scene, ("Locked" + suffix).c_str(), progress.hero->transform());
    // Room for any hero's pose name: the next hero is announced in menu and play frames, which allocate nothing.
    for (eng::ui::Image* image : {progress.hero->heroBg.Get(), progress.hero->locked.Get()}) image->sprite.reserve(64);
    // The bar and the label hang on the panel, beside the hero and not under it, so hiding the
    // hero object leaves them alone.
    progress.bar = ChildWith<eng::ui::Image>(scene, ("FillBar" + suffix).c_str(), panel);
    progress.percent = ChildWith<eng::ui::Label>(scene, ("PercentText" + suffix).c_str(), panel);
    return progress;
}

// Same role as Progress: a temporary carrier, since one WheelOfFortune keeps two sets of these
// pointers.
struct WheelWidgets {
    eng::ui::RectTransform* arrow = nullptr;
    eng::ui::Label* buttonLabel = nullptr;
    eng::ui::Label* finalAmount = nullptr;
};

// The wheel's arrow, its video button (`RewardVideoButtonMultiply`) with the "Get X" label, and the final amount.
WheelWidgets AddWheel(eng::Scene& scene, eng::Transform* panel, LevelSuccessUI* screen, const std::string& suffix) {
    WheelWidgets wheel;
    wheel.arrow = ChildWith<eng::ui::RectTransform>(scene, ("Arrow" + suffix).c_str(), panel);
    eng::ui::Button* button = RewardedButton(scene, ("MultiplyButton" + suffix).c_str(), panel);
    // The default and the merged button both get the same screen, so a reward from either one
    // reaches one LevelSuccessUI.
    button->gameObject()->AddComponent<RewardVideoButtonMultiply>()->levelSuccessUI = screen;
    // Label and Localize must share this object, which is separate from the button so that the
    // button keeps its own components.
    eng::GameObject* text = Child(scene, ("MultiplyButtonText" + suffix).c_str(), button->transform());
    wheel.buttonLabel = text->AddComponent<eng::ui::Label>();
    text->AddComponent<eng::ui::Localize>();
    wheel.finalAmount = ChildWith<eng::ui::Label>(scene, ("FinalRewardAmount" + suffix).c_str(), panel);
    return wheel;
}

// The component sits on the holder, which stays active, while the panel below it starts hidden.
// Showing or hiding the offer therefore means switching the panel, not the object that carries the
// logic.
RandomItemReward* BuildRandomItemOffer(eng::Scene& scene, eng::Transform* root) {
    eng::GameObject* holder = scene.CreateObject("RandomItemReward", root);
    eng::GameObject* panel = Child(scene, "RandomItemPanel", holder->transform(), false);
    auto* offer = holder->AddComponent<RandomItemReward>();
    offer->panel = panel;
    offer->itemImage = ChildWith<eng::ui::Image>(scene, "ItemImage", panel->transform());
    offer->unlockButton = RewardedButton(scene, "UnlockItemButton", panel->transform());
    // The link runs both ways: the offer knows its button, and the video component on that button
    // knows the offer.
    offer->unlockButton->gameObject()->AddComponent<RewardVideoButtonClaimWeapon>()->randomItemReward = offer;
    // Starts hidden, while the "NoThanksButton" beside it starts active and appears together with
    // the panel.
    offer->continueButton = ChildWith<eng::ui::Button>(scene, "ContinueButton", panel->transform(), false);
    offer->noThanksButton = ChildWith<eng::ui::Button>(scene, "NoThanksButton", panel->transform());
    return offer;
}

// Four alternative panels are created with their own active flag off: hero progress, x3 video,
// wheel, and wheel with progress. The continue button and the collected label lie outside them, so
// they don't depend on which panel is chosen.
LevelSuccessUI* BuildSuccessScreen(eng::Scene& scene, eng::Transform* root, RandomItemReward* offer) {
    eng::GameObject* object = scene.CreateObject("LevelSuccessUI", root);
    auto* screen = object->AddComponent<LevelSuccessUI>();
    eng::Transform* at = object->transform();
    screen->continueButton = ChildWith<eng::ui::Button>(scene, "ContinueButton", at);
    screen->currentLevelCollected = ChildWith<eng::ui::Label>(scene, "CurrentLevelCollected", at);

    eng::GameObject* percentPanel = Child(scene, "HeroPercentUI", at, false);
    const Progress progress = AddProgress(scene, percentPanel->transform(), "");
    screen->heroPercentUI = percentPanel;
    screen->defaultNextHero = progress.hero;
    screen->defaultFillBar = progress.bar;
    screen->defaultPercentText = progress.percent;

    eng::GameObject* plain = Child(scene, "NoMultyUI", at, false);
    screen->noMultyUI = plain;
    screen->timesThreeButton = RewardedButton(scene, "MultiplyX3Button", plain->transform());
    screen->timesThreeButton->gameObject()->AddComponent<RewardVideoButtonMultiplyReward>()->levelSuccessUI = screen;

    // A single wheel component serves both wheel panels. It sits on the screen object because
    // neither panel may own it: each can be hidden while the other is in use.
    auto* wheel = object->AddComponent<WheelOfFortune>();
    screen->wheel = wheel;
    eng::GameObject* wheelPanel = Child(scene, "WheelMultyUI", at, false);
    screen->wheelMultyUI = wheelPanel;
    const WheelWidgets wheelDefault = AddWheel(scene, wheelPanel->transform(), screen, "");
    wheel->arrowDefault = wheelDefault.arrow;
    wheel->crystalMultiButtonDefault = wheelDefault.buttonLabel;
    wheel->finalRewardAmountDefault = wheelDefault.finalAmount;

    // Combines progress and wheel in one panel, so it gets a second full set of widgets instead of
    // moving the default ones between parents.
    eng::GameObject* merged = Child(scene, "WheelMultyAndHeroPercentUI", at, false);
    screen->wheelMultyAndHeroPercentUI = merged;
    const Progress progressMerged = AddProgress(scene, merged->transform(), "Merged");
    screen->nextHeroMerged = progressMerged.hero;
    screen->fillBarMerged = progressMerged.bar;
    screen->percentTextMerged = progressMerged.percent;
    screen->gemsCollectedLevelMerged =
        ChildWith<eng::ui::Label>(scene, "GemsCollectedLevelMerged", merged->transform());
    const WheelWidgets wheelMerged = AddWheel(scene, merged->transform(), screen, "Merged");
    wheel->arrowMerged = wheelMerged.arrow;
    wheel->crystalMultiButtonMerged = wheelMerged.buttonLabel;
    wheel->finalRewardAmountMerged = wheelMerged.finalAmount;

    screen->randomItem = offer;
    // Only the root's flag changes here. The four panels keep their own cleared flags, so showing
    // the screen also requires switching on the wanted panel.
    object->SetActive(false);
    return screen;
}

// The reveal: a turntable with one hidden model per hero, the hero's name, and its three buttons. The close button
// declines the offer of a priced hero, so it is the offer's "NoThanksButton".
void BuildHeroReveal(eng::Scene& scene, eng::Transform* root, LevelSuccessUI* success) {
    eng::GameObject* object = scene.CreateObject("UnlockedEndModel", root);
    // Everything visible hangs below this hidden object, so the reveal component on the parent
    // stays on an active object while nothing is shown.
    eng::GameObject* assets = Child(scene, "UnlockAssets", object->transform(), false);
    eng::GameObject* turntable = Child(scene, "MainModel", assets->transform());
    // Walks the enum values from Vexmoor to Hexana, both included, so the heroes must be numbered
    // without gaps. A hero added after Hexana gets no model until the upper bound moves.
    for (int h = static_cast<int>(Characters::Vexmoor); h <= static_cast<int>(Characters::Hexana); ++h) {
        const auto hero = static_cast<Characters>(h);
        eng::GameObject* model =
            Child(scene, ("Model" + std::string(CharactersName(hero))).c_str(), turntable->transform(), false);
        // The tag holds the enum value itself, so a model's hero can be read without taking its
        // name apart.
        model->AddComponent<UIHeroIdentityHolder>()->hero = hero;
    }
    auto* reveal = object->AddComponent<UnlockedEndModel>();
    reveal->unlockAssets = assets;
    reveal->mainModel = turntable->transform();
    reveal->heroNameText = ChildWith<eng::ui::Label>(scene, "HeroNameText", assets->transform());
    // All three buttons of the reveal start hidden, so showing "UnlockAssets" alone gives the
    // player none of them.
    eng::ui::Button* claim = ChildWith<eng::ui::Button>(scene, "ClaimButton", assets->transform(), false);
    ChildWith<eng::ui::Label>(scene, "ClaimButtonText", claim->transform());
    reveal->crystalButton = claim;
    reveal->videoButton = RewardedButton(scene, "ClaimVideoButton", assets->transform(), false);
    reveal->videoButton->gameObject()->AddComponent<RewardVideoButtonUnlockHero>()->unlockedEndModel = reveal;
    reveal->closeButton = ChildWith<eng::ui::Button>(scene, "NoThanksButton", assets->transform(), false);
    // What the reveal hides while it shows: the success screen's controls.
    reveal->mainCanvasGO = success->gameObject()->AddComponent<eng::ui::Canvas>();
}

// Restart is available as soon as the screen shows, whereas revive and skip start hidden and must
// be switched on. Each of those two is stored twice, as button and as video component, and the
// component points back to the screen.
LevelFailedUI* BuildFailedScreen(eng::Scene& scene, eng::Transform* root) {
    eng::GameObject* object = scene.CreateObject("LevelFailedUI", root);
    auto* failed = object->AddComponent<LevelFailedUI>();
    failed->restartButton = ChildWith<eng::ui::Button>(scene, "RestartButton", object->transform());
    failed->reviveButton = RewardedButton(scene, "ReviveButton", object->transform(), false);
    auto* revive = failed->reviveButton->gameObject()->AddComponent<RewardVideoButtonRevive>();
    revive->levelFailedUI = failed;
    failed->reviveVideo = revive;
    failed->skipButton = RewardedButton(scene, "SkipButton", object->transform(), false);
    auto* skip = failed->skipButton->gameObject()->AddComponent<RewardVideoButtonSkipLevel>();
    skip->levelFailedUI = failed;
    failed->skipVideo = skip;
    object->SetActive(false);
    return failed;
}

}  // namespace

void BuildLevelEndScreens(eng::Scene& scene, UIManager* ui, eng::Transform* root) {
    // Created without a parent, so it doesn't belong to the screens under `root` and isn't hidden
    // with them.
    scene.CreateObject("RateGamePrompt")->AddComponent<RateGamePrompt>();
    RandomItemReward* offer = BuildRandomItemOffer(scene, root);
    LevelSuccessUI* success = BuildSuccessScreen(scene, root, offer);
    // `ui` must not be null. Only the success and failed screens are stored in it; the item offer
    // is reached through the success screen's `randomItem`.
    ui->refs.levelSuccessUI = success;
    BuildHeroReveal(scene, root, success);
    ui->refs.levelFailedUI = BuildFailedScreen(scene, root);
}

}  // namespace scenes
