/*
 * Puts together the splash's object tree: a loader at the root of the scene with a text label
 * wired to it and, beneath that loader, a second label held by its own component, so each text has
 * a separate owner.
 */
#include "scenes/SplashScene.h"

#include "eng/scene/GameObject.h"
#include "game/flow/SplashScreenLoader.h"
#include "game/meta/LoadingText.h"

namespace scenes {

void BuildSplashScene(eng::Scene& scene) {
    eng::GameObject* loaderObject = scene.CreateObject("SplashScreenLoader");
    auto* loader = loaderObject->AddComponent<game::SplashScreenLoader>();
    eng::GameObject* labelObject = scene.CreateObject("LoadingText", loaderObject->transform());
    loader->loadingText = labelObject->AddComponent<eng::ui::Label>();
    // The dots that move while the percentage waits on the SDK.
    eng::GameObject* dots = scene.CreateObject("LoadingDots", loaderObject->transform());
    dots->AddComponent<game::LoadingText>()->loadingTmp = dots->AddComponent<eng::ui::Label>();
}

}  // namespace scenes
