/*
 * Drives the frame and manages the lifetime of game objects and their components. Creation appends
 * to lists kept in creation order, and Frame walks them stage by stage, calling component
 * callbacks through Call so that an exception is logged and the frame goes on. Destruction has two
 * steps: the destroy methods run callbacks and reset life_, and FreeDestroyed later drops the
 * pointers and then the memory. Worker threads hand results back through the posted_ queue under
 * its mutex.
 */
#include "engine/World.h"

#include "engine/GameObject.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <sys/stat.h>
#include <typeinfo>

namespace engine {

namespace fs = std::filesystem;

namespace {
// Held per thread, so inside work given to RunInBackground this is null and Current() throws.
thread_local World* tCurrent = nullptr;
// Differs from the -1 that LoadPendingScene spares, so such objects are destroyed when the first
// scene loads.
constexpr int kNoScene = -2;   // objects made before any scene was loaded

// A variable that is set but empty counts as unset.
fs::path DefaultAssets() {
    if (const char* env = std::getenv("GAME_ASSETS"); env && *env) return env;
    return GAME_ASSETS_DIR;
}
}  // namespace

World::World(WorldConfig config)
    : config_(std::move(config)),
      rng_(config_.seed),
      assets_(config_.assetsDir.empty() ? DefaultAssets() : config_.assetsDir) {
    previous_ = tCurrent;
    tCurrent = this;
    log_.echoToStderr = config_.echoLog;
    if (config_.dataDir.empty()) throw std::invalid_argument("a world needs a data folder");
    std::error_code ec;
    fs::create_directories(config_.dataDir, ec);
    ::chmod(config_.dataDir.c_str(), 0700);
    prefs_ = std::make_unique<Prefs>(config_.dataDir / "prefs.json", log_);
    scenes_.active_ = kNoScene;
}

World::~World() {
    // Callbacks run during teardown may ask for Current(), and must get this world even if another
    // was made since.
    tCurrent = this;
    tearingDown_ = true;
    // Workers capture this world and post into it, so they are joined before anything is taken
    // apart.
    for (auto& t : workers_)
        if (t.joinable()) t.join();
    // Objects go first, while the services their callbacks may touch still exist.
    for (auto& o : objects_)
        if (o->alive() && !o->parent()) DestroyObject(*o);
    // The scheduler and the lists below hold raw pointers to components and objects, so they are
    // emptied before objects_ frees what they point to.
    scheduler_.Clear();
    pendingStart_.clear();
    components_.clear();
    kinds_.clear();
    updaters_.clear();
    fixedUpdaters_.clear();
    lateUpdaters_.clear();
    byName_.clear();
    objects_.clear();
    services_.clear();
    tCurrent = previous_;
}

World& World::Current() {
    if (!tCurrent) throw std::logic_error("no world on this thread");
    return *tCurrent;
}

World* World::CurrentOrNull() { return tCurrent; }

// ---- objects and components ------------------------------------------------------------

GameObject& World::NewObject(std::string name) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject& o = *objects_.back();
    // Objects and components draw from one counter, so ids within either list rise but may have
    // gaps.
    o.id_ = nextInstanceId_++;
    byName_[o.name()].push_back(&o);
    // While a scene's builder runs, new objects belong to that scene; otherwise they join the
    // active one.
    o.scene_ = scenes_.building_ != -1 ? scenes_.building_ : scenes_.active_;
    return o;
}

// Appending in id order is what lets FirstComponentAfter use a binary search. Raising
// newestComponentId_ tells OfType that its cached lists are behind.
void World::Register(Component& component) {
    component.id_ = nextInstanceId_++;
    newestComponentId_ = component.id_;
    components_.push_back(&component);
    if (component.hasUpdate_) updaters_.push_back(&component);
    if (component.hasFixedUpdate_) fixedUpdaters_.push_back(&component);
    if (component.hasLateUpdate_) lateUpdaters_.push_back(&component);
}

// Slots are shared by all worlds in the process, and worlds on different threads may ask at once,
// hence the atomic. Each world sizes its own kinds_ to fit.
std::size_t World::NextKindSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

// For ids 3, 7 and 9, asking after 7 gives the component with id 9, and asking after 0 gives the
// first.
std::vector<Component*>::const_iterator World::FirstComponentAfter(std::uint64_t id) const {
    // Ids grow with creation, and components_ keeps creation order.
    return std::upper_bound(components_.begin(), components_.end(), id,
                            [](std::uint64_t v, const Component* c) { return v < c->instanceId(); });
}

bool World::Active(const Component& c) { return c.alive() && c.gameObject_ && c.gameObject_->activeInHierarchy(); }

void World::Call(Component& c, void (Component::*fn)(), const char* what) {
    try {
        (c.*fn)();
    } catch (const std::exception& e) {
        Debug::LogException(std::string(what) + " of " + c.gameObject().name() + ": " + e.what(), CurrentStackTrace());
    } catch (...) {
        Debug::LogException(std::string(what) + " of " + c.gameObject().name() + ": unknown exception",
                            CurrentStackTrace());
    }
}

// Awake runs once, on first activation, then OnEnable, and Start is left to the next RunStarts.
// Each flag is set before its callback, so a callback that leads back here does not run the same
// step twice.
void World::Activate(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        Call(c, &Component::Awake, "Awake");
        // Awake may have destroyed the component or deactivated its object, in which case enabling
        // must not follow.
        if (!Active(c)) return;
    }
    if (c.enabled_ && !c.onEnabled_) {
        c.onEnabled_ = true;
        Call(c, &Component::OnEnable, "OnEnable");
    }
    if (c.enabled_ && !c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStart_.push_back(&c);
    }
}

// Routines stop here, but delayed calls stay scheduled; only the two destroy methods cancel those.
void World::Deactivate(Component& c) {
    if (c.onEnabled_) {
        c.onEnabled_ = false;
        Call(c, &Component::OnDisable, "OnDisable");
    }
    scheduler_.StopAll(&c);
}

// OnDisable and OnDestroy run only if their counterparts OnEnable and Awake did. Resetting life_
// makes alive() false at once, while the memory stays until FreeDestroyed, so loops in progress
// can still hold the pointer.
void World::DestroyComponent(Component& c) {
    if (!c.alive()) return;
    if (c.onEnabled_) {
        c.onEnabled_ = false;
        Call(c, &Component::OnDisable, "OnDisable");
    }
    if (c.awoken_) Call(c, &Component::OnDestroy, "OnDestroy");
    scheduler_.StopAll(&c);
    scheduler_.CancelInvoke(&c);
    c.life_.reset();
    destroyedComponents_.push_back(&c);
}

void World::DestroyObject(GameObject& object) {
    if (!object.alive()) return;
    if (object.activeInHierarchy_) object.PropagateActive(false);
    // The subtree is collected breadth first, parents before children, before the OnDestroy calls
    // below. The loop goes by index because push_back may move the vector it is walking.
    std::vector<GameObject*> subtree{&object};
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->transform_.children()) subtree.push_back(&child->gameObject());
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) {
            if (!c->alive()) continue;
            if (c->awoken_) Call(*c, &Component::OnDestroy, "OnDestroy");
            scheduler_.StopAll(c.get());
            scheduler_.CancelInvoke(c.get());
            c->life_.reset();
        }
        o->life_.reset();
        destroyedObjects_.push_back(o);
    }
    // Only the top object leaves its parent, which may live on and must not keep a pointer to it.
    // Links inside the subtree go when its objects are freed together.
    object.transform_.Detach();
}

GameObject* World::Find(std::string_view name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    // Dead objects stay in the list until FreeDestroyed, so each one is checked.
    for (GameObject* o : it->second)
        if (o->alive() && o->activeInHierarchy()) return o;
    return nullptr;
}

void World::Renamed(GameObject& object, const std::string& oldName) {
    if (auto it = byName_.find(oldName); it != byName_.end()) {
        std::erase(it->second, &object);
        if (it->second.empty()) byName_.erase(it);
    }
    auto& list = byName_[object.name()];
    // Inserting by id keeps creation order, which Find relies on: object 5 moving into a list of 2
    // and 8 lands between them.
    auto later = std::find_if(list.begin(), list.end(), [&](GameObject* o) { return o->instanceId() > object.instanceId(); });
    list.insert(later, &object);
}

std::size_t World::objectCount() const {
    return static_cast<std::size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->alive(); }));
}

// ---- templates, hooks, services --------------------------------------------------------

void World::RegisterTemplate(std::string name, Builder build) { templates_[std::move(name)] = std::move(build); }

bool World::HasTemplate(const std::string& name) const { return templates_.count(name) != 0; }

// An unknown name gives null; otherwise the builder makes the object and is handed the parent as
// given.
GameObject* World::Instantiate(const std::string& name, GameObject* parent) {
    auto it = templates_.find(name);
    if (it == templates_.end()) return nullptr;
    return &it->second(parent);
}

HandlerId World::AddHook(Stage stage, std::function<void()> fn) {
    HandlerId id = nextHook_++;
    hooks_[static_cast<int>(stage)].emplace_back(id, std::move(fn));
    return id;
}

void World::RemoveHook(Stage stage, HandlerId id) {
    auto& list = hooks_[static_cast<int>(stage)];
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& h) { return h.first == id; }), list.end());
}

void World::RunHooks(Stage stage) {
    auto it = hooks_.find(static_cast<int>(stage));
    if (it == hooks_.end() || it->second.empty()) return;
    // Hooks may add or remove hooks while running, so a copy is walked. One removed during the
    // pass still runs this time, and one added waits for the stage's next run.
    auto snapshot = it->second;
    for (auto& [id, fn] : snapshot) {
        try {
            fn();
        } catch (const std::exception& e) {
            Debug::LogException(std::string("engine hook: ") + e.what(), CurrentStackTrace());
        }
    }
}

// ---- threads ---------------------------------------------------------------------------

void World::Post(std::function<void()> fn) {
    {
        // The lock ends before the notify, so a woken waiter does not run straight into a held
        // mutex.
        std::lock_guard lock(postedMutex_);
        posted_.push_back(std::move(fn));
    }
    postedSignal_.notify_all();
}

bool World::WaitForPosted(double seconds) {
    std::unique_lock lock(postedMutex_);
    // The predicate returns at once if work is already queued and ignores spurious wakeups. The
    // work itself is left for Frame to take.
    return postedSignal_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return !posted_.empty(); });
}

void World::RunInBackground(std::function<void()> work, std::function<void()> done) {
    // Counted on the caller's thread before the worker exists, so a WaitForBackground call
    // straight afterwards cannot miss it.
    ++*running_;
    workers_.emplace_back([this, work = std::move(work), done = std::move(done), running = running_]() mutable {
        std::string failure;
        try {
            work();
        } catch (const std::exception& e) {
            failure = e.what();
        } catch (...) {
            failure = "unknown exception";
        }
        // Posted before the count drops, so once WaitForBackground returns, the callback is
        // already queued. A failure is logged on the world's thread, and done runs after it all
        // the same.
        Post([failure, done = std::move(done)] {
            if (!failure.empty()) Debug::LogException("background task: " + failure, {});
            if (done) done();
        });
        --*running;
        running->notify_all();
    });
}

void World::WaitForBackground() const {
    // wait(n) returns once the count is no longer n, so with three tasks running it may wake at 2;
    // the loop goes on until it reaches 0.
    for (int n = running_->load(); n > 0; n = running_->load()) running_->wait(n);
}

std::size_t World::backgroundTasksRunning() const { return static_cast<std::size_t>(running_->load()); }

// ---- application -----------------------------------------------------------------------

void World::SetApplicationPaused(bool paused) {
    paused_ = paused;
    // Walked by index, since a callback may create components and make the vector grow; those are
    // reached in the same pass.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && Active(*c)) {
            try {
                c->OnApplicationPause(paused);
            } catch (const std::exception& e) {
                Debug::LogException(std::string("OnApplicationPause: ") + e.what(), CurrentStackTrace());
            }
        }
    }
}

// ---- the frame -------------------------------------------------------------------------

void World::RunStarts() {
    // The size is read again on each turn, so components queued by another's Start are started in
    // this same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        // Cleared even when the component is skipped, or Activate would not queue it again.
        c->startQueued_ = false;
        if (!c->alive() || c->started_ || !c->enabled_ || !Active(*c)) continue;  // queued again on activation
        c->started_ = true;
        Call(*c, &Component::Start, "Start");
    }
    pendingStart_.clear();
}

void World::Frame(double realDelta) {
    World* outer = tCurrent;
    tCurrent = this;
    clock_.Advance(realDelta);

    std::vector<std::function<void()>> posted;
    {
        std::lock_guard lock(postedMutex_);
        // Swapping keeps the lock short and lets posted work call Post without deadlock; what it
        // posts runs next frame.
        posted.swap(posted_);
    }
    for (auto& fn : posted) {
        try {
            fn();
        } catch (const std::exception& e) {
            Debug::LogException(std::string("posted work: ") + e.what(), CurrentStackTrace());
        }
    }
    RunHooks(Stage::Input);
    RunHooks(Stage::Network);

    RunStarts();
    // The count is taken beforehand, so components created during Update wait for a later frame.
    // The list cannot shrink under the loop, as dead entries are removed only in FreeDestroyed.
    // The FixedUpdate and LateUpdate loops work the same way.
    for (std::size_t i = 0, n = updaters_.size(); i < n; ++i) {
        Component* c = updaters_[i];
        if (c->started_ && c->enabled_ && Active(*c)) Call(*c, &Component::Update, "Update");
    }

    scheduler_.RunDue(clock_.frameCount);

    // Runs as many fixed steps as the accumulated time holds: with a step of 0.02 and 0.05
    // gathered, two run and 0.01 carries over. The epsilon accepts a sum that rounding left just
    // short of a step, so the remainder can dip slightly below zero.
    while (clock_.fixedAccumulator + Clock::kDueEpsilon >= Clock::kFixedDeltaTime) {
        clock_.fixedAccumulator -= Clock::kFixedDeltaTime;
        clock_.fixedTime += Clock::kFixedDeltaTime;
        clock_.inFixedStep = true;
        for (std::size_t i = 0, n = fixedUpdaters_.size(); i < n; ++i) {
            Component* c = fixedUpdaters_[i];
            if (c->started_ && c->enabled_ && Active(*c)) Call(*c, &Component::FixedUpdate, "FixedUpdate");
        }
        RunHooks(Stage::Physics);
        scheduler_.RunFixedStepWaits();
        clock_.inFixedStep = false;
    }

    for (std::size_t i = 0, n = lateUpdaters_.size(); i < n; ++i) {
        Component* c = lateUpdaters_[i];
        if (c->started_ && c->enabled_ && Active(*c)) Call(*c, &Component::LateUpdate, "LateUpdate");
    }
    RunHooks(Stage::Tweens);
    // Dead objects are freed before the render hooks run, and after the last component callbacks
    // of the frame.
    EndOfFrame();
    RunHooks(Stage::Render);
    tCurrent = outer;
}

void World::EndOfFrame() {
    // Loading comes first so that objects destroyed while the new scene was being built are freed
    // in this frame too.
    LoadPendingScene();
    FreeDestroyed();
}

void World::FreeDestroyed() {
    if (destroyedComponents_.empty() && destroyedObjects_.empty()) return;
    auto dead = [](Component* c) { return !c->alive(); };
    // The filters read alive() from the components themselves, so every list of raw pointers is
    // cleared of dead ones before their owners free them below.
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), dead), pendingStart_.end());
    components_.erase(std::remove_if(components_.begin(), components_.end(), dead), components_.end());
    for (KindList& kind : kinds_)
        std::erase_if(kind.hits, [](const auto& hit) { return !hit.first->alive(); });
    for (auto* list : {&updaters_, &fixedUpdaters_, &lateUpdaters_})
        list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
    for (Component* c : destroyedComponents_) {
        GameObject& o = c->gameObject();
        if (!o.alive()) continue;   // freed with its object below
        auto& list = o.components_;
        list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }), list.end());
    }
    destroyedComponents_.clear();
    destroyedObjects_.clear();
    // The name index is cleaned while the dead objects still exist, since their names are needed
    // to find the entries.
    for (auto& o : objects_) {
        if (o->alive()) continue;
        if (auto it = byName_.find(o->name()); it != byName_.end()) {
            std::erase(it->second, o.get());
            if (it->second.empty()) byName_.erase(it);
        }
    }
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& o) { return !o->alive(); }),
                   objects_.end());
}

void World::LoadPendingScene() {
    auto& pending = scenes_.pending_;
    if (pending.empty()) return;
    std::vector<SceneManager::Pending> ready;
    for (auto it = pending.begin(); it != pending.end();) {
        // Requests for a later frame stay queued; the rest are taken out together.
        if (it->notBeforeFrame <= clock_.frameCount) {
            ready.push_back(*it);
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    if (ready.empty()) return;
    const int index = ready.back().index;   // the last request of the frame wins
    const SceneManager::Entry* entry = scenes_.Find(index);
    if (!entry) return;
    // Copied out of the entry, so the callbacks run by destroying the old scene cannot pull the
    // name or builder away.
    const std::string name = entry->name;
    const auto build = entry->build;

    // Roots are gathered first because callbacks run by DestroyObject may add to objects_. Roots
    // whose scene_ is -1 are passed over and survive the load with their children.
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (o->alive() && !o->parent() && o->scene_ != -1) roots.push_back(o.get());
    for (GameObject* o : roots) DestroyObject(*o);
    FreeDestroyed();   // the old scene is gone before the new one is built

    scenes_.active_ = index;
    // Set before the builder runs, because NewObject reads it to stamp each object with its scene.
    scenes_.building_ = index;
    try {
        build();
    } catch (const std::exception& e) {
        Debug::LogException("building scene " + name + ": " + e.what(), CurrentStackTrace());
    }
    scenes_.building_ = -1;
    // Every request taken this frame is completed, including those the last one replaced, and also
    // when the builder threw.
    for (auto& r : ready) {
        r.op->isDone = true;
        r.op->progress = 1;
    }
    scenes_.sceneLoaded.Raise(index, LoadSceneMode::Single);
}

}  // namespace engine
