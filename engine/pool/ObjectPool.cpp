#include "engine/pool/ObjectPool.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

#include <algorithm>

namespace engine {

ObjectPool::Pool* ObjectPool::Find(const std::string& name) {
    for (auto& p : pools_)
        if (p.settings.name == name) return &p;
    return nullptr;
}

const ObjectPool::Pool* ObjectPool::Find(const std::string& name) const {
    for (auto& p : pools_)
        if (p.settings.name == name) return &p;
    return nullptr;
}

const PoolSettings* ObjectPool::Settings(const std::string& name) const {
    const Pool* p = Find(name);
    return p ? &p->settings : nullptr;
}

void ObjectPool::Prune(Pool& pool) {
    auto dead = [](const Ref<GameObject>& r) { return !r; };
    std::erase_if(pool.in, dead);
    std::erase_if(pool.out, dead);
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
    Pool& pool = pools_.back();
    for (int i = 0; i < pool.settings.startSize; ++i) {
        GameObject* o = Make(pool);
        if (!o) break;
        pool.in.push_back(o);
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
    return o;
}

GameObject* ObjectPool::Take(Pool& pool) {
    Prune(pool);
    if (!pool.in.empty()) {
        GameObject* o = pool.in.back().get();
        pool.in.pop_back();
        return o;
    }
    const int total = static_cast<int>(pool.out.size());
    if (pool.settings.maxSize > 0 && total >= pool.settings.maxSize) {
        if (pool.settings.maxBehavior == PoolMaxBehavior::ReuseOldest && !pool.out.empty()) {
            GameObject* oldest = pool.out.front().get();
            pool.out.erase(pool.out.begin());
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
    pool->out.push_back(o);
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
    pool->out.push_back(o);
    o->SetActive(true);
    return o;
}

void ObjectPool::PutBack(Pool& pool, GameObject& object) {
    auto it = std::find(pool.out.begin(), pool.out.end(), Ref<GameObject>(&object));
    if (it != pool.out.end()) pool.out.erase(it);
    object.SetActive(false);
    // OnDisable may have destroyed it, or handed it out again.
    if (!object.alive() || object.activeSelf()) return;
    object.transform().SetParent(&transform(), false);
    if (std::find(pool.in.begin(), pool.in.end(), Ref<GameObject>(&object)) == pool.in.end()) pool.in.push_back(&object);
}

bool ObjectPool::Despawn(GameObject* object) {
    if (!object || !object->alive()) return false;
    for (auto& pool : pools_) {
        Ref<GameObject> r(object);
        if (std::find(pool.out.begin(), pool.out.end(), r) != pool.out.end()) {
            PutBack(pool, *object);
            return true;
        }
        if (std::find(pool.in.begin(), pool.in.end(), r) != pool.in.end()) return true;
    }
    return false;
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
    auto out = pool->out;
    for (auto& r : out)
        if (r) PutBack(*pool, *r);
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
}

void ObjectPool::RemoveAll(bool pushUI) {
    std::vector<std::string> names;
    for (auto& p : pools_) names.push_back(p.settings.name);
    for (auto& n : names) RemovePool(n, pushUI);
}

int ObjectPool::GetActiveCount(const std::string& name) const {
    const Pool* p = Find(name);
    if (!p) return 0;
    return static_cast<int>(std::count_if(p->out.begin(), p->out.end(), [](const auto& r) { return bool(r); }));
}

std::vector<GameObject*> ObjectPool::ActiveObjects(const std::string& name) const {
    std::vector<GameObject*> out;
    if (const Pool* p = Find(name))
        for (const auto& r : p->out)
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
    for (auto& p : pools_)
        for (const auto* list : {&p.out, &p.in})
            for (auto& r : *list)
                if (r.get() == object) return &p.settings.name;
    return nullptr;
}

}  // namespace engine
