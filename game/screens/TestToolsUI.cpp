/*
 * Clears all preferences and reloads the active scene, provided the build or the scene permits it.
 */
#include "game/screens/TestToolsUI.h"

#include "eng/core/Log.h"
#include "eng/prefs/Prefs.h"
#include "eng/scene/Facades.h"
#include "eng/scene/Scene.h"
#include "game/records/EditorConfiguration.h"

namespace game {

bool TestToolsUI::WipeAllowed() {
#ifndef NDEBUG
    return true;
#else
    // With `NDEBUG` set, a missing configuration refuses the wipe.
    const EditorConfiguration* editor = EditorConfiguration::Instance();
    return editor && editor->IsLevelEditorScene();
#endif
}

void TestToolsUI::ResetOnClick() {
    if (!WipeAllowed()) {
        eng::Debug::LogWarning("TestToolsUI - the saved game is wiped only in the level editor and debug builds");
        return;
    }
    // The wipe precedes the reload, so objects created by the new scene find no old preferences.
    eng::Prefs::DeleteAll();
    if (const eng::Scene* scene = eng::SceneManager::GetActiveScene())
        eng::SceneManager::LoadSceneAsync(scene->buildIndex());
}

}  // namespace game
