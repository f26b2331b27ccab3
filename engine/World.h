#pragma once
// One world per run (and one per test): its objects, clocks, scheduler, services and the frame.
//
// The frame, in order:
//   input and posted work -> network completions -> Start of new components -> Update
//   -> due delayed calls and routines -> fixed steps (FixedUpdate, physics, fixed-step waits)
//   -> LateUpdate -> tweens -> end-of-frame destruction and scene loads -> render
// Everything runs on the world's thread; other threads hand work over with Post.

#include "engine/Clock.h"
#include "engine/ComponentKind.h"
#include "engine/Delegate.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;
class Component;

struct WorldConfig {
    std::filesystem::path dataDir;         // preferences and local state; made owner-only
    std::filesystem::path assetsDir;       // empty: $GAME_ASSETS, else the source tree's assets/
    std::uint64_t seed = 1;
    bool echoLog = false;                  // warnings and worse to stderr
};

enum class Stage { Input, Network, Physics, Tweens, Render };

class World {
public:
    explicit World(WorldConfig config);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();

    static constexpr double kHeadlessFrame = 1.0 / 60.0;
    void Frame(double realDelta = kHeadlessFrame);

    SceneManager& Scenes() { return scenes_; }
    Clock& ClockState() { return clock_; }
    Scheduler& Timetable() { return scheduler_; }
    RandomSource& Rng() { return rng_; }
    Prefs& Preferences() { return *prefs_; }
    Resources& Assets() { return assets_; }
    Log& Messages() { return log_; }
    const WorldConfig& config() const { return config_; }

    // Prefabs: named builders, so pools and scenes make objects by name.
    using Builder = std::function<GameObject&(GameObject* parent)>;
    void RegisterTemplate(std::string name, Builder build);
    bool HasTemplate(const std::string& name) const;
    GameObject* Instantiate(const std::string& name, GameObject* parent = nullptr);

    // Engine services (physics, tweens, the renderer, the HTTP client) hook into their stage.
    HandlerId AddHook(Stage stage, std::function<void()> fn);
    void RemoveHook(Stage stage, HandlerId id);

    // Per-world services of other layers, found by type (one of each).
    template <class T> T* Service() const {
        auto it = services_.find(&typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T> T& SetService(std::shared_ptr<T> service) {
        T& ref = *service;
        services_[&typeid(T)] = std::move(service);
        return ref;
    }

    // Thread-safe: runs `fn` on the world's thread at the start of the next frame.
    void Post(std::function<void()> fn);
    // Runs `work` on a worker thread, then `done` on the world's thread.
    void RunInBackground(std::function<void()> work, std::function<void()> done);
    std::size_t backgroundTasksRunning() const;
    // Blocks until work is posted for the next frame or `seconds` (real time) pass; true when
    // work waits.
    bool WaitForPosted(double seconds);
    // Blocks until no background task runs; what they finished is posted for the next frame.
    void WaitForBackground() const;

    // Application notices.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return paused_; }
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    bool tearingDown() const { return tearingDown_; }   // the world's destructor is running

    // Lookup across the loaded scenes, in creation order. Each kind asked for keeps its own list
    // of matching components, brought up to date with the components made since it was last
    // asked, so a manager that is absent costs no walk over every component.
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& [c, t] : OfType<T>())
            if (c->alive() && (includeInactive || Active(*c))) return static_cast<T*>(t);
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& [c, t] : OfType<T>())
            if (c->alive() && (includeInactive || Active(*c))) out.push_back(static_cast<T*>(t));
        return out;
    }
    GameObject* Find(std::string_view name) const;   // first active object of that name
    std::size_t objectCount() const;

private:
    friend class GameObject;
    friend class Component;

    // The components of one kind (as the component and as T*), in creation order.
    struct KindList {
        std::vector<std::pair<Component*, void*>> hits;
        std::uint64_t scannedTo = 0;   // the newest component id already looked at
    };
    static std::size_t NextKindSlot();
    template <class T> static std::size_t KindSlot() {
        static const std::size_t slot = NextKindSlot();
        return slot;
    }
    template <class T> const std::vector<std::pair<Component*, void*>>& OfType() const {
        const std::size_t slot = KindSlot<T>();
        if (slot >= kinds_.size()) kinds_.resize(slot + 1);
        KindList& kind = kinds_[slot];
        if (kind.scannedTo < newestComponentId_) {
            for (auto it = FirstComponentAfter(kind.scannedTo); it != components_.end(); ++it)
                if (Component* c = *it; c && c->alive())
                    if (T* t = KindOf<T>(c)) kind.hits.emplace_back(c, static_cast<void*>(t));
            kind.scannedTo = newestComponentId_;
        }
        return kind.hits;
    }
    // A scene brings thousands of components and each kind scans them: a component class's
    // answer is asked of dynamic_cast once, not once per component and kind.
    template <class T> static T* KindOf(Component* c) {
        if constexpr (requires(Component* p) { static_cast<T*>(p); })
            return IsA<T>(*c) ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }
    std::vector<Component*>::const_iterator FirstComponentAfter(std::uint64_t id) const;

    GameObject& NewObject(std::string name);
    void Renamed(GameObject& object, const std::string& oldName);
    void Register(Component& component);
    void Activate(Component& c);
    void Deactivate(Component& c);
    void DestroyObject(GameObject& object);
    void DestroyComponent(Component& component);
    static bool Active(const Component& c);
    void Call(Component& c, void (Component::*fn)(), const char* what);
    void RunHooks(Stage stage);
    void RunStarts();
    void EndOfFrame();
    void FreeDestroyed();
    void LoadPendingScene();

    WorldConfig config_;
    Log log_;
    Clock clock_;
    Scheduler scheduler_{clock_};
    RandomSource rng_;
    std::unique_ptr<Prefs> prefs_;
    Resources assets_;
    SceneManager scenes_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    // Objects by name, each list in creation order, so Find does not walk every object.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>> byName_;
    std::vector<Component*> components_;       // creation order; nulled when destroyed
    // The components that override Update, FixedUpdate and LateUpdate, in creation order: the
    // frame walks these instead of every component.
    std::vector<Component*> updaters_, fixedUpdaters_, lateUpdaters_;
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> destroyedObjects_;
    std::vector<Component*> destroyedComponents_;
    std::uint64_t nextInstanceId_ = 1;
    std::uint64_t newestComponentId_ = 0;
    mutable std::vector<KindList> kinds_;      // by KindSlot

    std::unordered_map<std::string, Builder> templates_;
    std::unordered_map<int, std::vector<std::pair<HandlerId, std::function<void()>>>> hooks_;
    HandlerId nextHook_ = 1;
    std::unordered_map<const std::type_info*, std::shared_ptr<void>> services_;

    mutable std::mutex postedMutex_;
    std::condition_variable postedSignal_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::thread> workers_;
    std::shared_ptr<std::atomic<int>> running_ = std::make_shared<std::atomic<int>>(0);

    bool paused_ = false;
    bool quitRequested_ = false;
    bool tearingDown_ = false;
    World* previous_ = nullptr;
};

// Scene loading and application facades for game code.
class SceneLoader {
public:
    static void LoadScene(int index) { World::Current().Scenes().LoadScene(index); }
    static std::shared_ptr<const AsyncOperation> LoadSceneAsync(int index) {
        return World::Current().Scenes().LoadSceneAsync(index);
    }
};

class Application {
public:
    static void Quit() { World::Current().Quit(); }
    static Delegate<const LogMessage&>& logMessageReceived() { return World::Current().Messages().messageReceived; }
};

}  // namespace engine
