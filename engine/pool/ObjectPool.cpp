/*
 * Lends out ready instances of templates and takes them back for reuse. Spawn finds the pool by
 * name; Take picks an instance that is in, takes back the oldest one out or has Make build one;
 * PutOut numbers it before it is activated. On the way back, the home written on the instance
 * leads straight to its pool, and PutBack switches it off and lists it as in. Between the two
 * lists an instance is Away. Switching an instance on or off can run code that calls the pool
 * again, so it joins or leaves the out list before that happens.
 */
#include "engine/pool/ObjectPool.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

#include <algorithm>

namespace engine {

// The pointer leads into pools_, so it goes stale when a pool is added or removed; look it up
// again after anything that may do either.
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

// ---- instances out --------------------------------------------------------------------------

void ObjectPool::OutList::push_back(std::uint64_t spawn, GameObject* object) {
    // Spawn numbers must arrive in rising order, since erase searches the list by halves.
    items_.push_back({spawn, Entry(object)});
    ++live_;
}

// Expects a filled place: clearing a hole again would count live_ down twice. The front then moves
// past any holes, so front() is a filled entry whenever the list is not empty.
void ObjectPool::OutList::Clear(std::size_t at) {
    items_[at].entry = Entry(nullptr);
    --live_;
    while (head_ < items_.size() && !items_[head_].entry.address) ++head_;
    if (head_ == items_.size()) {
        items_.clear();
        head_ = 0;
    } else if (items_.size() - live_ > live_ + 64) {
        // The 64 spare holes keep short lists from being packed over and over: with 10 out, 74
        // holes are left alone and the 75th packs the list.
        Compact();
    }
}

void ObjectPool::OutList::erase(std::uint64_t spawn) {
    auto at = std::lower_bound(items_.begin() + static_cast<std::ptrdiff_t>(head_), items_.end(), spawn,
                               [](const Item& i, std::uint64_t v) { return i.spawn < v; });
    // The number may belong to a hole or to an entry already packed away; then nothing happens.
    if (at != items_.end() && at->spawn == spawn && at->entry.address)
        Clear(static_cast<std::size_t>(at - items_.begin()));
}

// A hole has no address; an entry whose instance was destroyed still has its address but an empty
// ref, and counts in live_ until it is cleared here. Compact waits until the loop is over, as it
// shifts the items.
void ObjectPool::OutList::Prune() {
    for (std::size_t i = head_; i < items_.size(); ++i)
        if (items_[i].entry.address && !items_[i].entry) {
            items_[i].entry = Entry(nullptr);
            --live_;
        }
    Compact();
}

void ObjectPool::OutList::Compact() {
    std::erase_if(items_, [](const Item& i) { return !i.entry.address; });
    head_ = 0;
}

// ---- homes ------------------------------------------------------------------------------------

void ObjectPool::Prune(Pool& pool) {
    std::erase_if(pool.in, [](const Entry& e) { return !e; });
    pool.out.Prune();
    pool.takesSincePrune = 0;
}

// The serial guards against a reused index. If the pools with serials 1 and 2 sit at 0 and 1 and
// the first is removed, serial 2 moves to index 0, and a leftover instance of serial 1 pointing at
// 0 matches nothing.
ObjectPool::Pool* ObjectPool::PoolFor(const GameObject& object) {
    const GameObject::PoolHome& h = object.poolHome_;
    if (h.owner != this || h.index >= pools_.size() || pools_[h.index].serial != h.pool) return nullptr;
    return &pools_[h.index];
}

const ObjectPool::Pool* ObjectPool::PoolFor(const GameObject& object) const {
    return const_cast<ObjectPool*>(this)->PoolFor(object);
}

ObjectPool::Place ObjectPool::PlaceOf(const GameObject& object) { return static_cast<Place>(object.poolHome_.place); }

std::uint64_t ObjectPool::SpawnOf(const GameObject& object) { return object.poolHome_.spawn; }

// The index is worked out from the pool's address, so `pool` must be an element of pools_, not a
// copy.
void ObjectPool::SetHome(Pool& pool, GameObject& object, Place place, std::uint64_t spawn) {
    object.poolHome_ = {this, pool.serial, static_cast<std::size_t>(&pool - pools_.data()), spawn,
                        static_cast<std::uint8_t>(place)};
}

void ObjectPool::PutIn(Pool& pool, GameObject* object) {
    pool.in.push_back(object);
    SetHome(pool, *object, Place::In);
}

// The same number goes into the list and onto the instance, which lets PutBack find the entry
// without scanning.
void ObjectPool::PutOut(Pool& pool, GameObject* object) {
    const std::uint64_t spawn = pool.spawns++;
    pool.out.push_back(spawn, object);
    SetHome(pool, *object, Place::Out, spawn);
}

bool ObjectPool::AddPool(PoolSettings settings, PoolModBehavior mod) {
    if (!gameObject().world().HasTemplate(settings.name)) {
        Debug::LogWarning("no template \"" + settings.name + "\" to pool");
        return false;
    }
    if (Pool* existing = Find(settings.name)) {
        if (mod == PoolModBehavior::Keep) return false;
        // Only the settings change: instances in and out stay, and a new startSize makes none. The
        // name is the same, so byName_ still holds.
        existing->settings = std::move(settings);
        return true;
    }
    // Shared by all ObjectPool components and counted from 1, so no two pools get the same serial.
    static std::uint64_t serials = 0;
    pools_.push_back(Pool{std::move(settings), {}, {}, ++serials});
    byName_.emplace(pools_.back().settings.name, pools_.size() - 1);
    Pool& pool = pools_.back();
    for (int i = 0; i < pool.settings.startSize; ++i) {
        GameObject* o = Make(pool);
        // A failed instance ends the filling, but the pool stays and AddPool still returns true.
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
    // Switched off while still under the inactive nursery; moved first, it could wake under the
    // pool's active object.
    o->SetActive(false);
    o->transform().SetParent(&transform(), false);
    SetHome(pool, *o, Place::Away);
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
    // Nothing is in by this point, so the out count alone is measured against maxSize.
    const auto atLimit = [&pool] {
        return pool.settings.maxSize > 0 && pool.out.size() >= static_cast<std::size_t>(pool.settings.maxSize);
    };
    while (atLimit() && !pool.out.front()) pool.out.pop_front();
    // A refusal must not come from instances that are gone.
    if (atLimit() && pool.settings.maxBehavior == PoolMaxBehavior::Fail) Prune(pool);
    if (atLimit()) {
        if (pool.settings.maxBehavior == PoolMaxBehavior::ReuseOldest && !pool.out.empty()) {
            GameObject* oldest = pool.out.front().get();
            pool.out.pop_front();
            // Off the out list and marked Away before it is deactivated, so a Despawn from its
            // OnDisable finds nothing to return.
            SetHome(pool, *oldest, Place::Away);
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
    // Listed as out before it wakes, so its OnEnable can already despawn it or find it among the
    // active objects.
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
    // Only the z angle is used, less the parent's own: 90 asked for under a parent turned by 30
    // gives a local 60.
    t.localEulerAngles = {0, 0, eulerAngles.z - (parent ? parent->transform().eulerAngles().z : 0)};
    PutOut(*pool, o);
    o->SetActive(true);
    return o;
}

void ObjectPool::PutBack(Pool& pool, GameObject& object) {
    // DespawnPool works from a copy, so an instance may have been returned by another's OnDisable
    // before its turn; it then has no out entry to erase.
    if (PoolFor(object) && PlaceOf(object) == Place::Out) {
        pool.out.erase(SpawnOf(object));
        SetHome(pool, object, Place::Away);
    }
    object.SetActive(false);
    // OnDisable may have destroyed it, or handed it out again.
    if (!object.alive() || object.activeSelf()) return;
    object.transform().SetParent(&transform(), false);
    // OnDisable may have removed pools: find its own again.
    Pool* home = PoolFor(object);
    // One that is already in is not added twice, or two spawns could receive the same instance.
    if (home && PlaceOf(object) != Place::In) PutIn(*home, &object);
}

bool ObjectPool::Despawn(GameObject* object) {
    if (!object || !object->alive()) return false;
    Pool* pool = PoolFor(*object);
    if (!pool) return false;
    if (PlaceOf(*object) == Place::Out) {
        PutBack(*pool, *object);
        return true;
    }
    // An instance that is Away, such as one in the middle of PutBack, gives false.
    return PlaceOf(*object) == Place::In;
}

// The Ref notices if the object is destroyed during the wait, and its pool is looked up only when
// the time is up.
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
    pool->out.ForEach([&out](std::uint64_t, const Entry& e) { out.push_back(e); });
    for (auto& r : out)
        if (r) PutBack(*pool, *r.get());
}

void ObjectPool::DespawnAll(bool pushUI) {
    // By index: a despawned instance's OnDisable may add a pool.
    for (std::size_t i = 0; i < pools_.size(); ++i) {
        // Copied because DespawnPool takes the name by reference, and a pool added on the way may
        // move the settings that hold it.
        std::string name = pools_[i].settings.name;
        DespawnPool(name, pushUI);
    }
}

void ObjectPool::RemovePool(const std::string& name, bool pushUI) {
    Pool* pool = Find(name);
    if (!pool || (pool->settings.isUI && !pushUI)) return;
    DespawnPool(name, pushUI);
    // The OnDisable calls above may have moved this pool or removed it already.
    pool = Find(name);
    if (!pool) return;
    for (auto& r : pool->in)
        if (r) GameObject::Destroy(r.get());
    std::erase_if(pools_, [&](const Pool& p) { return p.settings.name == name; });
    // Erasing shifts the later pools, so the indexes in byName_ are rebuilt before the next
    // lookup.
    IndexNames();
    // The pools after it moved down a place; their instances' homes follow.
    for (Pool& p : pools_) {
        for (const Entry& e : p.in)
            if (e) SetHome(p, *e.get(), Place::In);
        p.out.ForEach([&](std::uint64_t spawn, const Entry& e) {
            if (e) SetHome(p, *e.get(), Place::Out, spawn);
        });
    }
}

void ObjectPool::RemoveAll(bool pushUI) {
    // Names are copied first, as each removal changes pools_ and its indexes.
    std::vector<std::string> names;
    for (auto& p : pools_) names.push_back(p.settings.name);
    for (auto& n : names) RemovePool(n, pushUI);
}

int ObjectPool::GetActiveCount(const std::string& name) const {
    const Pool* p = Find(name);
    if (!p) return 0;
    int n = 0;
    // Counts living instances rather than using size(), which includes destroyed ones until they
    // are pruned.
    p->out.ForEach([&n](std::uint64_t, const Entry& e) { n += bool(e); });
    return n;
}

std::vector<GameObject*> ObjectPool::ActiveObjects(const std::string& name) const {
    std::vector<GameObject*> out;
    if (const Pool* p = Find(name))
        p->out.ForEach([&out](std::uint64_t, const Entry& e) {
            if (e) out.push_back(e.get());
        });
    return out;
}

int ObjectPool::GetAvailableCount(const std::string& name) const {
    const Pool* p = Find(name);
    if (!p) return 0;
    return static_cast<int>(std::count_if(p->in.begin(), p->in.end(), [](const auto& r) { return bool(r); }));
}

const std::string* ObjectPool::PoolOf(const GameObject* object) const {
    if (!object || !object->alive()) return nullptr;
    const Pool* pool = PoolFor(*object);
    // The pointer leads into the pool's settings, so copy the name if it must outlast a change to
    // the pools.
    return pool && PlaceOf(*object) != Place::Away ? &pool->settings.name : nullptr;
}

}  // namespace engine
