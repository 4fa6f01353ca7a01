#pragma once

#include <string>

#include "eng/scene/Component.h"

namespace game {

class BonusLevelSelectUI;

/// The bonus offer's rewarded play button, beside its `eng::ui::Button`: a watched video unlocks the bonus levels
/// and starts the offered one.
class RewardVideoButtonBonusLevel : public eng::Component {
public:
    /// The button's press: nothing unless a video is ready; otherwise the video plays.
    void OnClick();

    std::string rvPlacementName = "PlayBonusLevel";
    eng::Handle<BonusLevelSelectUI> bonusLevelSelectUI;

protected:
    void OnCreate() override;

private:
    // Subscribed just before the video and removed at its result, so another placement's video is not taken for
    // this one.
    void OnRVCompleted(bool success);
};

}  // namespace game
