#pragma once
// The base of every manager. Instance() hands out the cached component of kind T; when the cache
// is empty or its component was destroyed (a scene manager after a scene change) it searches the
// loaded scenes again for the first active one. It never creates one and never rejects a second:
// managers that must live for the whole run mark themselves to survive scene loads. `Base` is
// the component the manager is built on (a shared screen engine, say).

#include "engine/Component.h"
#include "engine/World.h"

template <class T, class Base = engine::Component>
class Singleton : public Base {
public:
    using Base::Base;

    static T* Instance() {
        if (!_instance) {
            engine::World* world = engine::World::CurrentOrNull();
            _instance = world ? world->FindObjectOfType<T>() : nullptr;
        }
        return _instance.get();
    }

private:
    static inline engine::Ref<T> _instance;
};
