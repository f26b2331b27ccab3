/*
 * Forwards pool requests to an engine ObjectPool that Awake adds to the same object. Until Awake
 * has run there is no pool, so callers must be ready for a null object or a false result that
 * early. InitializeSpawn does more than forward: it first packs its loose arguments into
 * PoolSettings.
 */
#include "core/ObjectPoolManager.h"

#include "engine/GameObject.h"

#include <algorithm>

void ObjectPoolManager::Awake() {
    pool_ = &gameObject().AddComponent<engine::ObjectPool>();
    // Keeps this object, and the pool component on it, across scene loads. The Singleton base does
    // not do this by itself.
    gameObject().DontDestroyOnLoad();
}

engine::GameObject* ObjectPoolManager::Spawn(const std::string& name) { return pool_ ? pool_->Spawn(name) : nullptr; }

engine::GameObject* ObjectPoolManager::Spawn(const std::string& name, engine::GameObject* parent) {
    return pool_ ? pool_->Spawn(name, parent) : nullptr;
}

engine::GameObject* ObjectPoolManager::Spawn(const std::string& name, engine::GameObject* parent, engine::Vector3 pos,
                                             engine::Vector3 rot) {
    return pool_ ? pool_->Spawn(name, parent, pos, rot) : nullptr;
}

bool ObjectPoolManager::Despawn(engine::GameObject* obj) { return pool_ && pool_->Despawn(obj); }

void ObjectPoolManager::DespawnAll(bool pushUI) {
    if (pool_) pool_->DespawnAll(pushUI);
}

// Unlike the overload without a time, this one returns nothing, so the caller cannot tell when the
// request was dropped for want of a pool.
void ObjectPoolManager::Despawn(engine::GameObject* obj, float time) {
    if (pool_) pool_->Despawn(obj, time);
}

void ObjectPoolManager::DespawnPool(const std::string& name, bool pushUI) {
    if (pool_) pool_->DespawnPool(name, pushUI);
}

void ObjectPoolManager::RemovePool(const std::string& name, bool pushUI) {
    if (pool_) pool_->RemovePool(name, pushUI);
}

void ObjectPoolManager::RemoveAll(bool pushUI) {
    if (pool_) pool_->RemoveAll(pushUI);
}

int ObjectPoolManager::GetActiveCount(const std::string& name) const { return pool_ ? pool_->GetActiveCount(name) : 0; }

int ObjectPoolManager::GetAvailableCount(const std::string& name) const {
    return pool_ ? pool_->GetAvailableCount(name) : 0;
}

bool ObjectPoolManager::InitializeSpawn(const std::string& templateName, int addPool, int minPool,
                                        engine::PoolEmptyBehavior emptyBehavior,
                                        engine::PoolMaxBehavior maxEmptyBehavior,
                                        engine::PoolModBehavior modBehavior) {
    if (!pool_) return false;
    engine::PoolSettings s;
    s.name = templateName;
    s.startSize = std::max(0, minPool);
    // Negative sizes are raised to 0, which for maxSize means no limit: an addPool of -5 gives an
    // unbounded pool, not an empty one. For startSize, 0 simply means that nothing is made up
    // front.
    s.maxSize = std::max(0, addPool);
    s.emptyBehavior = emptyBehavior;
    s.maxBehavior = maxEmptyBehavior;
    // The settings are moved out here, so s must not be read after this call. The result is the
    // pool's own answer, passed on unchanged.
    return pool_->AddPool(std::move(s), modBehavior);
}

bool ObjectPoolManager::AddPool(engine::PoolSettings settings) { return pool_ && pool_->AddPool(std::move(settings)); }
