#pragma once
// The enabled components of one kind in a world, in the order they were enabled; a per-world
// service, so canvases and drawables are found without scanning every object. `Tag` tells
// apart sets of the same component type kept for different purposes.

#include "engine/Object.h"
#include "engine/World.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace engine {

template <class T, class Tag = T>
class ComponentSet {
public:
    static ComponentSet& Of(World& world) {
        if (auto* set = world.Service<ComponentSet>()) return *set;
        return world.SetService(std::make_shared<ComponentSet>());
    }

    void Add(T* c) {
        if (std::find(items_.begin(), items_.end(), c) == items_.end()) items_.push_back(c);
    }
    void Remove(T* c) {
        items_.erase(std::remove(items_.begin(), items_.end(), Ref<T>(c)), items_.end());
    }
    // Live members; destroyed ones drop out here.
    std::vector<T*> Live() {
        std::vector<T*> out;
        out.reserve(items_.size());
        std::erase_if(items_, [](const Ref<T>& r) { return !r; });
        for (auto& r : items_) out.push_back(r.get());
        return out;
    }

private:
    std::vector<Ref<T>> items_;
};

}  // namespace engine
