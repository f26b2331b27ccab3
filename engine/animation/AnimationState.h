#pragma once
// Tracks of playing animations: set, queue (add), clear; per-track entries with their own time
// and time scale; events at their authored times, collected while time advances and handed
// out by Apply. Times in seconds of whatever clock drives Update (game time for components).

#include "engine/Delegate.h"
#include "engine/animation/SkeletonData.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Skeleton;

struct TrackEntry {
    std::string animation;
    float duration = 0;
    bool loop = false;
    float trackTime = 0;       // seconds played (may exceed the duration)
    float timeScale = 1;
    float delay = 0;           // queued: starts once the entry before has played this long
    float mixDuration = 0;
    int track = 0;

    bool IsComplete() const { return trackTime >= duration; }
    float AnimationTime() const;   // where in the clip it stands

private:
    friend class AnimationState;
    const AnimationClip* clip = nullptr;
    double shown = -1;         // track time of the last event pass
    int loopsDone = 0;
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr) : data_(std::move(data)) {}

    float timeScale = 1;
    Delegate<const std::string&, const std::string&> onEvent;   // animation, event
    Delegate<const std::string&> onComplete;                    // animation: an end or a loop reached

    // Unknown names are logged and give null; the track is left as it was.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay);
    void ClearTracks();
    void ClearTrack(int track);
    TrackEntry* GetCurrent(int track);
    const TrackEntry* GetCurrent(int track) const;
    const std::deque<std::unique_ptr<TrackEntry>>* Queue(int track) const;

    void SetMix(std::string_view from, std::string_view to, float duration);
    float GetMix(std::string_view from, std::string_view to) const;
    float defaultMix = 0;

    void Update(float delta);
    void Apply(Skeleton& skeleton);   // poses the skeleton and hands out the collected events

    std::deque<std::string>* journal = nullptr;

private:
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::deque<std::unique_ptr<TrackEntry>> queue;
    };
    struct Fired {
        std::string animation, event;
    };
    Track& At(int track);
    std::unique_ptr<TrackEntry> Make(int track, std::string_view name, bool loop);
    void Collect(TrackEntry& e, double upTo);
    void Note(std::string what);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    std::vector<std::pair<std::string, float>> mixes_;   // "from\nto" -> seconds
    std::vector<Fired> fired_;
    std::vector<std::string> completed_;
    std::vector<const AnimationEventKey*> scratch_;
};

}  // namespace engine
