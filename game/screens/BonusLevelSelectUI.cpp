/*
 * Opens and closes the bonus-level offer and carries the game on from both of its exits.
 * `EnableBonusModel` starts the figure, the spin and the close-button timer, and `Close` ends what
 * would outlast the offer; `open_` keeps a second opening or a second click from repeating the
 * work. The play path fades, closes the offer through the container and lets a tween-service delay
 * send the tap. The close path runs `LeaveAfterClose` as a routine of this component, so its
 * object has to stay active during that wait.
 */
#include "game/screens/BonusLevelSelectUI.h"

#include "eng/scene/Show.h"
#include "eng/tween/Tweens.h"
#include "game/gameplay/BodyPartHandler.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerModelSwitcher.h"
#include "game/gameplay/PremadeBonusModelSwitcher.h"
#include "game/meta/CityBuilderManager.h"
#include "game/records/GameConfiguration.h"
#include "game/records/GameResources.h"
#include "game/screens/BonusLevelSelectUIContainer.h"
#include "game/screens/BonusLevelSelectUIStyler.h"
#include "game/screens/CrossFadeUI.h"
#include "game/screens/LevelSuccessUI.h"
#include "game/screens/RandomItemReward.h"
#include "game/screens/UIManager.h"
#include "game/services/ABManager.h"
#include "game/services/AdManager.h"
#include "game/services/HapticManager.h"
#include "game/services/VFXManager.h"

namespace game {

namespace {

constexpr float kLeaveDelay = 1.0f;

void HideScene() {
    if (UIManager* ui = UIManager::Instance())
        if (CrossFadeUI* fade = ui->refs.crossFadeUI.Get()) fade->HideScene();
}

void ButtonHaptic() {
    if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerButtonClicked();
}

int LevelIndex() {
    const LevelManager* levels = LevelManager::Instance();
    // Without a level manager this gives 0, which keeps `CityBuilderDue` false.
    return levels ? levels->CurrentLevelIndex() : 0;
}

// "CITY_BUILDER" on, past the second level, and freed characters waiting for the city.
bool CityBuilderDue() {
    const ABManager* ab = ABManager::Instance();
    const CityBuilderManager* city = CityBuilderManager::Instance();
    return ab && ab->CityBuilder() && LevelIndex() >= 2 && city && city->numberOfPnjsMerged > 0;
}

// The composite model the runner shows next in a bonus level, or -1 without one.
int ActiveCompositeModel() {
    const PlayerModelSwitcher* switcher = PlayerModelSwitcher::Instance();
    const PremadeBonusModelSwitcher* premade = switcher ? switcher->zorvak.Get() : nullptr;
    return premade ? premade->CurrentModelActive() : -1;
}

void GoToBonusLevelAfterFade() {
    HideScene();
    ButtonHaptic();
    // A free function has no screen of its own, so the container passes the close to the screen it
    // currently selects.
    if (BonusLevelSelectUIContainer* container = BonusLevelSelectUIContainer::Instance())
        container->EnableBonusModel(false);
    if (UIManager* ui = UIManager::Instance()) ui->ToggleLevelSuccessUI(false);
    // The offer's content is hidden now; the wait is the tweening service's.
    eng::Tweens::DelayedCall(kLeaveDelay, [] {
        // The manager is looked up again when the delay ends, since it may have gone during the
        // wait.
        if (UIManager* ui = UIManager::Instance()) ui->TapToContinue();
    });
}

}  // namespace

void BonusLevelSelectUI::EnableBonusModel(bool trigger) {
    if (!trigger) {
        Close();
        return;
    }
    // The flow opens the offer both from the success screen's tap and at the phase's entry: one opening, whose
    // figure is asked for again (the composite figure's loop can start once the figure shows).
    if (open_) {
        ShowFigure();
        return;
    }
    open_ = true;
    ShowFigure();
    if (eng::GameObject* model = bonusLevelModel.Get()) {
        eng::Tweens::Kill(model);
        // Each loop adds 360 degrees around Y in 3 s, a steady 120 degrees per second; the linear
        // ease avoids a slowdown at the joint between loops.
        eng::Tweens::Rotate(model->transform(), {0, 360, 0}, kTurnSeconds, eng::RotateMode::LocalAxisAdd)
            .SetEase(eng::Ease::Linear)
            .SetLoops(-1, eng::LoopType::Restart);
    }
    if (eng::ui::Button* close = closeButton.Get()) {
        close->gameObject()->SetActive(false);
        // Removing before adding leaves a single subscription, so one click cannot run the handler
        // twice.
        close->onClick.Remove<&BonusLevelSelectUI::OnCloseButtonClicked>(this);
        close->onClick.Add<&BonusLevelSelectUI::OnCloseButtonClicked>(this);
    }
    const GameConfiguration* config = GameConfiguration::Instance();
    if (closeTimer_) StopRoutine(closeTimer_);
    // The handle is kept so that `Close` can stop the wait; otherwise the button could reappear on
    // an offer already closed.
    closeTimer_ = StartRoutine(ShowCloseButtonLater(config ? config->newHeroUnlockScreenTime : 0.0f));
    if (BonusLevelSelectUIStyler* styler = bonusScreenAssets.Get()) styler->gameObject()->SetActive(true);
    if (eng::ui::Canvas* canvas = mainCanvas.Get()) canvas->SetEnabled(false);
    const GameResources* resources = GameResources::Instance();
    VFXManager* vfx = VFXManager::Instance();
    if (resources && vfx && resources->confettiVFX) {
        const eng::GameObject* model = bonusLevelModel.Get();
        vfx->SpawnParticle(resources->confettiVFX, model ? model->transform()->position() : transform()->position());
    }
    if (UIManager* ui = UIManager::Instance())
        if (LevelSuccessUI* success = ui->refs.levelSuccessUI.Get()) success->TriggerContinueButton(false);
    if (AdManager* ads = AdManager::Instance()) ads->SuggestRewarded("PlayBonusLevel");
}

// Reads the offer type on each call and takes type 0, the bonus hero, when there is no
// `ABManager`. It changes only the figure, which is why an open offer can call it again.
void BonusLevelSelectUI::ShowFigure() {
    BonusLevelSelectUIStyler* styler = bonusScreenAssets.Get();
    const ABManager* ab = ABManager::Instance();
    const int64_t type = ab ? ab->BonusLevelType() : 0;
    if (type == 0) {
        const LevelManager* levels = LevelManager::Instance();
        if (styler && levels) styler->SetUnlockedHero(levels->currentBonusCharacter);
    } else if (type == 1) {
        // Asked before the content shows, so the loop runs only when the figure is already shown.
        if (styler) styler->StartMaleModelAnimation();
    } else if (type == 2) {
        eng::Show(bonusLevelModel, false);
        // With three pictures and an active index of 1, only the second is shown; -1 matches no
        // index and hides them all.
        const int active = ActiveCompositeModel();
        for (size_t i = 0; i < premadeHeroImage.size(); ++i)
            eng::Show(premadeHeroImage[i], static_cast<int>(i) == active);
    }
}

eng::Coroutine BonusLevelSelectUI::ShowCloseButtonLater(float seconds) {
    co_yield eng::WaitForSeconds{seconds};
    // The wait is over, so the handle is emptied and a later `Close` has no timer to stop.
    closeTimer_ = {};
    if (eng::ui::Button* close = closeButton.Get()) close->gameObject()->SetActive(true);
}

// Also runs for a close request when no offer is open, so each step has to tolerate being
// repeated. It does not touch `LeaveAfterClose`, which is started after it.
void BonusLevelSelectUI::Close() {
    open_ = false;
    if (closeTimer_) {
        StopRoutine(closeTimer_);
        closeTimer_ = {};
    }
    if (eng::ui::Button* close = closeButton.Get())
        close->onClick.Remove<&BonusLevelSelectUI::OnCloseButtonClicked>(this);
    if (eng::GameObject* model = bonusLevelModel.Get()) eng::Tweens::Kill(model);
    if (BonusLevelSelectUIStyler* styler = bonusScreenAssets.Get()) styler->gameObject()->SetActive(false);
    if (eng::ui::Canvas* canvas = mainCanvas.Get()) canvas->SetEnabled(true);
}

void BonusLevelSelectUI::OnDisable() {
    // `Close` enables the main canvas. The check keeps a screen that never opened, such as the one
    // the container hides, from bringing that canvas back over the other screen's offer.
    if (open_) Close();
}

void BonusLevelSelectUI::OnCloseButtonClicked() {
    // Closing clears `open_`, so a second click stops here and the leave routine starts once.
    if (!open_) return;
    // The fade covers the change to the next level; when the city-builder proposal is due, the
    // scene stays visible for it.
    if (!CityBuilderDue()) HideScene();
    ButtonHaptic();
    EnableBonusModel(false);
    // `Close` drops the listener but leaves the button's object as it was, so it is hidden here.
    if (eng::ui::Button* close = closeButton.Get()) close->gameObject()->SetActive(false);
    StartRoutine(LeaveAfterClose());
}

// Ends in one of three ways after the wait: the interstitial phase, the city-builder proposal, or
// the next level's menu. The first two return early and leave the level loading below undone.
eng::Coroutine BonusLevelSelectUI::LeaveAfterClose() {
    co_yield eng::WaitForSeconds{kLeaveDelay};
    LevelManager* levels = LevelManager::Instance();
    if (Level* level = levels ? levels->LevelInstance.Get() : nullptr) level->DeleteBonusLevel();
    UIManager* ui = UIManager::Instance();
    if (LevelSuccessUI* success = ui ? ui->refs.levelSuccessUI.Get() : nullptr) success->SetNextLevelValues();
    // Tested before the proposal, so when both are due the interstitial wins.
    if (ui && ui->InterstitialDue()) {
        ui->AskPhase(EGamePhase::InterstitialEndOfLevel);
        co_return;
    }
    if (ui) ui->ToggleLevelSuccessUI(false);
    if (CityBuilderDue()) {
        // The phase stays: the city builder comes back through the flow.
        if (ui) eng::Show(ui->refs.proposeCityBuilderGo, true);
        co_return;
    }
    // The level is reset before the current one is loaded, and the runner is initialised after
    // that. The menu phase is asked for last, once level and runner have been set up.
    if (levels) levels->ResetLevel();
    if (RandomItemReward* item = RandomItemReward::Instance()) item->GenerateRandomItem();
    if (levels) levels->LoadCurrentLevel();
    if (BodyPartHandler* parts = BodyPartHandler::Instance()) parts->Init();
    if (Player* runner = Player::Instance()) {
        runner->Init();
        runner->Reset();
    }
    if (ui) ui->AskPhase(EGamePhase::Menu);
}

void BonusLevelSelectUI::GoToBonusLevel() { GoToBonusLevelAfterFade(); }

void BonusLevelSelectUI::GoToBonusLevelAfterRV() { GoToBonusLevelAfterFade(); }

}  // namespace game
