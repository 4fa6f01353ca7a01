#pragma once

#include "eng/routine/Coroutine.h"
#include "eng/scene/Component.h"
#include "eng/ui/Widgets.h"

namespace game {

/// The final prize of every sixth claim: the prize as it is, or five times it by rewarded video.
class PopupMissionComplete : public eng::Component {
public:
    /// Shows the popup for `prize`.
    void Display(int prize);
    /// Pays the prize and closes the popup after 1 s; once.
    void ClaimAmountEarnedOnClick();
    /// Asks for the "MultiplyMissionReward" video; nothing while none is ready.
    void ClaimAmountMultiOnClick();
    /// The video's end: success pays five times the prize; failure leaves both buttons usable.
    void OnRVCompleted(bool success);

    static constexpr int kVideoMultiplier = 5;

    eng::Handle<eng::ui::Label> prizeText;
    eng::Handle<eng::ui::Label> buttonText;
    int amountEarned = 0;
    bool isProcessingReward = false;
    /// Designer value, not read: the video always multiplies by `kVideoMultiplier`.
    int RVMultiplyAmount = kVideoMultiplier;

protected:
    void OnDisable() override;

private:
    void PayAndClose(int amount);
    eng::Coroutine HideLater();
    bool waitingVideo_ = false;
};

}  // namespace game
