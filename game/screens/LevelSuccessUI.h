#pragma once

#include <string_view>

#include "eng/routine/Coroutine.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "eng/ui/Widgets.h"
#include "game/kit/Characters.h"

namespace game {

class HeroFillModule;
class RandomItemReward;
class WheelOfFortune;

/// The level-success screen: the progress towards the next hero (its reveal once reached), then one reward panel
/// chosen by the level index and the level's gems (none, the wheel, or the random item), one payout, and continue.
class LevelSuccessUI : public eng::Component {
public:
    static constexpr std::string_view kWheelPlacement = "MultiplyDynamic";
    static constexpr std::string_view kTimesThreePlacement = "MultiplyX3";

    /// The share of the way from the previous hero's level to the next one's after the level `currentLevelIndex`,
    /// kept within 0..1: a hero at the previous one's level counts as reached once its level is played, and the
    /// announcement of no hero (None, 0, 1) as no progress.
    static float LoadBarFill(int currentLevelIndex, int levelUnlock, int previousLevelUnlock);

    void Display();
    /// Hides the screen and the new-hero reveal.
    void Hide();
    void TriggerContinueButton(bool on);
    /// The reward panel decision (true when the progress is over or the reveal closed; false when the screen
    /// closes).
    void ToggleCrystalMultyUI(bool trigger);
    /// The next-hero widgets of the merged layout while "RGE_REWARDS_SCREENS" is on and `mergedScreens`, else
    /// the default ones.
    void SetHeroPercentVariables(bool mergedScreens);
    /// The level's gems into both gem labels.
    void HandleCurrentLevelCollect(int amount);
    /// The percent labels show while a hero is next and hide while none is.
    void SetNextHero();
    /// `HeroUnlocker::OnLevelChange`: the next hero, shown on both next-hero pictures.
    void HandleNextHero(Characters hero, int levelUnlock, int previousLevelUnlock);
    /// `HeroUnlocker::OnLevelChange`: the progress the next opening fills to.
    void HandleLoadBar(Characters hero, int levelUnlock, int previousLevelUnlock);
    void StopArrow();
    /// A watched wheel video: the level's gems times the wheel's multiplier, then continue 0.7 s later.
    void MultiplyAfterRV();
    /// A watched x3 video: three times the level's gems, then continue 0.7 s later.
    void MultiplyByThreeAfterRV();
    /// Whether a multiplier video may be asked for: no payout, no continue and no other video under way. The
    /// video buttons (`RewardVideoButtonMultiply`, `RewardVideoButtonMultiplyReward`) ask.
    bool AcceptsVideo() const;
    /// Once per opening: straight on when a bonus level or the city follows, else after the fade and 1 s.
    void ContinueOnClick();
    /// Readies the screen for its next opening.
    void SetNextLevelValues();

    eng::Handle<HeroFillModule> defaultNextHero;
    eng::Handle<eng::ui::Image> defaultFillBar;
    eng::Handle<eng::ui::Label> defaultPercentText;
    eng::Handle<HeroFillModule> nextHeroMerged;
    eng::Handle<eng::ui::Image> fillBarMerged;
    eng::Handle<eng::ui::Label> percentTextMerged;
    eng::Handle<eng::ui::Button> continueButton;
    eng::Handle<eng::ui::Label> currentLevelCollected;
    eng::Handle<eng::ui::Label> gemsCollectedLevelMerged;
    eng::Handle<eng::GameObject> wheelMultyUI;
    eng::Handle<eng::GameObject> noMultyUI;
    eng::Handle<eng::GameObject> heroPercentUI;
    eng::Handle<eng::GameObject> wheelMultyAndHeroPercentUI;
    eng::Handle<WheelOfFortune> wheel;
    /// The x3 video button of the no-multiplier panel (its `RewardVideoButtonMultiplyReward` beside it), shown while
    /// the level brought gems.
    eng::Handle<eng::ui::Button> timesThreeButton;
    bool isProcessingClick = false;
    /// A payout has started this level end; the next one is refused until the screen is readied again.
    bool isProcessingReward = false;
    bool isApplicationQuitting = false;
    /// A multiplier video was chosen and its result has not come: the screen waits for it, so a tap on continue
    /// meanwhile cannot leave the level end while the video is still to play (its reward would then find no screen).
    bool videoPending = false;
    eng::Handle<RandomItemReward> randomItem;
    float progressHeroDelay = 1.0f;
    float fillAmount = 0.0f;
    Characters heroToUnlock = Characters::None;
    eng::Handle<HeroFillModule> nextHero;
    eng::Handle<eng::ui::Image> fillBar;
    eng::Handle<eng::ui::Label> percentText;
    bool onlyHeroProgress = false;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override { isApplicationQuitting = true; }

private:
    bool AcceptsNextHero() const;
    void StartProgress();
    void OnBarTween(float v);
    void OnPercentTween(float v);
    void OnBarFilled();
    void SuggestWheel() const;
    void ShowWheel(bool shown);
    /// Pays the level's gems times the multiplier once per level end; false when a payout already ran.
    bool Pay();
    eng::Coroutine AfterProgress(bool reveal);
    eng::Coroutine ContinueAfter(float seconds);
    eng::Coroutine ContinueAfterFade();
    // The percent the label shows, so the tween writes it only when it changes.
    int shownPercent_ = -1;
};

}  // namespace game
