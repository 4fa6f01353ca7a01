/*
 * Answers what can be seen and pressed in the world at this moment: buttons, labels, covering
 * popups, full-screen ads and hazards. ListButtons fills a cached list that ShownButton and
 * ShownButtonUnder then search without refreshing it, so it has to run before them whenever the
 * world may have changed. The popup, ad and label queries ask the world anew on each call. The
 * lists hold plain pointers and are handed out by reference, so a later refill changes what an
 * earlier caller still holds.
 */
#include "app/autopilot/Perception.h"

#include <algorithm>
#include <array>

#include "eng/physics/Collider.h"
#include "game/gameplay/BodyPartSpawner.h"
#include "game/gameplay/BonusBodyPartSpawner.h"
#include "game/gameplay/Collectable.h"
#include "game/gameplay/InputController.h"
#include "game/gameplay/KeyCollectable.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/PlayerFinishTap.h"
#include "game/gameplay/PunchingMachineManager.h"
#include "game/meta/LetterCollectable.h"
#include "game/records/GameConfiguration.h"
#include "game/screens/NoConnectionPopup.h"
#include "game/services/ABManager.h"
#include "game/services/AdManager.h"
#include "meta/forceinternet/UIForceInternetPopup.h"

namespace app {

namespace {

// What the runner must not run into.
bool IsHazard(const eng::GameObject& object) {
    // Built on the first call and shared from then on, so the tag names are looked up once and not
    // for each object tested.
    static const std::array<eng::Tag, 5> hazards = {eng::Tag::Of("Obstacle"), eng::Tag::Of("Laser"),
                                                    eng::Tag::Of("Rocket"), eng::Tag::Of("StartFall"),
                                                    eng::Tag::Of("Grunt")};
    return std::any_of(hazards.begin(), hazards.end(), [&](eng::Tag tag) { return object.CompareTag(tag); });
}

}  // namespace

Perception::Perception() {
    buttons_.reserve(64);
    labels_.reserve(256);
}

// Tags and trigger flags are given when a thing is built and kept.
bool Perception::IsHazardTrigger(const eng::Collider& collider) {
    // The trigger flag comes first, so tags are compared for triggers only; a solid collider with
    // a hazard tag does not count.
    return collider.isTrigger && IsHazard(*collider.gameObject());
}

bool Perception::Shown(const eng::Component& c) {
    const eng::GameObject* object = c.gameObject();
    return c.IsAlive() && object && object->IsAlive() && object->activeInHierarchy();
}

void Perception::LookAroundOnce(eng::World& world) {
    if (lookedAround_) return;
    // Set before the searches, whose results are dropped here; a second call does nothing, even
    // with another world.
    lookedAround_ = true;
    world.FindObjectOfType<game::PlayerFinishTap>();
    world.FindObjectOfType<game::GameConfiguration>();
    world.FindObjectOfType<game::LevelManager>();
    world.FindObjectOfType<game::InputController>();
    world.FindObjectOfType<game::ABManager>();
    world.FindObjectOfType<game::PunchingMachineManager>();
    pickups.All(world);
    bonusPickups.All(world);
    gems.All(world);
    keys.All(world);
    letters.All(world);
    hazards.All(world, IsHazardTrigger);
}

const std::vector<eng::ui::Button*>& Perception::ListButtons(eng::World& world) {
    const uint64_t buttons = world.TypeStamp<eng::ui::Button>();
    const uint64_t activation = world.ActivationStamp();
    // Both stamps must match for the list to be reused, so a change in either one brings a new
    // search. The flag forces the first search even if the stamps happen to equal their starting
    // values.
    if (buttonsListed_ && buttons == buttonsStamp_ && activation == buttonsActivation_) return buttons_;
    world.FindObjectsOfType(buttons_);
    buttonsListed_ = true;
    buttonsStamp_ = buttons;
    buttonsActivation_ = activation;
    return buttons_;
}

// The name is compared first: most buttons differ from it in length alone, and a name read costs less than
// asking whether the button can be pressed.
eng::ui::Button* Perception::ShownButton(std::string_view name) const {
    for (eng::ui::Button* b : buttons_)
        if (b->name() == name && b->CanClick()) return b;
    return nullptr;
}

// Tells apart buttons that share a name by their direct parent only; a grandparent's name does not
// match, and a button without a parent is passed over. The first match in list order wins.
eng::ui::Button* Perception::ShownButtonUnder(std::string_view name, std::string_view parent) const {
    for (eng::ui::Button* b : buttons_)
        if (b->name() == name && b->CanClick() && b->transform()->parent() &&
            b->transform()->parent()->gameObject()->name() == parent)
            return b;
    return nullptr;
}

// The force-internet popup takes precedence: the no-connection popup is looked at only when the
// first is absent or not open. A popup can be up with no button to press, so callers have to check
// both.
Perception::CoveringPopup Perception::HoldingPopup(const eng::World& world) const {
    CoveringPopup popup;
    if (const meta::UIForceInternetPopup* force = world.FindObjectOfType<meta::UIForceInternetPopup>();
        force && force->IsOpened()) {
        popup.up = true;
        popup.limited = true;
        // Shown with its panel: hidden during a connection test.
        if (const eng::GameObject* panel = force->noConnectionPanel.Get())
            popup.button = panel->GetComponentInChildren<eng::ui::Button>();
    } else if (const game::NoConnectionPopup* lost = world.FindObjectOfType<game::NoConnectionPopup>();
               lost && !lost->isHiding) {
        popup.up = true;
        popup.button = lost->gameObject()->GetComponentInChildren<eng::ui::Button>();
    }
    return popup;
}

bool Perception::FullScreenAdShown(const eng::World& world) {
    const game::AdManager* ads = world.FindObjectOfType<game::AdManager>();
    return ads && ads->isShowingAd;
}

// Searched again on every call, with no stamps to spare the work; the vector is reused to keep its
// capacity.
const std::vector<eng::ui::Label*>& Perception::Labels(eng::World& world) {
    world.FindObjectsOfType(labels_);
    return labels_;
}

}  // namespace app
