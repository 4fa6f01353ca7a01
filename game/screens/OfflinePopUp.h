#pragma once

#include "eng/render/ParticleSystem.h"
#include "eng/scene/Component.h"
#include "eng/ui/Widgets.h"

namespace game {

/// The popup that offers the gems earned while the player was away: claimed as they are, or three times over by
/// the rewarded video "GetOfflineCurrency".
class OfflinePopUp : public eng::Component {
public:
    /// Shows the popup with the amount and three times it; nothing for an amount of 0 or less.
    void Display(float amount);
    /// The plain claim: pays the amount as flying gems and hides the popup 1 s later; once per display.
    void ClaimAmountEarnedOnClick();
    /// The x3 claim: asks for the video when one is ready.
    void ClaimAmountMultiOnClick();
    /// The video's end: pays three times the amount when it was watched, else leaves both claims open.
    void OnRVCompleted(bool success);

    eng::Handle<eng::ui::Label> amountText;
    eng::Handle<eng::ui::Label> amountx3Text;
    float amountEarned = 0;
    /// Set from the first claim until the popup is displayed again, or the video fails.
    bool isProcessingReward = false;
    eng::Handle<eng::ParticleSystem> gemsBurstVfx;

private:
    void Pay(int amount);
    void HideLater();
    void Hide();
};

}  // namespace game
