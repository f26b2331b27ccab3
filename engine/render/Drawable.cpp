#include "engine/render/Drawable.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/World.h"

#include <algorithm>
#include <memory>

namespace engine {

// The shown drawables of one world in the order they were shown; a hidden one leaves a hole,
// filled in when holes are half the list or the list is read.
class DrawableSet {
public:
    static DrawableSet& Of(World& world) {
        if (auto* set = world.Service<DrawableSet>()) return *set;
        return world.SetService(std::make_shared<DrawableSet>());
    }

    void Add(Component& c, Drawable& d) {
        if (d.slot_ < items_.size() && items_[d.slot_].drawable == &d) return;
        d.slot_ = items_.size();
        items_.push_back({&d, Ref<Component>(&c)});
    }
    void Remove(Drawable& d) {
        if (d.slot_ >= items_.size() || items_[d.slot_].drawable != &d) return;
        items_[d.slot_] = {};
        d.slot_ = Drawable::kHidden;
        if (++holes_ > 64 && holes_ * 2 > items_.size()) Compact();
    }
    std::vector<Component*> Live() {
        Compact();
        std::vector<Component*> out;
        out.reserve(items_.size());
        for (auto& i : items_) out.push_back(i.ref.get());
        return out;
    }
private:
    struct Item {
        Drawable* drawable = nullptr;
        Ref<Component> ref;   // empty once the component is destroyed
    };
    void Compact() {
        // A destroyed member never comes back to clear its place, and must not be touched.
        std::erase_if(items_, [](const Item& i) { return !i.drawable || !i.ref; });
        holes_ = 0;
        for (std::size_t i = 0; i < items_.size(); ++i) items_[i].drawable->slot_ = i;
    }

    std::vector<Item> items_;
    std::size_t holes_ = 0;
};

void Drawable::Show(Component& self) {
    if (!set_) set_ = &DrawableSet::Of(self.gameObject().world());
    set_->Add(self, *this);
}

void Drawable::Hide(Component&) {
    if (slot_ != kHidden) set_->Remove(*this);
}

std::vector<Component*> Drawable::All(World& world) { return DrawableSet::Of(world).Live(); }

}  // namespace engine
