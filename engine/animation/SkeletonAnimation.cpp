/*
 * Ties a skeleton and its animation state to a game object. Awake finds the data and Attach builds
 * both parts from it, sharing one call journal. Each Update then advances the state and applies it
 * to the skeleton, while the state's events are passed on to the object's components.
 */
#include "engine/animation/SkeletonAnimation.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/animation/AnimationLibrary.h"

#include <exception>

namespace engine {

void SkeletonAnimation::Awake() {
    // Data given to the constructor wins; the library is asked only when there is a path and no
    // data yet.
    if (!data_ && !dataPath_.empty()) data_ = AnimationLibrary::Of(gameObject().world()).Skeleton(dataPath_);
    Attach();
}

void SkeletonAnimation::Attach() {
    // Both parts are replaced whole, so the journal pointers and the event handler have to be set
    // after this.
    skeleton_ = Skeleton(data_);
    state_ = AnimationState(data_);
    skeleton_.journal = &calls_;
    state_.journal = &calls_;
    if (data_)
        if (const Skin* base = data_->FindSkin("default")) {
            auto skin = std::make_shared<Skin>(base->name());
            skin->CopySkin(base);
            skeleton_.SetSkin(std::move(skin));
            // SetSkin above has just noted itself; clearing leaves the journal empty for the
            // callers' own calls.
            calls_.clear();
        }
    eventHandler_ = state_.onEvent.Add([this](const std::string&, const std::string& event) {
        GameObject& o = gameObject();
        const auto& list = o.components();
        // The size is read again on each step and the entry fetched by index, so a handler that
        // adds a component does not upset the loop.
        for (std::size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i].get();
            if (!c->isActiveAndEnabled()) continue;
            try {
                c->OnAnimationEvent(event);
            } catch (const std::exception& e) {
                // An exception is logged here, so one failing component does not keep the event
                // from the rest.
                Debug::LogException("OnAnimationEvent " + event + " of " + o.name() + ": " + e.what(), CurrentStackTrace());
            }
        }
    });
}

bool SkeletonAnimation::HasAnimation(std::string_view name) const { return data_ && data_->FindAnimation(name); }

std::string SkeletonAnimation::animationName() const {
    const TrackEntry* e = state_.GetCurrent(0);
    return e ? e->animation : std::string();
}

void SkeletonAnimation::SetAnimationName(std::string_view name) {
    TrackEntry* e = state_.GetCurrent(0);
    // The loop flag counts too: the same name with a changed `loop` is set again.
    if (e && e->animation == name && e->loop == loop) return;
    state_.SetAnimation(0, name, loop);
}

TrackEntry* SkeletonAnimation::PlayFromSetupPose(std::string_view name, bool loopIt) {
    state_.ClearTracks();
    TrackEntry* e = state_.SetAnimation(0, name, loopIt);
    // This empties the pose, so it comes before Apply, which fills in the new one.
    skeleton_.SetToSetupPose();
    state_.Update(0);
    state_.Apply(skeleton_);
    return e;
}

void SkeletonAnimation::Update() {
    state_.Update(Time::deltaTime() * timeScale);
    state_.Apply(skeleton_);
}

}  // namespace engine
