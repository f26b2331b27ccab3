#pragma once
// A widget's event: listeners added, removed one by one, all removed, or replaced by one.
// Listeners may change the list while it is being raised (see Delegate).

#include "engine/Delegate.h"

#include <functional>
#include <utility>

namespace engine {

template <class... Args>
class UIEvent {
public:
    HandlerId AddListener(std::function<void(Args...)> fn) { return listeners_.Add(std::move(fn)); }
    void RemoveListener(HandlerId id) { listeners_.Remove(id); }
    void RemoveAllListeners() { listeners_.Clear(); }
    // Drops every earlier binding, so a re-bound button acts once per press.
    HandlerId SetListener(std::function<void(Args...)> fn) {
        listeners_.Clear();
        return listeners_.Add(std::move(fn));
    }
    void Invoke(Args... args) const { listeners_.Raise(args...); }
    std::size_t listenerCount() const { return listeners_.size(); }

private:
    Delegate<Args...> listeners_;
};

}  // namespace engine
