#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "eng/app/Application.h"
#include "eng/assets/Assets.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/core/Scratch.h"
#include "eng/core/Time.h"
#include "eng/input/Input.h"
#include "eng/io/DurableWriter.h"
#include "eng/prefs/PrefsStore.h"
#include "eng/routine/Coroutine.h"
#include "eng/scene/GameObject.h"
#include "eng/scene/Scene.h"
#include "eng/task/MainThread.h"

namespace eng {

class HapticsRecorder;
class PhysicsWorld;
class RoutineScheduler;
class TraceRecorder;
class TweenManager;

/// How a world starts. The application names its version and data folder; the engine knows neither.
struct WorldSettings {
    /// Save folder (preferences store "prefs.db" and written files); empty keeps the store in memory.
    std::filesystem::path saveDir;
    /// Read-only data (designer records, SDK data files); without one no designer record loads.
    std::filesystem::path dataDir;
    int32_t seed = 0;
    /// Local date and time the wall clock starts from; the machine's clock when absent.
    std::optional<DateTime> clockStart;
    bool internetReachable = true;
    float fixedDeltaTime = 0.02f;
    int screenWidth = 1080;
    int screenHeight = 1920;
    /// What `Application::version` reports.
    std::string version;
    /// Frames an asynchronous scene load takes to reach 0.9.
    int sceneLoadFrames = 9;
    /// Longest scaled time simulated by physics in one frame, so a slow frame does not snowball.
    float maximumDeltaTime = 1.0f / 3.0f;
    /// Whether animators keep what they were told and did (`Animator::History`), for tests that read it; a
    /// long run without them keeps its memory flat.
    bool animatorHistory = false;
    /// Whether feedback players, particle systems and camera blenders keep their plays and switches (`History`),
    /// and the haptics service the presets it played (`HapticsRecorder::Played`), for tests that read them; a long
    /// run without them keeps its memory flat (the trace still gets every record).
    bool recordHistory = false;
    /// Heap made resident when the world is made (`ReserveHeap`), so the first scene's build does not wait on the
    /// system for fresh pages; 0 leaves the allocator as it is (tests).
    std::size_t heapReserve = 0;
};

/// The clocks of a world. Frame time is injected by whoever steps the world.
struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    int64_t frameCount = 0;
    double time = 0;
    double unscaledTime = 0;
    double realtime = 0;
    double fixedTime = 0;
    double fixedAccumulator = 0;
    bool inFixedStep = false;
    int64_t clockStartTicks = 0;
    double clockOffsetSeconds = 0;

    /// Negative and NaN scales are taken as 0.
    void SetTimeScale(float scale) { timeScale = scale >= 0 ? scale : 0; }
    /// The wall clock: start + real time + any jumps.
    DateTime Now() const { return DateTime(clockStartTicks).AddSeconds(realtime + clockOffsetSeconds); }
};

/// One running game: scenes, objects, clocks, input, services. One world at a time; engine facades
/// (`eng::Time`, `eng::Prefs`, ...) act on the current one, so tests swap whole worlds, never single globals.
class World {
public:
    /// Makes this the current world; aborts when another one exists.
    explicit World(WorldSettings settings = {});
    /// Tears the scenes down (quitting flag set), frees every routine and suspended task, then stops being current.
    virtual ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world in use; aborts when there is none.
    static World& Current();
    /// Whether a world is running.
    static bool HasCurrent();

    // ---- frames ----
    /// Runs one frame of `dt` unscaled seconds (see the phase list in World.cpp). Not from inside a frame.
    void StepFrame(float dt);
    /// Runs `frames` frames of `dt` unscaled seconds each.
    void StepFrames(int frames, float dt = 1.0f / 60.0f);
    /// Steps whole frames until `seconds` of unscaled time have passed; a `dt` that is not positive logs an error
    /// and steps nothing.
    void StepSeconds(double seconds, float dt = 1.0f / 60.0f);

    // ---- scenes ----
    /// Appends a scene to the build list; returns its build index.
    int RegisterScene(std::string name, SceneBuilder builder);
    /// The designer folders a scene's build and start read: an asynchronous load of the scene reads their files
    /// ahead over its loading frames (a share each frame), so the frame that builds it parses none of them.
    /// What the build and its starts leave untaken is dropped after them.
    void SetSceneReadAhead(int buildIndex, std::vector<std::string> folders);
    /// Scenes in the build list.
    int SceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }
    /// Build index of a registered scene name, or -1.
    int SceneIndexOf(std::string_view name) const;
    /// Replaces the active scene now (for start-up and tests); the builder's objects are created together.
    Scene* LoadSceneNow(int buildIndex);
    /// Replaces the active scene at the next frame's scene phase.
    void LoadScene(int buildIndex);
    /// Starts loading a scene over several frames; a bad index logs an error and returns a finished operation.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    /// The scene of the latest load, or nullptr before any.
    Scene* ActiveScene() const { return activeScene_; }
    /// The scene of objects kept across loads.
    Scene* PersistentScene() const { return persistentScene_.get(); }
    /// Moves the object (made a root) and its children to the persistent scene, which scene loads leave alone.
    void DontDestroyOnLoad(GameObject* object);

    // ---- objects ----
    /// Creates an object in the active scene (or the persistent one before any scene is loaded).
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    /// Builds several objects as one template: their `OnCreate`/`OnEnable` run after `build` returns.
    template <class F>
    auto Instantiate(F&& build) {
        ConstructionScope scope(*this);
        return build();
    }
    /// Destroys at the end of this frame, or after `delaySeconds` of scaled time.
    void Destroy(GameObject* object, float delaySeconds = 0);
    /// Destroys the component at the end of this frame.
    void Destroy(Component* component);
    /// Destroys now: callbacks run and every lookup and handle forgets the object at once.
    void DestroyImmediate(GameObject* object);
    /// Destroys the component now: `OnDisable` and `OnDestroy` if it was created, then it reads as dead.
    void DestroyImmediate(Component* component);

    /// The first component of type T (creation order) on an active object, not destroyed.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : QueryMembers<T>())
            if (Findable(c, includeInactive)) return QueryCast<T>(c);
        return nullptr;
    }
    /// Every live component of type T in creation order (on active objects unless `includeInactive`).
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        FindObjectsOfType(out, includeInactive);
        return out;
    }
    /// Replaces `out`'s contents with what `FindObjectsOfType<T>(includeInactive)` returns, keeping its capacity.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        for (Component* c : QueryMembers<T>())
            if (Findable(c, includeInactive)) out.push_back(QueryCast<T>(c));
    }
    /// Every live component of type T (a component type or an interface), inactive ones included, that is not on
    /// its way out (`GameObject::IsDestroyPending`), ordered by its object's place among its siblings; equal places
    /// keep creation order. Walks the components of type T only.
    template <class T>
    std::vector<T*> FindObjectsInSiblingOrder() const {
        std::vector<Component*> found;
        for (Component* c : QueryMembers<T>())
            if (Findable(c, true) && !c->owner_->IsDestroyPending()) found.push_back(c);
        SortBySiblingIndex(found);
        std::vector<T*> out;
        out.reserve(found.size());
        for (Component* c : found) out.push_back(QueryCast<T>(c));
        return out;
    }
    /// How many live components of type T there are (on active objects unless `includeInactive`).
    template <class T>
    int CountObjectsOfType(bool includeInactive = false) const {
        int n = 0;
        for (Component* c : QueryMembers<T>())
            if (Findable(c, includeInactive)) ++n;
        return n;
    }
    /// A number that changes whenever a component of type T comes into the world or a destroyed one leaves its
    /// lookups: a caller that keeps the whole list (`FindObjectsOfType<T>(out, true)`) knows when to take it again.
    template <class T>
    uint64_t TypeStamp() const {
        QueryMembers<T>();
        return queries_[detail::CastId<T>()].changes;
    }
    /// A number that changes whenever an object's activity in the hierarchy changes: with `TypeStamp`, a caller
    /// that keeps what a lookup of active objects found knows when to look again.
    uint64_t ActivationStamp() const { return activationChanges_; }
    /// The first active object with this tag / name, or nullptr.
    GameObject* FindWithTag(std::string_view tag) const;
    /// The first active object with this name, or nullptr.
    GameObject* Find(std::string_view name) const;
    /// Components that are alive, in every scene.
    size_t ComponentCount() const;

    // ---- application ----
    /// The application goes to the background (true) or comes back (false): pause callbacks run.
    void SetPaused(bool paused);
    /// The application gains (true) or loses focus: focus callbacks run.
    void SetFocused(bool focused);
    /// Quits now: quit callbacks run, then the quitting flag is set; the scenes are torn down with the world.
    void Quit();
    /// Whether a quit was asked for or done.
    bool QuitRequested() const { return app_.quitRequested; }
    /// Switches what `Application::internetReachability` reports.
    void SetInternetReachable(bool reachable);
    /// Switches it to one network kind (a phone on its carrier's data, say).
    void SetInternetReachability(NetworkReachability reachability);
    /// Moves the wall clock (not the frame clocks), e.g. for time spent away.
    void AdvanceWallClock(double seconds) { time_.clockOffsetSeconds += seconds; }

    // ---- services ----
    /// The clocks (tests may set the time scale or read them directly).
    TimeState& Time() { return time_; }
    /// The clocks, read-only.
    const TimeState& Time() const { return time_; }
    /// The input state, where tests and the autopilot inject events.
    InputState& Input() { return input_; }
    /// The global random generator.
    RandomGenerator& Random() { return random_; }
    /// The preferences store.
    PrefsStore& Prefs() { return *prefs_; }
    /// The thread that writes saves to disk; flushed at quit, at pause and when the world goes away.
    DurableWriter& Writer() { return *writer_; }
    /// The log, with every entry written so far.
    LogBook& Log() { return log_; }
    /// The trace recorder (eng/trace/Trace.h).
    TraceRecorder& Trace() { return *trace_; }
    /// The haptic presets played so far (eng/trace/Trace.h).
    HapticsRecorder& Haptics() { return *haptics_; }
    /// The designer records.
    AssetStore& Assets() { return assets_; }
    /// What the platform tells about the application.
    AppState& App() { return app_; }
    /// Work posted to the main thread.
    MainThreadQueue& MainQueue() { return mainQueue_; }
    /// The timers of awaited delays.
    TaskTimers& Timers() { return timers_; }
    /// Bodies, colliders and layers, stepped at every physics step (eng/physics/PhysicsWorld.h).
    PhysicsWorld& Physics() { return *physics_; }
    /// The running tweens, advanced once a frame (eng/tween/TweenManager.h).
    TweenManager& Tweens() { return *tweens_; }
    /// Sets the step that advances the animators, once a frame right after the tweens (the animators' system,
    /// made with the world's first animator, sets it).
    void SetAnimatorStep(std::function<void()> step) { animatorStep_ = std::move(step); }
    /// The worker threads, started on first use.
    WorkerPool& Workers();
    /// The settings the world started with.
    const WorldSettings& Settings() const { return settings_; }

    /// A per-world instance of a service of a higher layer (SDK state, ad vendors...), made on first use.
    template <class T>
    T& Service() {
        // Reached many times a frame (the game's singletons live here): an index, not a hash of the type's name.
        static const size_t id = NextServiceId();
        if (id < services_.size() && services_[id]) return static_cast<ServiceHolder<T>*>(services_[id])->value;
        auto holder = std::make_shared<ServiceHolder<T>>();
        if (id >= services_.size()) services_.resize(id + 1, nullptr);
        services_[id] = holder.get();
        serviceOrder_.push_back(holder);
        return holder->value;
    }

    // ---- internal: used by components and objects ----
    /// Starts `routine` on `host` (see `Component::StartRoutine`).
    RoutineHandle StartRoutine(Component* host, Coroutine routine);
    /// Stops a routine and the nested ones it waits for; nothing when it has ended.
    void StopRoutine(RoutineHandle routine);
    /// Stops every routine hosted by `host`.
    void StopRoutinesOf(const Component* host);
    /// Registers a new component; creates it now when outside a batch and on an active object.
    void OnComponentAttached(Component* component);
    /// Brings the components below `object` in line with its new activity in the hierarchy.
    void OnActiveChanged(GameObject* object);
    /// Runs `OnEnable`/`OnDisable` for a created component whose enabled flag changed.
    void OnEnabledChanged(Component* component);
    /// Traces a record of `kind` stamped with this frame and time (nothing when tracing is off).
    void Emit(std::string_view kind, nlohmann::ordered_json fields);

private:
    class ConstructionScope {
    public:
        explicit ConstructionScope(World& w) : w_(w) { ++w_.constructionDepth_; }
        ~ConstructionScope() {
            if (--w_.constructionDepth_ == 0) w_.FlushConstruction();
        }

    private:
        World& w_;
    };
    struct ServiceBase {
        virtual ~ServiceBase() = default;
    };
    template <class T>
    struct ServiceHolder : ServiceBase {
        T value{};
    };
    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
        std::vector<std::string> readAhead;
    };

    // Components of one queried type in creation order, kept from its first query on; dead ones leave at
    // the end-of-frame compaction, inactive ones are filtered by the query.
    struct QueryList {
        bool (*matches)(Component*) = nullptr;  // null: the type has not been queried in this world
        std::vector<Component*> members;
        uint64_t changes = 0;  // bumped when a member comes or a dead one leaves
    };
    template <class T>
    static bool QueryMatches(Component* c) {
        return ComponentCast<T>(c) != nullptr;
    }
    template <class T>
    static T* QueryCast(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);
    }
    template <class T>
    const std::vector<Component*>& QueryMembers() const {
        const size_t id = detail::CastId<T>();
        if (id < queries_.size() && queries_[id].matches) return queries_[id].members;
        return MakeQuery(id, &QueryMatches<T>, detail::TypeNameHash(typeid(T)));
    }
    // `targetName`: the `detail::TypeNameHash` of the queried type.
    const std::vector<Component*>& MakeQuery(size_t id, bool (*matches)(Component*), size_t targetName) const;

    // Asked of every member a type query walks: inline.
    static bool Findable(const Component* c, bool includeInactive) {
        if (!c || !c->IsAlive() || !c->owner_ || !c->owner_->IsAlive()) return false;
        return includeInactive || c->owner_->activeInHierarchy();
    }
    static void SortBySiblingIndex(std::vector<Component*>& components);
    void FlushConstruction();
    void CreateComponent(Component* c);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void RefreshActivation(GameObject* object);
    void Teardown(GameObject* object);
    void TeardownComponent(Component* c);
    void KillComponent(Component* c);
    void RemoveObject(GameObject* object);
    void ActivateScene(int buildIndex);
    // The old active scene goes (traced), and `scene` becomes the active one (traced).
    void ShowScene(std::unique_ptr<Scene> scene);
    void UnloadScene(std::unique_ptr<Scene>& scene);
    // The load that activates at the next frame's scene phase builds its scene now, at this frame's end.
    void StageNextActivation();
    // Activates the scene `StageNextActivation` built: what an activation without it does, minus the build.
    void ActivateStaged();
    void ProcessSceneLoads();
    void RunStarts();
    double AccumulateFixedTime();
    struct RunList;
    template <class F>
    void ForEachRunnable(RunList& list, F&& f);
    void RunDeferredDestruction();
    void FreeDead();
    void CompactRegistries();

    WorldSettings settings_;
    World* previous_ = nullptr;
    TimeState time_;
    InputState input_;
    RandomGenerator random_;
    std::unique_ptr<PrefsStore> prefs_;
    LogBook log_;
    std::unique_ptr<TraceRecorder> trace_;
    std::unique_ptr<HapticsRecorder> haptics_;
    AssetStore assets_;
    AppState app_;
    MainThreadQueue mainQueue_;
    TaskTimers timers_;
    std::unique_ptr<DurableWriter> writer_;  // its reports run at each frame's start

    std::vector<SceneEntry> buildList_;
    std::unique_ptr<Scene> persistentScene_;
    std::unique_ptr<Scene> activeSceneOwner_;
    Scene* activeScene_ = nullptr;
    std::vector<std::shared_ptr<AsyncOperation>> loads_;
    int requestedLoad_ = -1;
    bool dropReadAhead_ = false;  // after this frame's starts

    std::vector<Component*> components_;      // creation order; dead ones leave at the end of the frame
    mutable std::vector<QueryList> queries_;  // by detail::CastId
    // Which queries a concrete type belongs to (the same for each of its components), worked out once per type
    // and again after a new query: a component attached joins those lists without asking every query.
    // The components of one concrete type (or of none), linked through `Component::prevOfType_`/`nextOfType_`
    // in creation order; a component leaves when the dead leave `components_`, so the two always agree.
    struct TypeMembers {
        Component* first = nullptr;
        Component* last = nullptr;
        size_t count = 0;
    };
    struct TypeQueries {
        uint64_t version = 0;  // `queryVersion_` + 1 when worked out
        const detail::ComponentType* type = nullptr;
        std::vector<size_t> ids;
        TypeMembers members;
    };
    // By the type's `slot` - 1: a component's attach finds its type's lists without a hash lookup.
    mutable std::vector<TypeQueries> typeQueries_;
    // The queries by the hash of their type's name: a type's lists are looked up from the names in its lineage.
    mutable std::unordered_map<size_t, std::vector<size_t>> queriesByName_;
    mutable uint64_t queryVersion_ = 0;
    uint64_t activationChanges_ = 0;
    std::vector<Component*> startQueue_;
    std::vector<Component*> pendingConstruction_;
    int constructionDepth_ = 0;
    uint64_t nextSequence_ = 0;
    bool registryDirty_ = false;
    int componentWalks_ = 0;  // passes over components_ under way: it may grow then, never shrink

    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<TweenManager> tweens_;
    std::function<void()> animatorStep_;

    struct DelayedDestroy {
        Handle<GameObject> object;
        double due;
    };
    std::vector<Handle<GameObject>> destroyQueue_;
    std::vector<Handle<Component>> destroyComponentQueue_;
    std::vector<DelayedDestroy> delayedDestroy_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::vector<std::unique_ptr<Scene>> graveyardScenes_;
    Scene* bulkUnload_ = nullptr;

    // Working lists of the passes above (starts, construction, activation, teardown, destruction, loads).
    ScratchPool<Handle<Component>> handleScratch_;
    ScratchPool<Handle<GameObject>> objectHandleScratch_;
    ScratchPool<Component*> componentScratch_;
    ScratchPool<GameObject*> objectScratch_;
    ScratchPool<std::shared_ptr<AsyncOperation>> loadScratch_;

    // The components a frame callback's walk looks at: those of a type that names the callback, enabled (`OnEnable`
    // ran and `OnDisable` has not since), in creation order, so a walk costs what is enabled. One disabled during a
    // walk of its list leaves it after the walk; one enabled during it joins at its place in creation order.
    struct RunList {
        std::vector<Component*> items;  // by `sequence_`
        size_t cursor = 0;              // the walk's place while `walking`
        bool walking = false;
        bool stale = false;  // a member was disabled during the walk
    };
    RunList runFixed_, runUpdate_, runLate_;
    void JoinRunLists(Component* c);
    void LeaveRunLists(Component* c);

    static size_t NextServiceId();
    std::vector<ServiceBase*> services_;  // by the type's service id; owned by serviceOrder_
    std::vector<std::shared_ptr<ServiceBase>> serviceOrder_;
    // Whether the activation walk would call anything of `c` (create, enable, disable, stop its routines).
    bool Acts(const Component* c, bool active) const;
    // The type lists: where a component joins or leaves its concrete type's `TypeMembers`.
    void LinkByType(Component* c);
    void UnlinkByType(Component* c);
    TypeMembers& MembersOfType(const Component* c);
    TypeMembers untypedMembers_;                          // components attached without a concrete type
    mutable std::vector<const TypeMembers*> queryMerge_;  // a first query's answering types, kept for its capacity
    // A scene built at the end of the frame before its activation, so that the build and the activation (the
    // starts) fall in two frames. Until the activation its objects read as inactive, and what its build traced
    // waits to be written then, after the scene's load record, as an activation's build would have written it.
    struct HeldRecord;  // a trace record's kind and fields
    struct StagedScene {
        const AsyncOperation* op = nullptr;
        std::unique_ptr<Scene> scene;
        std::vector<Handle<Component>> construction;  // the build's components, created at the activation
        std::vector<HeldRecord> trace;
    };
    StagedScene staged_;
    bool holdTrace_ = false;               // while a staged build runs
    std::unique_ptr<WorkerPool> workers_;  // last member: joined first when the world goes away
};

}  // namespace eng
