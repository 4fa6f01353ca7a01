/*
 * Checks the upgrade widgets and the panel shown before a run, mostly inside the full game scene.
 * The fixture starts the scene, turns the HUD on, keeps pointers to the panel and its three
 * upgrades, and fills the wallet. Tests then write upgrade counts, caps or switches straight into
 * those shared objects and call the refresh or trigger method, because a changed field reaches the
 * screen only through such a call. The level table drives the panel through hide, show and hide
 * again. The last test builds a bare world instead, so that it can choose when the level manager
 * becomes ready.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "eng/core/Time.h"
#include "eng/ui/Localization.h"
#include "game/economy/PassiveGemsUpgrade.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/PowerUpgrade.h"
#include "game/economy/UpgradesManager.h"
#include "game/economy/WallsUpgrade.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Player.h"
#include "game/records/GameConfiguration.h"
#include "game/screens/GameplayUI.h"
#include "game/screens/LocalizationParams.h"
#include "game/screens/PreGameplayUI.h"
#include "game/screens/UIManager.h"
#include "game/screens/UpgradeUI.h"
#include "game/services/ABManager.h"
#include "game/services/AdManager.h"
#include "support/FakeAdBridge.h"
#include "support/GameSceneTest.h"

namespace gametest {
namespace {

using game::PreGameplayUI;

// The game scene in the menu, its HUD shown; the upgrades and their widgets as the scene built them.
struct PreLevelPanel : support::GameSceneTest {
    game::ABManager* ab = nullptr;
    game::GameConfiguration* config = nullptr;
    PreGameplayUI* panel = nullptr;
    game::PowerUpgrade* power = nullptr;
    game::WallsUpgrade* walls = nullptr;
    game::PassiveGemsUpgrade* passive = nullptr;

    // Start comes first: the singletons and widgets looked up afterwards belong to the scene it
    // builds.
    void SetUp() override {
        Start();
        ab = game::ABManager::Instance();
        config = game::GameConfiguration::Instance();
        game::UIManager::Instance()->refs.gameplayUI->gameObject()->SetActive(true);
        panel = world.Get<PreGameplayUI>();
        game::UpgradesManager& upgrades = *game::UpgradesManager::Instance();
        power = upgrades.powerUpgrade();
        walls = upgrades.wallsUpgrade();
        passive = upgrades.passiveGemsUpgrade();
        // Enough gems that a purchase refused in the cap test is refused because of the cap and
        // not for lack of money.
        game::PlayerCurrency::Instance()->IncreaseCurrency(100000, false);
    }
    static bool Shown(const eng::Component* c) { return c->gameObject()->activeSelf(); }
    // The widget that sells `upgrade`, on its object.
    static game::UpgradeUI& Widget(const game::UpgradeBase* upgrade) {
        // The result is dereferenced unchecked, so the upgrade's own object must carry an
        // UpgradeUI.
        return *upgrade->gameObject()->GetComponent<game::UpgradeUI>();
    }
};

// ---------------------------------------------------------------- the widgets

TEST_F(PreLevelPanel, EachWidgetLabelsItsUpgradesValue) {
    // The counts and bases are chosen so each label needs its own conversion: walls at 5 read
    // X2.5, passive gems 10 * 1.25 = 12.5 read +12 without the fraction, and 3 power purchases
    // read LEVEL 4, since levels count from one.
    walls->baseWalls = 5;
    walls->upgradeCount = 0;
    passive->baseAmountPerHour = 10;
    passive->amountMultiplier = 1.25f;
    passive->upgradeCount = 1;
    power->upgradeCount = 3;
    for (game::UpgradeBase* upgrade : {static_cast<game::UpgradeBase*>(walls), static_cast<game::UpgradeBase*>(passive),
                                       static_cast<game::UpgradeBase*>(power)})
        Widget(upgrade).UpdateUI();

    EXPECT_EQ(Widget(walls).levelText->text(), "X2.5");
    EXPECT_EQ(Widget(passive).levelText->text(), "+12/Hr");
    EXPECT_EQ(Widget(power).levelText->text(), "LEVEL 4");

    // A translated label takes the level as its parameter and keeps its text for the translation to write.
    eng::ui::Label& label = *Widget(power).levelText;
    // Once this component sits on the label, UpdateUI hands it the number and no longer writes the
    // text. Six purchases give the parameter "7" while the label still reads LEVEL 4, because no
    // Localize is attached here to rewrite it.
    auto* parameters = label.gameObject()->AddComponent<game::LocalizationParams>();
    power->upgradeCount = 6;
    Widget(power).UpdateUI();
    ASSERT_NE(parameters->ParameterValue("LEVEL"), nullptr);
    EXPECT_EQ(*parameters->ParameterValue("LEVEL"), "7");
    EXPECT_EQ(label.text(), "LEVEL 4");
}

TEST_F(PreLevelPanel, ATranslatedPowerLabelShowsItsLevelThroughTheTermTable) {
    // With Localize beside the parameters the whole path runs: UpdateUI sets the parameter, the
    // term is looked up, and the label gets the finished text. Counts 3 and 6 give LEVEL 4 and
    // LEVEL 7, so the second pass proves the label is rewritten and not just filled once.
    eng::ui::Label& label = *Widget(power).levelText;
    auto* localize = label.gameObject()->AddComponent<eng::ui::Localize>();
    label.gameObject()->AddComponent<game::LocalizationParams>();
    localize->SetTerm("LEVEL");
    for (int bought : {3, 6}) {
        power->upgradeCount = bought;
        Widget(power).UpdateUI();
        EXPECT_EQ(label.text(), "LEVEL " + std::to_string(bought + 1));
    }
    // A term the table lacks leaves the label with the text it had.
    localize->SetTerm("NoSuchTerm");
    // Eight purchases would read LEVEL 9, so a label still at LEVEL 7 shows that the failed lookup
    // wrote nothing.
    power->upgradeCount = 8;
    Widget(power).UpdateUI();
    EXPECT_EQ(label.text(), "LEVEL 7");
}

TEST_F(PreLevelPanel, AtOrPastTheCapOnlyTheMaxLabelShowsAndTapsAreIgnored) {
    struct Case {
        const char* what;
        float baseWalls;
        int bought;
        bool maxed;
    };
    // Each purchase adds 1 to the base, so the rows reach 5 + 9 = 14, 5 + 10 = 15 and 5.5 + 10 =
    // 15.5 against a cap of 15. The last row never equals the cap, so a test for equality alone
    // would miss it.
    config->maxWalls = 15;
    for (const Case& c : {Case{"below the cap", 5, 9, false}, Case{"at the cap", 5, 10, true},
                          Case{"stepped past the cap", 5.5f, 10, true}}) {
        walls->baseWalls = c.baseWalls;
        walls->upgradeCount = c.bought;
        game::UpgradeUI& widget = Widget(walls);
        // Cleared for each row, so that a max label seen afterwards was switched on by this
        // UpdateUI and not left over from an earlier row.
        widget.upgradeMax->SetActive(false);
        widget.UpdateUI();
        EXPECT_EQ(widget.upgradeMax->activeSelf(), c.maxed) << c.what;
        EXPECT_EQ(Widget(walls).IsMaxed(), c.maxed) << c.what;
        const int gems = game::PlayerCurrency::Instance()->ModifyGems();
        widget.BuyUpgradeOnClick();
        EXPECT_EQ(walls->upgradeCount, c.maxed ? c.bought : c.bought + 1) << c.what;
        // Gems must stay equal exactly when the widget is maxed: a refused tap costs nothing, and
        // an accepted one must cost something.
        EXPECT_EQ(game::PlayerCurrency::Instance()->ModifyGems() == gems, c.maxed) << c.what;
    }
    // The power shares the walls' cap.
    power->basePower = 4;
    // 4 + 11 = 15, which meets the maxWalls value set above.
    power->upgradeCount = 11;
    Widget(power).UpdateUI();
    EXPECT_TRUE(Widget(power).IsMaxed());
}

// ---------------------------------------------------------------- the panel by level

struct PanelCase {
    // Used as the test's name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* what;
    int levelIndex;
    bool fullArmorRv3D = false;  // "FULL_ARMOR_RV_3D_TRIGGERED"
    bool progressive = false;    // "DISPLAY_UPGRADE_PROGRESSIVELY"
    bool powerByCharacter = false;
    bool fullHeroBefore = false;
    // The group and fullHero fields have no default because each row should state them. The three
    // flags after them are compared only when the group is shown.
    bool group;
    bool fullHero;
    bool power = true, walls = true, passive = true;
};

const PanelCase kPanels[] = {
    {.what = "FirstLevelHidesTheUpgrades", .levelIndex = 0, .group = false, .fullHero = false},
    {.what = "SecondLevelLeavesTheFullHeroButton",
     .levelIndex = 1,
     .progressive = true,
     .group = true,
     .fullHero = false,
     .walls = false,
     .passive = false},
    {.what = "SecondLevelLeavesItShownToo", .levelIndex = 1, .fullHeroBefore = true, .group = true, .fullHero = true},
    {.what = "ThirdLevelShowsTheFullHeroButton",
     .levelIndex = 2,
     .progressive = true,
     .group = true,
     .fullHero = true,
     .passive = false},
    {.what = "TheInLevelFullHeroReplacesTheButton",
     .levelIndex = 2,
     .fullArmorRv3D = true,
     .fullHeroBefore = true,
     .group = true,
     .fullHero = false},
    {.what = "ByCharacterHidesTheUpgrades",
     .levelIndex = 3,
     .powerByCharacter = true,
     .group = false,
     .fullHero = true},
    {.what = "LaterLevelsShowAll", .levelIndex = 3, .progressive = true, .group = true, .fullHero = true},
};

// Only the parameter interface is added here, since PreLevelPanel already brings the gtest fixture
// base.
struct PanelByLevel : PreLevelPanel, ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelByLevel, ShowsWhatTheLevelOffers) {
    const PanelCase& c = GetParam();
    Levels().SetCurrentLevelIndex(c.levelIndex);
    ab->useFullBodyRV = c.fullArmorRv3D;
    ab->displayUpgradesProgressively = c.progressive;
    ab->powerPerCharacter = c.powerByCharacter;
    // The button's earlier state is part of the case: on the second level the panel leaves it as
    // it was, which only shows when both starting states are tried.
    panel->unlockFullHeroButton->SetActive(c.fullHeroBefore);
    // Hidden beforehand, so a visible group can only come from the show call below.
    panel->upgradesParent->SetActive(false);
    // Hiding first makes the next call a real change from hidden to shown. The trace is cleared
    // after it, so the sound and analytics counts cover that one show.
    panel->TriggerPreGameplayUI(false);
    world.Trace().ClearCaptured();

    // The run waits for its first tap: the panel shows and fills itself.
    panel->TriggerPreGameplayUI(true);

    EXPECT_TRUE(Shown(panel));
    EXPECT_EQ(panel->upgradesParent->activeSelf(), c.group);
    EXPECT_EQ(panel->unlockFullHeroButton->activeSelf(), c.fullHero);
    if (c.group) {
        EXPECT_EQ(Shown(power), c.power);
        EXPECT_EQ(Shown(walls), c.walls);
        EXPECT_EQ(Shown(passive), c.passive);
    }
    // The slide sound belongs to the upgrade group, so a level that hides the group must stay
    // silent.
    int slides = 0;
    for (const auto& sound : world.Trace().OfKind("sound")) slides += sound.value("type", "") == "UI_ButtonSlide";
    EXPECT_EQ(slides, c.group ? 1 : 0);
    const auto analytics = world.Trace().OfKind("analytics");
    // The placement is reported once per show in every row, including those where the full hero
    // button ends up hidden.
    ASSERT_EQ(analytics.size(), 1u);
    EXPECT_EQ(analytics[0]["placement_name"], "FullHeroStart");

    // The first tap hides it; a second call changes nothing.
    panel->TriggerPreGameplayUI(false);
    panel->TriggerPreGameplayUI(false);
    EXPECT_FALSE(Shown(panel));
}

INSTANTIATE_TEST_SUITE_P(Table, PanelByLevel, ::testing::ValuesIn(kPanels),
                         [](const auto& param) { return std::string(param.param.what); });

TEST_F(PreLevelPanel, OffFromABonusLevelUntilItsSuccessTheButtonsStayHidden) {
    Levels().SetCurrentLevelIndex(3);
    panel->TriggerPreGameplayUI(false);
    // The buttons are turned off before the panel is shown, and the show must respect that even at
    // a level index that otherwise offers the group.
    panel->TriggerButtons(false);
    panel->TriggerPreGameplayUI(true);
    EXPECT_FALSE(panel->upgradesParent->activeSelf());
    // Turning them on again brings the group back at once, without another call to show the panel.
    panel->TriggerButtons(true);
    EXPECT_TRUE(panel->upgradesParent->activeSelf());
}

TEST_F(PreLevelPanel, TheFullHeroVideoDressesTheRunnerAsTheLevelHero) {
    game::AdManager& ads = *game::AdManager::Instance();
    panel->unlockFullHeroButton->SetActive(true);
    eng::ui::Button& button = *panel->unlockFullHeroButton->GetComponent<eng::ui::Button>();
    button.Click();
    EXPECT_TRUE(AdRequests().empty()) << "no video was ready";

    // From here on a rewarded video counts as ready, so the same tap now sends a request under its
    // placement name.
    support::FakeAds(ads)->rewarded = true;
    button.Click();
    EXPECT_EQ(AdRequests(), std::vector<std::string>{"FullHeroStart"});
    // A failed video must leave the button usable, as the next tap depends on it.
    ads.ReportRewardedVideoResult(false);
    EXPECT_TRUE(panel->unlockFullHeroButton->activeSelf());

    button.Click();
    ads.ReportRewardedVideoResult(true);
    EXPECT_FALSE(panel->unlockFullHeroButton->activeSelf());
    ASSERT_TRUE(Levels().currentLevelHero);
    // The body parts are stored per hero, so the lookup uses the level hero's key; a full outfit
    // is six parts.
    EXPECT_EQ(game::Player::Instance()->enabledBodyParts[Levels().currentLevelHero->hero].size(), 6u);
}

// ---------------------------------------------------------------- waiting for the level manager

// A panel in a world whose level manager is not initialised yet: it fills itself once it is, within 5 s of
// unscaled time, even with the game paused.
TEST(PreLevelPanelWait, FillsItselfOnceTheLevelManagerIsReadyWithinFiveSeconds) {
    // The delays bracket the five-second limit: 4.9 s is just inside it and 5.2 s is past it, when
    // the panel has stopped waiting.
    struct Case {
        double readyAfter;
        bool filled;
    };
    for (const Case& c : {Case{0.5, true}, Case{4.9, true}, Case{5.2, false}}) {
        support::GameWorld world;
        auto* levels = world.CreateObject("LevelManager")->AddComponent<game::LevelManager>();
        eng::GameObject* object = world.CreateObject("PreGameplayUI");
        // Kept inactive until the icon is wired, so that the wait begins with the activation below
        // and finds its image in place.
        object->SetActive(false);
        auto* panel = object->AddComponent<PreGameplayUI>();
        panel->armorIcon = world.CreateObject("ArmorIcon", object->transform())->AddComponent<eng::ui::Image>();
        // With game time stopped, a wait counted in scaled time would never reach its limit, and
        // the 5.2 s case would wrongly be filled.
        eng::Time::SetTimeScale(0);

        object->SetActive(true);
        world.Run(static_cast<float>(c.readyAfter));
        EXPECT_EQ(panel->armorIcon->sprite, "") << c.readyAfter;
        // No frame runs between Init and the hero assignment, so the panel first sees a ready
        // manager together with its hero data.
        levels->Init();
        levels->currentLevelHero = game::HeroData{};
        levels->currentLevelHero->head = "head_vexmoor";
        world.Run(0.1f);
        EXPECT_EQ(panel->armorIcon->sprite == "head_vexmoor", c.filled) << "ready after " << c.readyAfter;
    }
}

}  // namespace
}  // namespace gametest
