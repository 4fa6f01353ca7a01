#pragma once

#include "eng/core/Object.h"
#include "eng/routine/Coroutine.h"
#include "eng/scene/Component.h"
#include "eng/ui/Widgets.h"

namespace game {

/// An animated loading label: "LOADING", "LOADING.", "LOADING..", "LOADING...", one every 0.3 s of game time, over
/// and over while the object is active.
class LoadingText : public eng::Component {
public:
    static constexpr float kStepSeconds = 0.3f;

    eng::Handle<eng::ui::Label> loadingTmp;

protected:
    /// Starts at every activation (a routine ends with its object's deactivation), so a label shown again animates
    /// again from "LOADING".
    void OnEnable() override;

private:
    eng::Coroutine Animate();
};

}  // namespace game
