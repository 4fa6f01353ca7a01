/*
 * Builds the word hunt's objects in a scene: a panel for the letters, a hidden reward screen with
 * its buttons, and a manager object that joins the two. BuildWordHunt loads the designer data
 * once, then makes the panel and the screen before the manager, because the adapter beside the
 * manager takes pointers to both. No letter slot is created during the build; the panel only
 * receives a factory function, chosen from the data. The helpers give each control the same
 * creation, wiring and grow-in steps.
 */
#include "scenes/WordHuntTemplates.h"

#include <memory>
#include <string>
#include <utility>

#include "eng/scene/Facades.h"
#include "eng/scene/Scene.h"
#include "eng/scene/Transform.h"
#include "eng/ui/Widgets.h"
#include "game/ads/RewardVideoButtonWordHunt.h"
#include "game/kit/TransformTweener.h"
#include "game/meta/UI_WordHuntLetter.h"
#include "game/meta/UI_WordHuntPanel.h"
#include "game/meta/WordHuntRewardData.h"
#include "game/meta/ZorvakWordHuntManager.h"
#include "game/records/WordHuntData.h"
#include "game/screens/WordHuntRewardScreenUI.h"
#include "meta/wordhunt/WordHuntManager.h"

namespace scenes {

namespace {

using game::UI_WordHuntRewardScreenBase;

// How far above its place the word panel waits while out of view.
constexpr float kPanelHiddenRise = 400.0f;

// The object is created first and then switched on or off; pass false for whatever must start out
// of view.
eng::GameObject* Make(eng::Scene& scene, const std::string& name, eng::Transform* parent, bool active = true) {
    eng::GameObject* object = scene.CreateObject(name, parent);
    object->SetActive(active);
    return object;
}

// Copies the designer entry, so the reward outlives the local data that BuildWordHunt loads. The
// result is shared and read-only.
std::shared_ptr<const game::WordHuntRewardGems> Gems(const game::WordHuntData::GemReward& data) {
    auto gems = std::make_shared<game::WordHuntRewardGems>();
    gems->name = data.name;
    gems->rewardIcon = data.icon;
    gems->amount = data.amount;
    return gems;
}

// A colour slot: its letter's label, and a short swell when the letter is claimed.
eng::GameObject* ColorSlot() {
    // Created without a parent: the function takes no arguments, so that it and OnOffSlot fit the
    // same characterTemplate pointer.
    eng::GameObject* object = eng::Objects::Create("Letter");
    auto* slot = object->AddComponent<game::UI_WordHuntLetter_Color>();
    slot->text = object->AddComponent<eng::ui::Label>();
    auto* swell = object->AddComponent<game::ScaleTweener>();
    // The scale goes from 1 to 1.3 and back to 1, 0.12 for each step and 0.24 in all. It ends
    // where it began, so playing it again does not leave the letter larger.
    swell->AddStep(0.12f, eng::Vector3::One(), {1.3f, 1.3f, 1.3f});
    swell->AddStep(0.12f, {1.3f, 1.3f, 1.3f}, eng::Vector3::One());
    slot->claimTween = swell;
    return object;
}

// An on/off slot: the dim letter, the lit one and its fill effect.
eng::GameObject* OnOffSlot() {
    eng::GameObject* object = eng::Objects::Create("Letter");
    auto* slot = object->AddComponent<game::UI_WordHuntLetter_OnOffVfx>();
    // Both letters and the effect are child objects, so each can be switched without the others;
    // the colour slot has one label on its own object.
    slot->characterOff = eng::Objects::Create("CharacterOff", object->transform())->AddComponent<eng::ui::Label>();
    slot->characterOn = eng::Objects::Create("CharacterOn", object->transform())->AddComponent<eng::ui::Label>();
    slot->fillVFX = eng::Objects::Create("FillVFX", object->transform());
    return object;
}

// A control that grows in from nothing when its screen brings it in (real time: the level's end may be frozen).
void GrowIn(game::UI_WordHuntRewardScreen& screen, eng::GameObject* control) {
    auto* grow = control->AddComponent<game::ScaleTweener>();
    grow->unscaled = true;
    grow->AddStep(0.25f, eng::Vector3::Zero(), eng::Vector3::One());
    // The screen reaches the tween through this list, whose order is the order of the GrowIn
    // calls.
    screen.allButtons.emplace_back(grow);
}

// Answer is the screen's member function that runs when the video's condition is met. It is a
// template argument because the event takes its listener that way. The new object is also stored
// in field, which must be a handle that lives on the screen.
template <auto Answer>
void AddVideoClaim(eng::Scene& scene, const char* name, const char* placement, UI_WordHuntRewardScreenBase* screen,
                   eng::Handle<eng::GameObject>& field) {
    eng::GameObject* object = Make(scene, name, screen->transform());
    object->AddComponent<eng::ui::Button>();
    auto* video = object->AddComponent<game::RewardVideoButtonWordHunt>();
    video->rvPlacementName = placement;
    video->OnRVSatisfied.template Add<Answer>(screen);
    field = object;
}

}  // namespace

void BuildWordHunt(eng::Scene& scene, eng::Transform* root) {
    const game::WordHuntData data = game::WordHuntData::Load("WordHunt/WordHunt");

    eng::GameObject* panelObject = Make(scene, "UI_WordHuntPanel", root);
    auto* panel = panelObject->AddComponent<game::UI_WordHuntPanel>();
    panel->charactersContainer = Make(scene, "CharactersContainer", panelObject->transform());
    // OnOffVfx selects the on/off slot; any other value falls back to the colour slot.
    panel->characterTemplate = data.letterSlot == game::WordHuntData::LetterSlot::OnOffVfx ? &OnOffSlot : &ColorSlot;
    panel->fillVFX = Make(scene, "FillVFX", panelObject->transform(), false);
    // Slides down into view from above the screen's top edge, on the game's clock as the claims are.
    auto* popUp = panelObject->AddComponent<game::PositionTweener>();
    popUp->m_Transform = panelObject->transform();
    // The y offset runs from 400 down to 0, so the panel comes to rest exactly at its own place.
    popUp->AddStep(0.25f, {0, kPanelHiddenRise, 0}, eng::Vector3::Zero());
    panel->popUpAnimation = popUp;

    // Only the screen's root is inactive. The controls under it are active themselves, so
    // switching on the root is enough to show them.
    eng::GameObject* screenObject = Make(scene, "WordHuntRewardScreen", root, false);
    auto* screen = screenObject->AddComponent<game::WordHuntRewardScreenUI>();
    screen->wordLabel = Make(scene, "WordLabel", screenObject->transform())->AddComponent<eng::ui::Label>();
    screen->rewardLabel = Make(scene, "RewardLabel", screenObject->transform())->AddComponent<eng::ui::Label>();
    auto* claim = Make(scene, "ClaimButton", screenObject->transform())->AddComponent<eng::ui::Button>();
    claim->onClick.Add<&UI_WordHuntRewardScreenBase::OnClaimButtonClicked>(screen);
    screen->claimButton = claim->gameObject();
    AddVideoClaim<&UI_WordHuntRewardScreenBase::OnRvClaimed>(scene, "WordHuntClaimRvButton", "WordHuntClaim", screen,
                                                             screen->claimRvButton);
    AddVideoClaim<&UI_WordHuntRewardScreenBase::OnExtraRvClaimed>(
        scene, "WordHuntClaimExtraRvButton", "WordHuntClaimExtra", screen, screen->claimExtraRvButton);
    auto* loseIt = Make(scene, "NoThanksButton", screenObject->transform())->AddComponent<eng::ui::Button>();
    loseIt->onClick.Add<&UI_WordHuntRewardScreenBase::OnLoseItButtonClicked>(screen);
    screen->loseItButton = loseIt->gameObject();
    // Must come after all four fields are set, since the handles are read here. A control added to
    // the screen later needs an entry in this list to get the grow-in.
    for (eng::GameObject* control : {screen->claimButton.Get(), screen->claimRvButton.Get(),
                                     screen->claimExtraRvButton.Get(), screen->loseItButton.Get()})
        GrowIn(*screen, control);

    eng::GameObject* object = Make(scene, "WordHuntManager", root);
    auto* hunt = object->AddComponent<meta::WordHuntManager>();
    hunt->words = data.words;
    for (const auto& reward : data.rewards) hunt->rewards.push_back(Gems(reward));
    // An empty name means the data has no best reward; the manager's field then keeps its initial
    // value.
    if (!data.bestReward.name.empty()) hunt->bestReward = Gems(data.bestReward);
    // Until the remote settings come, no letters: the first level is built before they are read.
    hunt->enabled = false;
    auto* adapter = object->AddComponent<game::ZorvakWordHuntManager>();
    // The adapter holds plain links to the manager, panel and screen, so all three have to exist
    // by now.
    adapter->manager = hunt;
    adapter->progressUI = panel;
    adapter->rewardScreen = screen;
    adapter->displayAtLevelEnd = true;
}

}  // namespace scenes
