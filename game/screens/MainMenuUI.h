#pragma once

#include <string>
#include <vector>

#include "eng/anim/Animator.h"
#include "eng/core/Event.h"
#include "eng/render/ParticleSystem.h"
#include "eng/routine/Coroutine.h"
#include "eng/scene/Component.h"
#include "eng/ui/ScrollSnap.h"
#include "eng/ui/Widgets.h"
#include "game/kit/Characters.h"
#include "kit/ObjectTemplate.h"

namespace game {

class HeroUIModule;
class MainMenuAdaptToBanner;
class ItemShop;
class ItemShopV3;
class RandomHeroUnlock;
class ShopItem;
class UIRandomItemUnlock;

/// The main menu of the `Menu` phase: the hero gallery (one card per hero in a snapping carousel, built once),
/// the play button, the random hero purchase, the rewarded gems, the shop and missions buttons and the settings.
/// It is also where heroes won elsewhere are granted. Callers reach the menu in use through `Current()`.
class MainMenuUI : public eng::Component {
public:
    /// The gems of the rewarded gems button before the remote multiplier.
    static constexpr int kRvRewardGems = 250;
    /// At most this many unlocked heroes leave the random hero on sale.
    static constexpr size_t kMaxUnlockedForRandomHero = 12;

    /// The menu in use: `UIManager`'s current main menu, or nullptr. The one way to reach the menu, so no caller
    /// holds the variant the start-up left unused.
    static MainMenuUI* Current();

    /// At every entry into the `Menu` phase: the settings, the gallery (built at the first call), prices.
    void Init();
    /// Every time the menu is switched on: the buttons by the level index, and the scroll to a newly unlocked hero.
    void Display();
    /// The play button: the offline rule, then `StartGame`.
    void PlayOnClick();
    /// Starts the run with the selected card's hero when it is unlocked and owned, then hands the tap to the
    /// game flow.
    void StartGame();
    /// The hero the gallery shows selected; without a gallery the last hero unlocked or played when owned, else
    /// the starting hero.
    Characters SelectedHero() const;
    /// Makes `hero` the level's hero and puts it among the level's three heroes, by the level index.
    static void SetLevelHero(Characters hero);
    /// The random hero button: a waiting hero (never the last one) for the shown price.
    void RandomHeroOnClick();
    /// Shows the random hero button when the level index is above 0 and at most 12 heroes are unlocked.
    void TriggerRandomHeroButton();
    /// The rewarded gems button ("GetCurrency").
    void GetPowerOnClick();
    void SettingsOnClick();
    void HapticFeedbackOnClick();
    void SoundOnClick();
    void GDPROnClick();
    void GoToItemShopOnClick();
    void TriggerMainUI(bool on);
    /// The missions button: the badge goes off and the missions panel opens, or closes when open.
    void OpenMissionsTabOnClick();
    /// Lights or clears the missions badge (`missionsNotifMenu` under the reworked menu); the mission toasts
    /// light it on the current menu, a claim clears it.
    void TriggerAchiNotif(bool on);
    void TriggerItemShopNotif(bool on);
    void TriggerStartButton(bool on);
    /// Grants `hero` (unlocked, saved, owned) and returns the routine that shows it on the new-hero screen until
    /// the player closes it.
    eng::Coroutine UnlockHero(Characters hero);
    /// Grants `tile` (unlocked through the menu's item shop, saved) and returns the routine that shows it on the
    /// new-item screen until the player closes it (game/screens/MainMenuItemGrant.cpp).
    eng::Coroutine UnlockItem(ShopItem& tile);
    /// Every card of `hero` becomes owned and the hero is owned; no payment.
    void ForceBuyHero(Characters hero);
    /// The silhouette image of the first card of `hero`, or nullptr.
    eng::ui::Image* GetHeroImage(Characters hero) const;
    /// Scrolls to `heroToForceFocusOn` when that hero is owned.
    void ForceFocusOnHero();
    /// The card of `hero`, or nullptr.
    HeroUIModule* CardOf(Characters hero) const;

    /// The menu's controls and designer references, set by the scene builders (scenes/MenuTemplates.cpp) when the
    /// scene is built.
    struct Refs {
        /// The menu's controls, hidden while the new-hero screen shows over them.
        eng::Handle<eng::GameObject> menuCanvas;
        eng::Handle<eng::GameObject> SettingsExtraButtons;
        eng::Handle<eng::ui::Label> versionNumberTMP;
        /// A hidden debug label that tells when a push token came; the token itself is never shown (labels are traced).
        eng::Handle<eng::ui::Label> fcmTokenTMP;
        eng::Handle<eng::ui::Image> hapticImage;
        eng::Handle<eng::ui::Image> soundImage;
        eng::Handle<eng::ui::Image> musicImage;
        eng::Handle<eng::ui::Button> gdprButton;
        eng::Handle<eng::Animator> rvButtonAnimator;
        eng::Handle<eng::ParticleSystem> rvButtonVfx;
        eng::Handle<eng::ui::ScrollSnap> scrollSnap;
        eng::Handle<eng::ui::Button> startButton;
        /// The template the other cards are copied from (the designer's card), one per hero besides the starting hero.
        kit::ObjectTemplate heroCardTemplate;
        eng::Handle<eng::ui::Button> addExtraCrystals;
        eng::Handle<eng::ui::Button> randomHero;
        eng::Handle<eng::GameObject> background;
        eng::Handle<eng::GameObject> mainHeroUI;
        eng::Handle<eng::ui::Button> itemShopButton;
        eng::Handle<eng::GameObject> lockedItemShopButton;
        eng::Handle<eng::ui::Label> randomHeroPrice;
        eng::Handle<eng::ui::Button> sfxButton;
        eng::Handle<eng::GameObject> itemShopNotif;
        eng::Handle<eng::GameObject> missionsNotif;
        eng::Handle<eng::GameObject> missionsNotifMenu;
        eng::Handle<eng::ui::Button> missionsButton;
        eng::Handle<eng::ui::Button> idleBoxButton;
        eng::Handle<eng::GameObject> rvProposal;
        /// The side buttons' move for the reworked menu, run at each `Init` (it moves them once).
        eng::Handle<MainMenuAdaptToBanner> adaptToBanner;
        eng::Handle<ItemShop> itemShop;
        eng::Handle<ItemShopV3> itemShopV3;
        eng::Handle<eng::ui::Label> rvGemRewardText;
    };
    Refs refs;

    /// The cards as the menu's last `Init` saw them (the gallery's cards, the template card first).
    const std::vector<eng::Handle<HeroUIModule>>& ArmorUI() const { return armorUI_; }

    // State others drive. The cards: the scene builder puts the designer's template card first, and the gallery adds
    // a copy per hero once, at its first `Init` (so it is not in `Refs`, which stays as the scene built it).
    std::vector<eng::Handle<HeroUIModule>> heroUI;
    // A grant elsewhere may ask the next menu to scroll to a hero (`ForceFocusOnHero`).
    bool forceFocusNextLevel = false;
    Characters heroToForceFocusOn = Characters::None;
    /// The run-start notification: raised when a run starts from the menu, after the game flow has taken the tap.
    using StartingGame = eng::Event<MainMenuUI>;
    StartingGame startingGameDelegate;

protected:
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// The card states and the highlight, every frame of the `Menu` phase.
    void OnUpdate() override;

private:
    void BuildGallery();
    HeroUIModule* AddCard(HeroUIModule& card, Characters hero);
    void UpdateCardStates();
    void UpdateHighlight();
    void OnFcmTokenChanged(const std::string& token);
    void OnRvGemsCompleted(bool success);
    void OnGrantedHeroClosed();
    void ShowNewHero(Characters hero);
    RandomHeroUnlock* NewHeroScreen() const;
    /// Walks the carousel, waiting 0.1 s before each card of `hero` it scrolls to; `None` stands
    /// for the last unlocked or used hero.
    eng::Coroutine ScrollToHero(Characters hero, bool lastUnlockedOrUsed);
    void ScrollToLastUnlockedOrUsed();
    eng::Coroutine ShowGrantedHero(Characters hero);
    eng::Coroutine ShowGrantedItem(eng::Handle<UIRandomItemUnlock> screen, eng::Handle<ShopItem> tile);

    bool galleryBuilt_ = false;
    bool tokenSubscribed_ = false;
    bool grantClosed_ = false;
    int grantPreviousMode_ = 0;
    eng::Handle<eng::GameObject> missionsBadge_;
    eng::Handle<eng::ui::Button> listenedPlay_;
    std::vector<eng::Handle<HeroUIModule>> armorUI_;
    int currentHighlightHeroIndex_ = 0;
    int amountOfHeroesUnlocked_ = 1;
    int priceOfRandomHero_ = 0;
    int rvRewardGemsAmount_ = kRvRewardGems;
};

}  // namespace game
