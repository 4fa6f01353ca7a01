/*
 * Forwards object, scene and asset calls to whichever world is current at the time of the call, so
 * callers need no world pointer. No state is kept here.
 */
#include "eng/scene/Facades.h"

namespace eng {

GameObject* Objects::Instantiate(const std::function<GameObject*()>& build) {
    return World::Current().Instantiate([&] { return build(); });
}
GameObject* Objects::Create(std::string name, Transform* parent) {
    return World::Current().CreateObject(std::move(name), parent);
}
void Objects::Destroy(GameObject* object, float delaySeconds) { World::Current().Destroy(object, delaySeconds); }
void Objects::Destroy(Component* component) { World::Current().Destroy(component); }
void Objects::DontDestroyOnLoad(GameObject* object) { World::Current().DontDestroyOnLoad(object); }
void Objects::DestroyImmediate(GameObject* object) { World::Current().DestroyImmediate(object); }
GameObject* Objects::FindWithTag(std::string_view tag) { return World::Current().FindWithTag(tag); }

Scene* SceneManager::GetActiveScene() { return World::Current().ActiveScene(); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return World::Current().LoadSceneAsync(buildIndex);
}

// Looked up on each call; a reference the caller keeps does not follow a change of current world.
AssetStore& Resources::Store() { return World::Current().Assets(); }

}  // namespace eng
