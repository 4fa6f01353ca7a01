/*
 * Builds UI object trees in code: the level nodes of the top bar, the bonus result with its two
 * level offers, and the prize of the treasure hunt. Small helpers create named objects under a
 * parent and set their active flag, and the builders store the resulting components and objects in
 * the fields of the owning screen. Two offers come from one shared builder and differ in their
 * names, while the screen's canvas is handed to both. The bonus builder ends by publishing its
 * results in the UI manager's references, so that manager must exist before it runs. Buttons are
 * wired here to the screen they act on.
 */
#include "scenes/BonusOfferTemplates.h"

#include <iterator>
#include <string>

#include "eng/scene/GameObject.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Localization.h"
#include "eng/ui/Widgets.h"
#include "game/ads/RewardVideoButtonBonusLevel.h"
#include "game/kit/BonusCharacters.h"
#include "game/meta/GameController.h"
#include "game/meta/RandomHeroSelector.h"
#include "game/screens/BonusLevelSelectUI.h"
#include "game/screens/BonusLevelSelectUIContainer.h"
#include "game/screens/BonusLevelSelectUIStyler.h"
#include "game/screens/BonusLevelSuccessUI.h"
#include "game/screens/LevelProgressUI.h"
#include "game/screens/UIBodyPartEnabler.h"
#include "game/screens/UIHeroIdentityHolder.h"
#include "game/screens/UIManager.h"
#include "game/screens/WorldIndicator.h"
#include "scenes/UiKitTemplates.h"

namespace scenes {

namespace {

using namespace game;

// Sets the object's own active flag after creating it under the parent; children added later get
// their own flag, so a hidden parent can hold children that are marked active.
eng::GameObject* Make(eng::Scene& scene, const std::string& name, eng::Transform* parent, bool active = true) {
    eng::GameObject* object = scene.CreateObject(name, parent);
    object->SetActive(active);
    return object;
}

// Returns the button component rather than its object, so a caller can attach a listener directly
// and reach the object through `gameObject()` when a field needs it.
eng::ui::Button* AddButton(eng::Scene& scene, const char* name, eng::Transform* parent, bool active = true) {
    return Make(scene, name, parent, active)->AddComponent<eng::ui::Button>();
}

// The composite figure: one set of six parts per hero, all hidden until the loop shows some.
void AddCompositeFigure(eng::Scene& scene, eng::Transform* parent) {
    // The array's order becomes the order of each hero's `bodyParts`, so index 0 is the head and
    // index 5 the right leg for all heroes alike.
    static constexpr const char* kParts[] = {"CompositeHead",  "CompositeLArm", "CompositeRArm",
                                             "CompositeTorso", "CompositeLLeg", "CompositeRLeg"};
    for (int i = 0; i < kCompositeHeroes; ++i) {
        eng::GameObject* hero = Make(scene, "CompositeHero" + std::to_string(i), parent);
        auto* enabler = hero->AddComponent<UIBodyPartEnabler>();
        // Object names count from 0 but the hero values from 1: "CompositeHero0" gets value 1 and
        // "CompositeHero12" gets value 13. Value 0 is left out.
        enabler->hero = static_cast<Characters>(i + 1);
        enabler->bodyParts.reserve(std::size(kParts));
        // Hiding is done per part while the hero object keeps its active flag, so one part of one
        // hero can be shown without touching that hero's other five.
        for (const char* part : kParts) enabler->bodyParts.emplace_back(Make(scene, part, hero->transform(), false));
    }
}

// Splits each offer into an active screen object, which carries the logic, and a hidden content
// child, which carries the canvas, the styler and everything visible. Both the screen and the
// styler receive references into that content. `container` supplies the parent transform and must
// not be null, whereas `mainCanvas` is just stored and may be null.
BonusLevelSelectUI* AddBonusOffer(eng::Scene& scene, const char* name, const char* contentName,
                                  eng::Component* container, eng::ui::Canvas* mainCanvas) {
    auto* screen = Make(scene, name, container->transform())->AddComponent<BonusLevelSelectUI>();
    screen->mainCanvas = mainCanvas;
    // The offer is drawn over the main canvas, which it disables while it shows.
    eng::GameObject* content = Make(scene, contentName, screen->transform(), false);
    content->AddComponent<eng::ui::Canvas>();
    auto* styler = content->AddComponent<BonusLevelSelectUIStyler>();
    screen->bonusScreenAssets = styler;

    eng::GameObject* turntable = Make(scene, "BonusLevelModel", content->transform());
    screen->bonusLevelModel = turntable;
    eng::GameObject* female = Make(scene, "OfferFemaleModel", turntable->transform());
    styler->femaleModel = female;
    // One model per named enum value, so a hero added to the name table gets its object here
    // without a change to this loop. `None` is skipped because it stands for no hero.
    for (const auto& named : NamesOf(BonusCharacters::None)) {
        if (named.value == BonusCharacters::None) continue;
        eng::GameObject* model =
            Make(scene, std::string("OfferBonusHero") + std::string(named.name), female->transform(), false);
        // The enum value is kept on the model itself, so it can be matched to a hero without
        // parsing the object's name.
        model->AddComponent<UIBonusCharIdentityHolder>()->hero = named.value;
    }
    // Starts hidden while the female branch starts shown, so the turntable does not present both
    // at once; the styler holds both references.
    eng::GameObject* male = Make(scene, "OfferMaleModel", turntable->transform(), false);
    styler->maleModel = male;
    AddCompositeFigure(scene, male->transform());
    // One picture per premade composite hero of the runner.
    screen->premadeHeroImage.reserve(3);
    // The list index matches the number in the name, so entry 2 is "PremadeHeroImage2".
    for (int i = 0; i < 3; ++i)
        screen->premadeHeroImage.emplace_back(
            Make(scene, "PremadeHeroImage" + std::to_string(i), content->transform(), false));

    // The video button starts shown and the free one below starts hidden. Both are handed to the
    // styler, and both work on this same screen: the video through its component's reference, the
    // free one through its listener.
    eng::ui::Button* rv = AddButton(scene, "PlayBonusLevelRVButton", content->transform());
    rv->gameObject()->AddComponent<RewardVideoButtonBonusLevel>()->bonusLevelSelectUI = screen;
    AddLoadingIcon(scene, rv->transform());
    styler->buttonPlayRv = rv->gameObject();
    eng::ui::Button* play = AddButton(scene, "PlayBonusLevelButton", content->transform(), false);
    play->onClick.Add<&BonusLevelSelectUI::GoToBonusLevel>(screen);
    styler->buttonPlay = play->gameObject();
    // Its listener is the offer's own while the offer is open.
    screen->closeButton = AddButton(scene, "NoThanksButton", content->transform(), false);
    return screen;
}

}  // namespace

// Appends to the bar's `indicators` without clearing them, so it is meant to run once per bar: a
// second call would leave ten entries and a second set of objects. Without a `progression` object
// the nodes go directly under the bar.
void AddLevelProgressNodes(eng::Scene& scene, LevelProgressUI* bar) {
    eng::Transform* group = bar->progression ? bar->progression->transform() : bar->transform();
    eng::GameObject* number = Make(scene, "CurrentLevelText", group);
    bar->currentLevelText = number->AddComponent<eng::ui::Label>();
    number->AddComponent<eng::ui::Localize>();
    // Nodes are appended in index order, so on a bar that starts with an empty list
    // `indicators[k]` is "WorldIndicatorK" with the same number, 0 to 4.
    for (int k = 0; k < kLevelNodes; ++k) {
        eng::GameObject* object = Make(scene, "WorldIndicator" + std::to_string(k), group);
        auto* node = object->AddComponent<WorldIndicator>();
        // Each node starts in the locked look: the locked background, the locked line and the
        // number are active, while the current-level and bonus marks are hidden.
        node->currentLevelBackground = Make(scene, "CurrentLevelBackground", object->transform(), false);
        node->currentLevelLine = Make(scene, "CurrentLevelLine", object->transform(), false);
        node->lockedLevelBackground = Make(scene, "LockedLevelBackground", object->transform());
        node->lockedLevelLine = Make(scene, "LockedLevelLine", object->transform());
        node->lockedBonusLevelIcon = Make(scene, "LockedBonusLevelIcon", object->transform(), false);
        node->isBonusLevelIcon = Make(scene, "IsBonusLevelIcon", object->transform(), false);
        node->currentLevelArrow = Make(scene, "CurrentLevelArrow", object->transform(), false);
        node->levelText = Make(scene, "LevelText", object->transform())->AddComponent<eng::ui::Label>();
        node->levelCompletedColor = eng::Color{0.55f, 0.55f, 0.55f, 1.0f};
        bar->indicators.emplace_back(node);
    }
}

// Needs a valid `ui` and `root`. If `root` has no canvas component, both offers receive null as
// their main canvas.
void BuildBonusOfferScreens(eng::Scene& scene, UIManager* ui, eng::Transform* root) {
    eng::GameObject* resultObject = Make(scene, "BonusLevelSuccessUI", root);
    auto* result = resultObject->AddComponent<BonusLevelSuccessUI>();
    result->amountEarned = Make(scene, "AmountEarned", resultObject->transform())->AddComponent<eng::ui::Label>();
    AddButton(scene, "ContinueButton", resultObject->transform())
        ->onClick.Add<&BonusLevelSuccessUI::ContinueOnClick>(result);
    // Only the result's root is hidden; its label and button keep their active flags, so
    // activating this one object brings the whole screen back.
    resultObject->SetActive(false);
    ui->refs.bonusLevelSuccessUI = resultObject;

    auto* container = Make(scene, "BonusLevelSelectUIContainer", root)->AddComponent<BonusLevelSelectUIContainer>();
    // The screen's canvas when it has one; the offers' own canvases are drawn over it.
    eng::ui::Canvas* mainCanvas = root->gameObject()->GetComponent<eng::ui::Canvas>();
    // The screens stay shown while in use; what opens and closes is their offer, named after the screen.
    container->defaultUI = AddBonusOffer(scene, "DefaultBonusLevelSelect", "BonusLevelSelectUI", container, mainCanvas);
    container->bonusLevelAfterEveryBossLevelUI = AddBonusOffer(
        scene, "AfterEveryBossBonusLevelSelect", "BonusLevelAfterEveryBossLevelUI", container, mainCanvas);
    // Set last, once both offers are in the container, so whoever reads this reference finds them
    // in place.
    ui->refs.bonusLevelSelection = container;
}

// Links the prize to the hunt through the selector's `miniGame`. The large image starts shown and
// the crystal hidden, and the prize itself stays active so that it follows the visibility of
// `panel`.
void AddHeroPrize(eng::Scene& scene, GameController* hunt, eng::GameObject* panel) {
    eng::GameObject* prize = Make(scene, "HeroPrize", panel->transform());
    auto* selector = prize->AddComponent<RandomHeroSelector>();
    selector->largeImage = Make(scene, "LargeImage", prize->transform())->AddComponent<eng::ui::Image>();
    selector->crystalImage = Make(scene, "CrystalImage", prize->transform(), false)->AddComponent<eng::ui::Image>();
    selector->miniGame = hunt;
}

}  // namespace scenes
