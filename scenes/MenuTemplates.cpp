/*
 * Builds the main menu, the new-hero screen and the test tools as object trees, and wires their
 * buttons to the screen components that own them. BuildMainMenu starts with the hero carousel and
 * one template card from HeroCard, then adds the offers and side buttons, and ends with the
 * settings and the banner adaptation, which needs the finished side buttons. The helpers create an
 * object, set whether it starts active and attach a component, and the results are stored in the
 * fields of the menu, card or screen. The menu and the new-hero screen are returned inactive, so
 * other code has to show them.
 */
#include "scenes/MenuTemplates.h"

#include <initializer_list>
#include <string>

#include "eng/anim/Animator.h"
#include "eng/render/ParticleSystem.h"
#include "eng/scene/Facades.h"
#include "eng/scene/GameObject.h"
#include "eng/scene/Scene.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/ScrollSnap.h"
#include "eng/ui/Widgets.h"
#include "game/ads/AdaptUiToBanner.h"
#include "game/ads/RewardVideoButtonsRewards.h"
#include "game/kit/Characters.h"
#include "game/meta/CharaLevelRewardProgression.h"
#include "game/meta/SendDesignEventWhenEnabled.h"
#include "game/screens/FakeStatsView.h"
#include "game/screens/HeroUIModule.h"
#include "game/screens/MainMenuUI.h"
#include "game/screens/MenuUIHero.h"
#include "game/screens/RandomHeroUnlock.h"
#include "game/screens/TestToolsUI.h"
#include "game/screens/UIHeroIdentityHolder.h"
#include "game/screens/UIManager.h"
#include "game/services/AdPlacements.h"
#include "scenes/UiKitTemplates.h"

namespace scenes {

namespace {

using namespace game;

// The size HeroCard gives to a card's rectangle, in its `sizeDelta`.
constexpr float kCardWidth = 300.0f;
constexpr float kCardHeight = 500.0f;
// The statistics variants of "FAKE_STATS_INDEX" 1 to 3; the third shows the percentage text alone.
constexpr int kFakeStatsVariants = 3;
// Bought hero levels per gem reward of a card's progress row.
constexpr int kLevelRewardCells = 5;
// How far the reworked menu raises its side buttons, in user-interface units.
constexpr float kSideButtonsRaise = 120.0f;

// Needs no scene argument, which lets HeroCard run later from the menu's card factory. The active
// flag is applied before the object is returned, so Add attaches a component to a hidden object
// while it is already inactive.
eng::GameObject* Make(const char* name, eng::Transform* parent, bool active = true) {
    eng::GameObject* object = eng::Objects::Create(name, parent);
    object->SetActive(active);
    return object;
}

template <class T>
T* Add(const char* name, eng::Transform* parent, bool active = true) {
    return Make(name, parent, active)->AddComponent<T>();
}

eng::ui::Button* AddButton(const char* name, eng::Transform* parent, bool active = true) {
    return Add<eng::ui::Button>(name, parent, active);
}

// A hero card: its picture with the silhouette, the highlight, the unlock-level label and lock icon, the claim
// buttons, the statistics and the level panel. The gallery copies it once per hero.
eng::GameObject* HeroCard(eng::Transform* parent) {
    // A null `parent` is allowed: the menu's `heroCardTemplate` factory passes one, and the card
    // is then created without a parent.
    eng::GameObject* root = eng::Objects::Create(kHeroCardTemplate, parent);
    root->AddComponent<eng::ui::RectTransform>()->sizeDelta = {kCardWidth, kCardHeight};
    auto* card = root->AddComponent<HeroUIModule>();
    eng::Transform* at = root->transform();
    auto* picture = Add<MenuUIHero>("HeroPicture", at);
    picture->heroBg = Add<eng::ui::Image>("HeroBg", picture->transform());
    picture->locked = Add<eng::ui::Image>("Silhouette", picture->transform());
    card->refs.activeHero = picture;
    card->refs.highlight = Make("Highlight", at, false);
    // At first the lock icon is shown while the lock text and both claim buttons are hidden, so a
    // card that has not been set up yet offers no claim.
    card->refs.lockText = Add<eng::ui::Label>("LockText", at, false);
    card->refs.lockImage = Make("LockImage", at);
    auto* claim = AddButton("UnlockHeroButton", at, false);
    claim->onClick.Add<&HeroUIModule::UnlockHeroButtonOnClick>(card);
    card->refs.unlockButton = claim;
    card->refs.unlockButtonText = Add<eng::ui::Label>("PriceText", claim->transform());
    // Shares the claim button with the price label. The price starts visible and this one hidden,
    // so a free claim needs this label switched on.
    auto* free = Add<eng::ui::Label>("FreeText", claim->transform(), false);
    free->SetText("FREE");
    card->refs.unlockFreeButtonText = free;
    auto* video = AddButton("VideoClaimButton", at, false);
    video->onClick.Add<&HeroUIModule::UnlockHeroWithVideoOnClick>(card);
    card->refs.videoButton = video;
    card->refs._fakeStats.reserve(kFakeStatsVariants);
    for (int i = 0; i < kFakeStatsVariants; ++i) {
        auto* stats = Add<FakeStatsView>("FakeStats", at, false);
        stats->_fakePowerText = Add<eng::ui::Label>("FakePower", stats->transform());
        // With 3 variants, i = 0 and i = 1 get a speed label and a false `_isTextOnly`. At i = 2,
        // which equals 3 - 1, the label is skipped and the flag is set, so code that reads
        // `_fakeSpeedText` must allow for it being unset there.
        if (i < kFakeStatsVariants - 1) stats->_fakeSpeedText = Add<eng::ui::Label>("FakeSpeed", stats->transform());
        stats->_isTextOnly = i == kFakeStatsVariants - 1;
        card->refs._fakeStats.emplace_back(stats);
    }
    // The level label sits on this same object, so hiding `heroLevelGo` hides the number too.
    // HeroLevelMax is a separate object that starts hidden.
    eng::GameObject* level = Make("HeroLevel", at);
    card->refs.heroLevelGo = level;
    card->refs.heroLevelTMP = level->AddComponent<eng::ui::Label>();
    card->refs.heroLevelMaxGo = Make("HeroLevelMax", at, false);
    card->refs.heroIcon = Add<eng::ui::Image>("HeroIcon", at);
    auto* levelUp = AddButton("LevelUpButton", at);
    levelUp->onClick.Add<&HeroUIModule::ClickOnLevelUpButton>(card);
    card->refs.levelUpButton = levelUp;
    card->refs.levelUpButtonAnimator = levelUp->gameObject()->AddComponent<eng::Animator>();
    card->refs.levelUpPriceTMP = Add<eng::ui::Label>("LevelUpPrice", levelUp->transform());
    eng::GameObject* progression = Make("LevelRewardProgression", at);
    card->refs.levelsRewardProgressionGo = progression;
    auto* cells = progression->AddComponent<CharaLevelRewardProgression>();
    cells->completeCells.reserve(kLevelRewardCells);
    // All five cells are made up front and start hidden, so progress can be shown by switching
    // cells on instead of creating them.
    for (int i = 0; i < kLevelRewardCells; ++i)
        cells->completeCells.emplace_back(Make("CompleteCell", progression->transform(), false));
    card->refs.levelRewardProgression = cells;
    card->refs.highlightLevelMax = Make("HighlightLevelMax", at, false);
    card->refs.levelMaxAura = Make("LevelMaxAura", at, false);
    eng::GameObject* vfx = Make("LevelUpVfx", at, false);
    card->refs.levelUpVfxGo = vfx;
    card->refs.levelUpVfx = vfx->AddComponent<eng::ParticleSystem>();
    card->refs.levelUpAura = Add<eng::ui::Image>("LevelUpAura", at);
    card->refs.levelUpCharaColor = Add<eng::ui::Image>("LevelUpCharaColor", at);
    // This animator is on the hero's picture, separate from `levelUpButtonAnimator`, which sits on
    // the button.
    card->refs.levelUpAnimator = picture->gameObject()->AddComponent<eng::Animator>();
    return root;
}

// The settings button hangs directly on the panel, while the buttons it leads to go into a group
// that starts hidden. Moved into that group, it would be hidden along with it and could not be
// clicked to open it.
void BuildSettings(MainMenuUI* menu, eng::Transform* panel) {
    AddButton("SettingsButton", panel)->onClick.Add<&MainMenuUI::SettingsOnClick>(menu);
    eng::GameObject* extra = Make("SettingsExtraButtons", panel, false);
    menu->refs.SettingsExtraButtons = extra;
    eng::Transform* at = extra->transform();
    auto* haptic = AddButton("HapticButton", at);
    haptic->onClick.Add<&MainMenuUI::HapticFeedbackOnClick>(menu);
    menu->refs.hapticImage = haptic->gameObject()->AddComponent<eng::ui::Image>();
    auto* sound = AddButton("SoundButton", at);
    sound->onClick.Add<&MainMenuUI::SoundOnClick>(menu);
    menu->refs.sfxButton = sound;
    menu->refs.soundImage = sound->gameObject()->AddComponent<eng::ui::Image>();
    menu->refs.musicImage = Add<eng::ui::Image>("MusicButton", at);
    auto* gdpr = AddButton("GDPRButton", at);
    gdpr->onClick.Add<&MainMenuUI::GDPROnClick>(menu);
    menu->refs.gdprButton = gdpr;
    // Both labels are children of the panel, not of the extra buttons, so opening the settings
    // group does not reveal them; each has to be activated separately.
    menu->refs.versionNumberTMP = Add<eng::ui::Label>("VersionNumber", panel, false);
    menu->refs.fcmTokenTMP = Add<eng::ui::Label>("FcmToken", panel, false);
}

// The side buttons, which the reworked menu raises to make room for its layout.
void AddSideButtons(MainMenuUI* menu, std::initializer_list<eng::ui::Button*> buttons) {
    auto* adapt = menu->gameObject()->AddComponent<MainMenuAdaptToBanner>();
    adapt->upValueForSideButtons = kSideButtonsRaise;
    for (eng::ui::Button* button : buttons) {
        // AddButton does not add a rectangle itself, so one already present is reused and
        // otherwise one is added. This keeps null entries out of `sideButtons`.
        eng::ui::RectTransform* rect = button->gameObject()->GetComponent<eng::ui::RectTransform>();
        if (!rect) rect = button->gameObject()->AddComponent<eng::ui::RectTransform>();
        adapt->sideButtons.emplace_back(rect);
    }
    menu->refs.adaptToBanner = adapt;
}

}  // namespace

// Builds the same tree for both menu variants; BuildScreens calls it twice with different names
// and the same parent.
MainMenuUI* BuildMainMenu(eng::Scene& scene, const char* name, eng::Transform* parent) {
    auto* menu = scene.CreateObject(name, parent)->AddComponent<MainMenuUI>();
    eng::GameObject* panel = scene.CreateObject("MenuPanel", menu->transform());
    menu->refs.menuCanvas = panel;
    eng::Transform* at = panel->transform();
    menu->refs.background = scene.CreateObject("Background", at);
    eng::GameObject* heroArea = scene.CreateObject("MainHeroUI", at);
    menu->refs.mainHeroUI = heroArea;

    auto* carousel = scene.CreateObject("HeroCarousel", heroArea->transform())->AddComponent<eng::ui::ScrollSnap>();
    auto* content = scene.CreateObject("Content", carousel->transform())->AddComponent<eng::ui::RectTransform>();
    carousel->content = content;
    menu->refs.scrollSnap = carousel;
    // The template card, made in the scene being built; the gallery copies it at its first set-up.
    eng::GameObject* first = HeroCard(content->transform());
    menu->heroUI.emplace_back(first->GetComponent<HeroUIModule>());
    // The factory captures nothing, so it stays valid for as long as the menu keeps it. Each call
    // makes a fresh card with no parent, which the caller has to place.
    menu->refs.heroCardTemplate = [] { return HeroCard(nullptr); };
    // The arrow handlers hold this handle instead of a raw pointer and ask it for the carousel on
    // each click; if it returns null, the click does nothing.
    eng::Handle<eng::ui::ScrollSnap> snap(carousel);
    scene.CreateObject("NextHeroButton", heroArea->transform())->AddComponent<eng::ui::Button>()->onClick.Add([snap] {
        if (eng::ui::ScrollSnap* s = snap.Get()) s->NextItem();
    });
    scene.CreateObject("PreviousHeroButton", heroArea->transform())
        ->AddComponent<eng::ui::Button>()
        ->onClick.Add([snap] {
            if (eng::ui::ScrollSnap* s = snap.Get()) s->PreviousItem();
        });

    menu->refs.startButton = scene.CreateObject("PlayButton", at)->AddComponent<eng::ui::Button>();
    auto* random = AddButton("RandomHeroButton", at, false);
    random->onClick.Add<&MainMenuUI::RandomHeroOnClick>(menu);
    menu->refs.randomHero = random;
    menu->refs.randomHeroPrice = Add<eng::ui::Label>("RandomHeroPrice", random->transform());
    // The not-enough-gems notice of the random hero.
    eng::GameObject* proposal = Make("RvProposal", at, false);
    proposal->AddComponent<SendDesignEventWhenEnabled>();
    menu->refs.rvProposal = proposal;
    // The button is a child of the notice it closes, so the handler hides its own parent, again
    // through a handle that is tested first.
    eng::Handle<eng::GameObject> shownProposal(proposal);
    AddButton("NoThanksButton", proposal->transform())->onClick.Add([shownProposal] {
        if (eng::GameObject* p = shownProposal.Get()) p->SetActive(false);
    });
    // Its free-gems video: the gems that were short, closing the notice whatever the result.
    auto* proposalGems = AddButton("RvProposalGemsButton", proposal->transform());
    // The text is built from the reward button's own constant, so a changed default shows up here
    // too; a value of 50 would read "+50".
    Add<eng::ui::Label>("RvProposalGemsText", proposalGems->transform())
        ->SetText("+" + std::to_string(RewardVideoButtonGems::kDefaultGems));
    AddLoadingIcon(scene, proposalGems->transform());
    auto* proposalVideo = proposalGems->gameObject()->AddComponent<RewardVideoButtonGems>();
    proposalVideo->rvPlacementName = RewardedPlacements::GET_CURRENCY;
    proposalVideo->objectToCloseAfterReward = proposal;

    auto* gems = AddButton("GetGemsButton", at, false);
    gems->onClick.Add<&MainMenuUI::GetPowerOnClick>(menu);
    menu->refs.addExtraCrystals = gems;
    menu->refs.rvButtonAnimator = gems->gameObject()->AddComponent<eng::Animator>();
    // The effect and the reward text are children of the gems button, so they are hidden along
    // with it.
    menu->refs.rvButtonVfx = Add<eng::ParticleSystem>("RvButtonVfx", gems->transform());
    menu->refs.rvGemRewardText = Add<eng::ui::Label>("RvGemRewardText", gems->transform());

    auto* shop = AddButton("ItemShopButton", at, false);
    shop->onClick.Add<&MainMenuUI::GoToItemShopOnClick>(menu);
    menu->refs.itemShopButton = shop;
    menu->refs.itemShopNotif = Make("ItemShopNotif", shop->transform(), false);
    // Starts visible while the real shop button starts hidden. The two are siblings, so each must
    // be switched separately when the shop unlocks.
    menu->refs.lockedItemShopButton = Make("LockedItemShopButton", at);
    auto* missions = AddButton("MissionsButton", at, false);
    missions->onClick.Add<&MainMenuUI::OpenMissionsTabOnClick>(menu);
    menu->refs.missionsButton = missions;
    menu->refs.missionsNotif = Make("MissionsNotif", missions->transform(), false);
    menu->refs.missionsNotifMenu = Make("MissionsNotifMenu", missions->transform(), false);
    auto* idle = AddButton("IdleBoxButton", at, false);
    // UIManager is looked up at click time, so the handler stores no pointer and a click without a
    // UIManager does nothing.
    idle->onClick.Add([] {
        if (UIManager* ui = UIManager::Instance()) ui->OpenIdleBox();
    });
    menu->refs.idleBoxButton = idle;
    BuildSettings(menu, at);
    // Takes the four buttons as pointers, so it has to follow their creation. The play and
    // random-hero buttons are not in the list and so are not among those raised.
    AddSideButtons(menu, {gems, shop, missions, idle});
    menu->gameObject()->SetActive(false);
    return menu;
}

// Visibility has two levels: the root and the inner "Screen" both start inactive, and both must be
// on before anything is seen. BuildScreens stores the root as `newHeroScreen`, while the component
// keeps the inner object in `screen`.
RandomHeroUnlock* BuildNewHeroScreen(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("RandomHeroUnlock", parent);
    auto* screen = root->AddComponent<RandomHeroUnlock>();
    eng::GameObject* shown = Make("Screen", root->transform(), false);
    screen->screen = shown;
    eng::Transform* at = shown->transform();
    eng::GameObject* turntable = Make("Turntable", at);
    screen->mainModel = turntable->transform();
    // Makes one hidden model per value from 1 up to and including Hexana; value 0 gets none. If
    // Hexana were 12, there would be twelve models. A hero with a value above Hexana would get no
    // model, so the bound must change when such a hero is added.
    for (int value = 1; value <= static_cast<int>(Characters::Hexana); ++value) {
        const auto hero = static_cast<Characters>(value);
        eng::GameObject* model = Make("HeroModel", turntable->transform(), false);
        // The models share one object name, so this component is what tells which hero each stands
        // for.
        model->AddComponent<UIHeroIdentityHolder>()->hero = hero;
    }
    screen->heroNameText = Add<eng::ui::Label>("HeroNameText", at);
    auto* start = AddButton("PlayButton", at);
    start->onClick.Add<&RandomHeroUnlock::PlayOnClick>(screen);
    screen->startButton = start;
    auto* back = AddButton("BackButton", at);
    back->onClick.Add<&RandomHeroUnlock::CloseOnClick>(screen);
    screen->backButton = back;
    // Claim and back call the same CloseOnClick; here they differ in that claim starts hidden.
    auto* claim = AddButton("ClaimButton", at, false);
    claim->onClick.Add<&RandomHeroUnlock::CloseOnClick>(screen);
    screen->claimButton = claim;
    root->SetActive(false);
    return screen;
}

void BuildTestTools(eng::Scene& scene, eng::Transform* parent) {
    auto* tools = scene.CreateObject("TestToolsUI", parent)->AddComponent<TestToolsUI>();
    // The TestToolsUI object stays active while this panel starts hidden, so its three buttons
    // cannot be used until the panel is activated.
    eng::GameObject* panel = Make("TestToolsPanel", tools->transform(), false);
    AddButton("ResetButton", panel->transform())->onClick.Add<&TestToolsUI::ResetOnClick>(tools);
    AddButton("NextPlatformButton", panel->transform())->onClick.Add<&TestToolsUI::NextPlatformOnClick>(tools);
    AddButton("NextLevelButton", panel->transform())->onClick.Add<&TestToolsUI::NextLevelOnClick>(tools);
}

}  // namespace scenes
