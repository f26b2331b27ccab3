/*
 * Builds game objects, attaches their components and keeps two active flags in step: the object's
 * own switch, and the effective state that also depends on its ancestors. A change of the
 * effective state runs down the tree, components before children, and the world is told to
 * activate or deactivate each live component. Those callbacks may change the very object being
 * walked, so the state is checked again at each step.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, GameObject* parent, bool active) {
    World& w = parent ? parent->world() : World::Current();
    GameObject& o = w.NewObject(std::move(name));
    o.activeSelf_ = active;
    // An object created active under an inactive parent keeps its own switch on but starts out
    // inactive in the hierarchy.
    o.activeInHierarchy_ = active && (!parent || parent->activeInHierarchy());
    if (parent) {
        o.transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&o.transform_);
        o.scene_ = parent->scene_;
    }
    return o;
}

void GameObject::SetName(std::string name) {
    if (name == name_) return;
    std::string old = std::exchange(name_, std::move(name));
    // The world gets the old name as well, since name_ already holds the new one.
    world_.Renamed(*this, old);
}

void GameObject::Destroy(GameObject* object) {
    if (object && object->alive()) object->world_.DestroyObject(*object);
}

void GameObject::Destroy(Component* component) {
    if (component && component->alive()) component->gameObject().world_.DestroyComponent(*component);
}

GameObject* GameObject::parent() const {
    return transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner is set first because registering and activating may run code that asks the
    // component for its object.
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    world_.Register(c);
    if (activeInHierarchy_ && alive()) world_.Activate(c);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value || !alive()) return;
    activeSelf_ = value;
    // Switching on a child of an inactive parent changes only activeSelf_; the callbacks wait
    // until the parent's own propagation reaches it.
    bool now = value && (!parent() || parent()->activeInHierarchy());
    if (now != activeInHierarchy_) PropagateActive(now);
}

void GameObject::PropagateActive(bool active) {
    activeInHierarchy_ = active;
    // Indexes, not iterators: a callback may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (activeInHierarchy_ != active || !alive()) return;  // a callback turned it back
        Component& c = *components_[i];
        if (!c.alive()) continue;
        if (active) world_.Activate(c);
        else world_.Deactivate(c);
    }
    const auto& now = transform_.children();
    if (now.empty()) return;
    // A callback may add or move children, so a copy is walked; most objects have a few, and
    // pooled ones come and go by the hundred each frame, so those few are copied on the stack.
    constexpr std::size_t kFew = 8;
    Transform* few[kFew];
    std::vector<Transform*> many;
    Transform* const* first = few;
    const std::size_t count = now.size();
    if (count <= kFew) {
        std::copy(now.begin(), now.end(), few);
    } else {
        many = now;
        first = many.data();
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (activeInHierarchy_ != active || !alive()) return;
        GameObject& o = first[i]->gameObject();
        // A child switched off by itself is passed over with its whole subtree, as its effective
        // state does not depend on this change.
        if (o.alive() && o.activeSelf_ && o.activeInHierarchy_ != active) o.PropagateActive(active);
    }
}

void GameObject::DontDestroyOnLoad() {
    Transform& root = transform_.root();
    std::vector<Transform*> stack{&root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        // Objects later created under a marked parent copy its -1.
        t->gameObject().scene_ = -1;
        for (Transform* c : t->children()) stack.push_back(c);
    }
}

int GameObject::scene() const { return scene_; }

}  // namespace engine
