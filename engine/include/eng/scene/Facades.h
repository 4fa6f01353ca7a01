#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "eng/World.h"

namespace eng {

class AssetStore;
class AsyncOperation;
class Component;
class GameObject;
class Scene;
class Transform;

/// Scene objects of the current world, as the platform's static object calls reach them.
struct Objects {
    /// Builds a copy of a template; its objects are created together, after `build` returns.
    static GameObject* Instantiate(const std::function<GameObject*()>& build);
    /// Creates an empty object in the active scene, under `parent` when given.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    /// Destroys at the end of this frame, or after `delaySeconds` of scaled time.
    static void Destroy(GameObject* object, float delaySeconds = 0);
    /// Destroys the component at the end of this frame.
    static void Destroy(Component* component);
    /// Destroys now: callbacks run and every lookup and handle forgets the object at once.
    static void DestroyImmediate(GameObject* object);
    /// Keeps a root object (and its children) across scene loads, in the persistent scene.
    static void DontDestroyOnLoad(GameObject* object);
    /// The first active object with this tag, or nullptr.
    static GameObject* FindWithTag(std::string_view tag);
    /// The first live component of type T (creation order), on an active object unless `includeInactive`;
    /// walks the components of type T only.
    template <class T>
    static T* FindFirst(bool includeInactive = false) {
        return World::Current().FindObjectOfType<T>(includeInactive);
    }
    /// Every live component of type T in creation order, like `FindFirst`.
    template <class T>
    static std::vector<T*> FindAll(bool includeInactive = false) {
        return World::Current().FindObjectsOfType<T>(includeInactive);
    }
    /// Every live component of type T, hidden ones included, not on an object being destroyed, in sibling order (see
    /// `World::FindObjectsInSiblingOrder`).
    template <class T>
    static std::vector<T*> FindAllInSiblingOrder() {
        return World::Current().FindObjectsInSiblingOrder<T>();
    }
    /// Fills `out` with what `FindAll<T>(includeInactive)` returns, keeping its capacity.
    template <class T>
    static void FindAll(std::vector<T*>& out, bool includeInactive = false) {
        World::Current().FindObjectsOfType(out, includeInactive);
    }
};

/// The scenes of the current world.
struct SceneManager {
    /// The scene of the latest load, or nullptr before any.
    static Scene* GetActiveScene();
    /// Starts loading a scene over several frames (see `World::LoadSceneAsync`).
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
};

/// The designer records and read-only data files of the current world.
struct Resources {
    static AssetStore& Store();
};

/// State that a higher layer keeps once per world (made on first use, gone with the world), so a fresh world
/// starts without any.
template <class T>
T& WorldService() {
    return World::Current().Service<T>();
}

}  // namespace eng
