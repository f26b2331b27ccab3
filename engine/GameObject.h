#pragma once
// A named object of the world: active flag, layer, tag, transform and components.

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class World;

class GameObject : public Object {
public:
    // Made in the current world, under `parent` (local placement at the origin) or as a root of
    // the scene being played.
    static GameObject& Create(std::string name, GameObject* parent = nullptr, bool active = true);
    static void Destroy(GameObject* object);     // deferred to the end of the frame
    static void Destroy(Component* component);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    int layer = 0;
    std::string tag;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const;

    // Awake and OnEnable run inside when the object is active.
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& component = *owned;
        // A member that is not overridden still has the base's member-pointer type.
        owned->hasUpdate_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        owned->hasFixedUpdate_ = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
        owned->hasLateUpdate_ = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        Attach(std::move(owned));
        return component;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (c->alive())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // This object first, then its children depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent())
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Survives scene loads (applies to the object's root).
    void DontDestroyOnLoad();
    int scene() const;                 // scene index, -1 once kept across loads
    World& world() const { return world_; }

private:
    friend class World;
    friend class Transform;
    GameObject(World& world, std::string name);

    void Attach(std::unique_ptr<Component> component);
    void PropagateActive(bool active);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (c->alive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject().CollectInChildren<T>(out, includeInactive);
    }

    // Kept by the pool that made it: which pool, and whether the object is in, out (with its
    // spawn number) or neither, so spawning and putting back look nothing up.
    friend class ObjectPool;
    struct PoolHome {
        const void* owner = nullptr;   // the ObjectPool component
        std::uint64_t pool = 0;        // that pool's serial
        std::size_t index = 0;         // its place among the component's pools
        std::uint64_t spawn = 0;
        std::uint8_t place = 0;
    };

    World& world_;
    std::string name_;
    PoolHome poolHome_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    int scene_ = 0;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
};

inline bool Component::isActiveAndEnabled() const {
    return alive() && enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

}  // namespace engine
