#include "scenes/WordHuntTemplates.h"

#include <memory>
#include <string>

#include "eng/scene/Scene.h"
#include "eng/ui/Widgets.h"
#include "game/ads/RewardVideoButtonWordHunt.h"
#include "game/meta/UI_WordHuntPanel.h"
#include "game/meta/WordHuntRewardData.h"
#include "game/meta/ZorvakWordHuntManager.h"
#include "game/records/WordHuntData.h"
#include "game/screens/WordHuntRewardScreenUI.h"
#include "meta/wordhunt/WordHuntManager.h"

namespace scenes {

namespace {

using game::UI_WordHuntRewardScreenBase;

eng::GameObject* Make(eng::Scene& scene, const std::string& name, eng::Transform* parent, bool active = true) {
    eng::GameObject* object = scene.CreateObject(name, parent);
    object->SetActive(active);
    return object;
}

std::shared_ptr<const game::WordHuntRewardGems> Gems(const game::WordHuntData::GemReward& data) {
    auto gems = std::make_shared<game::WordHuntRewardGems>();
    gems->name = data.name;
    gems->rewardIcon = data.icon;
    gems->amount = data.amount;
    return gems;
}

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

    eng::GameObject* object = Make(scene, "WordHuntManager", root);
    auto* hunt = object->AddComponent<meta::WordHuntManager>();
    hunt->words = data.words;
    for (const auto& reward : data.rewards) hunt->rewards.push_back(Gems(reward));
    if (!data.bestReward.name.empty()) hunt->bestReward = Gems(data.bestReward);
    // Until the remote settings come, no letters: the first level is built before they are read.
    hunt->enabled = false;
    auto* adapter = object->AddComponent<game::ZorvakWordHuntManager>();
    adapter->manager = hunt;
    adapter->progressUI = panel;
    adapter->rewardScreen = screen;
    adapter->displayAtLevelEnd = true;
}

}  // namespace scenes
