/*
 * Runs the splash as one routine made of two waits: the scene load fills the label up to 50
 * percent, and the SDK wait fills the rest. The loaded scene is held back through operation until
 * both have ended, and an offline device skips the second wait.
 */
#include "game/flow/SplashScreenLoader.h"

#include <algorithm>

#include "eng/Engine.h"
#include "eng/scene/Facades.h"
#include "sdk/bridge/QuorlVantle.h"
#include "sdk/variables/Config.h"

namespace game {

bool SplashScreenLoader::IsNetworkReachable() {
    return eng::Application::internetReachability() != eng::NetworkReachability::NotReachable;
}

void SplashScreenLoader::OnStart() {
    const eng::Scene* scene = eng::SceneManager::GetActiveScene();
    // Without an active scene this gives -1 + 1, so scene 0 is loaded.
    const int target = (scene ? scene->buildIndex() : -1) + 1;
    // The label first: a load that fails at once runs the whole routine inside `LoadScene`.
    SetLabel(0);
    LoadScene(target);
}

void SplashScreenLoader::LoadScene(int sceneIndex) { StartRoutine(BeginLoad(sceneIndex)); }

eng::Coroutine SplashScreenLoader::BeginLoad(int sceneIndex) {
    co_yield LoadGameRoutine(sceneIndex);
    SetLabel(50);
    co_yield WaitForQuorlVantle();
    SetLabel(100);
    if (operation) operation->SetAllowSceneActivation(true);
}

eng::Coroutine SplashScreenLoader::LoadGameRoutine(int sceneIndex) {
    operation = eng::SceneManager::LoadSceneAsync(sceneIndex);
    // Holds the new scene back; BeginLoad releases it after the SDK wait.
    operation->SetAllowSceneActivation(false);
    // A load that failed is done without progress: waiting for 0.9 would hold the splash forever.
    while (operation->progress() < 0.9f && !operation->isDone()) {
        SetLabel(50.0 * std::clamp(static_cast<double>(operation->progress()), 0.0, 1.0));
        co_yield eng::NextFrame{};
    }
}

eng::Coroutine SplashScreenLoader::WaitForQuorlVantle() {
    if (!IsNetworkReachable()) co_return;
    const float total = timeout;
    while (timeout > 0 && !(sdk::QuorlVantle::Bridge().IsInitialized() && Orbane::Config::Initialized())) {
        timeout -= eng::Time::DeltaTime();
        // Share of the wait already used: with a total of 5 and 2 seconds left, t is 0.6 and the
        // label shows 80%. A total of 0 is handled apart to avoid dividing by it.
        const double t = total == 0 ? 0.0 : std::clamp(static_cast<double>((timeout - total) / (0 - total)), 0.0, 1.0);
        SetLabel(50 + 50 * t);
        co_yield eng::NextFrame{};
    }
}

void SplashScreenLoader::SetLabel(double percent) {
    if (eng::ui::Label* label = loadingText.Get()) label->SetText("LOADING... " + eng::FormatFixed(percent, 0) + "%");
}

}  // namespace game
