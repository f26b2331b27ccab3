#pragma once
// The one entry point to the object pools: everything shown many times and briefly (monsters,
// damage numbers, effects, drops, list rows, reward cells, toasts) is taken from a pool keyed by
// its template name and given back. Lives for the whole run; the pools it forwards to are an
// engine component on its own object. Every operation does nothing (false, 0, null) without it.

#include "core/Singleton.h"

#include "engine/Math.h"
#include "engine/pool/ObjectPool.h"

#include <string>

class ObjectPoolManager : public Singleton<ObjectPoolManager> {
public:
    engine::GameObject* Spawn(const std::string& name);
    engine::GameObject* Spawn(const std::string& name, engine::GameObject* parent);
    engine::GameObject* Spawn(const std::string& name, engine::GameObject* parent, engine::Vector3 pos,
                              engine::Vector3 rot);
    bool Despawn(engine::GameObject* obj);
    void DespawnAll(bool pushUI);

    void Despawn(engine::GameObject* obj, float time);
    void DespawnPool(const std::string& name, bool pushUI);
    void RemovePool(const std::string& name, bool pushUI);
    void RemoveAll(bool pushUI);
    int GetActiveCount(const std::string& name) const;
    int GetAvailableCount(const std::string& name) const;
    // A pool made at run time: up to `addPool` instances (0 = no limit), `minPool` of them up front.
    bool InitializeSpawn(const std::string& templateName, int addPool, int minPool,
                         engine::PoolEmptyBehavior emptyBehavior = engine::PoolEmptyBehavior::Grow,
                         engine::PoolMaxBehavior maxEmptyBehavior = engine::PoolMaxBehavior::Fail,
                         engine::PoolModBehavior modBehavior = engine::PoolModBehavior::Keep);

    // The scene set-up's pools (template, sizes, behaviours, interface flag).
    bool AddPool(engine::PoolSettings settings);

    engine::ObjectPool* pool() const { return pool_.get(); }

    void Awake() override;

private:
    engine::Ref<engine::ObjectPool> pool_;
};
