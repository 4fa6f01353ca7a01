#pragma once

#include <string>
#include <vector>

#include "eng/core/Event.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "eng/tween/Tween.h"
#include "kit/SceneSingleton.h"

namespace eng {
class Animator;
namespace ui {
class Image;
class Label;
class RectTransform;
}  // namespace ui
}  // namespace eng

namespace game {

class Collectable;

/// One level button of the seasonal level panel: 0 locked, 1 unlocked by videos ("n/3", a tick per video), 2
/// playable, 3 played (hidden).
class ButtonRevealChristmasPanel : public eng::Component {
public:
    static constexpr int kLocked = 0, kVideoAds = 1, kPlayable = 2, kPlayed = 3;

    void SetButtonState(int state, int videos);
    void SetToLocked() { SetButtonState(kLocked, 0); }
    void SetToVideoAds(int videos) { SetButtonState(kVideoAds, videos); }
    void SetToAvailableToPlayGo() { SetButtonState(kPlayable, 0); }
    void SetToLevelPlayed() { SetButtonState(kPlayed, 0); }

    eng::Handle<eng::GameObject> lockedGo;
    eng::Handle<eng::GameObject> videoAdsGo;
    eng::Handle<eng::GameObject> availableToPlayGo;
    std::vector<eng::Handle<eng::GameObject>> validatedImages;
    eng::Handle<eng::ui::Label> numberOfAdsSeenTmp;
};

/// The seasonal event over the menu and the levels, while `ABManager`'s seasonal switches are on (they are forced
/// off from 9 January 2023): decorations, the present mission (gems of each level dressed as presents; each one
/// collected counts), and a panel of seasonal levels unlocked one after another by videos.
class ChristmasManager : public kit::SceneSingleton<ChristmasManager> {
public:
    static constexpr float kMissionsRootOffset = 140;
    /// The presents collected in this season's levels.
    static constexpr const char* kPresentsKey = "ChristmasPresentsRecolted";
    static constexpr int kGemsPerIcon = 10;
    static constexpr int kFirstVideoGems = 500;
    static constexpr int kSecondVideoGems = 1000;

    static std::string StateKey(int index) { return "ButtonRevealState_" + std::to_string(index); }
    static std::string VideosKey(int index) { return "ButtonRevealVideoAdsWatched_" + std::to_string(index); }

    /// The set-up (the scene calls it at each menu entry, after the remote values are copied).
    void Init();

    int ChristmasPresentsRecolted() const { return christmasPresentsRecolted; }
    /// Held within 0 and the presents asked for; shows "05/20" and the fill, the claim's attention while complete,
    /// and saves "ChristmasPresentsRecolted".
    void SetChristmasPresentsRecolted(int value);
    /// The presents' count was set; `complete` while the goal is reached (the menu's missions badges follow it,
    /// connected by the composition root).
    eng::Event<ChristmasManager, bool> PresentsCounted;
    /// A gem dressed as a present was collected.
    void OnPresentCollected();
    void EnabledOrDisableXMasUi(bool on);
    /// The present set-up 1 s of game time later.
    void UpdateChristmasPresents();
    /// Dresses up to "CHRISTMAS_MISSION_MAX_PRESENTS_BY_LEVEL" random gems of the level as presents.
    void SetupChristmasPresents();
    /// The mission's claim: only once the presents asked for are collected.
    void OnClaimChrismasMissionRewardClick();
    void OpenChristmasLevelPanel();
    void CloseChristmasLevelPanel();
    /// A playable button's level: the menu's track is rebuilt as the seasonal level ("CHRISTMAS_LEVEL_SELECTION"
    /// picks its record), and winning it plays the button.
    void StartChristmasLevel(int buttonIndex);
    bool IsChristmasLevelRunning() const { return christmasLevelRunning_; }
    /// The last started level was won: its button is played, the next one opens for videos.
    void ChristmasLevelCompleted();
    /// A watched video on button `buttonIndex`: the first pays 500 gems, the second 1000, the third makes the level
    /// playable. Only a button in its video state counts one.
    void WatchedAdVideo(int buttonIndex);

    std::vector<eng::Handle<eng::GameObject>> christmasUi;
    eng::Handle<eng::GameObject> specialChristmasMission;
    eng::Handle<eng::ui::Label> missionProgressionTmp;
    eng::Handle<eng::ui::Image> missionProgressFill;
    eng::Handle<eng::ui::Label> rewardValueTmp;
    eng::Handle<eng::Animator> claimButtonAnimator;
    eng::Handle<eng::GameObject> claimButtonNotif;
    eng::Handle<eng::ui::RectTransform> basicMissionsRoot;
    eng::Handle<eng::GameObject> levelButton;
    eng::Handle<eng::GameObject> christmasLevelPanel;
    std::vector<eng::Handle<ButtonRevealChristmasPanel>> buttonsReveal;
    int christmasPresentsRecolted = 0;
    std::vector<eng::Handle<Collectable>> collectables;
    int lastChristmasLevelStarted = 0;

private:
    int Needed() const;
    void OnLevelEnded(bool won);
    void SaveButton(int index, int state, int videos);

    bool missionsRootMoved_ = false;
    bool christmasLevelRunning_ = false;
    eng::Tween presentsSetUp_;
};

}  // namespace game
