#include "scenes/SplashScene.h"

#include "eng/scene/GameObject.h"
#include "game/flow/SplashScreenLoader.h"

namespace scenes {

void BuildSplashScene(eng::Scene& scene) {
    eng::GameObject* loaderObject = scene.CreateObject("SplashScreenLoader");
    auto* loader = loaderObject->AddComponent<game::SplashScreenLoader>();
    eng::GameObject* labelObject = scene.CreateObject("LoadingText", loaderObject->transform());
    loader->loadingText = labelObject->AddComponent<eng::ui::Label>();
}

}  // namespace scenes
