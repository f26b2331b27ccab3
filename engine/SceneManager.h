#pragma once
// Scenes built in code. Loading a scene, at once or asynchronously, happens at the end of a
// frame: every object not kept across loads is destroyed, the new scene's builder runs, then
// the scene-loaded notice goes out.

#include "engine/Delegate.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class LoadSceneMode { Single };

struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
};

class SceneManager {
public:
    void Register(int index, std::string name, std::function<void()> build);

    void LoadScene(int index);                                   // at the end of this frame
    std::shared_ptr<const AsyncOperation> LoadSceneAsync(int index);  // a frame later
    int activeSceneIndex() const { return active_; }
    std::string activeSceneName() const;
    int sceneCountInBuildSettings() const { return static_cast<int>(scenes_.size()); }
    bool IsValid(int index) const;

    // (scene index, mode), for every load whoever started it.
    Delegate<int, LoadSceneMode> sceneLoaded;

private:
    friend class World;
    struct Entry {
        int index;
        std::string name;
        std::function<void()> build;
    };
    struct Pending {
        int index;
        std::shared_ptr<AsyncOperation> op;
        std::uint64_t notBeforeFrame;
    };
    const Entry* Find(int index) const;

    std::vector<Entry> scenes_;
    std::vector<Pending> pending_;
    int active_ = -1;
    int building_ = -1;
};

}  // namespace engine
