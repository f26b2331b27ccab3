/*
 * Keeps a list of path legs with an index into it, and turns them into notifications for whatever
 * moves the object. SetDestination fills the list from the map's graph, Update raises the events
 * of the current leg, and the two Complete calls step onward until the list is empty, which means
 * idle. legStarted_ separates a link still ahead, which new orders may drop, from one under way,
 * which they keep. While enabled, the agent also enters itself in its map's agent list.
 */
#include "engine/path/PathAgent.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/path/PathMap.h"

#include <algorithm>

namespace engine {

// An explicitly set map wins, then the one the agent registered with while that is active; the
// world search runs only when neither serves.
PathMap* PathAgent::Map() const {
    if (PathMap* m = map.get()) return m;
    if (registeredWith_ && registeredWith_->isActiveAndEnabled()) return registeredWith_;
    return gameObject().world().FindObjectOfType<PathMap>();
}

const PathSegment* PathAgent::Segment(int index) const {
    PathMap* m = Map();
    if (!m || index < 0 || static_cast<std::size_t>(index) >= m->graph().segments().size()) return nullptr;
    return &m->graph().segments()[static_cast<std::size_t>(index)];
}

// ---- orders -------------------------------------------------------------------------------

bool PathAgent::SetDestination(Vector2 goal) {
    PathMap* m = Map();
    if (!m || !m->loaded()) return false;
    const bool midLink = isOnLink() && legStarted_;
    Vector2 from = midLink ? legs_[leg_].end : position();
    auto plan = m->graph().Plan(from, goal);
    if (!plan) return false;
    if (midLink) {
        // The link is copied out before assign overwrites legs_. legStarted_ and timeOnLink_ stay
        // as they are, so the link's start notification isn't raised twice and its clock runs on.
        PathLeg link = legs_[leg_];
        legs_.assign(1, link);
        legs_.insert(legs_.end(), plan->begin(), plan->end());
        leg_ = 0;
    } else {
        legs_ = std::move(*plan);
        leg_ = 0;
        legStarted_ = false;
    }
    // The stored destination is the point on the surface: a goal of (4, 2) above a flat floor at
    // height 0 is kept as (4, 0).
    auto snapped = m->graph().Nearest(goal, m->graph().maxSnapDistance);
    destination_ = snapped ? snapped->point : goal;
    return true;
}

bool PathAgent::SetRandomDestination() {
    PathMap* m = Map();
    if (!m || !m->loaded()) return false;
    Vector2 from = isOnLink() && legStarted_ ? legs_[leg_].end : position();
    auto point = m->graph().RandomReachablePoint(from, gameObject().world().Rng());
    return point && SetDestination(*point);
}

void PathAgent::Stop() {
    if (isOnLink() && legStarted_) {
        PathLeg link = legs_[leg_];
        legs_.assign(1, link);
        leg_ = 0;
        destination_ = link.end;
        return;
    }
    legs_.clear();
    leg_ = 0;
    legStarted_ = false;
}

void PathAgent::Advance() {
    ++leg_;
    legStarted_ = false;
    timeOnLink_ = 0;
    // Past the last leg the list is emptied, because isIdle and isFollowingPath look only at
    // whether legs_ is empty, and isOnLink would index it with leg_.
    if (leg_ >= legs_.size()) {
        legs_.clear();
        leg_ = 0;
    }
}

// Ignored on a link or when idle, so a late call from a mover can't skip a leg of the other kind.
void PathAgent::CompleteSegmentTraversal() {
    if (isFollowingPath() && !legs_[leg_].onLink) Advance();
}

void PathAgent::CompleteLinkTraversal() {
    if (isOnLink()) Advance();
}

// ---- state --------------------------------------------------------------------------------

Vector2 PathAgent::position() const { return transform().position().xy(); }

void PathAgent::SetPosition(Vector2 p) {
    float z = transform().position().z;
    transform().SetPosition({p.x, p.y, z});
}

Vector2 PathAgent::currentSubGoal() const { return isFollowingPath() ? legs_[leg_].end : position(); }

Vector2 PathAgent::segmentPoint() const {
    if (!isFollowingPath()) return position();
    const PathSegment* s = Segment(legs_[leg_].segment);
    return s ? s->a : legs_[leg_].start;
}

Vector2 PathAgent::segmentTangent() const {
    if (!isFollowingPath()) return {1, 0};
    const PathSegment* s = Segment(legs_[leg_].segment);
    return s ? s->tangent() : Vector2{1, 0};
}

Vector2 PathAgent::segmentNormal() const {
    const PathSegment* s = isFollowingPath() ? Segment(legs_[leg_].segment) : nullptr;
    return s ? s->normal : Vector2{0, 1};
}

// A walking leg that leads to a link already holds the link's landing segment as nextSegment, so
// the coming slope can be read before the link begins.
Vector2 PathAgent::nextSegmentNormal() const {
    const PathSegment* s = isFollowingPath() ? Segment(legs_[leg_].nextSegment) : nullptr;
    return s ? s->normal : segmentNormal();
}

Vector2 PathAgent::linkStart() const { return isOnLink() ? legs_[leg_].start : position(); }

int PathAgent::linkIndex() const { return isOnLink() ? legs_[leg_].link : -1; }

std::string PathAgent::linkType() const {
    PathMap* m = Map();
    int l = linkIndex();
    if (!m || l < 0 || static_cast<std::size_t>(l) >= m->graph().links().size()) return {};
    return m->graph().links()[static_cast<std::size_t>(l)].type;
}

bool PathAgent::linkCanBeCrossed() const {
    PathMap* m = Map();
    return m && m->CanCross(linkIndex());
}

Transform* PathAgent::linkObject() const {
    PathMap* m = Map();
    return m ? m->LinkObject(linkIndex()) : nullptr;
}

float PathAgent::LinkTravelCost(Vector2 a, Vector2 b) const {
    PathMap* m = Map();
    int l = linkIndex();
    if (!m || l < 0 || static_cast<std::size_t>(l) >= m->graph().links().size()) return 0;
    return m->graph().links()[static_cast<std::size_t>(l)].TravelCost(a, b);
}

// ---- the frame ----------------------------------------------------------------------------

void PathAgent::OnEnable() { Register(); }

void PathAgent::Register() {
    if (PathMap* m = Map(); m && m != registeredWith_) {
        m->agents_.push_back(this);
        registeredWith_ = m;
    }
}

void PathAgent::OnDisable() {
    if (registeredWith_) {
        auto& list = registeredWith_->agents_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        registeredWith_ = nullptr;
    }
}

void PathAgent::OnDestroy() { OnDisable(); }

void PathAgent::Update() {
    if (!registeredWith_) Register();   // the map may have come after the agent
    if (!isFollowingPath()) return;
    if (!legStarted_) {
        // Set before the handlers run, so a new order given on the first frame of a link finds the
        // link under way and keeps it.
        legStarted_ = true;
        timeOnLink_ = 0;
        if (legs_[leg_].onLink)
            onLinkTraversalStart.Raise(*this);
        else
            onSegmentTraversalStart.Raise(*this);
        // Completing the leg, or giving a new order on a segment, clears legStarted_; the new leg
        // then gets its start notification on the next Update.
        if (!isFollowingPath() || !legStarted_) return;   // the handler finished or replaced the leg
    }
    if (legs_[leg_].onLink) {
        timeOnLink_ += Time::deltaTime();
        onLinkTraversal.Raise(*this);
    } else {
        onSegmentTraversal.Raise(*this);
    }
}

}  // namespace engine
