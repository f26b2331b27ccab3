#include "core/GameData.h"

#include "core/JsonHelper.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

#include <atomic>
#include <exception>
#include <memory>
#include <utility>

// The loader's state lives in the world, next to its other services.
struct GameData::Store {
    Tables tables;
    std::atomic<LoadState> state{LoadState::NotStarted};
    LoadFailure failure;               // written before `state` becomes Failed (release)
    engine::Ref<GameData> instance;
};

namespace {

using Texts = std::array<std::optional<std::string>, GameData::kSheetCount>;

template <class T>
bool ParseSheet(std::string_view sheet, const std::optional<std::string>& text, std::vector<T>& table,
                GameData::LoadFailure& failure) {
    if (!text) {
        failure = {std::string(sheet), "resource \"" + GameData::ResourceKey(sheet) + "\" is missing or unreadable"};
        return false;
    }
    try {
        table = JsonHelper::FromJson<T>(*text);
        return true;
    } catch (const std::exception& e) {
        failure = {std::string(sheet), e.what()};
        return false;
    }
}

// Parses the sheets in load order, storing each table right after parsing it; stops at the
// first sheet that fails. `textOf(i)` gives the text of sheet i.
template <class TextOf>
bool ParseAll(GameData::Tables& tables, TextOf&& textOf, GameData::LoadFailure& failure) {
    std::size_t i = 0;
#define GAME_DATA_PARSE(Sheet, table) \
    if (!ParseSheet(#Sheet, textOf(i++), tables.table, failure)) return false;
    GAME_DATA_SHEETS(GAME_DATA_PARSE)
#undef GAME_DATA_PARSE
    return true;
}

void Report(const GameData::LoadFailure& failure) {
    engine::Debug::LogException("data sheet " + failure.sheet + " failed to load: " + failure.reason, {});
}

}  // namespace

// ---- state -----------------------------------------------------------------------------

GameData::Store* GameData::CurrentStore() {
    engine::World* world = engine::World::CurrentOrNull();
    return world ? world->Service<Store>() : nullptr;
}

GameData::Store& GameData::StoreOf(engine::World& world) {
    if (Store* store = world.Service<Store>()) return *store;
    return world.SetService(std::make_shared<Store>());
}

GameData* GameData::Instance() {
    Store* store = CurrentStore();
    return store ? store->instance.get() : nullptr;
}

GameData::LoadState GameData::State() {
    Store* store = CurrentStore();
    return store ? store->state.load(std::memory_order_acquire) : LoadState::NotStarted;
}

bool GameData::DataLoaded() { return State() == LoadState::Loaded; }

std::optional<GameData::LoadFailure> GameData::Failure() {
    if (State() != LoadState::Failed) return std::nullopt;
    return CurrentStore()->failure;
}

const GameData::Tables& GameData::tables() {
    static const Tables empty;
    LoadState state = State();
    if (state != LoadState::Loaded && state != LoadState::Failed) return empty;
    return CurrentStore()->tables;
}

const std::array<std::string_view, GameData::kSheetCount>& GameData::SheetNames() {
#define GAME_DATA_NAME(Sheet, table) #Sheet,
    static const std::array<std::string_view, kSheetCount> names{GAME_DATA_SHEETS(GAME_DATA_NAME)};
#undef GAME_DATA_NAME
    return names;
}

std::string GameData::ResourceKey(std::string_view sheet) {
    std::string key(kSheetFolder);
    key.append("/").append(sheet).append("/").append(sheet);
    return key;
}

// ---- loading ---------------------------------------------------------------------------

void GameData::Awake() {
    Store& store = StoreOf(gameObject().world());
    if (store.instance) {                 // the start-up scene entered again
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    store.instance = this;
    gameObject().DontDestroyOnLoad();
    if (loadDataAsync)
        LoadDataAsync();
    else
        LoadDataInstant();
}

bool GameData::Begin(Store& store) {
    if (store.state.load(std::memory_order_relaxed) != LoadState::NotStarted) return false;
    store.state.store(LoadState::Loading, std::memory_order_relaxed);
    return true;
}

namespace {
template <class Store>
void Finish(Store& store, bool ok, GameData::LoadFailure failure) {
    if (ok) {
        store.state.store(GameData::LoadState::Loaded, std::memory_order_release);
        return;
    }
    store.failure = std::move(failure);
    store.state.store(GameData::LoadState::Failed, std::memory_order_release);
}
}  // namespace

void GameData::LoadDataInstant() {
    Store& store = StoreOf(gameObject().world());
    if (!Begin(store)) return;
    const engine::Resources& assets = engine::World::Current().Assets();
    LoadFailure failure;
    bool ok = ParseAll(
        store.tables,
        [&](std::size_t i) { return assets.LoadText(ResourceKey(SheetNames()[i])); },
        failure);
    Finish(store, ok, failure);
    if (!ok) Report(failure);
}

void GameData::LoadDataAsync() {
    Store& store = StoreOf(gameObject().world());
    if (!Begin(store)) return;
    auto texts = std::make_shared<Texts>();
    const engine::Resources& assets = engine::World::Current().Assets();
    for (std::size_t i = 0; i < kSheetCount; ++i) {
        (*texts)[i] = assets.LoadText(ResourceKey(SheetNames()[i]));
        if (!(*texts)[i]) break;          // the parse stops at this sheet; the rest are not needed
    }
    // The world joins its background tasks before it drops its services, so the store outlives
    // the task.
    Store* target = &store;
    struct Outcome {
        bool ok = false;                  // stays false when the parse threw
        LoadFailure failure;
    };
    auto outcome = std::make_shared<Outcome>();
    engine::World::Current().RunInBackground(
        [target, texts, outcome] {
            outcome->ok = ParseAll(
                target->tables,
                [&](std::size_t i) -> std::optional<std::string> { return std::move((*texts)[i]); },
                outcome->failure);
        },
        // The game sees the load end on its own thread, at the start of a frame: which frame does
        // not depend on how fast the worker ran beside it.
        [target, outcome] {
            Finish(*target, outcome->ok, std::move(outcome->failure));
            if (!outcome->ok) Report(target->failure);
        });
}
