#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "eng/core/Event.h"

namespace eng {

class GameObject;
class Transform;
class World;

/// A loaded scene: its objects in creation order. The world owns scenes; a scene owns its objects.
class Scene {
public:
    Scene(World* world, std::string name, int buildIndex)
        : world_(world), name_(std::move(name)), buildIndex_(buildIndex) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    /// The scene's name in the build list.
    const std::string& name() const { return name_; }
    /// Index in the build list; -1 for the scene of objects kept across loads.
    int buildIndex() const { return buildIndex_; }
    /// The world that owns the scene.
    World* world() const { return world_; }

    /// Creates an active object (under `parent` when given).
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    /// Objects without a parent, in creation order.
    std::vector<GameObject*> RootObjects() const;
    /// Objects of the scene, children included.
    size_t ObjectCount() const { return objects_.size() - holes_; }
    /// False while the scene, built ahead of its activation, waits for it, and while such a build replacing it runs
    /// (its objects read as inactive then).
    bool isLoaded() const { return !dormant_; }

private:
    friend class World;
    friend class GameObject;
    // Makes the object from a name it takes over, so a build's thousands of names move only once.
    GameObject* Make(std::string&& name, Transform* parent);
    // Adds at the end of the list and tells the object its slot.
    void Adopt(std::unique_ptr<GameObject> object);
    // Takes an object out in constant time: its slot is left empty, and the list is closed up (keeping the
    // order) once half of it is empty, so a teardown of many objects costs what it removes.
    std::unique_ptr<GameObject> Release(GameObject* object);

    World* world_;
    std::string name_;
    int buildIndex_;
    // In creation order; a removed object leaves an empty slot until the list is closed up.
    std::vector<std::unique_ptr<GameObject>> objects_;
    size_t holes_ = 0;
    // Built ahead of its activation, which has not come yet, or about to be replaced by such a build that is
    // running: its objects read as inactive.
    bool dormant_ = false;
};

/// Fills a freshly created scene with its objects (a C++ scene builder).
using SceneBuilder = std::function<void(Scene&)>;

/// A scene load in progress. A held load (`allowSceneActivation` false) stops at progress 0.9.
class AsyncOperation {
public:
    /// 0 to 0.9 while loading, 1 once activated.
    float progress() const { return progress_; }
    /// Whether the scene has been activated (or the load failed at once).
    bool isDone() const { return done_; }
    /// Whether the load may activate the scene once loaded.
    bool allowSceneActivation() const { return allowActivation_; }
    /// Holds (false) or releases the activation; a released load activates at the next frame's scene phase.
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    /// Raised once, right after the scene has been activated.
    Event<AsyncOperation> completed;

private:
    friend class World;
    void Activated() { completed.Invoke(); }
    int sceneIndex_ = -1;
    int framesLoaded_ = 0;
    float progress_ = 0;
    bool allowActivation_ = true;
    bool done_ = false;
};

}  // namespace eng
