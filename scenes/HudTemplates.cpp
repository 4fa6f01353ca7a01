/*
 * Puts together the widgets drawn during a run and two popups about being offline. The HUD builder
 * fills in an existing `GameplayUI`, storing each widget it will drive later in one of that
 * component's fields, while the popup builders create their own root, hide it once it is complete
 * and return the component. Buttons are wired here except for the one on the no-connection popup,
 * whose handler is left to its user.
 */
#include "scenes/HudTemplates.h"

#include "eng/render/ParticleSystem.h"
#include "eng/scene/GameObject.h"
#include "eng/ui/Localization.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Widgets.h"
#include "game/screens/GameplayUI.h"
#include "game/screens/NoConnectionPopup.h"
#include "game/screens/OfflinePopUp.h"
#include "game/screens/UIArmorHolder.h"

namespace scenes {

namespace {

using namespace game;

// The reference layout of the canvas.
constexpr eng::Vector2 kScreenSize{1080, 1920};
// In the same units as the screen size above, so the window is a third of the reference width: 360
// of 1080.
constexpr eng::Vector2 kArmorWindowSize{360, 420};

eng::GameObject* Child(eng::Scene& scene, const char* name, eng::Transform* parent, bool active = true) {
    eng::GameObject* object = scene.CreateObject(name, parent);
    object->SetActive(active);
    return object;
}

eng::ui::Label* AddLabel(eng::Scene& scene, const char* name, eng::Transform* parent) {
    return Child(scene, name, parent)->AddComponent<eng::ui::Label>();
}

// The window is the outer rectangle that the HUD refers to; the holder inside it owns the
// background and the slots. The HUD keeps both, so the window can be hidden without touching the
// slots.
void BuildArmorWindow(eng::Scene& scene, GameplayUI* hud) {
    eng::GameObject* window = Child(scene, "ArmorWindow", hud->transform());
    window->AddComponent<eng::ui::RectTransform>()->sizeDelta = kArmorWindowSize;
    hud->armorWindow = window;
    auto* holder = Child(scene, "ArmorHolder", window->transform())->AddComponent<UIArmorHolder>();
    holder->mainHeroBg = Child(scene, "MainHeroBg", holder->transform())->AddComponent<eng::ui::Image>();
    // In `BodyPart` order; each slot's image shows only while the slot holds a part.
    const char* const slots[] = {"Head", "LArm", "RArm", "Torso", "LLeg", "RLeg"};
    // The holder's array sets the number of passes and the names are indexed by the same `i`, so
    // the array must not outgrow the six names. At `i` = 3, for example, the "Torso" object goes
    // into `armors[3]`. Reordering the names would put parts in the wrong slots.
    for (size_t i = 0; i < holder->armors.size(); ++i) {
        auto* slot = Child(scene, slots[i], holder->transform())->AddComponent<UIPartID>();
        slot->partSprite = Child(scene, "PartSprite", slot->transform(), false)->AddComponent<eng::ui::Image>();
        holder->armors[i] = slot;
    }
    hud->heroArmors = holder;
}

eng::ui::Button* AddButton(eng::Scene& scene, const char* name, eng::Transform* parent) {
    return Child(scene, name, parent)->AddComponent<eng::ui::Button>();
}

}  // namespace

void BuildHudWidgets(eng::Scene& scene, GameplayUI* hud) {
    hud->gameObject()->AddComponent<eng::ui::RectTransform>()->sizeDelta = kScreenSize;
    BuildArmorWindow(scene, hud);
    hud->wrongArmor = Child(scene, "WrongArmor", hud->transform(), false);
    auto* flash = Child(scene, "WrongArmorFlash", hud->transform())->AddComponent<eng::ui::Image>();
    // Red with zero alpha: the flash object is active but invisible until its alpha is raised.
    flash->color = eng::Color{1, 0, 0, 0};
    hud->wrongArmorFlash = flash;
    eng::GameObject* charge = Child(scene, "ChargeUI", hud->transform(), false);
    hud->chargeUI = charge;
    auto* fill = Child(scene, "ChargeFillBar", charge->transform())->AddComponent<eng::ui::Image>();
    // Starts empty, so the bar shows no leftover charge when its hidden parent is first activated.
    fill->SetFillAmount(0);
    hud->chargeFillBar = fill;
    hud->bossEjectMultiplier = AddLabel(scene, "BossEjectMultiplier", hud->transform());
    // Not "RestartButton": the level-failed screen's button of that name advances, this one undoes a run.
    eng::ui::Button* restart = AddButton(scene, "RestartLevelButton", hud->transform());
    restart->onClick.Add<&GameplayUI::RestartLevel>(hud);
    // The HUD stores the object and not the button, which is enough to show or hide it.
    hud->restartButton = restart->gameObject();
}

// The plain and the multiplied claim have separate handlers on the popup, so the two buttons must
// not swap theirs. The popup is hidden last, after it is fully wired.
OfflinePopUp* BuildOfflinePopUp(eng::Scene& scene, eng::Transform* parent) {
    auto* popup = Child(scene, "OfflinePopUp", parent)->AddComponent<OfflinePopUp>();
    eng::Transform* root = popup->transform();
    popup->amountText = AddLabel(scene, "AmountText", root);
    popup->amountx3Text = AddLabel(scene, "AmountX3Text", root);
    popup->gemsBurstVfx = Child(scene, "GemsBurstVfx", root)->AddComponent<eng::ParticleSystem>();
    AddButton(scene, "ClaimButton", root)->onClick.Add<&OfflinePopUp::ClaimAmountEarnedOnClick>(popup);
    AddButton(scene, "ClaimX3Button", root)->onClick.Add<&OfflinePopUp::ClaimAmountMultiOnClick>(popup);
    popup->gameObject()->SetActive(false);
    return popup;
}

NoConnectionPopup* BuildNoConnectionPopup(eng::Scene& scene, eng::Transform* parent) {
    auto* popup = Child(scene, "NoConnectionPopup", parent)->AddComponent<NoConnectionPopup>();
    // Its one button; the connection check wires it and sets its label's term.
    eng::ui::Button* button = AddButton(scene, "TryAgainButton", popup->transform());
    // The text component and its localizer share one object under the button. `BuildScreens` looks
    // the button up by name, so "TryAgainButton" must stay a direct child of the popup.
    AddLabel(scene, "Label", button->transform())->gameObject()->AddComponent<eng::ui::Localize>();
    popup->gameObject()->SetActive(false);
    return popup;
}

}  // namespace scenes
