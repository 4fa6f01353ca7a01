#include "game/records/EditorConfiguration.h"

namespace game {

void EditorConfiguration::OnCreate() {
    SceneSingleton::OnCreate();
    if (!IsAlive()) return;
    const eng::Scene* scene = eng::World::Current().ActiveScene();
    isLevelEditorScene_ = scene && scene->name() == "LevelEditor";
}

}  // namespace game
