/*
 * Drives the offline popup through its life in a simulated world: the rules that open it, the
 * try-again test, the timer and the hold on gameplay. The Popup fixture builds the component with
 * a shared config, a recording event bridge and a fake gameplay stop. Tests then enter levels,
 * change reachability and step frames, and read the outcome from the panels, the saved values and
 * the recorded events. Settings and saved values for a case must be in place before the popup is
 * created, unless the test is about changing them later.
 */
#include "meta/forceinternet/UIForceInternetPopup.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "eng/prefs/Prefs.h"
#include "eng/testing/TestWorld.h"
#include "eng/ui/Widgets.h"
#include "meta/forceinternet/ForceInternetPackage.h"
#include "meta/forceinternet/ForceInternetPopupCheckMode.h"
#include "meta/forceinternet/ForceInternetPopupExample.h"
#include "meta/runtime/MetaServices.h"
#include "sdk/proxy/QuorlVantleProxy.h"

namespace {

using meta::ForceInternetPopupCheckMode;
using meta::UIForceInternetPopup;
using Mode = ForceInternetPopupCheckMode;
namespace px = QuorlVantleProxy;

// Sixty steps a second, so a wait of one second runs about 60 frame updates.
constexpr float kFrame = 1.0f / 60;

// Stands in for the analytics side and keeps each design event with its value, in order of
// sending. The ad methods do nothing, since the tests here read only events.
struct DesignEvents : px::IQuorlVantleBridge {
    void ShowRewardedVideoAd(const std::string&, const std::string&) override {}
    bool IsRewardedVideoAdAvailable(const std::string&) override { return false; }
    void TrackDesignEvent(const std::string& eventName, float value) override { sent.emplace_back(eventName, value); }
    int Count(const std::string& name) const {
        int n = 0;
        // The comparison yields 0 or 1, so only full, case-sensitive matches of the name are
        // added.
        for (const auto& [event, value] : sent) n += event == name;
        return n;
    }
    float Last(const std::string& name) const {
        // -1 marks an event that was never sent; a later event of the same name overrides an
        // earlier one.
        float found = -1;
        for (const auto& [event, value] : sent)
            if (event == name) found = value;
        return found;
    }
    std::vector<std::pair<std::string, float>> sent;
};

// What the popup asks of the game: whether it is in play, and the holds it takes and gives back.
struct FakeStop : meta::IForceInternetPopupStopGameplayBehaviour {
    bool IsInGameplay() const override { return inGameplay; }
    void Stop() override {
        ++stops;
        held = true;
    }
    void Resume() override {
        ++resumes;
        held = false;
    }
    // Sets the hold as Stop does but leaves the stops count alone, so a test can tell a popup that
    // stopped the game on opening from one that only held it during frames of play.
    void UpdatePause() override {
        ++pauses;
        held = true;
    }
    bool inGameplay = false;
    bool held = false;
    int stops = 0, resumes = 0, pauses = 0;
};

// The remote defaults: on from level 2, the level rule every level, the connection forced, the launch check.
meta::DefaultForceInternetPopupConfig RemoteDefaults() {
    meta::DefaultForceInternetPopupConfig c;
    c.enabled = true;
    c.startAtLevel = 2;
    c.checkMode = Mode::Level;
    // -1 asks for no distance between openings: in the rules table the popup opens at level 6
    // right after a showing at level 5.
    c.levelsInterval = -1;
    c.forceStableConnection = true;
    c.showAtLaunch = true;
    c.stopGameplay = false;
    c.checkTimer = 30;
    return c;
}

// A popup ready for use in its own world. The world is declared first and so destroyed last, after
// the config, bridge and stop handles. The config and the stop behaviour are shared with the
// component, so a change made through the fixture reaches the popup while it lives.
struct Popup {
    eng::testing::World world;
    std::shared_ptr<DesignEvents> bridge = std::make_shared<DesignEvents>();
    std::shared_ptr<meta::DefaultForceInternetPopupConfig> config;
    std::shared_ptr<FakeStop> stop = std::make_shared<FakeStop>();
    // Raw pointers to objects made through the world; the fixture never deletes them.
    UIForceInternetPopup* popup = nullptr;
    eng::GameObject* content = nullptr;
    eng::GameObject* noConnection = nullptr;
    eng::GameObject* checking = nullptr;
    eng::GameObject* close = nullptr;
    eng::ui::Button* tryAgain = nullptr;

    // beforeCreation runs when the world exists but the popup does not, which is the moment to
    // store values that the popup should find at its creation.
    explicit Popup(meta::DefaultForceInternetPopupConfig settings = RemoteDefaults(),
                   std::function<void()> beforeCreation = nullptr)
        : config(std::make_shared<meta::DefaultForceInternetPopupConfig>(settings)) {
        meta::forceinternet::RuntimeRegister();
        // The bridge goes in before MetaServices::Init and before the popup is made, so that
        // events sent from then on land in its list.
        px::QuorlVantleProxy::InjectImplementation(bridge);
        // Settings with no proxy to inject, so the package's sends go out at once.
        auto services = std::make_shared<meta::MetaServicesSettings>();
        services->injectQuorlVantleProxy = false;
        world.Assets().Register<meta::MetaServicesSettings>(meta::MetaServices::ResourcePath, {services});
        meta::MetaServices::Init();
        if (beforeCreation) beforeCreation();
        // The whole object tree is built and wired inside one callback, with the config and the
        // stop behaviour set before the callback returns.
        world.Instantiate([&] {
            eng::GameObject* object = world.CreateObject("UIForceInternetPopup");
            popup = object->AddComponent<UIForceInternetPopup>();
            popup->config = config;
            popup->stopGameplayBehaviour = stop;
            content = world.CreateObject("Content", object->transform());
            popup->content.push_back(content);
            noConnection = world.CreateObject("NoConnectionPanel", content->transform());
            popup->noConnectionPanel = noConnection;
            tryAgain = world.CreateObject("TryAgainButton", noConnection->transform())->AddComponent<eng::ui::Button>();
            // Wires the button by hand, so Click() and a direct call of OnTryAgainClicked reach
            // the same method.
            tryAgain->onClick.Add<&UIForceInternetPopup::OnTryAgainClicked>(popup);
            checking = world.CreateObject("CheckingConnectionPanel", content->transform());
            popup->checkingConnectionPanel = checking;
            close = world.CreateObject("CloseButton", content->transform());
            popup->closeButton = close;
            return 0;
        });
        // One frame runs here, so the popup is past its first frame when a test begins to use it.
        world.StepFrame(kFrame);
    }
    static int Saved(std::string_view key) { return eng::Prefs::GetInt(key); }
    // Package flags are saved under a key built from the package id and the flag name.
    static int Flag(std::string_view flag) {
        return eng::Prefs::GetInt(meta::MetaServices::PackageFlagKey(meta::forceinternet::PackageId, flag));
    }
};

TEST(ForceInternetCheckMode, OnlyExactPiecesBetweenCommasCount) {
    // Pieces are split at commas and compared as they stand: in "once, level" the second piece
    // begins with a space and drops out, leaving Once. Upper case fails too, while empty pieces
    // between or after commas are skipped without spoiling the others.
    const struct {
        const char* text;
        Mode mode;
    } cases[] = {
        {"level", Mode::Level},
        {"once,level", Mode::Once | Mode::Level},
        {"once, level", Mode::Once},
        {"timer,once", Mode::Timer | Mode::Once},
        {"once,,timer,", Mode::Once | Mode::Timer},
        {"Level", Mode::None},
        {" once", Mode::None},
        {"", Mode::None},
        {"once,timer,level", Mode::Once | Mode::Timer | Mode::Level},
    };
    for (const auto& c : cases) EXPECT_EQ(meta::ParseCheckMode(c.text), c.mode) << '"' << c.text << '"';
}

// Offline, one level build after the saved state: whether the popup opens.
TEST(ForceInternetRules, ALevelBuildOfflineOpensThePopupExactlyWhenTheRulesSaySo) {
    // The interval is measured from the last shown level: with 3 and a last showing at 4, level 6
    // is 2 on and stays shut, level 7 is 3 on and opens. Level 2 opens although it lies behind 4,
    // because it is the start level. The launch check needs no mode, but it respects the start
    // level too.
    const struct {
        const char* name;
        Mode mode;
        int startAtLevel, interval;
        bool showAtLaunch;
        int hasShown, previousLevel;  // saved
        int level;
        bool opens;
    } cases[] = {
        {"level rule below its start", Mode::Level, 2, -1, false, 0, 0, 1, false},
        {"level rule at its start", Mode::Level, 2, -1, false, 0, 0, 2, true},
        {"level rule, every level", Mode::Level, 2, -1, false, 1, 5, 6, true},
        {"interval 3, two levels on", Mode::Level, 2, 3, false, 1, 4, 6, false},
        {"interval 3, one level on", Mode::Level, 2, 3, false, 1, 4, 5, false},
        {"interval 3, three levels on", Mode::Level, 2, 3, false, 1, 4, 7, true},
        {"interval 3, back at the start level", Mode::Level, 2, 3, false, 1, 4, 2, true},
        {"once, never shown", Mode::Once, 2, 1, false, 0, 0, 3, true},
        {"once, shown before", Mode::Once, 2, 1, false, 1, 2, 3, false},
        {"once blocks the level rule once shown", Mode::Once | Mode::Level, 2, 1, false, 1, 0, 5, false},
        {"a shown flag other than 1 is not shown", Mode::Once, 2, 1, false, 2, 2, 3, true},
        {"timer rule alone waits for its timer", Mode::Timer, 2, 1, false, 0, 0, 3, false},
        {"no mode", Mode::None, 2, 1, false, 0, 0, 3, false},
        {"launch check with no mode", Mode::None, 2, 1, true, 0, 0, 3, true},
        {"launch check below the start level", Mode::None, 4, 1, true, 0, 0, 3, false},
    };
    // Each case needs a new popup: the launch check is spent once a run, and a popup already open
    // would not open again.
    for (const auto& c : cases) {
        meta::DefaultForceInternetPopupConfig settings = RemoteDefaults();
        settings.checkMode = c.mode;
        settings.startAtLevel = c.startAtLevel;
        settings.levelsInterval = c.interval;
        settings.showAtLaunch = c.showAtLaunch;
        Popup f(settings, [&] {
            // Both keys are written for each case, zeros included, so the rules work from known
            // values.
            eng::Prefs::SetInt(UIForceInternetPopup::kHasShownAtLeastOnceKey, c.hasShown);
            eng::Prefs::SetInt(UIForceInternetPopup::kPreviousShownLevelKey, c.previousLevel);
        });
        f.popup->OnEnteredLevel(c.level);
        EXPECT_EQ(f.popup->IsOpened(), c.opens) << c.name;
        // The event is counted as well, because it must go out once for an opening and not at all
        // for a check that says no.
        EXPECT_EQ(f.bridge->Count("ForceInternet:Opened"), c.opens ? 1 : 0) << c.name;
    }
}

TEST(ForceInternetRules, WithTheRemoteDefaultsOfflineTheSecondLevelOpensAPopupWithoutAWayOut) {
    Popup f;
    // The content stays hidden after creation until a rule opens it.
    EXPECT_FALSE(f.content->activeSelf());
    EXPECT_EQ(Popup::Flag("Enabled"), 1);
    f.popup->OnEnteredLevel(1);
    EXPECT_FALSE(f.popup->IsOpened());

    f.popup->OnEnteredLevel(2);
    ASSERT_TRUE(f.popup->IsOpened());
    // A forced connection takes the close button away, which leaves try again as the only button.
    EXPECT_FALSE(f.close->activeSelf());
    EXPECT_TRUE(f.noConnection->activeSelf());
    EXPECT_FALSE(f.checking->activeSelf());
    EXPECT_EQ(Popup::Saved(UIForceInternetPopup::kHasShownAtLeastOnceKey), 1);
    // The level of the opening is saved, since the interval rule measures from it.
    EXPECT_EQ(Popup::Saved(UIForceInternetPopup::kPreviousShownLevelKey), 2);
    EXPECT_EQ(f.bridge->Count("ForceInternet:Opened"), 1);
    EXPECT_EQ(Popup::Flag("Suggested"), 1);
    // stopGameplay is off and the game is not in play, so opening takes no hold.
    EXPECT_EQ(f.stop->stops, 0);

    // Still offline at the next build: already open, nothing again.
    f.popup->OnEnteredLevel(2);
    EXPECT_EQ(f.bridge->Count("ForceInternet:Opened"), 1);
}

// With no check mode, only the launch check could open the popup. The check made online at level 2
// uses it up, so being offline at level 3 no longer opens anything.
TEST(ForceInternetRules, TheLaunchCheckIsSpentOnceARunEvenOnline) {
    meta::DefaultForceInternetPopupConfig settings = RemoteDefaults();
    settings.checkMode = Mode::None;
    Popup f(settings);
    f.world.SetInternetReachable(true);
    f.popup->OnEnteredLevel(2);
    EXPECT_FALSE(f.popup->IsOpened());
    f.world.SetInternetReachable(false);
    f.popup->OnEnteredLevel(3);
    EXPECT_FALSE(f.popup->IsOpened());
}

TEST(ForceInternetRules, AFeatureOffAtCreationSleepsUntilARemoteValueSwitchesItOn) {
    meta::DefaultForceInternetPopupConfig settings = RemoteDefaults();
    settings.enabled = false;
    Popup f(settings);
    EXPECT_FALSE(f.popup->gameObject()->activeSelf());
    EXPECT_EQ(Popup::Flag("Enabled"), 0);
    // Entering a level while the feature is still off changes nothing.
    f.popup->OnEnteredLevel(2);
    EXPECT_FALSE(f.popup->IsOpened());

    // The component holds this same config object, so the new value counts at the next level; that
    // one call both wakes the object and opens the popup.
    f.config->enabled = true;
    f.popup->OnEnteredLevel(3);
    EXPECT_TRUE(f.popup->gameObject()->activeSelf());
    EXPECT_TRUE(f.popup->IsOpened());
}

TEST(ForceInternetRules, ACheckThatFindsTheDeviceOnlineHidesTheOpenPopupWithoutTheCloseEvents) {
    Popup f;
    f.popup->OnEnteredLevel(2);
    ASSERT_TRUE(f.popup->IsOpened());
    f.world.SetInternetReachable(true);
    // The check runs although the popup is already open. Finding the device online it hides the
    // popup, and the Closed count stays at 0, which sets this path apart from a successful try
    // again.
    f.popup->OnEnteredLevel(3);
    EXPECT_FALSE(f.popup->IsOpened());
    EXPECT_EQ(f.bridge->Count("ForceInternet:Closed"), 0);
}

// Try again: the count and its event at once, the test for a second of real time, then closed or not.
TEST(ForceInternetTryAgain, ClosesWhenOnlineOrWhenTheConnectionIsNotForced) {
    // Of the four pairs only forced and offline keeps the popup open; an unforced popup closes
    // after the test even while offline.
    const struct {
        bool forced, online;
        bool closes;
    } cases[] = {{true, false, false}, {true, true, true}, {false, false, true}, {false, true, true}};
    for (const auto& c : cases) {
        meta::DefaultForceInternetPopupConfig settings = RemoteDefaults();
        settings.forceStableConnection = c.forced;
        Popup f(settings);
        f.popup->OnEnteredLevel(2);
        ASSERT_TRUE(f.popup->IsOpened());
        EXPECT_EQ(f.close->activeSelf(), !c.forced);
        f.world.SetInternetReachable(c.online);
        // Two seconds open before the tap; with the one-second test they make up the TimeSpent of
        // about 3 checked below.
        f.world.StepSeconds(2.0, kFrame);

        f.tryAgain->Click();
        EXPECT_EQ(Popup::Saved(UIForceInternetPopup::kTryAgainCountKey), 1);
        // The event name carries the level, here 2, and the value is the count of taps just saved.
        EXPECT_EQ(f.bridge->Last("ForceInternet:TryAgainCount:Level_2"), 1.0f);
        EXPECT_TRUE(f.checking->activeSelf());
        EXPECT_FALSE(f.noConnection->activeSelf());
        // The two waits bracket the one-second mark: at 0.9 s the popup must still be open, at 1.1
        // s the outcome is known.
        f.world.StepSeconds(0.9, kFrame);
        EXPECT_TRUE(f.popup->IsOpened()) << "forced " << c.forced << ", online " << c.online;
        f.world.StepSeconds(0.2, kFrame);

        EXPECT_EQ(f.popup->IsOpened(), !c.closes) << "forced " << c.forced << ", online " << c.online;
        EXPECT_FALSE(f.checking->activeSelf());
        EXPECT_EQ(f.bridge->Count("ForceInternet:Closed"), c.closes ? 1 : 0);
        if (c.closes) {
            // Open from the build to the end of the test: 2 s and the 1 s test, unscaled.
            EXPECT_NEAR(f.bridge->Last("ForceInternet:TimeSpent"), 3.0f, 0.1f);
            // The opening had set this flag to 1; closing after the test takes it back to 0.
            EXPECT_EQ(Popup::Flag("Suggested"), 0);
        }
    }
}

TEST(ForceInternetTryAgain, ASecondTapDuringTheTestIsIgnored) {
    meta::DefaultForceInternetPopupConfig settings = RemoteDefaults();
    settings.forceStableConnection = false;
    Popup f(settings);
    f.popup->OnEnteredLevel(2);
    f.popup->OnTryAgainClicked();
    f.world.StepSeconds(0.5, kFrame);
    // Comes half a second into the test. A second test started here would end at 1.5 s, well
    // within the 2 s waited in all, and would show up as a second Closed event.
    f.popup->OnTryAgainClicked();
    f.world.StepSeconds(1.5, kFrame);

    EXPECT_EQ(Popup::Saved(UIForceInternetPopup::kTryAgainCountKey), 1);
    EXPECT_EQ(f.bridge->Count("ForceInternet:Closed"), 1);
    EXPECT_EQ(f.bridge->Count("ForceInternet:TimeSpent"), 1);

    // Once the test is over, a tap tests again.
    f.popup->OnEnteredLevel(3);
    f.popup->OnTryAgainClicked();
    // The saved count goes on from 1, so it runs across openings and does not start again with
    // each.
    EXPECT_EQ(Popup::Saved(UIForceInternetPopup::kTryAgainCountKey), 2);
}

// The timer rule, in play: with `StopGameplay` it opens and holds the game; without, it waits for the game to
// leave play, the time since the last opening still growing.
TEST(ForceInternetTimer, OpensDuringPlayOnlyWhenAllowedToStopGameplay) {
    for (const bool stopGameplay : {false, true}) {
        meta::DefaultForceInternetPopupConfig settings = RemoteDefaults();
        settings.checkMode = Mode::Timer;
        // Switched off so that the timer is the only rule left to open the popup.
        settings.showAtLaunch = false;
        settings.forceStableConnection = false;
        settings.stopGameplay = stopGameplay;
        Popup f(settings);
        f.stop->inGameplay = true;
        f.popup->OnEnteredLevel(3);
        // 29.5 s lies just under the 30 s of checkTimer; the next second crosses it.
        f.world.StepSeconds(29.5, kFrame);
        EXPECT_FALSE(f.popup->IsOpened()) << stopGameplay;
        f.world.StepSeconds(1.0, kFrame);
        EXPECT_EQ(f.popup->IsOpened(), stopGameplay);
        EXPECT_EQ(f.stop->stops, stopGameplay ? 1 : 0);
        if (!stopGameplay) {
            f.world.StepSeconds(60.0, kFrame);
            EXPECT_FALSE(f.popup->IsOpened());
            f.stop->inGameplay = false;
            // One frame out of play is enough: about 90 s have passed by now, far over the 30 s
            // needed.
            f.world.StepFrame(kFrame);
            EXPECT_TRUE(f.popup->IsOpened());
            EXPECT_EQ(f.stop->stops, 0);
            continue;
        }
        f.world.StepSeconds(1.0, kFrame);
        // About 60 frames pass in this second and the popup renews its hold frame by frame; the
        // bound of 55 leaves room for rounding.
        EXPECT_GE(f.stop->pauses, 55);
        EXPECT_TRUE(f.stop->held);
        f.popup->OnCloseClicked();
        EXPECT_FALSE(f.popup->IsOpened());
        EXPECT_EQ(f.stop->resumes, 1);
        EXPECT_FALSE(f.stop->held);
        // The request to stop play is cleared on closing, so a later opening by another rule does
        // not inherit it.
        EXPECT_FALSE(f.popup->StopGameplayWhenOpened());
    }
}

TEST(ForceInternetTimer, AnOnlineCheckDuringPlayLeavesNoStopForALaterOpening) {
    meta::DefaultForceInternetPopupConfig settings = RemoteDefaults();
    settings.checkMode = Mode::Timer | Mode::Level;
    settings.showAtLaunch = false;
    settings.stopGameplay = true;
    Popup f(settings);
    f.world.SetInternetReachable(true);
    f.stop->inGameplay = true;
    f.popup->OnEnteredLevel(3);
    // Past the 30 s mark during play, so the timer has asked for its check. Finding the device
    // online, the check must also drop the request to stop the game.
    f.world.StepSeconds(31.0, kFrame);
    EXPECT_FALSE(f.popup->IsOpened());
    EXPECT_FALSE(f.popup->StopGameplayWhenOpened());

    // The next level is built in the menu, offline: the level rule opens the popup without stopping the game.
    f.stop->inGameplay = false;
    f.world.SetInternetReachable(false);
    f.popup->OnEnteredLevel(4);
    EXPECT_TRUE(f.popup->IsOpened());
    // A request left over from the timer would show here as one stop.
    EXPECT_EQ(f.stop->stops, 0);
    EXPECT_FALSE(f.stop->held);
}

// Opened outside play and then held by the frames of play: closing gives the game back all the same.
TEST(ForceInternetMends, ClosingGivesBackWhatTheFramesOfPlayHeld) {
    for (const bool byTryAgain : {false, true}) {
        meta::DefaultForceInternetPopupConfig settings = RemoteDefaults();
        settings.forceStableConnection = false;
        Popup f(settings);
        f.popup->OnEnteredLevel(2);
        ASSERT_TRUE(f.popup->IsOpened());
        f.stop->inGameplay = true;
        // Play begins with the popup already open, so UpdatePause takes the hold during the frames
        // while Stop is not called.
        f.world.StepSeconds(0.5, kFrame);
        EXPECT_TRUE(f.stop->held);
        EXPECT_EQ(f.stop->stops, 0);

        // Both ways of closing are tried, since each has to release the hold by itself.
        if (byTryAgain) {
            f.world.SetInternetReachable(true);
            f.popup->OnTryAgainClicked();
            f.world.StepSeconds(1.1, kFrame);
        } else {
            f.popup->OnCloseClicked();
        }
        EXPECT_FALSE(f.popup->IsOpened());
        EXPECT_FALSE(f.stop->held) << (byTryAgain ? "try again" : "close");
        // A single Resume ends the hold, although many frames renewed it.
        EXPECT_EQ(f.stop->resumes, 1);
        // Closed, the frames of play hold nothing any more.
        const int pauses = f.stop->pauses;
        // About 30 more frames of play with the popup closed; even one further UpdatePause would
        // change the count.
        f.world.StepSeconds(0.5, kFrame);
        EXPECT_EQ(f.stop->pauses, pauses);
    }
}

TEST(ForceInternetExample, ShowsTheSettingsAndWritesChangesIntoFixedValuesOnly) {
    Popup f;
    // Stored before the panel is created, because the panel shows this value from its start.
    eng::Prefs::SetInt(meta::ForceInternetPopupExample::kCurrentLevelKey, 7);
    meta::ForceInternetPopupExample* panel = nullptr;
    eng::ui::Label* level = nullptr;
    eng::ui::Label* start = nullptr;
    f.world.Instantiate([&] {
        eng::GameObject* object = f.world.CreateObject("ForceInternetPopupExample");
        panel = object->AddComponent<meta::ForceInternetPopupExample>();
        panel->popup = f.popup;
        level = f.world.CreateObject("Level", object->transform())->AddComponent<eng::ui::Label>();
        panel->currentLevelField = level;
        start = f.world.CreateObject("StartAtLevel", object->transform())->AddComponent<eng::ui::Label>();
        panel->startAtLevelField = start;
        return 0;
    });
    EXPECT_EQ(level->text(), "7");
    EXPECT_EQ(start->text(), "2");
    // Entries are numbers for the modes: 0 is None, 2 is Timer and 3 is Level, the mode of the
    // remote defaults.
    EXPECT_EQ(panel->CheckModeEntry(), 3);

    panel->OnCurrentLevelChanged("12");
    // Text that is no number is dropped, so the saved level stays at 12.
    panel->OnCurrentLevelChanged("twelve");
    EXPECT_EQ(eng::Prefs::GetInt(meta::ForceInternetPopupExample::kCurrentLevelKey), 12);
    panel->OnStartAtLevelChanged("5");
    panel->OnCheckModeChanged(2);
    // The panel writes through the popup into the config that the fixture shares, so the change
    // can be read here directly.
    EXPECT_EQ(f.config->startAtLevel, 5);
    EXPECT_EQ(f.config->checkMode, Mode::Timer);
    panel->OnCheckModeChanged(0);
    EXPECT_EQ(f.config->checkMode, Mode::None);
}

}  // namespace
