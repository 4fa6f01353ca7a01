#pragma once

#include <string>
#include <vector>

#include "eng/anim/Animator.h"
#include "eng/core/Object.h"
#include "eng/render/ParticleSystem.h"
#include "eng/scene/Component.h"
#include "eng/ui/Widgets.h"
#include "game/kit/Characters.h"

namespace game {

class CharaLevelRewardProgression;
class FakeStatsView;
class MenuUIHero;

/// A hero card of the menu's hero gallery: locked (silhouette and unlock level), unlocked (its claim button: gems,
/// free or the rewarded video "ClaimHero"), owned (playable). With "POWER_BY_CHARACTER" an owned hero has its own
/// level, saved as "<Name>_Level", raised with gems up to `levelMax`. The upgrades read the level of the card last
/// highlighted.
class HeroUIModule : public eng::Component {
public:
    static constexpr const char* kLevelKeySuffix = "_Level";

    /// Level, prices, claim buttons, pictures and statistics from the hero's record and the saved level.
    void Init();
    /// Both card images take the record's menu pose.
    void UpdateHeroUI();
    void SelectedHighlight(bool on);
    /// Makes this hero the one the idle room shows.
    void ShowInIdleRoom() const;
    void CharacterLock(bool on);
    void TriggerLockedTextButton(bool on);
    void TriggerLockedImageButton(bool on);
    /// Shows or hides the claim button of the hero's kind (video or gems/free), hiding the other.
    void UnlockButton(bool on);
    /// Makes the hero unlocked (saved) and owned, the card showing it.
    void Unlock();
    /// The gem or free claim: charges `price` when the wallet holds it; nothing when gems are short.
    void UnlockHeroButtonOnClick();
    void UnlockHeroWithVideoOnClick();
    void OnRVCompletedUnlocHero(bool success);
    void UnlockHeroVideo();
    /// The gems the next level costs, by the level-up formula.
    int UpgradeCost() const;
    /// The level-up price of `level`: base × (multiplier × remote multiplier)^(level − 1) + (level − 1) × linear
    /// increment, the power in double precision, the rest in single precision, rounded half to even, then halved
    /// (truncated) when `halve`.
    static int LevelUpCost(int level, double base, double multiplier, double remoteMultiplier, double linear,
                           bool halve);
    int CurrentHeroLevel() const { return currentHeroLevel_; }
    void SetCurrentHeroLevel(int level);
    void ClickOnLevelUpButton();
    void HeroIsLevelMax();
    /// Makes the card's hero the level's hero.
    void SetLevelHero();
    /// The saved key of a hero's level.
    static std::string LevelKey(Characters hero);

    /// The card's parts and the designer's level-up tuning, set by the scene builders (scenes/MenuTemplates.cpp)
    /// when the card is built (the gallery builds its copies from the same template).
    struct Refs {
        eng::Handle<MenuUIHero> activeHero;
        eng::Handle<eng::GameObject> highlight;
        eng::Handle<eng::ui::Label> lockText;
        eng::Handle<eng::GameObject> lockImage;
        eng::Handle<eng::ui::Button> unlockButton;
        eng::Handle<eng::ui::Button> videoButton;
        eng::Handle<eng::ui::Label> unlockButtonText;
        eng::Handle<eng::ui::Label> unlockFreeButtonText;
        std::vector<eng::Handle<FakeStatsView>> _fakeStats;
        /// The card's progress cells: each bought level fills one, a full row pays gems.
        eng::Handle<CharaLevelRewardProgression> levelRewardProgression;
        eng::Handle<eng::GameObject> heroLevelGo;
        eng::Handle<eng::ui::Label> heroLevelTMP;
        eng::Handle<eng::ui::Image> heroIcon;
        eng::Handle<eng::GameObject> heroLevelMaxGo;
        eng::Handle<eng::ui::Button> levelUpButton;
        eng::Handle<eng::Animator> levelUpButtonAnimator;
        eng::Handle<eng::GameObject> levelsRewardProgressionGo;
        eng::Handle<eng::GameObject> highlightLevelMax;
        eng::Handle<eng::GameObject> levelMaxAura;
        eng::Handle<eng::GameObject> levelUpVfxGo;
        eng::Handle<eng::ui::Image> levelUpAura;
        eng::Handle<eng::ui::Image> levelUpCharaColor;
        eng::Handle<eng::ParticleSystem> levelUpVfx;
        eng::Handle<eng::Animator> levelUpAnimator;
        eng::Handle<eng::ui::Label> levelUpPriceTMP;
        int pricePerLevel = 100;
        double baseUpgradeCost = 30;
        double upgradeMultiplier = 1.25;
        double linearPriceIncrementBylevel = 20;
        int levelMax = 15;
    };
    Refs refs;

    // State others drive: the gallery names each copied card's hero and marks the owned ones, and the level's end
    // reads what a claim has changed.
    Characters hero = Characters::None;
    /// The hero is owned.
    bool isUnlocked = false;

protected:
    void OnDisable() override;

private:
    /// The level display by the highlight: level-up parts on an owned hero below the maximum, the maximum parts at it.
    void SetAltUI(bool highlighted);
    void ApplyStatsRule();
    bool PowerByCharacter() const;
    int FakeStatsIndex() const;

    bool highlighted_ = false;
    int price_ = 0;
    bool playWithVideo_ = false;
    bool isFakePercentageEmpty_ = false;
    bool shouldCheckToEnableOrDisableStats_ = false;
    bool isLevelMax_ = false;
    /// The level the card's hero has reached.
    int currentHeroLevel_ = 0;
    /// Highlighted and owned.
    bool isCurrentlyHighlighted_ = false;
};

}  // namespace game
