/*
 * Wires the gameplay objects' events to the screens and the phase machine, and hands the level,
 * the runner and the cameras source functions that read state from above. An event pushes a change
 * up to a listener, while a source is pulled from below when its value is wanted. Apart from the
 * chest reward's origin, the handlers and sources fetch the manager or screen anew at each call,
 * and a missing one gives a no-op or a neutral value such as None, null or false. ConnectGameplay
 * connects the objects that exist when it runs, so they must be built first.
 */
#include "scenes/ConnectGameplay.h"

#include "game/flow/GameManager.h"
#include "game/flow/SaveGameManager.h"
#include "game/gameplay/BattleManager.h"
#include "game/gameplay/Cameras.h"
#include "game/gameplay/EquipScene.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerArmorSwitcher.h"
#include "game/gameplay/PlayerFinishTap.h"
#include "game/screens/BossBattleUI.h"
#include "game/screens/GameplayUI.h"
#include "game/screens/LevelFailedUI.h"
#include "game/screens/MainMenuUI.h"
#include "game/screens/MidBossBattleUI.h"
#include "game/screens/RandomItemReward.h"
#include "game/screens/UIManager.h"

namespace scenes {

using namespace game;

namespace {

// Null both without a UI manager and with an empty HUD handle, so callers need a single check.
GameplayUI* Hud() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->refs.gameplayUI.Get() : nullptr;
}

// A request made while no game manager exists is dropped, not kept for later.
void ChangePhase(EGamePhase phase) {
    if (GameManager* flow = GameManager::Instance()) flow->ChangeState(phase);
}

}  // namespace

void ConnectLevels(LevelManager& levels) {
    levels.LevelResultApplied.Add([] { SaveGameManager::SaveProgress(); });
    levels.gamePhaseSource = [] {
        const GameManager* flow = GameManager::Instance();
        return flow ? flow->GetState() : EGamePhase::None;
    };
    // The item and its tile are read by two separate calls to the same reward, so they match only
    // while its choice stays the same between them.
    levels.offeredItemSource = [] {
        const RandomItemReward* reward = RandomItemReward::Instance();
        return reward ? reward->RandomItem() : ItemID::None;
    };
    levels.offeredItemTileSource = []() -> ShopItem* {
        const RandomItemReward* reward = RandomItemReward::Instance();
        return reward ? reward->RandomItemTile() : nullptr;
    };
}

void ConnectBattle(BattleManager& battle) {
    battle.BonusStageWon.Add([] { ChangePhase(EGamePhase::BonusStageSuccess); });
    battle.ChestFightWon.Add([] {
        if (GameplayUI* hud = Hud())
            if (BossBattleUI* panel = hud->bossBattleUI.Get()) panel->gameObject()->SetActive(false);
    });
    // Unlike the handlers, this is assigned once, here: the UI manager and its refs must be filled
    // before the battle is connected, or the origin stays unset.
    if (const UIManager* ui = UIManager::Instance()) battle.chestRewardOrigin = ui->refs.bonusLevelSuccessUI;
    battle.BossWallBroken.Add([](const std::string& multiplier, bool first) {
        GameplayUI* hud = Hud();
        if (!hud) return;
        // One raise with first true and then two with false give a show followed by two updates of
        // the multiplier already on screen.
        if (first)
            hud->ShowBossEjectMultiplier(multiplier);
        else
            hud->UpdateBossEjectMultiplier(multiplier);
    });
    battle.BossPushEnded.Add([] {
        if (GameplayUI* hud = Hud()) hud->HideBossEjectMultiplier();
    });
    battle.MidBossFightStarted.Add([] {
        if (MidBossBattleUI* bar = MidBossBattleUI::instance.Get()) bar->gameObject()->SetActive(true);
    });
    // The bar takes what is left before the total, so 1 of 3 arrives as (1, 3); swapping them
    // would invert the fill.
    battle.MidBossHpsChanged.Add([](int left, int of) {
        if (MidBossBattleUI* bar = MidBossBattleUI::instance.Get()) bar->UpdateFillBar(left, of);
    });
    battle.MidBossFlewAway.Add([] {
        if (MidBossBattleUI* bar = MidBossBattleUI::instance.Get()) bar->gameObject()->SetActive(false);
    });
}

void ConnectRunner(Player& player) {
    player.Revived.Add([] { ChangePhase(EGamePhase::Gameplay); });
    player.MidBossInterstitialDue.Add([] {
        if (GameManager* flow = GameManager::Instance()) flow->ShowInterstitialMidLevel();
    });
    player.EndFightInterstitialDue.Add([] {
        GameManager* flow = GameManager::Instance();
        if (!flow) return;
        // Raised before the call, so code running inside it already sees an interstitial as
        // playing. Setting it afterwards would also overwrite a reset made during the call.
        flow->isCurrentlyPlaying = true;
        flow->ShowInterstitialBeforeEndFight();
    });
    // The runner polls this for the flag set above. Without a game manager it reads false, so
    // nothing appears to be playing.
    player.endFightInterstitialPlaying = [] {
        const GameManager* flow = GameManager::Instance();
        return flow && flow->isCurrentlyPlaying;
    };
    player.FightingChanged.Add([](bool fighting) {
        if (GameplayUI* hud = Hud()) hud->SwitchToBattle(fighting);
    });
    player.ReviveStarted.Add([] {
        if (UIManager* ui = UIManager::Instance()) ui->ToggleGameplayUI(true);
    });
    player.Hit.Add([] {
        if (GameplayUI* hud = Hud()) hud->FlashUI();
    });
    player.LossReported.Add([](bool offerRevive) {
        UIManager* ui = UIManager::Instance();
        // A missing manager and an empty handle both end as null here, and the loss then changes
        // no screen.
        LevelFailedUI* failed = ui ? ui->refs.levelFailedUI.Get() : nullptr;
        if (!failed) return;
        if (offerRevive)
            failed->EnableRevive();
        else
            failed->EnableSkip();
    });
}

void ConnectFinishTap(PlayerFinishTap& tap) {
    tap.ChargingChanged.Add([](bool charging) {
        if (GameplayUI* hud = Hud()) hud->ActivateChargeBarUI(charging);
    });
}

void ConnectArmorSwitcher(PlayerArmorSwitcher& armor) {
    armor.FullHeroAssembled.Add([](Characters hero) {
        UIManager* ui = UIManager::Instance();
        if (GameplayUI* hud = ui ? ui->refs.gameplayUI.Get() : nullptr) hud->ActivateAllArmorsUI(hero);
    });
}

void ConnectCameras(Cameras& cameras) {
    cameras.WhiteFlashToggled.Add([](bool on) {
        if (UIManager* ui = UIManager::Instance()) ui->ToggleWhiteFlash(on);
    });
    cameras.screensCanvasSource = [] {
        UIManager* ui = UIManager::Instance();
        return ui ? ui->Canvas() : nullptr;
    };
}

void ConnectMenuStart(MainMenuUI& menu) {
    // Each connected menu gets its own listener, and all of them report to the one level manager.
    menu.startingGameDelegate.Add(&menu, [] {
        if (LevelManager* levels = LevelManager::Instance()) levels->ReportRunStartedFromMenu();
    });
}

void ConnectEquiper(Equiper& equiper) {
    equiper.RunStarted.Add([] {
        if (UIManager* ui = UIManager::Instance()) ui->ToggleGameplayUI(false);
    });
}

// An object whose instance is missing is skipped without stopping the others. The listeners are
// added anew on each run, so a second run would make one level result save twice.
void ConnectGameplay() {
    if (auto* levels = LevelManager::Instance()) ConnectLevels(*levels);
    if (auto* battle = BattleManager::Instance()) ConnectBattle(*battle);
    if (auto* player = Player::Instance()) ConnectRunner(*player);
    if (auto* tap = PlayerFinishTap::Instance()) ConnectFinishTap(*tap);
    if (auto* armor = PlayerArmorSwitcher::Instance()) ConnectArmorSwitcher(*armor);
    if (auto* cameras = Cameras::Instance()) ConnectCameras(*cameras);
    // Both menu variants are connected, whichever is shown, since either handle may be filled; an
    // empty one is passed over.
    if (const UIManager* ui = UIManager::Instance())
        for (const eng::Handle<MainMenuUI>& menu : {ui->refs.defaultMainMenuUI, ui->refs.defaultMainMenuReworkUI})
            if (MainMenuUI* m = menu.Get()) ConnectMenuStart(*m);
}

}  // namespace scenes
