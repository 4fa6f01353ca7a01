#pragma once

#include <memory>

#include "eng/routine/Coroutine.h"
#include "eng/scene/Component.h"
#include "eng/scene/Scene.h"
#include "eng/ui/Widgets.h"

namespace game {

/// The splash scene: loads the next scene with activation held and, when online, gives the SDK up to
/// `timeout` seconds of frame time to report ready before the game scene replaces the splash.
class SplashScreenLoader : public eng::Component {
public:
    /// The internet is reachable by carrier data or a local network.
    static bool IsNetworkReachable();
    /// Starts `BeginLoad`.
    void LoadScene(int sceneIndex);

    eng::Coroutine BeginLoad(int sceneIndex);
    eng::Coroutine LoadGameRoutine(int sceneIndex);
    eng::Coroutine WaitForQuorlVantle();

    std::shared_ptr<eng::AsyncOperation> operation;
    float timeout = 5;
    eng::Handle<eng::ui::Label> loadingText;

protected:
    void OnStart() override;

private:
    void SetLabel(double percent);
};

}  // namespace game
