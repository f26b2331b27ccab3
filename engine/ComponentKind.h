#pragma once
// Whether a component is of kind T (T derived from Component), with dynamic_cast asked once
// per component class and thread: for walks that test every component of many objects.
//
//   if (auto* g = engine::As<Graphic>(c)) ...

#include "engine/Component.h"
#include "engine/GameObject.h"

#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace engine {

template <class T>
bool IsA(const Component& c) {
    static_assert(std::is_base_of_v<Component, T>);
    thread_local std::unordered_map<const std::type_info*, bool> known;
    const std::type_info* type = &typeid(c);
    auto it = known.find(type);
    if (it == known.end()) it = known.emplace(type, dynamic_cast<const T*>(&c) != nullptr).first;
    return it->second;
}

template <class T>
T* As(Component* c) {
    return c && IsA<T>(*c) ? static_cast<T*>(c) : nullptr;
}

// GameObject::GetComponent<T>, the same first live component of kind T.
template <class T>
T* FirstOf(const GameObject& o) {
    for (const auto& c : o.components())
        if (c->alive() && IsA<T>(*c)) return static_cast<T*>(c.get());
    return nullptr;
}

}  // namespace engine
