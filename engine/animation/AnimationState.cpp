/*
 * Plays named animations on numbered tracks, each with one current entry and a queue behind it.
 * Update advances the current entries, hands over to queued ones and gathers events and
 * completions through Collect. Nothing reaches listeners until Apply, which first sets the
 * skeleton's pose and then raises what was gathered, so Update comes before Apply in a frame.
 */
#include "engine/animation/AnimationState.h"

#include "engine/Log.h"
#include "engine/animation/Skeleton.h"

#include <cmath>

namespace engine {

float TrackEntry::AnimationTime() const {
    if (duration <= 0) return 0;
    // A looping entry at 2.5 s of a 1 s clip reads 0.5.
    if (loop) return std::fmod(trackTime, duration);
    return std::min(trackTime, duration);
}

void AnimationState::Note(std::string what) {
    if (!journal) return;
    journal->push_back(std::move(what));
    // Keeps the newest 256 notes.
    if (journal->size() > 256) journal->pop_front();
}

// Creates tracks up to the index on demand and takes a negative index as 0, whereas the lookups
// below return null for both cases. Growing the vector may move the Track objects, so a returned
// reference holds only until the next call; the entries sit behind unique_ptr and stay put.
AnimationState::Track& AnimationState::At(int track) {
    if (track < 0) track = 0;
    if (static_cast<std::size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<std::size_t>(track) + 1);
    return tracks_[static_cast<std::size_t>(track)];
}

std::unique_ptr<TrackEntry> AnimationState::Make(int track, std::string_view name, bool loop) {
    const AnimationClip* clip = data_ ? data_->FindAnimation(name) : nullptr;
    if (!clip) {
        Debug::LogWarning("no animation named " + std::string(name));
        return nullptr;
    }
    auto e = std::make_unique<TrackEntry>();
    e->animation = clip->name;
    e->duration = clip->duration;
    e->loop = loop;
    e->track = track;
    e->clip = clip;
    return e;
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    // Made before At is called, so an unknown name neither creates a track nor disturbs one.
    auto e = Make(track, name, loop);
    if (!e) return nullptr;
    Note("SetAnimation " + std::to_string(track) + " " + e->animation + (loop ? " loop" : ""));
    Track& t = At(track);
    // Has to read the outgoing entry's name before that entry is replaced below. The duration is
    // only recorded on the new entry; Apply shows one animation at a time.
    if (t.current) e->mixDuration = GetMix(t.current->animation, e->animation);
    t.queue.clear();
    // Destroys the previous entry, so pointers to it from earlier calls end here, as do those to
    // the queue just cleared.
    t.current = std::move(e);
    return t.current.get();
}

// Queues behind the last entry of the track, or makes the new entry current if there is none. A
// positive delay is the play time the preceding entry must reach; otherwise it is an offset from
// that entry's duration, so after a 2 s clip a delay of -0.5 starts the next at 1.5. For a looping
// predecessor this means the end of its first loop.
TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    auto e = Make(track, name, loop);
    if (!e) return nullptr;
    Note("AddAnimation " + std::to_string(track) + " " + e->animation + (loop ? " loop" : ""));
    Track& t = At(track);
    TrackEntry* last = !t.queue.empty() ? t.queue.back().get() : t.current.get();
    if (!last) {
        // Nothing playing: it starts after the delay.
        e->trackTime = -std::max(delay, 0.0f);
        // The negative track time counts up to 0; until then Collect and Apply pass the entry
        // over.
        t.current = std::move(e);
        return t.current.get();
    }
    // A delay of 0 or less counts from the end of the one before.
    e->delay = delay <= 0 ? std::max(last->duration + delay, 0.0f) : delay;
    e->mixDuration = GetMix(last->animation, e->animation);
    t.queue.push_back(std::move(e));
    return t.queue.back().get();
}

void AnimationState::ClearTracks() {
    Note("ClearTracks");
    // Events already gathered are kept and still go out with the next Apply.
    tracks_.clear();
}

void AnimationState::ClearTrack(int track) {
    Note("ClearTrack " + std::to_string(track));
    // Emptied in place, so the other tracks keep their indices.
    if (track >= 0 && static_cast<std::size_t>(track) < tracks_.size()) tracks_[static_cast<std::size_t>(track)] = {};
}

TrackEntry* AnimationState::GetCurrent(int track) {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<std::size_t>(track)].current.get();
}

const TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<std::size_t>(track)].current.get();
}

const std::deque<std::unique_ptr<TrackEntry>>* AnimationState::Queue(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
    return &tracks_[static_cast<std::size_t>(track)].queue;
}

void AnimationState::SetMix(std::string_view from, std::string_view to, float duration) {
    // The line break separates the names, so "ab" to "c" and "a" to "bc" get different keys.
    std::string key = std::string(from) + "\n" + std::string(to);
    for (auto& [k, v] : mixes_)
        if (k == key) {
            v = duration;
            return;
        }
    mixes_.emplace_back(std::move(key), duration);
}

float AnimationState::GetMix(std::string_view from, std::string_view to) const {
    std::string key = std::string(from) + "\n" + std::string(to);
    for (const auto& [k, v] : mixes_)
        if (k == key) return v;
    return defaultMix;
}

// Gathers what the entry passed between its last pass and upTo, then moves that mark forward. The
// mark starts at -1 so that an event at time 0 lies beyond it on the first pass.
void AnimationState::Collect(TrackEntry& e, double upTo) {
    if (upTo < 0) return;   // still waiting out its delay
    scratch_.clear();
    EventsBetween(*e.clip, e.loop, e.shown, upTo, scratch_);
    for (const AnimationEventKey* k : scratch_) fired_.push_back({e.animation, k->name});
    // Ends and loop ends reached.
    if (e.duration > 0) {
        int loops = e.loop ? static_cast<int>(std::floor(upTo / e.duration)) : (upTo >= e.duration ? 1 : 0);
        if (!e.loop) loops = std::min(loops, 1);
        // Several loops crossed in one pass report one completion: going from 0.9 to 3.2 in a 1 s
        // clip moves loopsDone from 0 to 3 and adds the name once.
        if (loops > e.loopsDone) {
            e.loopsDone = loops;
            completed_.push_back(e.animation);
        }
    }
    e.shown = upTo;
}

void AnimationState::Update(float delta) {
    for (Track& t : tracks_) {
        if (!t.current) continue;
        TrackEntry* e = t.current.get();
        e->trackTime += delta * timeScale * e->timeScale;
        // Hand over to queued entries whose start has come.
        while (!t.queue.empty() && e->trackTime >= t.queue.front()->delay) {
            float over = e->trackTime - t.queue.front()->delay;
            Collect(*e, t.queue.front()->delay);
            t.current = std::move(t.queue.front());
            t.queue.pop_front();
            e = t.current.get();
            e->trackTime = over;
        }
        Collect(*e, e->trackTime);
    }
}

void AnimationState::Apply(Skeleton& skeleton) {
    for (Track& t : tracks_)
        if (t.current && t.current->trackTime >= 0) {
            skeleton.poseAnimation = t.current->animation;
            skeleton.poseTime = t.current->AnimationTime();
            break;   // track 0 (the lowest in use) decides the pose shown
        }
    // Listeners may set new animations; they see the state as it now stands.
    std::vector<Fired> fired;
    // Swapped out before raising, so whatever a listener causes to be gathered lands in fresh
    // lists instead of the ones being walked.
    fired.swap(fired_);
    std::vector<std::string> completed;
    completed.swap(completed_);
    for (const Fired& f : fired) onEvent.Raise(f.animation, f.event);
    for (const std::string& c : completed) onComplete.Raise(c);
}

}  // namespace engine
