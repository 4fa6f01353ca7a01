/*
 * Builds the visible side of what the player owns, in three independent steps: icon templates for
 * a gem and a key, the gem counter and key row on the level bar, and hidden models of the items
 * under the runner. The bar and the item list receive references to the objects made here. The
 * item step needs the runner's model holder to exist already.
 */
#include "scenes/WalletTemplates.h"

#include <string>

#include "eng/World.h"
#include "eng/scene/GameObject.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Widgets.h"
#include "game/economy/PlayerItems.h"
#include "game/gameplay/Player.h"
#include "game/records/ItemData.h"
#include "game/screens/LevelProgressUI.h"
#include "game/screens/PowelLevel.h"
#include "game/screens/UIKeys.h"
#include "kit/TemplateRegistry.h"

namespace scenes {

namespace {

// One image per key the wallet can bank.
constexpr int kKeySlots = 3;

// An icon of the canvas: a rectangle with its picture.
eng::GameObject* Icon(const char* name, const char* sprite, eng::Vector2 size) {
    eng::GameObject* icon = eng::World::Current().CreateObject(name);
    icon->AddComponent<eng::ui::RectTransform>()->sizeDelta = size;
    icon->AddComponent<eng::ui::Image>()->sprite = sprite;
    return icon;
}

// Adds the RectTransform itself, so callers fetch that one instead of adding another. The position
// is written both to the transform and, without z, to the anchor.
eng::GameObject* Child(eng::Scene& scene, const char* name, eng::GameObject* parent, eng::Vector3 at) {
    eng::GameObject* child = scene.CreateObject(name, parent->transform());
    child->transform()->SetLocalPosition(at);
    child->AddComponent<eng::ui::RectTransform>()->anchoredPosition = {at.x, at.y};
    return child;
}

}  // namespace

void RegisterWalletTemplates() {
    kit::TemplateRegistry::Register("CrystalUI", [] { return Icon("CrystalUI", "icon_gem", {64, 64}); });
    kit::TemplateRegistry::Register("KeyUI", [] { return Icon("KeyUI", "icon_key", {64, 64}); });
}

void AddWalletWidgets(eng::Scene& scene, game::LevelProgressUI* bar) {
    eng::GameObject* root = bar->gameObject();
    // In the bar's top corners: the gem counter on the left, the keys on the right.
    eng::GameObject* gems = Child(scene, "CurrencyImage", root, {-380, 880, 0});
    gems->AddComponent<eng::ui::Image>()->sprite = "icon_gem";
    auto* counter = gems->AddComponent<game::PowelLevel>();
    counter->powerText = scene.CreateObject("PowerText", gems->transform())->AddComponent<eng::ui::Label>();
    bar->currencyImage = gems;

    eng::GameObject* holder = Child(scene, "KeysHolder", root, {380, 880, 0});
    auto* widget = holder->AddComponent<game::UIKeys>();
    eng::ui::RectTransform* rect = holder->GetComponent<eng::ui::RectTransform>();
    // Replaces the x of 380 given above with the widget's own rest position; the y of 880 stays.
    rect->anchoredPosition.x = game::UIKeys::kRestX;
    widget->ownPos = rect;
    for (int i = 0; i < kKeySlots; ++i) {
        // Spaces the keys 70 apart around the holder's centre: x is -70, 0 and 70 for i = 0, 1 and
        // 2. They are added to the widget from left to right.
        eng::GameObject* key = Child(scene, ("Key" + std::to_string(i)).c_str(), holder, {-70.0f + 70.0f * i, 0, 0});
        auto* image = key->AddComponent<eng::ui::Image>();
        image->sprite = "icon_key";
        widget->keys.push_back(image);
    }
    bar->keysHolder = holder;
}

// Does nothing if either pointer is null or the runner has no children; the child count must be
// checked before the first child is taken. Each call appends to the item list without clearing it,
// so a second call would add every model again.
void BuildHeroItems(eng::Scene& scene, game::Player* player, game::PlayerItems* items) {
    if (!player || !items || player->transform()->childCount() == 0) return;
    // The first child of the runner holds every model.
    eng::Transform* models = player->transform()->GetChild(0);
    eng::GameObject* holder = scene.CreateObject("Items", models);
    for (const auto& record : scene.world()->Assets().LoadAll<game::ItemData>("ItemData")) {
        eng::GameObject* model = scene.CreateObject(std::string(game::ItemIDName(record->item)), holder->transform());
        // Models start hidden, and each is listed with its item id so that it can be found by id
        // later.
        model->SetActive(false);
        items->allItems.push_back({record->item, model});
    }
}

}  // namespace scenes
