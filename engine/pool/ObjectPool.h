#pragma once
// Pools of ready objects, one per template name (World::RegisterTemplate), kept by a component
// whose object holds every instance that is in. An instance is active exactly while it is out:
// Spawn places it, then activates it (its OnEnable set-up runs inside Spawn); Despawn
// deactivates it and takes it back under the pool's object. Instances destroyed while out
// (with a scene that held them) simply drop out of their pool.
//
//   pool.AddPool({.name = "DamageText", .startSize = 20});
//   GameObject* text = pool.Spawn("DamageText", canvas);
//   pool.Despawn(text);

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;

enum class PoolEmptyBehavior { Grow, Fail };            // no instance in: make one, or give none
enum class PoolMaxBehavior { Fail, ReuseOldest };       // at the maximum: give none, or take back the oldest out
enum class PoolModBehavior { Keep, Replace };           // a pool of that name exists: keep it, or replace its settings

struct PoolSettings {
    std::string name;                 // the template's name, also the pool's key
    int startSize = 0;                // made up front, inactive
    int maxSize = 0;                  // instances in and out together; 0 = no limit
    PoolEmptyBehavior emptyBehavior = PoolEmptyBehavior::Grow;
    PoolMaxBehavior maxBehavior = PoolMaxBehavior::Fail;
    bool isUI = false;                // an interface pool: DespawnAll(false) leaves it alone
};

class ObjectPool : public Component {
public:
    // False when there is no template of that name, or a pool of it exists and `mod` is Keep.
    bool AddPool(PoolSettings settings, PoolModBehavior mod = PoolModBehavior::Keep);
    bool HasPool(const std::string& name) const { return Find(name) != nullptr; }
    const PoolSettings* Settings(const std::string& name) const;

    // Null when there is no such pool or it can give none. Under `parent` the instance sits at
    // the parent's origin with no rotation; without one, at the pool object's place.
    GameObject* Spawn(const std::string& name, GameObject* parent = nullptr);
    GameObject* Spawn(const std::string& name, GameObject* parent, Vector3 position, Vector3 eulerAngles);

    // False for null or an object no pool owns; an owned object already in stays in.
    bool Despawn(GameObject* object);
    void Despawn(GameObject* object, float delay);     // game time
    // Every instance out, pool by pool in the order they were added; interface pools only
    // with pushUI.
    void DespawnAll(bool pushUI);
    void DespawnPool(const std::string& name, bool pushUI);
    // Returns and destroys the pool's instances and forgets its key.
    void RemovePool(const std::string& name, bool pushUI);
    void RemoveAll(bool pushUI);

    int GetActiveCount(const std::string& name) const;
    int GetAvailableCount(const std::string& name) const;
    // The instances of that pool that are out, in the order they were spawned.
    std::vector<GameObject*> ActiveObjects(const std::string& name) const;
    // The key of the pool that owns the object, or null.
    const std::string* PoolOf(const GameObject* object) const;

private:
    struct Entry {
        GameObject* address = nullptr;
        Ref<GameObject> ref;
        Entry(GameObject* o) : address(o), ref(o) {}  // NOLINT: made from the instance
        GameObject* get() const { return ref.get(); }
        explicit operator bool() const { return bool(ref); }
    };
    // The instances out, by spawn number (so in the order they were spawned); one that goes
    // back leaves a hole, dropped once it reaches the front or holes outnumber the rest.
    class OutList {
    public:
        std::size_t size() const { return live_; }
        bool empty() const { return live_ == 0; }
        Entry& front() { return items_[head_].entry; }
        void push_back(std::uint64_t spawn, GameObject* object);
        void pop_front() { Clear(head_); }
        void erase(std::uint64_t spawn);
        // Drops the entries whose instance is gone.
        void Prune();
        template <class F> void ForEach(F&& fn) const {
            for (std::size_t i = head_; i < items_.size(); ++i)
                if (items_[i].entry.address) fn(items_[i].spawn, items_[i].entry);
        }

    private:
        struct Item {
            std::uint64_t spawn;
            Entry entry;
        };
        void Clear(std::size_t at);
        void Compact();
        std::vector<Item> items_;
        std::size_t head_ = 0;
        std::size_t live_ = 0;
    };
    struct Pool {
        PoolSettings settings;
        std::vector<Entry> in;
        OutList out;
        std::uint64_t serial = 0;   // unique among all pools: an instance of a removed pool is no one's
        std::uint64_t spawns = 0;
        std::size_t takesSincePrune = 0;
    };
    enum class Place : std::uint8_t { Away, In, Out };
    Pool* Find(const std::string& name);
    const Pool* Find(const std::string& name) const;
    void IndexNames();
    static void Prune(Pool& pool);
    GameObject* Make(Pool& pool);
    void PutBack(Pool& pool, GameObject& object);
    GameObject* Take(Pool& pool);
    Routine DespawnLater(Ref<GameObject> object, float delay);

    // The pool of an instance made here (the home is kept on the instance); null for any other
    // object, and for one whose pool was removed.
    Pool* PoolFor(const GameObject& object);
    const Pool* PoolFor(const GameObject& object) const;
    static Place PlaceOf(const GameObject& object);
    static std::uint64_t SpawnOf(const GameObject& object);
    void SetHome(Pool& pool, GameObject& object, Place place, std::uint64_t spawn = 0);
    void PutIn(Pool& pool, GameObject* object);
    void PutOut(Pool& pool, GameObject* object);

    std::vector<Pool> pools_;
    // Pools by name (index in pools_): effects and numbers are spawned by name many times a frame.
    std::unordered_map<std::string, std::size_t> byName_;
    Ref<GameObject> nursery_;        // inactive: instances are built under it, so they wake on first use
};

}  // namespace engine
