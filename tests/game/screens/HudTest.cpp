/*
 * Feeds armour changes, charge values, hits and texts into the in-run HUD and checks what the
 * player would see. Most tests build a fresh Hud, act on the armour switcher, the finish tap or
 * the HUD itself, and read the widgets back. Values that animate are read after stepping the world
 * in frames of kStep, so expected numbers are samples of a tween at multiples of 0.05 s. The boss
 * panel test wires its own panel to the battle manager, and the restart test runs the full game
 * scene through real clicks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "eng/Engine.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Widgets.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/BattleManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerArmorSwitcher.h"
#include "game/gameplay/PlayerFinishTap.h"
#include "game/records/GameConfiguration.h"
#include "game/records/HeroData.h"
#include "game/screens/BossBattleUI.h"
#include "game/screens/GameplayUI.h"
#include "game/screens/UIArmorHolder.h"
#include "game/services/ABManager.h"
#include "scenes/ConnectGameplay.h"
#include "support/GameSceneTest.h"
#include "support/RunnerScene.h"

namespace game {
namespace {

using enum BodyPart;

// The tests take this as the hero the runner scene's level belongs to: its parts leave the border
// off, parts of the two heroes below raise it. It has to agree with the scene's own setup.
constexpr Characters kLevelHero = Characters::Vexmoor;
constexpr Characters G = Characters::Granock;
constexpr Characters Q = Characters::Quillon;
// Frame length in seconds. It cuts the flash's 0.15 s rise into three frames and a 0.5 s tween
// into ten, so frame counts land on the times the tests name.
constexpr float kStep = 0.05f;

// The HUD of the runner's scene, initialised and shown as `UIManager` shows it, with the charge and the shipped
// hero records (their sprites) behind it.
struct Hud {
    support::GameWorld w;
    // Members are built in declaration order: the scene needs the world, and the pointers below
    // are read out of the scene, so they must stay after it. Destruction runs the other way and
    // takes the scene down before its world.
    support::RunnerScene scene{w};
    GameplayUI* hud = scene.hud;
    UIArmorHolder* holder = hud->heroArmors.Get();
    PlayerArmorSwitcher* armor = scene.armor;
    PlayerFinishTap* tap = scene.finishTap;

    Hud() {
        hud->Init();
        hud->gameObject()->SetActive(true);
    }

    bool Border() const { return hud->wrongArmor->activeSelf(); }
    // The lookup is dereferenced unchecked, so pass a part that has a slot.
    const UIPartID& SlotOf(BodyPart part) const { return *holder->Slot(part); }
    const HeroData& Record(Characters hero) const { return *scene.levels->GetHeroDataFromCharacter(hero); }
    float FlashAlpha() const { return hud->wrongArmorFlash->color.a; }
    const eng::ui::Label& Multiplier() const { return *hud->bossEjectMultiplier.Get(); }
};

// ---------------------------------------------------------------- the armour window

TEST(HudArmorWindow, TheRedBorderShowsExactlyWhileASlotHoldsAnotherHerosPart) {
    // One report to the switcher and the border expected straight after it. The changes of a case
    // run in order on one HUD, so each expectation builds on the slots filled before it.
    struct Change {
        Characters hero;
        BodyPart part;
        bool border;  // after the change
    };
    struct Case {
        const char* name;
        std::vector<Change> changes;
    };
    const Case cases[] = {
        {"a wrong part", {{G, Head, true}}},
        {"the level hero's part replaces it", {{G, Head, true}, {kLevelHero, Head, false}}},
        {"another wrong part remains", {{G, Head, true}, {Q, LLeg, true}, {kLevelHero, Head, true}}},
        {"both replaced", {{G, Torso, true}, {Q, RArm, true}, {kLevelHero, RArm, true}, {kLevelHero, Torso, false}}},
        {"only the level hero's parts", {{kLevelHero, Head, false}, {kLevelHero, LArm, false}}},
        // An emptied slot leaves the window as it was: the level hero's part follows it at once.
        {"a slot emptied", {{G, Head, true}, {Characters::None, Head, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new HUD for each case, so no slot content carries over from the one before.
        Hud h;
        for (const Change& change : c.changes) {
            // In "both replaced", G's torso and Q's right arm raise the border; the level hero's
            // right arm still leaves G's torso wrong, so it stays, and the level hero's torso
            // clears the last wrong slot.
            h.armor->ReportSlotChanged(change.hero, change.part);
            EXPECT_EQ(h.Border(), change.border);
        }
    }
}

TEST(HudArmorWindow, ASlotShowsTheHeroRecordsSpriteForItsPart) {
    Hud h;
    // Pointers to members pair each part with the record field that names its sprite, so one loop
    // can compare the slot with the record.
    const std::pair<BodyPart, const std::string HeroData::*> rows[] = {
        {Head, &HeroData::head},   {LArm, &HeroData::lArm}, {RArm, &HeroData::rArm},
        {Torso, &HeroData::torso}, {LLeg, &HeroData::lLeg}, {RLeg, &HeroData::rLeg},
    };
    for (const auto& [part, sprite] : rows) {
        h.armor->ReportSlotChanged(G, part);
        const UIPartID& slot = h.SlotOf(part);
        EXPECT_EQ(slot.currentHeroPart, G);
        EXPECT_EQ(slot.partSprite->sprite, h.Record(G).*sprite);
        // The comparison above would also hold for two empty strings; this makes sure the record
        // really names a sprite.
        EXPECT_FALSE(slot.partSprite->sprite.empty());
        EXPECT_TRUE(slot.partSprite->gameObject()->activeSelf());
    }
    // Six different parts were reported, one slot each. The background below still shows the level
    // hero although all six parts are G's.
    EXPECT_EQ(h.holder->GetActiveArmorCount(), 6);
    EXPECT_EQ(h.hud->GetArmorHeadUiImage(G), h.Record(G).head);
    EXPECT_EQ(h.holder->mainHeroBg->sprite, h.Record(kLevelHero).gameplayPose);
}

TEST(HudArmorWindow, AResetEmptiesEverySlotAndTheBorderGoes) {
    Hud h;
    // Moves the window away from its reset state in several ways at once: a wrong part, a right
    // part, another hero's background and a sibling index other than 0.
    h.armor->ReportSlotChanged(G, Head);
    h.armor->ReportSlotChanged(kLevelHero, LLeg);
    h.holder->ChangeMainHeroBackground(G);
    h.holder->transform()->SetSiblingIndex(1);
    ASSERT_TRUE(h.Border());

    h.armor->DismantleArmor();  // raises OnArmorReset(true)
    for (BodyPart part : {Head, LArm, RArm, Torso, LLeg, RLeg}) {
        const UIPartID& slot = h.SlotOf(part);
        EXPECT_EQ(slot.currentHeroPart, Characters::None);
        EXPECT_TRUE(slot.partSprite->sprite.empty());
        EXPECT_FALSE(slot.partSprite->gameObject()->activeSelf());
    }
    EXPECT_EQ(h.holder->GetActiveArmorCount(), 0);
    EXPECT_FALSE(h.Border());
    EXPECT_EQ(h.holder->hero, kLevelHero);
    EXPECT_EQ(h.holder->transform()->GetSiblingIndex(), 0);

    // A reset that is not one changes nothing.
    h.armor->ReportSlotChanged(G, Head);
    // Called directly, because the switcher's dismantling raises the event with true.
    h.hud->ResetArmorUI(false);
    EXPECT_EQ(h.SlotOf(Head).currentHeroPart, G);
}

TEST(HudArmorWindow, TheFullHeroFillsEverySlotAndEndsTheBorder) {
    Hud h;
    h.armor->ReportSlotChanged(G, Head);
    ASSERT_TRUE(h.Border());
    // The test reports no slot change after G's head, so this call alone has to refill the slots
    // and take the border down.
    h.hud->ActivateAllArmorsUI(kLevelHero);
    for (BodyPart part : {Head, LArm, RArm, Torso, LLeg, RLeg}) EXPECT_EQ(h.SlotOf(part).currentHeroPart, kLevelHero);
    EXPECT_FALSE(h.Border());
}

TEST(HudInit, ARepeatedInitSubscribesEachHandlerOnce) {
    Hud h;  // one Init already
    // Counts are compared with those after the first Init instead of fixed numbers, so the test
    // holds whatever other listeners the scene adds.
    const size_t changed = h.armor->OnArmorChanged.Count();
    const size_t reset = h.armor->OnArmorReset.Count();
    const size_t charge = h.tap->OnCharge.Count();
    h.hud->Init();
    h.hud->Init();
    EXPECT_EQ(h.armor->OnArmorChanged.Count(), changed);
    EXPECT_EQ(h.armor->OnArmorReset.Count(), reset);
    EXPECT_EQ(h.tap->OnCharge.Count(), charge);
    // One wrong part, one flash.
    h.armor->ReportSlotChanged(G, Head);
    // Three subscriptions left by three Init calls would have counted three flashes for this one
    // change.
    EXPECT_EQ(h.hud->flashes, 1);
}

TEST(HudInit, TheArmorWindowComesInToItsCornerAndHidesWithTheSwitch) {
    Hud h;
    auto* place = h.hud->armorWindow->GetComponent<eng::ui::RectTransform>();
    const eng::Rect area = h.hud->canvas->rect();
    // No frame has run yet, so this is the start of the move: half the canvas width right of the
    // anchor and half its height down.
    EXPECT_FLOAT_EQ(place->anchoredPosition.x, area.width * 0.5f);
    EXPECT_FLOAT_EQ(place->anchoredPosition.y, -area.height * 0.5f);
    // Twelve frames, enough for the move and the scaling to have come to rest.
    h.w.StepSeconds(0.6, kStep);
    EXPECT_NEAR(place->anchoredPosition.x, 225, 1e-3);
    EXPECT_NEAR(place->anchoredPosition.y, -420, 1e-3);
    EXPECT_NEAR(h.hud->armorWindow->transform()->localScale().x, 0.8f, 1e-5);
    EXPECT_TRUE(h.hud->restartButton->activeSelf());
    EXPECT_TRUE(h.hud->armorWindow->activeSelf());

    // The switch changes after the first Init, so another one is run for the window to follow it.
    h.scene.ab->removeCharaUI = true;
    h.hud->Init();
    EXPECT_FALSE(h.hud->armorWindow->activeSelf());
}

// ---------------------------------------------------------------- the flash

TEST(HudFlash, RisesInAFifteenthHoldsThenFadesAndARepeatStartsOver) {
    Hud h;
    h.hud->FlashUI();
    // Seconds since the flash -> alpha, linear both ways.
    const std::pair<double, float> timeline[] = {
        {0.05, 1.0f / 3}, {0.10, 2.0f / 3}, {0.15, 1}, {0.30, 1}, {0.50, 1},
        {0.55, 0.8f},     {0.70, 0.2f},     {0.75, 0}, {1.00, 0},
    };
    double at = 0;
    for (const auto& [time, alpha] : timeline) {
        // The small tolerance keeps rounding in the summed steps from adding one frame too many.
        while (at + 1e-9 < time) {
            h.w.StepFrame(kStep);
            at += kStep;
        }
        EXPECT_NEAR(h.FlashAlpha(), alpha, 1e-4) << "at " << time << " s";
    }

    // A flash during the fade cancels it and rises from 0 again.
    h.hud->FlashUI();
    h.w.StepFrames(10, kStep);  // up to 0.5 s: held at 1
    h.w.StepFrames(2, kStep);   // fading: 0.6
    ASSERT_NEAR(h.FlashAlpha(), 0.6f, 1e-4);
    h.hud->FlashUI();
    h.w.StepFrame(kStep);
    // One frame up from 0 gives 1/3; going on from 0.6 in either direction would give another
    // value.
    EXPECT_NEAR(h.FlashAlpha(), 1.0f / 3, 1e-4);
    // Counts the flash that was cut short too: one for the timeline, two for the restart.
    EXPECT_EQ(h.hud->flashes, 3);
}

// ---------------------------------------------------------------- the charge bar

TEST(HudChargeBar, FollowsTheChargeAndTakesTheRestartButtonsPlace) {
    Hud h;
    h.hud->ActivateChargeBarUI(true);
    EXPECT_TRUE(h.hud->chargeUI->activeSelf());
    EXPECT_FALSE(h.hud->restartButton->activeSelf());
    // No frame is stepped between report and check, so the fill has to be set at once and not
    // tweened. The list ends with a drop to 0 because the bar must follow the charge down as well
    // as up.
    for (float fill : {0.25f, 0.8f, 1.0f, 0.0f}) {
        h.tap->ReportCharge(fill);
        EXPECT_FLOAT_EQ(h.hud->chargeFillBar->fillAmount(), fill);
    }
    // NaN compares unequal to everything, itself included, so a stored one would fail the next
    // check.
    h.tap->ReportCharge(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(h.hud->chargeFillBar->fillAmount(), 0.0f);
    h.hud->ActivateChargeBarUI(false);
    EXPECT_FALSE(h.hud->chargeUI->activeSelf());
}

// ---------------------------------------------------------------- the battle layout

TEST(HudBattle, TheBattleLayoutSwapsTheArmorWindowForTheBossPanel) {
    Hud h;
    auto* panel = h.w.CreateObject("BossBattleUI", h.hud->transform())->AddComponent<BossBattleUI>();
    // Assigned before the switch, so that SwitchToBattle has a panel to show and hide.
    h.hud->bossBattleUI = panel;
    h.hud->SwitchToBattle(true);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(h.hud->armorWindow->activeSelf());
    EXPECT_FALSE(h.hud->restartButton->activeSelf());
    h.hud->SwitchToBattle(false);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_TRUE(h.hud->armorWindow->activeSelf());
    // The switch keeps the window hidden in any layout.
    h.scene.ab->removeCharaUI = true;
    h.hud->SwitchToBattle(false);
    EXPECT_FALSE(h.hud->armorWindow->activeSelf());
}

TEST(HudBossPanel, TheBarSlidesToTheHitPointsLeftInAThirdOfASecond) {
    support::GameWorld w;
    // The fights' manager among the runner it animates at each hit.
    support::RunnerScene scene{w};
    // Set before the battle's Init, which takes the full hit points from it. With 12, six hits
    // leave exactly half the bar.
    scene.config->maxHp = 12;
    BattleManager* battle = scene.battle;
    eng::GameObject* go = w.CreateObject("BossBattleUI");
    // Kept inactive while the bar is wired, so the panel finds it when it is activated below.
    go->SetActive(false);
    auto* panel = go->AddComponent<BossBattleUI>();
    panel->fillBar = w.CreateObject("FillBar", go->transform())->AddComponent<eng::ui::Image>();
    // Any fill other than 1 would do: the check after activation then proves that showing the
    // panel refills the bar.
    panel->fillBar->SetFillAmount(0.2f);
    go->SetActive(true);
    EXPECT_EQ(panel->fillBar->fillAmount(), 1.0f);

    battle->Init();                                        // full hit points: 12
    for (int tap = 0; tap < 6; ++tap) battle->DoBattle();  // 6 left
    w.StepFrames(3, kStep);  // half way, on the service's default ease (out-quad: 0.75 of the way)
    // Three frames are 0.15 s of a 0.3 s slide from 1 to 0.5, so the fill is 1 - 0.375 = 0.625.
    EXPECT_NEAR(panel->fillBar->fillAmount(), 1 - 0.5f * 0.75f, 1e-4);
    // Seven frames in all, 0.35 s, which is past the end of the slide.
    w.StepFrames(4, kStep);
    EXPECT_FLOAT_EQ(panel->fillBar->fillAmount(), 0.5f);

    // Hidden, it no longer follows the fight.
    go->SetActive(false);
    // This seventh hit would take a listening bar to 5/12, and the ten frames give it time to get
    // there.
    battle->DoBattle();
    w.StepFrames(10, kStep);
    EXPECT_FLOAT_EQ(panel->fillBar->fillAmount(), 0.5f);
}

// ---------------------------------------------------------------- the boss-eject multiplier

TEST(HudBossEjectMultiplier, FadesInBouncesWithEachTextAndFadesOutStayingActive) {
    Hud h;
    // The curve peaks at 2 in the middle and is 1 at both ends, so a scale of 2 marks the half of
    // a bounce and 1 its end.
    h.hud->bossEjectMultiplierBounceCurve.keys = {{0, 1}, {0.5f, 2}, {1, 1}};
    EXPECT_EQ(h.Multiplier().color.a, 0.0f);  // cleared by Init

    h.hud->ShowBossEjectMultiplier("x1.3");
    EXPECT_TRUE(h.Multiplier().gameObject()->activeSelf());
    EXPECT_EQ(h.Multiplier().text(), "x1.3");
    h.w.StepFrames(5, kStep);  // half of both 0.5 s tweens
    EXPECT_NEAR(h.Multiplier().transform()->localScale().x, 2, 1e-4);
    // A bound instead of a value: an ease that runs ahead of linear is past 0.5 at half time.
    EXPECT_GT(h.Multiplier().color.a, 0.5f);
    // Eleven frames in all, just past the 0.5 s both tweens take.
    h.w.StepFrames(6, kStep);
    EXPECT_FLOAT_EQ(h.Multiplier().color.a, 1);
    EXPECT_FLOAT_EQ(h.Multiplier().transform()->localScale().x, 1);

    // A new text starts the bounce over, so five frames later the scale is at its peak again.
    h.hud->UpdateBossEjectMultiplier("x1.6");
    EXPECT_EQ(h.Multiplier().text(), "x1.6");
    h.w.StepFrames(5, kStep);
    EXPECT_NEAR(h.Multiplier().transform()->localScale().x, 2, 1e-4);

    h.hud->HideBossEjectMultiplier();
    h.w.StepFrames(11, kStep);
    EXPECT_FLOAT_EQ(h.Multiplier().color.a, 0);
    EXPECT_TRUE(h.Multiplier().gameObject()->activeSelf());
    // Hiding records no text of its own, so just the two shown texts are listed.
    EXPECT_EQ(h.w.Texts("BossEjectMultiplier"), (std::vector<std::string>{"x1.3", "x1.6"}));

    // A hide during the fade-in ends hidden.
    h.hud->ShowBossEjectMultiplier("x2.0");
    // Two of the ten fade-in frames pass before the hide. The twenty after it outlast both tweens,
    // so a fade-in still running would have ended at alpha 1.
    h.w.StepFrames(2, kStep);
    h.hud->HideBossEjectMultiplier();
    h.w.StepFrames(20, kStep);
    EXPECT_FLOAT_EQ(h.Multiplier().color.a, 0);
}

// ---------------------------------------------------------------- the restart button

struct HudRestart : support::GameSceneTest {};

TEST_F(HudRestart, TheRestartButtonRebuildsTheLevelAndGoesBackToTheMenu) {
    Start();
    // Play, then a tap, brings the runner into play with the tutorial over. The asserts below
    // confirm both, since the end of the test expects the tutorial to be back.
    world.Find("PlayButton")->GetComponent<eng::ui::Button>()->Click();
    world.Run(0.5f);
    world.Input().Tap({540, 700});
    world.Run(2);
    Player* runner = Player::Instance();
    ASSERT_EQ(Flow().GetState(), EGamePhase::Gameplay);
    ASSERT_FALSE(runner->IsInTutorial());
    const float ranTo = runner->transform()->position().z;
    // Counted before the click, so that exactly one new haptic can be put down to the button.
    const size_t haptics = world.Trace().OfKind("haptic").size();

    eng::GameObject* restart = world.Find("RestartLevelButton");
    ASSERT_NE(restart, nullptr);
    ASSERT_TRUE(restart->GetComponent<eng::ui::Button>()->Click());
    // No frame runs between the click and these checks: the phase change, the HUD's removal and
    // the haptic all have to happen inside the click.
    EXPECT_EQ(Flow().GetState(), EGamePhase::Menu);
    EXPECT_EQ(world.Find("GameplayUI"), nullptr);
    const auto played = world.Trace().OfKind("haptic");
    ASSERT_EQ(played.size(), haptics + 1);
    EXPECT_EQ(played.back().value("preset", ""), "Selection");
    world.Run(0.5f);
    // The same level again, from its start.
    EXPECT_LT(runner->transform()->position().z, ranTo - 1);
    EXPECT_TRUE(runner->IsInTutorial());
    EXPECT_EQ(Levels().CurrentLevelIndex(), 0);
}

}  // namespace
}  // namespace game
