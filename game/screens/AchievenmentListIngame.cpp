/*
 * Keeps the in-game mission list in step with the achievement manager and drives the window around
 * it. Init subscribes to level loads, which save counted progress and may refresh the window;
 * opening the window or changing the filter rebuilds the rows through AddAchievements. That
 * rebuild reuses refillable rows, creates those it lacks and destroys the rest, and it tolerates
 * being called again while it runs. The tier methods switch the panel's visuals and store the tier
 * reached.
 */
#include "game/screens/AchievenmentListIngame.h"

#include <algorithm>

#include "eng/core/Format.h"
#include "eng/prefs/Prefs.h"
#include "eng/scene/Facades.h"
#include "eng/trace/Trace.h"
#include "eng/tween/Tweens.h"
#include "eng/ui/RectTransform.h"
#include "game/economy/AchievementManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/screens/PopupMissionComplete.h"
#include "game/screens/UIAchievement.h"
#include "game/services/ABManager.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"
#include "sdk/core/Analytics.h"

namespace game {

namespace {

// A kept row where a new one would stand: at the container's origin, `index` among its rows.
void PlaceRow(eng::Transform& row, int index) {
    row.SetPosition({0, 0, 0});
    // Read back after the move, so x and y keep what the parent makes of that position and only z
    // is flattened. AddAchievementToUI does the same for new rows.
    eng::Vector3 local = row.localPosition();
    local.z = 0;
    row.SetLocalPosition(local);
    row.SetSiblingIndex(index);
}

void TraceWindow(const eng::GameObject& menu, const char* op) {
    if (eng::Trace::Enabled()) eng::Trace::Emit("popup", {{"object", menu.name()}, {"op", op}});
}

}  // namespace

// May run more than once: listening_ keeps the level handler from being added twice.
void AchievenmentListIngame::Init() {
    if (LevelManager* levels = LevelManager::Instance()) {
        if (!listening_) levels->onLevelLoaded.Add<&AchievenmentListIngame::OnLevelLoaded>(this);
        listening_ = true;
        // Covers a level that is already current when this subscribes; level index 0 is left out,
        // as in OnLevelLoaded.
        if (levels->CurrentLevelIndex() > 0) RefreshWindow();
    }
    const ABManager* ab = ABManager::Instance();
    // Restores the tier that UpgradeTier stored, or 0 when none was. With tiers off,
    // SetCurrentTier is not called and the visuals stay as they are.
    if (ab && ab->MissionsTiers()) SetCurrentTier(eng::Prefs::GetInt(kCurrentTierKey, 0));
    if (eng::ui::Button* close = closeButton.Get()) close->gameObject()->SetActive(true);
    if (eng::ui::Button* background = backgroundButton.Get()) background->interactable = false;
}

void AchievenmentListIngame::OnDestroy() {
    if (!listening_) return;
    // At a scene's teardown the level manager may be gone first, and then there is nothing to leave.
    if (LevelManager* levels = LevelManager::InstanceIfPresent())
        levels->onLevelLoaded.Remove<&AchievenmentListIngame::OnLevelLoaded>(this);
}

void AchievenmentListIngame::OnLevelLoaded(int levelIndex) {
    // A level load is no steady frame: progress counted during the last level is saved here.
    if (AchievementManager* manager = AchievementManager::Instance()) manager->SaveCountedProgress();
    if (levelIndex > 0) RefreshWindow();
}

// Rebuilds the rows for "All", "Achieved" or "Unachieved"; any other filter matches nothing and
// leaves the container without mission rows.
void AchievenmentListIngame::AddAchievements(std::string_view filter) {
    // A nested call only asks for another pass, which runs with the filter of the outer call.
    if (building_) {
        // A row's timer ended while the rows were made: the list changes, so it is made again once done.
        buildAgain_ = true;
        return;
    }
    AchievementManager* manager = AchievementManager::Instance();
    eng::GameObject* container = itemsContainer.Get();
    if (!manager || !container) return;
    // Set only after the early returns, so none of them can leave the list locked against later
    // builds.
    building_ = true;
    const ABManager* ab = ABManager::Instance();
    const bool watchAdShown = ab && ab->DisplayWatchAdMission();
    const bool timers = ab && ab->MissionsTimers();
    // Every pass settles at least one timer for good, so the passes are bounded by the list.
    for (size_t pass = 0; pass <= manager->AchievementList.size(); ++pass) {
        buildAgain_ = false;
        achievementTemplate = defaultTemplate;
        // Rows are kept and filled again where they can be (a level load lists mostly the same missions); the
        // others go, as every row went before.
        std::vector<UIAchievement*> kept;
        const eng::ChildList& kids = container->transform()->children();
        // Copied because detaching a row changes the container's children during the walk.
        std::vector<eng::Transform*> old(kids.begin(), kids.end());
        for (eng::Transform* row : old) {
            UIAchievement* ui = row->gameObject()->GetComponent<UIAchievement>();
            if (ui && ui->Refillable()) {
                kept.push_back(ui);
                continue;
            }
            // Detached before it is destroyed, so the sibling indexes given below do not count it.
            row->SetParent(nullptr, false);
            eng::Objects::Destroy(row->gameObject());
        }
        int shown = 0;
        for (size_t i = 0; i < manager->AchievementList.size(); ++i) {
            AchievementInfromation& mission = manager->AchievementList[i];
            // States runs parallel to AchievementList: the same index means the same mission.
            const AchievementState& state = manager->States[i];
            // Skipped before shown is raised, so a hidden mission takes up no active place.
            if (mission.Key == "WatchAd" && !watchAdShown) continue;
            // "All" leaves out claimed missions, while "Achieved" keeps them: one both achieved
            // and claimed is listed only under "Achieved".
            const bool included = (filter == "All" && !state.Claimed) || (filter == "Achieved" && state.Achieved) ||
                                  (filter == "Unachieved" && !state.Achieved);
            if (!included) continue;
            // Counted by place among the listed rows, not by list index, and written into the
            // manager's own entry. It must precede Refill and Set, which receive the mission.
            mission.isActive = shown < kActiveMissions;
            const std::string newKey = MissionKeys::ShownAsNew(mission.Key);
            // Only the first three rows (shown 0, 1 and 2) can be marked new, and only for
            // missions at list index kActiveMissions or later. The stored key keeps the mark from
            // returning in a later build.
            const bool isNew = i >= kActiveMissions && timers && shown <= 2 && !eng::Prefs::HasKey(newKey);
            if (isNew) eng::Prefs::SetInt(newKey, 1);
            // Index and key must both match. A reused row's slot is then cleared, so it cannot
            // match twice and the cleanup below passes it over.
            const auto same = std::find_if(kept.begin(), kept.end(), [&](const UIAchievement* ui) {
                return ui && ui->indexList == static_cast<int>(i) && ui->key == mission.Key;
            });
            if (same != kept.end()) {
                UIAchievement* ui = *same;
                *same = nullptr;
                ui->Refill(mission, state, isNew, static_cast<int>(i));
                PlaceRow(*ui->transform(), shown);
            } else if (eng::GameObject* row = AddAchievementToUI(mission, state, isNew, static_cast<int>(i))) {
                // Placed rows already hold indexes 0 to shown - 1, so this pushes kept rows not
                // yet matched behind them.
                row->transform()->SetSiblingIndex(shown);
            }
            ++shown;
        }
        // What remains in kept matched no listed mission.
        for (UIAchievement* ui : kept) {
            if (!ui) continue;
            ui->transform()->SetParent(nullptr, false);
            eng::Objects::Destroy(ui->gameObject());
        }
        if (!buildAgain_) break;
    }
    building_ = false;
}

// Builds one row and returns it, or nullptr without a template or container. The caller gives it
// its place among the rows.
eng::GameObject* AchievenmentListIngame::AddAchievementToUI(const AchievementInfromation& definition,
                                                            const AchievementState& state, bool isNew, int index) {
    eng::GameObject* container = itemsContainer.Get();
    if (!achievementTemplate || !container) return nullptr;
    eng::GameObject* row = eng::Objects::Instantiate(achievementTemplate);
    if (!row) return nullptr;
    row->transform()->SetPosition({0, 0, 0});
    if (auto* ui = row->GetComponent<UIAchievement>()) ui->Set(definition, state, isNew, index);
    row->transform()->SetParent(container->transform(), true);
    // Local z is relative to the parent, so it is cleared only after the row has joined the
    // container.
    eng::Vector3 local = row->transform()->localPosition();
    local.z = 0;
    row->transform()->SetLocalPosition(local);
    return row;
}

// Starts from "All" whatever the filter control shows.
void AchievenmentListIngame::OpenWindow() {
    MenuOpen = true;
    if (eng::GameObject* menu = Menu.Get()) {
        menu->SetActive(true);
        TraceWindow(*menu, "show");
    }
    AddAchievements("All");
}

// The rows stay in the container; the next opening refills or replaces them.
void AchievenmentListIngame::CloseWindow() {
    MenuOpen = false;
    if (eng::GameObject* menu = Menu.Get()) {
        menu->SetActive(false);
        TraceWindow(*menu, "hide");
    }
    if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerHaptic(HapticType::LightImpact);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySfxOneShot(SoundContext::UI, SoundType::UI_ClickButton);
}

void AchievenmentListIngame::ToggleWindow() {
    if (MenuOpen)
        CloseWindow();
    else
        OpenWindow();
}

// Without a filter control, option is ignored and the first entry of kOptions is used.
void AchievenmentListIngame::ChangeFilter(int option) {
    MissionFilter* filter = Filter.Get();
    if (filter) filter->value = option;
    AddAchievements(filter ? filter->Selected() : MissionFilter::kOptions[0]);
}

void AchievenmentListIngame::MoveAchiList() {
    eng::GameObject* container = itemsContainer.Get();
    auto* rect = container ? container->GetComponent<eng::ui::RectTransform>() : nullptr;
    if (!rect) return;
    // The callbacks outlive this call, so they hold a handle and look the container up each time
    // instead of keeping a pointer that could dangle.
    const eng::Handle<eng::ui::RectTransform> held(rect);
    // Slides y from its current value to 148, then the completion sets it to 14 at once; x is held
    // at 0 throughout.
    eng::Tweens::Value(rect->anchoredPosition.y, 148.0f, 0.2f, [held](float y) {
        if (eng::ui::RectTransform* r = held.Get()) r->anchoredPosition = {0, y};
    }).OnComplete([held] {
        if (eng::ui::RectTransform* r = held.Get()) r->anchoredPosition = {0, 14};
    });
}

// With per-tier visuals on, tier 1 of three shows only the second visual and hides the default;
// with them off, only the default shows. Nothing is stored here.
void AchievenmentListIngame::SetCurrentTier(int tier) {
    currentTier = tier;
    const ABManager* ab = ABManager::Instance();
    const bool perTier = ab && ab->ChangeMissionsPanelVisualsPerTier();
    for (size_t i = 0; i < tiersVisuals.size(); ++i)
        if (eng::GameObject* visual = tiersVisuals[i].Get()) visual->SetActive(perTier && static_cast<int>(i) == tier);
    if (eng::GameObject* visual = defaultTierVisual.Get()) visual->SetActive(!perTier);
}

void AchievenmentListIngame::UpgradeTier() {
    // The size is cast before the subtraction, so an empty list gives -1 and tier 0 stops here.
    // With four names, tier 3 is the last.
    if (currentTier >= static_cast<int>(tiersNames.size()) - 1) return;
    // Raised before the event is sent, so the name reported is that of the tier just reached.
    SetCurrentTier(currentTier + 1);
    sdk::Analytics::DesignEvent(eng::Format("Mission:TiersReached:{0}", tiersNames[static_cast<size_t>(currentTier)]),
                                nullptr);
    eng::Prefs::SetInt(kCurrentTierKey, currentTier);
}

void AchievenmentListIngame::OpenPopup(int prize) {
    if (PopupMissionComplete* popup = popUp.Get()) popup->Display(prize);
}

}  // namespace game
