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
#include <map>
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
    struct Pool {
        PoolSettings settings;
        std::vector<Entry> in;
        std::map<std::uint64_t, Entry> out;   // by spawn number: in the order they were spawned
        std::uint64_t spawns = 0;
        std::size_t takesSincePrune = 0;
    };
    // Where each instance made by this pool is: its pool (index in pools_), and whether it is
    // in, out (with its spawn number) or neither (handed over, not yet placed). Despawn and
    // PutBack look here instead of through every list.
    enum class Place { In, Out, Away };
    struct Home {
        std::size_t pool = 0;
        Place place = Place::Away;
        std::uint64_t spawn = 0;
        Ref<GameObject> ref;   // empty once the instance is gone, whatever later takes its address
    };
    Pool* Find(const std::string& name);
    const Pool* Find(const std::string& name) const;
    void IndexNames();
    static void Prune(Pool& pool);
    GameObject* Make(Pool& pool);
    void PutBack(Pool& pool, GameObject& object);
    GameObject* Take(Pool& pool);
    Routine DespawnLater(Ref<GameObject> object, float delay);

    void IndexHomes();
    Home* HomeOf(const GameObject* object);
    void PutIn(Pool& pool, GameObject* object);
    void PutOut(Pool& pool, GameObject* object);

    std::vector<Pool> pools_;
    // Pools by name (index in pools_): effects and numbers are spawned by name many times a frame.
    std::unordered_map<std::string, std::size_t> byName_;
    std::unordered_map<const GameObject*, Home> home_;
    Ref<GameObject> nursery_;        // inactive: instances are built under it, so they wake on first use
};

}  // namespace engine
