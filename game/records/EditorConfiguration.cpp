/*
 * Compares the active scene's name once at creation; with no active scene the answer is false.
 */
#include "game/records/EditorConfiguration.h"
#include "eng/scene/Facades.h"

namespace game {

void EditorConfiguration::OnCreate() {
    SceneSingleton::OnCreate();
    if (!IsAlive()) return;
    const eng::Scene* scene = eng::SceneManager::GetActiveScene();
    isLevelEditorScene_ = scene && scene->name() == "LevelEditor";
}

}  // namespace game
