#pragma once
// The base of everything that lives in a world (game objects and components) and the handle
// that tells a destroyed target from a live one.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // False from the moment Destroy is called, although the memory lives to the end of the frame.
    bool alive() const { return life_ != nullptr; }
    std::uint64_t instanceId() const { return id_; }

private:
    template <class T> friend class Ref;
    friend class World;

    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    std::uint64_t id_ = 0;
};

// A handle that reads empty once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: an empty handle converts from nullptr
    Ref(T* target) : ptr_(target) {  // NOLINT: handles convert from a pointer, as in game code
        if (target && target->life_) token_ = target->life_;
    }

    T* get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& r, std::nullptr_t) { return r.get() == nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& r, const T* p) { return r.get() == p; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<int> token_;
};

}  // namespace engine
