/*
 * Holds the registered scenes and queues requests to load one. The loading calls only append to
 * pending_; no builder runs inside them, so the caller carries on in the old scene when they
 * return.
 */
#include "engine/SceneManager.h"

#include "engine/Clock.h"
#include "engine/Log.h"

#include <algorithm>

namespace engine {

void SceneManager::Register(int index, std::string name, std::function<void()> build) {
    // A second registration under an index replaces the first, so Find has one match at most.
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [&](const Entry& e) { return e.index == index; }),
                  scenes_.end());
    scenes_.push_back(Entry{index, std::move(name), std::move(build)});
}

const SceneManager::Entry* SceneManager::Find(int index) const {
    for (auto& e : scenes_)
        if (e.index == index) return &e;
    return nullptr;
}

bool SceneManager::IsValid(int index) const { return Find(index) != nullptr; }

std::string SceneManager::activeSceneName() const {
    const Entry* e = Find(active_);
    return e ? e->name : std::string();
}

void SceneManager::LoadScene(int index) {
    if (!Find(index)) {
        Debug::LogError("no scene with index " + std::to_string(index));
        return;
    }
    // Frame 0 sets no lower limit, while LoadSceneAsync called in frame 10 asks for frame 11.
    pending_.push_back(Pending{index, std::make_shared<AsyncOperation>(), 0});
}

std::shared_ptr<const AsyncOperation> SceneManager::LoadSceneAsync(int index) {
    auto op = std::make_shared<AsyncOperation>();
    if (!Find(index)) {
        Debug::LogError("no scene with index " + std::to_string(index));
        // An unknown index gives an operation that is already done, so code waiting on isDone does
        // not hang.
        op->isDone = true;
        op->progress = 1;
        return op;
    }
    // Completes at the end of the next frame, as a real asynchronous load would after a while.
    pending_.push_back(Pending{index, op, Time::frameCount() + 1});
    return op;
}

}  // namespace engine
