#pragma once
// A list of handlers that can be added and removed while it is being raised: a raise calls the
// handlers as they stood when it began, skipping those removed since.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using HandlerId = std::uint64_t;

template <class... Args>
class Delegate {
public:
    HandlerId Add(std::function<void(Args...)> fn) {
        auto entry = std::make_shared<Entry>(Entry{nextId_++, std::move(fn), true});
        entries_.push_back(entry);
        return entry->id;
    }
    void Remove(HandlerId id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if ((*it)->id == id) { (*it)->live = false; entries_.erase(it); return; }
    }
    void Clear() {
        for (auto& e : entries_) e->live = false;
        entries_.clear();
    }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    void Raise(Args... args) const {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        for (auto& e : snapshot)
            if (e->live) e->fn(args...);
    }

private:
    struct Entry {
        HandlerId id;
        std::function<void(Args...)> fn;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    HandlerId nextId_ = 1;
};

}  // namespace engine
