#pragma once
// The enabled components of one kind in a world, in the order they were enabled; a per-world
// service, so canvases and drawables are found without scanning every object. `Tag` tells
// apart sets of the same component type kept for different purposes.

#include "engine/Object.h"
#include "engine/World.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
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
        if (auto it = at_.find(c); it != at_.end()) {
            if (items_[it->second].ref.get() == c) return;
            Clear(items_[it->second]);   // a destroyed member's address, taken by a new one
        }
        at_[c] = items_.size();
        items_.push_back({c, c});
    }
    void Remove(T* c) {
        auto it = at_.find(c);
        if (it == at_.end()) return;
        Clear(items_[it->second]);
        at_.erase(it);
        if (holes_ > 64 && holes_ * 2 > items_.size()) Compact();
    }
    // Live members; destroyed ones drop out here.
    std::vector<T*> Live() {
        Compact();
        std::vector<T*> out;
        out.reserve(items_.size());
        for (auto& i : items_) out.push_back(i.ref.get());
        return out;
    }

private:
    // Members by address, so adding and removing one of thousands (pooled numbers and effects
    // come and go every frame) does not walk them all; a removed one leaves a hole, filled in
    // when holes are half the list or the members are read.
    struct Item {
        const T* address;
        Ref<T> ref;
    };
    void Clear(Item& item) {
        item.address = nullptr;
        item.ref = nullptr;
        ++holes_;
    }
    void Compact() {
        const std::size_t before = items_.size();
        std::erase_if(items_, [](const Item& i) { return !i.address || !i.ref; });
        holes_ = 0;
        if (items_.size() == before) return;
        at_.clear();
        for (std::size_t i = 0; i < items_.size(); ++i) at_[items_[i].address] = i;
    }

    std::vector<Item> items_;
    std::unordered_map<const T*, std::size_t> at_;
    std::size_t holes_ = 0;
};

}  // namespace engine
