#pragma once

#include <vector>

#include "eng/core/Event.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "meta/dailyrewards/DailyRewardData.h"
#include "sdk/core/ScriptableData.h"

namespace eng {
class ParticleSystem;
class Transform;
}  // namespace eng

namespace game {

class DailyRewardButtonBase;

/// The daily-rewards panel of the main menu: one button per reward of the current week (the last day's apart),
/// rebuilt whenever the calendar's current set changes; claims, auto-claims after the first level, and the
/// doubled reward for a video.
class DailyRewardsPanel : public eng::Component {
public:
    /// Once at start-up: starts the calendar with "DAILY_REWARDS_INDEX", builds the buttons, shows the open
    /// button from the second level on, and hides the panel.
    void Init();
    /// The menu-entry refresh while daily rewards are on: at level index 1 with auto-claim, every button is
    /// refreshed (so today's reward claims itself after the first level); the open button shows from index 1.
    void InitAgainAtLevel2();
    /// Claims the button that opened the double-reward offer, doubled or not. Without an offer open it does
    /// nothing (logged).
    void GetRewards(bool doubleRewards);
    /// Grants random locked heroes, then random shop items, one after another, the panel's canvas off meanwhile;
    /// a grant asked while one runs waits its turn.
    void UnlockItemsAndHeroes(int numberOfItems, int numberOfHeroes);
    /// Opens the double-reward offer for `button`.
    void OfferDoubleRewards(DailyRewardButtonBase* button);
    /// Rebuilds the buttons for `set` and recounts the rewards waiting.
    void Refresh(const meta::DailyRewardsSet* set);
    /// The buttons shown, in day order.
    const std::vector<eng::Handle<DailyRewardButtonBase>>& Buttons() const { return buttons_; }
    /// Whether a grant of heroes and items is running or waiting.
    bool IsGranting() const { return grantRunning_; }

    eng::Handle<eng::GameObject> doubleRewardsRvProposalPopUp;
    eng::Handle<eng::GameObject> rewardButtonsRoot;
    eng::Handle<eng::GameObject> lastDayRewardButtonRoot;
    bool closeAtCreation = true;
    /// How many buttons can be claimed now (a data-bank value the open button follows).
    sdk::IntScriptableData notClaimedRewards;
    eng::Event<DailyRewardsPanel> onPanelOpened;
    eng::Event<DailyRewardsPanel> onPanelClosed;
    eng::Handle<eng::GameObject> openPanelButton;
    eng::Handle<eng::GameObject> openPanelButtonNewMenu;
    eng::Handle<eng::ParticleSystem> gemsBurstVfx;
    eng::Handle<eng::GameObject> dailyRewardsCanvas;

    struct Grant {
        int items = 0;
        int heroes = 0;
    };

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnRewardClaimed(const meta::DailyRewardData* reward);
    void CountNotClaimed();
    void StartNextGrant();
    void OnGrantDone();

    std::vector<eng::Handle<DailyRewardButtonBase>> buttons_;
    eng::Handle<DailyRewardButtonBase> currentButton_;
    std::vector<Grant> grants_;
    bool grantRunning_ = false;
    bool subscribed_ = false;
    bool started_ = false;
};

}  // namespace game
