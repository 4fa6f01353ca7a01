/*
 * Builds the day buttons for the calendar's current set, keeps the count of rewards waiting, and
 * plays the item and hero grants that claims ask for. Init starts the calendar, subscribes to its
 * changes and builds the first buttons; each later change rebuilds them all. A claim reaches the
 * panel through the button's event, which leads to a recount. Grants wait in a queue, and a
 * coroutine takes them one by one, calling back to start the next.
 */
#include "game/screens/DailyRewardsPanel.h"

#include <algorithm>

#include "eng/core/Log.h"
#include "eng/render/ParticleSystem.h"
#include "eng/routine/Coroutine.h"
#include "eng/scene/Facades.h"
#include "eng/scene/Show.h"
#include "eng/scene/Transform.h"
#include "game/economy/HeroUnlocker.h"
#include "game/economy/ItemShop.h"
#include "game/economy/ShopItem.h"
#include "game/gameplay/LevelManager.h"
#include "game/screens/DailyRewardButtons.h"
#include "game/screens/MainMenuUI.h"
#include "game/screens/UIManager.h"
#include "game/services/ABManager.h"
#include "meta/dailyrewards/DailyRewardsManager.h"
#include "meta/runtime/Routine.h"

namespace game {

namespace {

int LevelIndex() {
    const LevelManager* levels = LevelManager::Instance();
    return levels ? levels->CurrentLevelIndex() : 0;
}

void ClearChildren(eng::GameObject* root) {
    if (!root) return;
    eng::Transform* t = root->transform();
    // Counts down because each child is destroyed at once: going up, the later children would move
    // down an index and every second one would be missed.
    for (int i = t->childCount() - 1; i >= 0; --i) eng::Objects::DestroyImmediate(t->GetChild(i)->gameObject());
}

// Heroes first, then items; each one's screen stays until the player closes it.
eng::Coroutine GrantRoutine(DailyRewardsPanel::Grant grant, eng::Handle<eng::GameObject> canvas) {
    if (eng::GameObject* c = canvas.Get()) c->SetActive(false);
    for (int i = 0; i < grant.heroes; ++i) {
        HeroUnlocker* heroes = HeroUnlocker::Instance();
        const Characters hero = heroes ? heroes->ChooseRandomLockedHero() : Characters::None;
        // None means there is no unlocker or no locked hero to choose; the grant goes on without
        // waiting.
        if (hero == Characters::None) continue;
        if (MainMenuUI* menu = MainMenuUI::Current()) co_yield menu->UnlockHero(hero);
    }
    for (int i = 0; i < grant.items; ++i) {
        UIManager* ui = UIManager::Instance();
        ItemShop* shop = ui ? ui->CurrentItemShop() : nullptr;
        ShopItem* tile = shop ? shop->ChooseRandomItem() : nullptr;
        if (!tile) continue;
        // The menu grants it and shows it until the player closes the new-item screen.
        if (MainMenuUI* menu = MainMenuUI::Current())
            co_yield menu->UnlockItem(*tile);
        else
            shop->UnlockBonusItem(tile->id);
    }
    // Looked up again through the handle, since the canvas may have been destroyed while the
    // screens were open.
    if (eng::GameObject* c = canvas.Get()) c->SetActive(true);
    co_yield eng::NextFrame{};
}

}  // namespace

void DailyRewardsPanel::Init() {
    const ABManager* ab = ABManager::Instance();
    if (meta::DailyRewardsManager* manager = meta::DailyRewardsManager::Instance()) {
        // Without an ABManager the calendar index is 1.
        manager->Init(ab ? ab->DailyRewardsIndex() : 1);
        if (!subscribed_) {
            manager->CurrentRewardsChanged.Add<&DailyRewardsPanel::Refresh>(this);
            subscribed_ = true;
        }
        // Builds the first buttons directly: the subscription above comes after the manager's
        // Init, so a change raised inside that first Init is not heard here.
        Refresh(manager->CurrentRewards());
    }
    if (ab && ab->DefaultMenuRework()) openPanelButton = openPanelButtonNewMenu;
    eng::Show(openPanelButton, ab && ab->DailyRewardsEnabled() && LevelIndex() > 0);
    // Must come before `started_` is set, or this first hiding would raise onPanelClosed.
    if (closeAtCreation) gameObject()->SetActive(false);
    // From now on its showing and hiding are the player's (or the auto-claim's), heard by the open buttons.
    started_ = true;
}

void DailyRewardsPanel::InitAgainAtLevel2() {
    const ABManager* ab = ABManager::Instance();
    if (!ab || !ab->DailyRewardsEnabled()) return;
    // Index 1 is the second level, reached after one is finished. Each button gets its own claimed
    // state back, so the refresh changes no claim by itself.
    if (ab->DailyRewardsAutoClaim() && LevelIndex() == 1)
        for (const auto& handle : buttons_)
            if (DailyRewardButtonBase* button = handle.Get()) button->Refresh(button->IsClaimed());
    if (LevelIndex() > 0) eng::Show(openPanelButton, true);
}

void DailyRewardsPanel::Refresh(const meta::DailyRewardsSet* set) {
    ClearChildren(rewardButtonsRoot.Get());
    ClearChildren(lastDayRewardButtonRoot.Get());
    buttons_.clear();
    // The offered button has just been destroyed, so an offer still open can no longer claim it.
    currentButton_ = nullptr;
    const meta::DailyRewardsManager* manager = meta::DailyRewardsManager::Instance();
    if (set && manager && manager->Rewards()) {
        const int weeks = static_cast<int>(manager->Rewards()->weeks.size());
        // Keeps the week within the calendar: week 5 of a four-week calendar becomes 4.
        const int week = std::min(manager->CurrentDailyRewardsWeek(), weeks);
        const size_t count = set->rewards.size();
        for (size_t i = 0; i < count; ++i) {
            const auto& reward = set->rewards[i];
            // A null entry gets no button but keeps its place, so the days after it keep their
            // numbers.
            if (!reward) continue;
            // With seven rewards, indexes 0 to 5 go under the main root as days 1 to 6, and index
            // 6 goes under the last-day root as day 7. A single reward goes straight to the
            // last-day root.
            eng::GameObject* parent = i + 1 < count ? rewardButtonsRoot.Get() : lastDayRewardButtonRoot.Get();
            meta::IDailyRewardButton* created =
                reward->CreatePanelButton(week, static_cast<int>(i) + 1, parent ? parent->transform() : nullptr);
            // The cast also gives null for a null `created`; such a button is neither listened to
            // nor counted.
            auto* button = dynamic_cast<DailyRewardButtonBase*>(created);
            if (!button) continue;
            button->Claimed().Add<&DailyRewardsPanel::OnRewardClaimed>(this);
            buttons_.emplace_back(button);
        }
    }
    CountNotClaimed();
}

// Counts afresh from the buttons instead of adjusting the old value, so repeated calls cannot make
// it drift.
void DailyRewardsPanel::CountNotClaimed() {
    int count = 0;
    for (const auto& handle : buttons_)
        if (const DailyRewardButtonBase* button = handle.Get(); button && button->IsClaimable()) ++count;
    if (!notClaimedRewards.Key.empty()) notClaimedRewards.SetValue(count);
}

void DailyRewardsPanel::OnRewardClaimed(const meta::DailyRewardData*) {
    CountNotClaimed();
    if (eng::ParticleSystem* vfx = gemsBurstVfx.Get()) vfx->Play();
}

void DailyRewardsPanel::OfferDoubleRewards(DailyRewardButtonBase* button) {
    currentButton_ = button;
    eng::Show(doubleRewardsRvProposalPopUp, true);
}

void DailyRewardsPanel::GetRewards(bool doubleRewards) {
    DailyRewardButtonBase* button = currentButton_.Get();
    if (!button) {
        eng::Debug::LogWarning("Daily rewards: no reward offered, nothing to claim.");
        return;
    }
    // Cleared before the claim, so a second call for the same offer finds no button and only logs.
    currentButton_ = nullptr;
    button->GetRewards(doubleRewards);
}

void DailyRewardsPanel::UnlockItemsAndHeroes(int numberOfItems, int numberOfHeroes) {
    grants_.push_back({numberOfItems, numberOfHeroes});
    if (!grantRunning_) StartNextGrant();
}

void DailyRewardsPanel::StartNextGrant() {
    // The flag drops only when the queue is empty. Between two grants it stays true, so a request
    // made then is queued instead of starting a second routine.
    if (grants_.empty()) {
        grantRunning_ = false;
        return;
    }
    grantRunning_ = true;
    // Copied out, because erasing the front element would leave a reference to it invalid.
    const Grant grant = grants_.front();
    grants_.erase(grants_.begin());
    // On the shared runner: the player may close the panel while a hero's screen shows.
    eng::Handle<DailyRewardsPanel> self(this);
    meta::Routine()
        .Then(GrantRoutine(grant, dailyRewardsCanvas))
        .Then([self] {
            // The handle gives null if the panel was destroyed meanwhile, and the chain then ends
            // quietly.
            if (DailyRewardsPanel* panel = self.Get()) panel->OnGrantDone();
        })
        .Start();
}

void DailyRewardsPanel::OnGrantDone() { StartNextGrant(); }

void DailyRewardsPanel::OnEnable() {
    if (started_) onPanelOpened.Invoke();
}

void DailyRewardsPanel::OnDisable() {
    if (started_) onPanelClosed.Invoke();
}

void DailyRewardsPanel::OnDestroy() {
    // At a scene's teardown the daily rewards' manager may be gone first, and then there is nothing to leave.
    if (meta::DailyRewardsManager* manager = meta::DailyRewardsManager::InstanceIfPresent())
        manager->CurrentRewardsChanged.Remove<&DailyRewardsPanel::Refresh>(this);
}

}  // namespace game
