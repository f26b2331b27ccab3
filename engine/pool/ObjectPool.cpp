#include "engine/pool/ObjectPool.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

#include <algorithm>

namespace engine {

ObjectPool::Pool* ObjectPool::Find(const std::string& name) {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &pools_[it->second];
}

const ObjectPool::Pool* ObjectPool::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &pools_[it->second];
}

void ObjectPool::IndexNames() {
    byName_.clear();
    for (std::size_t i = 0; i < pools_.size(); ++i) byName_.emplace(pools_[i].settings.name, i);
}

const PoolSettings* ObjectPool::Settings(const std::string& name) const {
    const Pool* p = Find(name);
    return p ? &p->settings : nullptr;
}

void ObjectPool::Prune(Pool& pool) {
    std::erase_if(pool.in, [](const Entry& e) { return !e; });
    std::erase_if(pool.out, [](const auto& kv) { return !kv.second; });
    pool.takesSincePrune = 0;
}

void ObjectPool::IndexHomes() {
    home_.clear();
    for (std::size_t i = 0; i < pools_.size(); ++i) {
        for (const Entry& e : pools_[i].in)
            if (e) home_[e.address] = {i, Place::In, 0, e.ref};
        for (const auto& [spawn, e] : pools_[i].out)
            if (e) home_[e.address] = {i, Place::Out, spawn, e.ref};
    }
}

ObjectPool::Home* ObjectPool::HomeOf(const GameObject* object) {
    auto it = home_.find(object);
    // An address can outlive its instance (destroyed with a scene) and come back as another object.
    if (it == home_.end() || it->second.pool >= pools_.size() || it->second.ref.get() != object) return nullptr;
    return &it->second;
}

void ObjectPool::PutIn(Pool& pool, GameObject* object) {
    pool.in.push_back(object);
    home_[object] = {static_cast<std::size_t>(&pool - pools_.data()), Place::In, 0, object};
}

void ObjectPool::PutOut(Pool& pool, GameObject* object) {
    const std::uint64_t spawn = pool.spawns++;
    pool.out.emplace(spawn, object);
    home_[object] = {static_cast<std::size_t>(&pool - pools_.data()), Place::Out, spawn, object};
}

bool ObjectPool::AddPool(PoolSettings settings, PoolModBehavior mod) {
    if (!gameObject().world().HasTemplate(settings.name)) {
        Debug::LogWarning("no template \"" + settings.name + "\" to pool");
        return false;
    }
    if (Pool* existing = Find(settings.name)) {
        if (mod == PoolModBehavior::Keep) return false;
        existing->settings = std::move(settings);
        return true;
    }
    pools_.push_back(Pool{std::move(settings), {}, {}});
    byName_.emplace(pools_.back().settings.name, pools_.size() - 1);
    Pool& pool = pools_.back();
    for (int i = 0; i < pool.settings.startSize; ++i) {
        GameObject* o = Make(pool);
        if (!o) break;
        PutIn(pool, o);
    }
    return true;
}

GameObject* ObjectPool::Make(Pool& pool) {
    if (!nursery_) {
        GameObject& n = GameObject::Create("PoolNursery", &gameObject(), false);
        nursery_ = &n;
    }
    GameObject* o = gameObject().world().Instantiate(pool.settings.name, nursery_.get());
    if (!o) return nullptr;
    o->SetActive(false);
    o->transform().SetParent(&transform(), false);
    // Instances destroyed with a scene leave stale addresses behind; they go when they outnumber the rest.
    std::size_t held = 0;
    for (const Pool& p : pools_) held += p.in.size() + p.out.size();
    if (home_.size() > 2 * held + 64) IndexHomes();
    home_[o] = {static_cast<std::size_t>(&pool - pools_.data()), Place::Away, 0, o};
    return o;
}

GameObject* ObjectPool::Take(Pool& pool) {
    // Instances destroyed with a scene drop out: in full once per as many takes as the pool
    // holds, else those at the end (and, at the limit, those at the front).
    if (++pool.takesSincePrune >= pool.in.size() + pool.out.size()) Prune(pool);
    while (!pool.in.empty() && !pool.in.back()) pool.in.pop_back();
    if (!pool.in.empty()) {
        // Its home is rewritten when it is placed out, and nothing runs in between.
        GameObject* o = pool.in.back().get();
        pool.in.pop_back();
        return o;
    }
    const auto atLimit = [&pool] {
        return pool.settings.maxSize > 0 && pool.out.size() >= static_cast<std::size_t>(pool.settings.maxSize);
    };
    while (atLimit() && !pool.out.begin()->second) pool.out.erase(pool.out.begin());
    // A refusal must not come from instances that are gone.
    if (atLimit() && pool.settings.maxBehavior == PoolMaxBehavior::Fail) Prune(pool);
    if (atLimit()) {
        if (pool.settings.maxBehavior == PoolMaxBehavior::ReuseOldest && !pool.out.empty()) {
            GameObject* oldest = pool.out.begin()->second.get();
            pool.out.erase(pool.out.begin());
            home_[oldest].place = Place::Away;
            oldest->SetActive(false);
            return oldest;
        }
        return nullptr;
    }
    if (pool.settings.emptyBehavior == PoolEmptyBehavior::Fail) return nullptr;
    return Make(pool);
}

GameObject* ObjectPool::Spawn(const std::string& name, GameObject* parent) {
    Pool* pool = Find(name);
    if (!pool) return nullptr;
    GameObject* o = Take(*pool);
    if (!o) return nullptr;
    Transform& t = o->transform();
    if (parent) {
        t.SetParent(&parent->transform(), false);
        t.localPosition = {};
        t.localEulerAngles = {};
    } else {
        t.SetParent(nullptr, false);
        t.localPosition = transform().position();
        t.localEulerAngles = transform().eulerAngles();
    }
    PutOut(*pool, o);
    o->SetActive(true);
    return o;
}

GameObject* ObjectPool::Spawn(const std::string& name, GameObject* parent, Vector3 position, Vector3 eulerAngles) {
    Pool* pool = Find(name);
    if (!pool) return nullptr;
    GameObject* o = Take(*pool);
    if (!o) return nullptr;
    Transform& t = o->transform();
    t.SetParent(parent ? &parent->transform() : nullptr, false);
    t.SetPosition(position);
    t.localEulerAngles = {0, 0, eulerAngles.z - (parent ? parent->transform().eulerAngles().z : 0)};
    PutOut(*pool, o);
    o->SetActive(true);
    return o;
}

void ObjectPool::PutBack(Pool& pool, GameObject& object) {
    if (Home* home = HomeOf(&object); home && home->place == Place::Out) {
        pool.out.erase(home->spawn);
        home->place = Place::Away;
    }
    object.SetActive(false);
    // OnDisable may have destroyed it, or handed it out again.
    if (!object.alive() || object.activeSelf()) return;
    object.transform().SetParent(&transform(), false);
    if (Home* home = HomeOf(&object); !home || home->place != Place::In) PutIn(pool, &object);
}

bool ObjectPool::Despawn(GameObject* object) {
    if (!object || !object->alive()) return false;
    Home* home = HomeOf(object);
    if (!home) return false;
    if (home->place == Place::Out) {
        PutBack(pools_[home->pool], *object);
        return true;
    }
    return home->place == Place::In;
}

Routine ObjectPool::DespawnLater(Ref<GameObject> object, float delay) {
    co_await Seconds(delay);
    if (object) Despawn(object.get());
}

void ObjectPool::Despawn(GameObject* object, float delay) {
    if (!object) return;
    if (delay <= 0) {
        Despawn(object);
        return;
    }
    StartCoroutine(DespawnLater(Ref<GameObject>(object), delay));
}

void ObjectPool::DespawnPool(const std::string& name, bool pushUI) {
    Pool* pool = Find(name);
    if (!pool || (pool->settings.isUI && !pushUI)) return;
    Prune(*pool);
    // A copy: an instance's OnDisable may spawn or return others.
    std::vector<Entry> out;
    for (const auto& kv : pool->out) out.push_back(kv.second);
    for (auto& r : out)
        if (r) PutBack(*pool, *r.get());
}

void ObjectPool::DespawnAll(bool pushUI) {
    // By index: a despawned instance's OnDisable may add a pool.
    for (std::size_t i = 0; i < pools_.size(); ++i) {
        std::string name = pools_[i].settings.name;
        DespawnPool(name, pushUI);
    }
}

void ObjectPool::RemovePool(const std::string& name, bool pushUI) {
    Pool* pool = Find(name);
    if (!pool || (pool->settings.isUI && !pushUI)) return;
    DespawnPool(name, pushUI);
    pool = Find(name);
    if (!pool) return;
    for (auto& r : pool->in)
        if (r) GameObject::Destroy(r.get());
    std::erase_if(pools_, [&](const Pool& p) { return p.settings.name == name; });
    IndexNames();
    IndexHomes();
}

void ObjectPool::RemoveAll(bool pushUI) {
    std::vector<std::string> names;
    for (auto& p : pools_) names.push_back(p.settings.name);
    for (auto& n : names) RemovePool(n, pushUI);
}

int ObjectPool::GetActiveCount(const std::string& name) const {
    const Pool* p = Find(name);
    if (!p) return 0;
    return static_cast<int>(std::count_if(p->out.begin(), p->out.end(), [](const auto& kv) { return bool(kv.second); }));
}

std::vector<GameObject*> ObjectPool::ActiveObjects(const std::string& name) const {
    std::vector<GameObject*> out;
    if (const Pool* p = Find(name))
        for (const auto& [spawn, r] : p->out)
            if (r) out.push_back(r.get());
    return out;
}

int ObjectPool::GetAvailableCount(const std::string& name) const {
    const Pool* p = Find(name);
    if (!p) return 0;
    return static_cast<int>(std::count_if(p->in.begin(), p->in.end(), [](const auto& r) { return bool(r); }));
}

const std::string* ObjectPool::PoolOf(const GameObject* object) const {
    if (!object) return nullptr;
    auto it = home_.find(object);
    if (it == home_.end() || it->second.pool >= pools_.size() || it->second.ref.get() != object ||
        it->second.place == Place::Away)
        return nullptr;
    return &pools_[it->second.pool].settings.name;
}

}  // namespace engine
