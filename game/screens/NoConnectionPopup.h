#pragma once

#include <vector>

#include "eng/scene/Component.h"
#include "eng/tween/Tween.h"
#include "game/kit/Tweener.h"

namespace game {

/// The popup of a lost connection: while it is shown it holds the game (`kit::TimeScale`); hiding releases the
/// hold and plays its animations backward for 0.5 s, with the game running again unless another hold is taken,
/// then closes it.
class NoConnectionPopup : public eng::Component {
public:
    /// Pauses the game and opens the popup. During the 0.5 s of a hide it takes the popup back: the hide's end is
    /// called off and the animations play forward again.
    void Show();
    /// Resumes the game and starts closing the popup.
    void Hide();
    /// The end of a hide: the popup closes.
    void DoHide();

    /// The popup's designer-placed animations, played forward on showing and backward on hiding.
    std::vector<eng::Handle<TweenerBase>> animations;
    bool isHiding = false;

protected:
    void OnDisable() override;

private:
    template <class F>
    void EachAnimation(F&& f);

    eng::Tween pendingHide_;
};

}  // namespace game
