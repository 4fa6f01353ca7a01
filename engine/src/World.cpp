#include "eng/World.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "eng/core/Assert.h"
#include "eng/core/Memory.h"
#include "eng/physics/PhysicsWorld.h"
#include "eng/trace/Trace.h"
#include "eng/tween/TweenManager.h"
#include "routine/RoutineScheduler.h"

namespace eng {

namespace {
World* gCurrent = nullptr;

// Whether `name` is the temporary file of an atomic write, "<file>.tmp-<process>-<count>"
// (sdk::DefaultFileSystem::WriteFileAtomically): one that is still there was cut short by the end of its process.
bool IsInterruptedWrite(const std::string& name) {
    const size_t at = name.rfind(".tmp-");
    if (at == std::string::npos || at == 0) return false;
    const std::string tail = name.substr(at + 5);
    const size_t dash = tail.find('-');
    const auto digits = [](std::string_view s) {
        return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return dash != std::string::npos && digits(std::string_view(tail).substr(0, dash)) &&
           digits(std::string_view(tail).substr(dash + 1));
}

// Removes what interrupted atomic writes left in the save folder, before this world writes there; the files they
// were to replace are whole, as the rename never happened. Gives the names removed.
std::vector<std::string> RemoveInterruptedWrites(const std::filesystem::path& saveDir) {
    std::vector<std::string> removed;
    std::error_code ec;
    if (saveDir.empty() || !std::filesystem::is_directory(saveDir, ec)) return removed;
    std::vector<std::filesystem::path> found;
    for (auto it = std::filesystem::recursive_directory_iterator(
             saveDir, std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && IsInterruptedWrite(it->path().filename().string())) found.push_back(it->path());
    for (const auto& file : found)
        if (std::filesystem::remove(file, ec)) removed.push_back(std::filesystem::relative(file, saveDir, ec).string());
    std::sort(removed.begin(), removed.end());
    return removed;
}
}  // namespace

namespace detail {
namespace {
std::unordered_map<void*, std::coroutine_handle<>>* TaskFrames() {
    return World::HasCurrent() ? &World::Current().Service<std::unordered_map<void*, std::coroutine_handle<>>>()
                               : nullptr;
}
}  // namespace
void RegisterTaskFrame(std::coroutine_handle<> frame) {
    if (auto* frames = TaskFrames()) (*frames)[frame.address()] = frame;
}
void UnregisterTaskFrame(void* address) {
    if (auto* frames = TaskFrames()) frames->erase(address);
}
}  // namespace detail

void Coroutine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Debug::LogError("Routine stopped by an exception");
    }
}

// ---------------------------------------------------------------- world

World::World(WorldSettings settings) : settings_(std::move(settings)) {
    if (gCurrent) {
        std::fprintf(stderr, "eng::World: a world already exists; only one may run at a time\n");
        std::abort();
    }
    gCurrent = this;
    // Before anything of the world is made, so its own objects land on the reserved pages too.
    ReserveHeap(settings_.heapReserve);
    trace_ = std::make_unique<TraceRecorder>();
    haptics_ = std::make_unique<HapticsRecorder>();
    routines_ = std::make_unique<RoutineScheduler>(time_);
    physics_ = std::make_unique<PhysicsWorld>();
    tweens_ = std::make_unique<TweenManager>();
    time_.fixedDeltaTime = settings_.fixedDeltaTime;
    time_.clockStartTicks = (settings_.clockStart ? *settings_.clockStart : DateTime::SystemNow()).Ticks();
    random_.InitState(settings_.seed);
    app_.version = settings_.version;
    app_.readOnlyDataPath = settings_.dataDir;
    app_.persistentDataPath = settings_.saveDir;
    app_.reachability = settings_.internetReachable ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                    : NetworkReachability::NotReachable;
    app_.screenWidth = settings_.screenWidth;
    app_.screenHeight = settings_.screenHeight;
    app_.safeArea = Rect{0, 0, static_cast<float>(settings_.screenWidth), static_cast<float>(settings_.screenHeight)};
    assets_.SetRoot(settings_.dataDir);
    if (const std::vector<std::string> removed = RemoveInterruptedWrites(settings_.saveDir); !removed.empty()) {
        std::string names;
        for (const std::string& name : removed) names += (names.empty() ? "" : ", ") + name;
        log_.Write(LogLevel::Warning, "Save folder: removed " + std::to_string(removed.size()) +
                                          " temporary files of interrupted writes: " + names);
    }
    // The writer's reports run at the start of a frame (or inside a wait for the saves), never at whatever point of
    // a frame the writer thread happened to finish, so where a report lands in the trace does not hang on timing.
    writer_ = std::make_unique<DurableWriter>();
    prefs_ = settings_.saveDir.empty() ? std::make_unique<PrefsStore>()
                                       : std::make_unique<PrefsStore>(settings_.saveDir / "prefs.db", writer_.get());
    if (auto error = prefs_->LastError()) log_.Write(LogLevel::Error, "Preferences store: " + *error);
    // A save is traced when its write has reached the disk (or failed there), with that outcome.
    prefs_->OnSaved([this](const std::optional<std::string>& error) {
        // The record is built only when it is traced: saves come in steady frames too.
        if (trace_->Enabled()) Emit("prefs", {{"op", "save"}, {"ok", !error}});
        if (error) log_.Write(LogLevel::Error, "Preferences could not be saved: " + *error);
    });
    persistentScene_ = std::make_unique<Scene>(this, "DontDestroyOnLoad", -1);
    // Room for a busy frame's starts and destructions, so steady frames allocate nothing for them.
    startQueue_.reserve(256);
    destroyQueue_.reserve(64);
    destroyComponentQueue_.reserve(64);
    delayedDestroy_.reserve(64);
    for (RunList* list : {&runFixed_, &runUpdate_, &runLate_}) list->items.reserve(256);
    log_.Written.Add([this](const LogEntry& e) {
        if (!trace_->Enabled()) return;
        TraceRecorder::Record r{{"level", LogLevelName(e.level)}, {"message", e.message}};
        if (!e.category.empty()) r["category"] = e.category;
        Emit("log", std::move(r));
    });
}

World::~World() {
    // Worker threads may still post results: stop them before anything they could reach goes away.
    workers_.reset();
    app_.isQuitting = true;
    if (activeSceneOwner_) UnloadScene(activeSceneOwner_);
    if (staged_.scene) UnloadScene(staged_.scene);
    staged_.construction.clear();
    activeScene_ = nullptr;
    if (persistentScene_) UnloadScene(persistentScene_);
    routines_->Clear();
    timers_.Abandon();
    // Task bodies still suspended (waiting on delays or on each other) are freed here.
    auto& frames = Service<std::unordered_map<void*, std::coroutine_handle<>>>();
    while (!frames.empty()) {
        auto handle = frames.begin()->second;
        frames.erase(frames.begin());
        handle.destroy();
    }
    FreeDead();
    services_.clear();
    while (!serviceOrder_.empty()) serviceOrder_.pop_back();  // later services may use earlier ones
    // Engine parts go after the services, which may still reach them while they close.
    tweens_.reset();
    physics_.reset();
    // What the world saved on its way out is on disk before it is gone.
    writer_->Flush();
    gCurrent = nullptr;
}

World& World::Current() {
    if (!gCurrent) {
        std::fprintf(stderr, "eng::World: no world is running\n");
        std::abort();
    }
    return *gCurrent;
}

bool World::HasCurrent() { return gCurrent != nullptr; }

WorkerPool& World::Workers() {
    if (!workers_) workers_ = std::make_unique<WorkerPool>(2);
    return *workers_;
}

struct World::HeldRecord {
    std::string kind;
    TraceRecorder::Record fields;
};

void World::Emit(std::string_view kind, TraceRecorder::Record fields) {
    if (!trace_->Enabled()) return;
    if (holdTrace_) {
        staged_.trace.push_back({std::string(kind), std::move(fields)});
        return;
    }
    trace_->Emit(kind, std::move(fields), time_.frameCount, time_.unscaledTime);
}

// ---------------------------------------------------------------- frame

void World::StepFrame(float dt) {
    if (dt < 0) dt = 0;
    // Clocks advance: unscaled and real time by the frame, scaled time by the time scale.
    time_.frameCount += 1;
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.unscaledTime += dt;
    time_.realtime += dt;
    time_.time += time_.deltaTime;

    // Outcomes of writes finished since the last frame (a fast run has waited for them after that frame already),
    // and what other threads posted until now (HTTP answers, a fast run waited for those too).
    writer_->RunReports();
    mainQueue_.BeginFrame();
    // Scene loads progress; an activated scene's objects are created here, so they start this frame.
    ProcessSceneLoads();
    // Pending starts: components enabled since the last frame get `OnStart` before their first frame callback.
    RunStarts();
    // Designer files read ahead for a scene that its build and starts did not take.
    if (std::exchange(dropReadAhead_, false)) assets_.DropReadAhead();
    // Input: injected events become this frame's touches, buttons and keys.
    input_.BeginFrame();
    // Fixed physics steps, as many as the frame's scaled time holds (none at time scale 0).
    const double step = AccumulateFixedTime();
    while (step > 0 && time_.fixedAccumulator + 1e-9 >= step) {
        time_.fixedAccumulator -= step;
        time_.fixedTime += step;
        time_.inFixedStep = true;
        // Physics callbacks, in creation order.
        ForEachRunnable(runFixed_, [](Component* c) { c->OnFixedUpdate(); });
        // Integration, then trigger and collision contacts in creation order.
        physics_->Step();
        // Routines waiting for a physics step.
        routines_->Resume(WaitPhase::FixedStep);
        time_.inFixedStep = false;
    }
    // Every frame callback, in creation order.
    ForEachRunnable(runUpdate_, [](Component* c) { c->OnUpdate(); });
    // Timed routines resume after every frame callback, so they see this frame's updates.
    routines_->Resume(WaitPhase::Frame);
    // Work posted to the main thread (from workers or earlier frames) and awaited delays that are due.
    mainQueue_.Drain();
    timers_.Fire(time_.realtime);
    // Tweens and delayed calls.
    tweens_->Update();
    // The animators, after the tweens, so they play from this frame's tweened values.
    if (animatorStep_) animatorStep_();
    // Late callbacks.
    ForEachRunnable(runLate_, [](Component* c) { c->OnLateUpdate(); });
    // End-of-frame waits.
    routines_->Resume(WaitPhase::EndOfFrame);
    // Deferred destruction comes last, because anything that ran this frame may still use those objects.
    RunDeferredDestruction();
    if (app_.quitRequested && !app_.isQuitting) Quit();
    CompactRegistries();
    // Last: nothing of this frame runs after the build, and the next frame's scene phase comes before anything else.
    StageNextActivation();
}

void World::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) StepFrame(dt);
}

void World::StepSeconds(double seconds, float dt) {
    if (!(dt > 0)) {
        log_.Write(LogLevel::Error, "StepSeconds needs a positive frame time");
        return;
    }
    const double end = time_.unscaledTime + seconds - 1e-9;
    while (time_.unscaledTime < end) StepFrame(dt);
}

template <class F>
void World::ForEachRunnable(RunList& list, F&& f) {
    ++componentWalks_;
    // Components added during the pass wait for the next frame (they have not started yet anyway). One enabled
    // during the pass joins at its place in creation order: reached later in this pass if it comes after the one
    // running. One disabled stays listed until the pass ends, and is passed over.
    const uint64_t last = nextSequence_;
    list.walking = true;
    for (list.cursor = 0; list.cursor < list.items.size(); ++list.cursor) {
        Component* c = list.items[list.cursor];
        if (c->sequence_ > last) break;
        if (c->IsAlive() && c->started_ && c->enabledCalled_) f(c);
    }
    list.walking = false;
    if (std::exchange(list.stale, false))
        std::erase_if(list.items, [](const Component* c) { return !c->IsAlive() || !c->enabledCalled_; });
    --componentWalks_;
}

namespace {
// Calls `f` with each of the three run lists whose frame callback is among `used`.
template <class List, class F>
void EachUsedList(uint8_t used, List& fixed, List& update, List& late, F&& f) {
    // Most components take no frame callback: they cost one test.
    if (used == 0) return;
    if (used & static_cast<uint8_t>(Component::FrameCallbacks::FixedUpdate)) f(fixed);
    if (used & static_cast<uint8_t>(Component::FrameCallbacks::Update)) f(update);
    if (used & static_cast<uint8_t>(Component::FrameCallbacks::LateUpdate)) f(late);
}
}  // namespace

void World::JoinRunLists(Component* c) {
    const auto earlier = [](const Component* a, uint64_t sequence) { return a->sequence_ < sequence; };
    EachUsedList(c->frameCallbacks_, runFixed_, runUpdate_, runLate_, [&](RunList& list) {
        // A build enables its components in creation order: each comes after the last one listed.
        if (list.items.empty() || list.items.back()->sequence_ < c->sequence_) {
            list.items.push_back(c);
            return;  // past the walk's place, which is within the list
        }
        const auto at = std::lower_bound(list.items.begin(), list.items.end(), c->sequence_, earlier);
        if (at != list.items.end() && *at == c) return;  // disabled during this walk and enabled again
        const size_t index = static_cast<size_t>(at - list.items.begin());
        list.items.insert(at, c);
        // Before the one running: passed already, as it would have been in creation order.
        if (list.walking && index <= list.cursor) ++list.cursor;
    });
}

void World::LeaveRunLists(Component* c) {
    const auto earlier = [](const Component* a, uint64_t sequence) { return a->sequence_ < sequence; };
    EachUsedList(c->frameCallbacks_, runFixed_, runUpdate_, runLate_, [&](RunList& list) {
        if (list.walking) {
            list.stale = true;  // taking it out would move the walk's place
            return;
        }
        // One made and then hidden in the same build is the last one listed.
        if (!list.items.empty() && list.items.back() == c) {
            list.items.pop_back();
            return;
        }
        const auto at = std::lower_bound(list.items.begin(), list.items.end(), c->sequence_, earlier);
        if (at != list.items.end() && *at == c) list.items.erase(at);
    });
}

void World::RunStarts() {
    if (startQueue_.empty()) return;
    // Raw pointers, as in `FlushConstruction`: one an `OnStart` destroys is still there, read as dead.
    auto queued = componentScratch_.Borrow();
    queued->assign(startQueue_.begin(), startQueue_.end());
    startQueue_.clear();
    for (Component* c : *queued) {
        if (!c->IsAlive() || c->started_ || !c->enabledCalled_) continue;
        c->started_ = true;
        c->OnStart();
    }
}

double World::AccumulateFixedTime() {
    double simulated = std::min<double>(time_.deltaTime, settings_.maximumDeltaTime);
    time_.fixedAccumulator += simulated;
    return time_.fixedDeltaTime > 0 ? time_.fixedDeltaTime : 0;
}

// ---------------------------------------------------------------- scenes

int World::RegisterScene(std::string name, SceneBuilder builder) {
    buildList_.push_back({std::move(name), std::move(builder), {}});
    return static_cast<int>(buildList_.size()) - 1;
}

void World::SetSceneReadAhead(int buildIndex, std::vector<std::string> folders) {
    if (buildIndex >= 0 && buildIndex < SceneCountInBuildSettings())
        buildList_[static_cast<size_t>(buildIndex)].readAhead = std::move(folders);
}

int World::SceneIndexOf(std::string_view name) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == name) return static_cast<int>(i);
    return -1;
}

Scene* World::LoadSceneNow(int buildIndex) {
    ActivateScene(buildIndex);
    return activeScene_;
}

void World::LoadScene(int buildIndex) { requestedLoad_ = buildIndex; }

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneIndex_ = buildIndex;
    if (buildIndex < 0 || buildIndex >= SceneCountInBuildSettings()) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
        op->done_ = true;
        return op;
    }
    loads_.push_back(op);
    assets_.ReadAhead(buildList_[static_cast<size_t>(buildIndex)].readAhead);
    return op;
}

void World::ProcessSceneLoads() {
    if (requestedLoad_ >= 0) ActivateScene(std::exchange(requestedLoad_, -1));
    if (loads_.empty()) return;
    auto loads = loadScratch_.Borrow();
    loads->assign(loads_.begin(), loads_.end());
    for (auto& op : *loads) {
        if (op->done_) continue;
        op->framesLoaded_ += 1;
        const int frames = std::max(1, settings_.sceneLoadFrames);
        // The scene's designer files, a share a frame, done by the frame before the last.
        const size_t framesLeft = static_cast<size_t>(std::max(1, frames - op->framesLoaded_));
        assets_.ReadAheadStep((assets_.ReadAheadQueued() + framesLeft - 1) / framesLeft);
        op->progress_ = op->framesLoaded_ >= frames ? 0.9f : 0.9f * static_cast<float>(op->framesLoaded_) / frames;
        if (op->framesLoaded_ >= frames && op->allowActivation_) {
            op->progress_ = 1.0f;
            op->done_ = true;
            if (staged_.op == op.get())
                ActivateStaged();
            else
                ActivateScene(op->sceneIndex_);
            dropReadAhead_ = true;
            op->Activated();
        }
    }
    std::erase_if(loads_, [](const auto& op) { return op->done_; });
}

void World::ActivateScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCountInBuildSettings()) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
        return;
    }
    const SceneEntry& entry = buildList_[static_cast<size_t>(buildIndex)];
    ShowScene(std::make_unique<Scene>(this, entry.name, buildIndex));
    ConstructionScope scope(*this);
    if (entry.builder) entry.builder(*activeScene_);
}

void World::ShowScene(std::unique_ptr<Scene> scene) {
    if (activeSceneOwner_) {
        Emit("scene",
             {{"op", "unload"}, {"name", activeSceneOwner_->name()}, {"index", activeSceneOwner_->buildIndex()}});
        UnloadScene(activeSceneOwner_);
    }
    activeSceneOwner_ = std::move(scene);
    activeScene_ = activeSceneOwner_.get();
    Emit("scene", {{"op", "load"}, {"name", activeScene_->name()}, {"index", activeScene_->buildIndex()}});
}

void World::StageNextActivation() {
    // A load requested at once comes first at the next scene phase, and a build reads what is read ahead: either
    // way the build waits for the activation, as do loads after the first. A world on its way out builds nothing.
    if (staged_.scene || requestedLoad_ >= 0 || assets_.ReadAheadQueued() > 0 || app_.isQuitting) return;
    const auto next = std::find_if(loads_.begin(), loads_.end(), [](const auto& op) { return !op->done_; });
    if (next == loads_.end()) return;
    const AsyncOperation& op = **next;
    if (op.framesLoaded_ + 1 < std::max(1, settings_.sceneLoadFrames) || !op.allowActivation_) return;
    const SceneEntry& entry = buildList_[static_cast<size_t>(op.sceneIndex_)];
    staged_.op = &op;
    staged_.scene = std::make_unique<Scene>(this, entry.name, op.sceneIndex_);
    // The build makes its objects where an activation's build makes them, in the scene it fills; the scene the
    // activation replaces is gone by then, so while the build runs its objects read as inactive (a lookup of a
    // manager both scenes hold finds the new one).
    Scene* const shown = activeScene_;
    if (shown) shown->dormant_ = true;
    activeScene_ = staged_.scene.get();
    ++activationChanges_;
    holdTrace_ = true;
    ++constructionDepth_;
    if (entry.builder) entry.builder(*activeScene_);
    --constructionDepth_;
    holdTrace_ = false;
    activeScene_ = shown;
    if (shown) shown->dormant_ = false;
    staged_.construction.reserve(pendingConstruction_.size());
    for (Component* c : pendingConstruction_) staged_.construction.emplace_back(c);
    pendingConstruction_.clear();
    staged_.scene->dormant_ = true;
    ++activationChanges_;
}

void World::ActivateStaged() {
    ShowScene(std::move(staged_.scene));
    for (HeldRecord& held : staged_.trace) Emit(held.kind, std::move(held.fields));
    staged_.trace.clear();
    activeScene_->dormant_ = false;
    ++activationChanges_;
    ConstructionScope scope(*this);
    for (const Handle<Component>& h : staged_.construction)
        if (Component* c = h.Get()) pendingConstruction_.push_back(c);
    staged_.construction.clear();
    staged_.op = nullptr;
}

void World::UnloadScene(std::unique_ptr<Scene>& scene) {
    bulkUnload_ = scene.get();  // every object leaves with the scene: no one-by-one removal
    // Rounds, because teardown callbacks may create objects in this scene; those must not outlive it alive.
    for (;;) {
        std::vector<Handle<GameObject>> roots;
        for (const auto& o : scene->objects_) {
            if (!o) continue;
            const Transform* parent = o->transform()->parent();
            // An object held by a parent in another scene goes with its own scene, leaving that parent.
            if (!o->tornDown_ &&
                (!parent || parent->gameObject()->tornDown_ || parent->gameObject()->scene() != scene.get()))
                roots.emplace_back(o.get());
        }
        if (roots.empty()) break;
        for (auto& h : roots)
            if (GameObject* root = h.Get()) DestroyImmediate(root);
    }
    bulkUnload_ = nullptr;
    // The objects now sit in the graveyard, freed at the end of the frame; the scene itself can go with them.
    graveyard_.reserve(graveyard_.size() + scene->ObjectCount());
    for (auto& o : scene->objects_)
        if (o) graveyard_.push_back(std::move(o));
    scene->objects_.clear();
    scene->holes_ = 0;
    // Keep the scene alive as long as its dead objects may still point at it.
    graveyardScenes_.push_back(std::move(scene));
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    if (object->transform()->parent()) object->transform()->SetParent(nullptr, true);
    Scene* from = object->scene_;
    if (from == persistentScene_.get()) return;
    std::vector<GameObject*> subtree;
    object->VisitDepthFirst(true, [&](const GameObject& go) {
        subtree.push_back(const_cast<GameObject*>(&go));
        return true;
    });
    for (GameObject* go : subtree) {
        std::unique_ptr<GameObject> moved = from->Release(go);
        if (!moved) continue;
        persistentScene_->Adopt(std::move(moved));
        go->scene_ = persistentScene_.get();
    }
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateObject(std::string name, Transform* parent) {
    Scene* scene = parent ? parent->gameObject()->scene() : (activeScene_ ? activeScene_ : persistentScene_.get());
    return scene->Make(std::move(name), parent);
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (Scene* s : {activeScene_, persistentScene_.get()}) {
        if (!s) continue;
        for (auto& o : s->objects_)
            if (o && o->IsAlive() && o->CompareTag(tag) && o->activeInHierarchy()) return o.get();
    }
    return nullptr;
}

GameObject* World::Find(std::string_view name) const {
    for (Scene* s : {activeScene_, persistentScene_.get()}) {
        if (!s) continue;
        for (auto& o : s->objects_)
            if (o && o->IsAlive() && o->name() == name && o->activeInHierarchy()) return o.get();
    }
    return nullptr;
}

size_t World::NextServiceId() {
    static std::atomic<size_t> next{0};
    return next++;
}

namespace {
std::atomic<size_t> nextCastId{0};
std::atomic<size_t> nextTypeSlot{0};
}  // namespace

size_t detail::NextCastId() { return nextCastId++; }

const std::vector<Component*>& World::MakeQuery(size_t id, bool (*matches)(Component*), size_t targetName) const {
    if (id >= queries_.size()) queries_.resize(id + 1);
    QueryList& query = queries_[id];
    query.matches = matches;
    queriesByName_[targetName].push_back(id);
    query.members.clear();
    ++queryVersion_;
    if (untypedMembers_.count > 0) {
        // A component without a concrete type answers only for itself: every component is asked.
        for (Component* c : components_) {
            const detail::ComponentType* type = c->type_;
            const int8_t known = type && id < type->casts.size() ? type->casts[id] : 0;
            if (known != 0 ? known > 0 : matches(c)) query.members.push_back(c);
        }
    } else {
        // `id` is the type's cast id, and the components of one concrete type cast alike: a type's first member
        // answers for all of them (from the answer the type has learnt already, or by `matches`), and the lists
        // of the types that are one are merged in creation order, which is the order of `components_`.
        queryMerge_.clear();
        size_t total = 0;
        for (const TypeQueries& lists : typeQueries_) {
            Component* first = lists.members.first;
            if (!first) continue;
            detail::ComponentType* type = first->type_;
            int8_t known = id < type->casts.size() ? type->casts[id] : 0;
            if (known == 0) {
                // What `matches` would answer without a cast for a type none of whose classes has the target's
                // name, the most of them: it is not one, and remembers so.
                const std::span<const size_t> lineage =
                    type->lineageKnown ? type->lineage : detail::Lineage(*type, *first);
                if (!std::binary_search(lineage.begin(), lineage.end(), targetName)) {
                    if (id >= type->casts.size()) type->casts.resize(id + 1, 0);
                    type->casts[id] = -1;
                    known = -1;
                }
            }
            if (known != 0 ? known > 0 : matches(first)) {
                queryMerge_.push_back(&lists.members);
                total += lists.members.count;
            }
        }
        query.members.reserve(total);
        constexpr size_t kMergedByHeads = 16;
        if (queryMerge_.size() == 1) {
            for (Component* c = queryMerge_[0]->first; c; c = c->nextOfType_) query.members.push_back(c);
        } else if (queryMerge_.size() <= kMergedByHeads) {
            // A few types: the earliest of their next members, each step.
            Component* heads[kMergedByHeads];
            const size_t n = queryMerge_.size();
            for (size_t i = 0; i < n; ++i) heads[i] = queryMerge_[i]->first;
            for (;;) {
                size_t earliest = n;
                for (size_t i = 0; i < n; ++i)
                    if (heads[i] && (earliest == n || heads[i]->sequence_ < heads[earliest]->sequence_)) earliest = i;
                if (earliest == n) break;
                query.members.push_back(heads[earliest]);
                heads[earliest] = heads[earliest]->nextOfType_;
            }
        } else {
            for (const TypeMembers* list : queryMerge_)
                for (Component* c = list->first; c; c = c->nextOfType_) query.members.push_back(c);
            std::sort(query.members.begin(), query.members.end(),
                      [](const Component* a, const Component* b) { return a->sequence_ < b->sequence_; });
        }
    }
    // A type's known lists take the new one from the answer just learnt, rather than being worked out again at
    // its next attach; a type none of whose components was asked stays to be worked out then.
    for (TypeQueries& lists : typeQueries_) {
        if (lists.version != queryVersion_) continue;
        const detail::ComponentType* type = lists.type;
        const int8_t cast = id < type->casts.size() ? type->casts[id] : 0;
        if (cast == 0) continue;
        if (cast > 0) lists.ids.push_back(id);
        lists.version = queryVersion_ + 1;
    }
    return query.members;
}

World::TypeMembers& World::MembersOfType(const Component* c) {
    return c->type_ && c->type_->slot != 0 ? typeQueries_[c->type_->slot - 1].members : untypedMembers_;
}

void World::LinkByType(Component* c) {
    TypeMembers& list = MembersOfType(c);
    c->prevOfType_ = list.last;
    c->nextOfType_ = nullptr;
    (list.last ? list.last->nextOfType_ : list.first) = c;
    list.last = c;
    ++list.count;
}

void World::UnlinkByType(Component* c) {
    TypeMembers& list = MembersOfType(c);
    (c->prevOfType_ ? c->prevOfType_->nextOfType_ : list.first) = c->nextOfType_;
    (c->nextOfType_ ? c->nextOfType_->prevOfType_ : list.last) = c->prevOfType_;
    c->prevOfType_ = c->nextOfType_ = nullptr;
    --list.count;
}

size_t World::ComponentCount() const {
    return static_cast<size_t>(
        std::count_if(components_.begin(), components_.end(), [](const Component* c) { return c->IsAlive(); }));
}

void World::OnComponentAttached(Component* c) {
    c->sequence_ = ++nextSequence_;
    components_.push_back(c);
    if (c->type_) {
        // Room for every target type asked of so far and some to come, so that the casts a new type learns do
        // not grow its list one by one.
        std::vector<int8_t>& casts = c->type_->casts;
        if (const size_t ids = nextCastId.load(std::memory_order_relaxed); casts.size() < ids)
            casts.resize(ids + 32, 0);
        if (c->type_->slot == 0) c->type_->slot = nextTypeSlot.fetch_add(1, std::memory_order_relaxed) + 1;
        if (c->type_->slot > typeQueries_.size()) typeQueries_.resize(c->type_->slot + 32);
        TypeQueries& known = typeQueries_[c->type_->slot - 1];
        known.type = c->type_;
        if (known.version != queryVersion_ + 1) {
            known.ids.clear();
            // A query whose type's name is not in this type's lineage cannot take it: only the others are asked.
            for (const size_t name : detail::Lineage(*c->type_, *c)) {
                const auto named = queriesByName_.find(name);
                if (named == queriesByName_.end()) continue;
                for (const size_t id : named->second) {
                    // As in `MakeQuery`: a cast this type has answered already is not asked again.
                    const int8_t cast = id < casts.size() ? casts[id] : 0;
                    if (cast != 0 ? cast > 0 : queries_[id].matches(c)) known.ids.push_back(id);
                }
            }
            known.version = queryVersion_ + 1;
        }
        for (const size_t id : known.ids) {
            queries_[id].members.push_back(c);
            ++queries_[id].changes;
        }
    } else {
        for (QueryList& query : queries_)
            if (query.matches && query.matches(c)) {
                query.members.push_back(c);
                ++query.changes;
            }
    }
    LinkByType(c);
    if (c->owner_->tornDown_) {
        // Added to an object on its way out: it is never created and goes with its object.
        if (!c->owner_->IsAlive()) KillComponent(c);
        return;
    }
    if (constructionDepth_ > 0)
        pendingConstruction_.push_back(c);
    else if (c->owner_->activeInHierarchy())
        CreateComponent(c);
}

void World::FlushConstruction() {
    // Raw pointers, not handles: a component destroyed by a callback stays in memory, read as dead, until the
    // frame's end (`FreeDead`), so asking it `IsAlive` answers what its handle would, without counting.
    auto pending = componentScratch_.Borrow();
    pending->assign(pendingConstruction_.begin(), pendingConstruction_.end());
    pendingConstruction_.clear();
    // An object's hierarchy activity changes only through `OnActiveChanged`, or by a teardown that marks it dead
    // first: while the stamp stands, the last owner's answer holds for its next components.
    const GameObject* known = nullptr;
    bool knownActive = false;
    uint64_t knownAt = 0;
    for (Component* c : *pending) {
        if (!c->IsAlive() || c->created_ || !c->owner_->IsAlive()) continue;
        if (c->owner_ != known || activationChanges_ != knownAt) {
            known = c->owner_;
            knownActive = known->activeInHierarchy();
            knownAt = activationChanges_;
        }
        if (knownActive) CreateComponent(c);
    }
}

void World::CreateComponent(Component* c) {
    if (c->created_ || c->destroying_) return;
    c->created_ = true;
    // Every caller makes it on an object active in the hierarchy; unless `OnCreate` changed an activity, it
    // still is.
    const uint64_t seen = activationChanges_;
    c->OnCreate();
    if (c->IsAlive() && c->enabled_ && c->owner_->IsAlive() &&
        (activationChanges_ == seen || c->owner_->activeInHierarchy()))
        EnableComponent(c);
}

void World::EnableComponent(Component* c) {
    if (c->enabledCalled_ || c->destroying_) return;
    c->enabledCalled_ = true;
    JoinRunLists(c);
    if (!c->started_) startQueue_.push_back(c);
    c->OnEnable();
}

void World::DisableComponent(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    LeaveRunLists(c);
    c->OnDisable();
}

void World::OnEnabledChanged(Component* c) {
    if (!c->created_ || !c->owner_->activeInHierarchy()) return;
    if (c->enabled_)
        EnableComponent(c);
    else
        DisableComponent(c);
}

void World::OnActiveChanged(GameObject* object) {
    ++activationChanges_;
    // An object without components or children (a new one, most often) has nothing below it to tell.
    if (object->components_.empty() && object->transform_.children().empty()) return;
    RefreshActivation(object);
}

void World::SortBySiblingIndex(std::vector<Component*>& components) {
    std::stable_sort(components.begin(), components.end(), [](const Component* a, const Component* b) {
        return a->transform()->GetSiblingIndex() < b->transform()->GetSiblingIndex();
    });
}

void World::RefreshActivation(GameObject* top) {
    // Each object below the one that changed either gained or lost hierarchy activity, except those
    // inactive themselves, which stay inactive (and so do their children). After each callback the walk asks
    // whether the callback flipped the object again, and stops there if so (the flip brought the rest up to date).
    // An answer changes only through `OnActiveChanged`, which moves the stamp, or by a teardown, which marks the
    // object dead first: while neither happened, the walk up the parents is spared, and a child's answer is its
    // parent's.
    // The working lists hold raw pointers: what a callback destroys stays in memory, read as dead, until the
    // frame's end (`FreeDead`), so `IsAlive` answers what a handle would, without counting references.
    const auto refresh = [this](const auto& self, GameObject* object, bool active) -> void {
        const uint64_t seen = activationChanges_;
        const auto flipped = [&] {
            return (activationChanges_ != seen || !object->IsAlive()) && object->activeInHierarchy() != active;
        };
        // Until a component is told something nothing can change, so the list is taken from the first one that
        // is: most objects of a build have nothing to tell (not made yet, or nothing to stop).
        const GameObject::ComponentList& list = object->components_;
        size_t first = 0;
        while (first < list.size() && !Acts(list[first].get(), active)) ++first;
        if (first < list.size()) {
            auto comps = componentScratch_.Borrow();
            for (size_t i = first; i < list.size(); ++i) comps->push_back(list[i].get());
            for (Component* c : *comps) {
                if (flipped()) return;
                if (!c->IsAlive()) continue;
                if (active) {
                    if (!c->created_) {
                        if (constructionDepth_ == 0) CreateComponent(c);
                    } else if (c->enabled_) {
                        EnableComponent(c);
                    }
                } else {
                    DisableComponent(c);
                    StopRoutinesOf(c);
                }
            }
        }
        if (object->transform_.children().empty()) return;
        auto children = objectScratch_.Borrow();
        for (Transform* t : object->transform_.children()) children->push_back(t->gameObject());
        for (GameObject* child : *children) {
            if (flipped()) return;
            if (child->IsAlive() && child->activeSelf_)
                self(self, child, activationChanges_ == seen ? active : child->activeInHierarchy());
        }
    };
    refresh(refresh, top, top->activeInHierarchy());
}

bool World::Acts(const Component* c, bool active) const {
    if (!c->IsAlive()) return false;
    // As `CreateComponent`, `EnableComponent`, `DisableComponent` and `StopRoutinesOf` would answer.
    if (active) return !c->destroying_ && (c->created_ ? c->enabled_ && !c->enabledCalled_ : constructionDepth_ == 0);
    return c->enabledCalled_ || c->hostedRoutine_;
}

void World::Destroy(GameObject* object, float delaySeconds) {
    if (!object || !object->IsAlive()) return;
    if (delaySeconds > 0) {
        delayedDestroy_.push_back({Handle<GameObject>(object), time_.time + delaySeconds});
        return;
    }
    if (object->destroyPending_) return;
    object->destroyPending_ = true;
    destroyQueue_.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component || !component->IsAlive() || component->destroyPending_) return;
    component->destroyPending_ = true;
    destroyComponentQueue_.emplace_back(component);
}

void World::DestroyImmediate(GameObject* object) {
    if (!object || !object->IsAlive() || object->tornDown_) return;
    Teardown(object);
}

void World::DestroyImmediate(Component* c) {
    if (!c || !c->IsAlive()) return;
    TeardownComponent(c);
    GameObject* owner = c->owner_;
    auto it =
        std::find_if(owner->components_.begin(), owner->components_.end(), [&](const auto& p) { return p.get() == c; });
    if (it != owner->components_.end()) {
        componentGraveyard_.push_back(std::move(*it));
        owner->components_.erase(it);
        if (c->contactCallbacks_ != 0) {
            std::erase(owner->contactReceivers_, c);
            owner->contactCallbacks_ = 0;
            for (const Component* r : owner->contactReceivers_) owner->contactCallbacks_ |= r->contactCallbacks_;
        }
    }
}

void World::TeardownComponent(Component* c) {
    if (!c->IsAlive() || c->destroying_) return;
    c->destroying_ = true;
    if (c->created_) {
        DisableComponent(c);
        StopRoutinesOf(c);
        c->OnDestroy();
    }
    KillComponent(c);
}

void World::KillComponent(Component* c) {
    StopRoutinesOf(c);  // also those started from its own closing callbacks
    if (!c->IsAlive()) return;
    c->MarkDestroyed();
    registryDirty_ = true;
}

void World::Teardown(GameObject* object) {
    // Callbacks first (the object and its children still exist for them), then every part is marked dead.
    // Callbacks may hang new objects below the dying ones; those are torn down in another round, so nothing
    // alive is left pointing at freed memory.
    auto dying = objectScratch_.Borrow();
    auto closing = componentScratch_.Borrow();
    for (;;) {
        auto fresh = objectScratch_.Borrow();
        object->VisitDepthFirst(true, [&](const GameObject& go) {
            if (!go.tornDown_) fresh->push_back(const_cast<GameObject*>(&go));
            return true;
        });
        if (fresh->empty()) break;
        // Collected before any callback runs: callbacks may add, remove or destroy components.
        auto comps = componentScratch_.Borrow();
        for (GameObject* go : *fresh) {
            go->tornDown_ = true;
            for (auto& c : go->components_)
                if (c->IsAlive() && !c->destroying_) comps->push_back(c.get());
        }
        for (Component* c : *comps) c->destroying_ = true;
        for (Component* c : *comps)
            if (c->created_) {
                DisableComponent(c);
                StopRoutinesOf(c);
            }
        for (Component* c : *comps)
            if (c->created_) c->OnDestroy();
        dying->insert(dying->end(), fresh->begin(), fresh->end());
        closing->insert(closing->end(), comps->begin(), comps->end());
    }
    for (Component* c : *closing) KillComponent(c);
    for (GameObject* go : *dying) {
        for (size_t i = 0; i < go->components_.size(); ++i) KillComponent(go->components_[i].get());
        go->MarkDestroyed();
    }
    // A dying object may have been moved under a survivor by a callback: the survivor must forget it.
    for (GameObject* go : *dying)
        if (Transform* parent = go->transform_.parent(); parent && !parent->gameObject()->tornDown_)
            go->transform_.DetachFromParent();
    for (GameObject* go : *dying) RemoveObject(go);
}

void World::RemoveObject(GameObject* object) {
    Scene* scene = object->scene_;
    if (scene == bulkUnload_) return;
    if (std::unique_ptr<GameObject> removed = scene->Release(object)) graveyard_.push_back(std::move(removed));
}

void World::RunDeferredDestruction() {
    if (!delayedDestroy_.empty()) {
        auto due = objectHandleScratch_.Borrow();
        std::erase_if(delayedDestroy_, [&](const DelayedDestroy& d) {
            if (!d.object) return true;
            if (time_.time + 1e-9 < d.due) return false;
            due->push_back(d.object);
            return true;
        });
        for (auto& h : *due)
            if (GameObject* o = h.Get()) DestroyImmediate(o);
    }
    // Each round swaps the queues for borrowed empty ones, so both keep their capacity for the next frames.
    while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
        auto objects = objectHandleScratch_.Borrow();
        objects->swap(destroyQueue_);
        for (auto& h : *objects)
            if (GameObject* o = h.Get()) DestroyImmediate(o);
        auto comps = handleScratch_.Borrow();
        comps->swap(destroyComponentQueue_);
        for (auto& h : *comps)
            if (Component* c = h.Get()) DestroyImmediate(c);
    }
    FreeDead();
}

void World::FreeDead() {
    // A pass over the components walks them by index: taking entries out under it would skip or overrun.
    ENG_ASSERT(componentWalks_ == 0, "components compacted during a pass over them (a frame stepped inside a frame?)");
    // Registries forget dead components while their memory is still there to be asked.
    if (registryDirty_) {
        const auto dead = [](Component* c) { return !c->IsAlive(); };
        std::erase_if(components_, [this](Component* c) {
            if (c->IsAlive()) return false;
            UnlinkByType(c);
            return true;
        });
        for (RunList* list : {&runFixed_, &runUpdate_, &runLate_}) std::erase_if(list->items, dead);
        for (QueryList& query : queries_)
            if (std::erase_if(query.members, dead) > 0) ++query.changes;
        std::erase_if(startQueue_, dead);
        registryDirty_ = false;
    }
    graveyard_.clear();
    componentGraveyard_.clear();
    graveyardScenes_.clear();
}

void World::CompactRegistries() {
    std::erase_if(startQueue_, [](Component* c) { return c->started_; });
    routines_->Compact();
}

// ---------------------------------------------------------------- routines

RoutineHandle World::StartRoutine(Component* host, Coroutine routine) {
    if (host) host->hostedRoutine_ = true;
    return routines_->Start(host, std::move(routine));
}

void World::StopRoutine(RoutineHandle routine) { routines_->Stop(routine); }

void World::StopRoutinesOf(const Component* host) {
    // Most components never host a routine: their stop need not look through every routine.
    if (host && host->hostedRoutine_) routines_->StopAllOf(host);
}

// ---------------------------------------------------------------- application

void World::SetPaused(bool paused) {
    app_.paused = paused;
    std::vector<Handle<Component>> comps;
    for (Component* c : components_)
        if (c->IsAlive() && c->enabledCalled_) comps.emplace_back(c);
    for (auto& h : comps)
        if (Component* c = h.Get()) c->OnApplicationPause(paused);
    // A paused application may be killed without another word: what it saved must be on disk now.
    if (paused) writer_->Flush();
}

void World::SetFocused(bool focused) {
    app_.focused = focused;
    std::vector<Handle<Component>> comps;
    for (Component* c : components_)
        if (c->IsAlive() && c->enabledCalled_) comps.emplace_back(c);
    for (auto& h : comps)
        if (Component* c = h.Get()) c->OnApplicationFocus(focused);
}

void World::Quit() {
    if (app_.isQuitting) return;
    app_.quitRequested = true;
    std::vector<Handle<Component>> comps;
    for (Component* c : components_)
        if (c->IsAlive() && c->enabledCalled_) comps.emplace_back(c);
    for (auto& h : comps)
        if (Component* c = h.Get()) c->OnApplicationQuit();
    app_.isQuitting = true;
    writer_->Flush();
}

void World::SetInternetReachable(bool reachable) {
    app_.reachability =
        reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void World::SetInternetReachability(NetworkReachability reachability) { app_.reachability = reachability; }

}  // namespace eng
