#pragma once
// A moving object's path agent. It plans over the map's graph and reports; a mover on the
// same object listens to its notifications, moves the object and tells it when a segment or
// a link is done. Every frame (in the agent's Update) while it follows a path it raises the
// start notification of a new leg, then that leg's per-frame notification.
//
// Stop() and new destinations never leave the object in mid-air: a link already begun is
// crossed to its end first (the new path starts where the link lands).

#include "engine/Component.h"
#include "engine/Delegate.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/path/PathGraph.h"

#include <string>
#include <vector>

namespace engine {

class PathMap;
class Transform;

class PathAgent : public Component {
public:
    // ---- notifications, each with the agent ----
    Delegate<PathAgent&> onLinkTraversalStart;
    Delegate<PathAgent&> onLinkTraversal;          // each frame on a link
    Delegate<PathAgent&> onSegmentTraversalStart;
    Delegate<PathAgent&> onSegmentTraversal;       // each frame on a segment

    Ref<PathMap> map;                              // empty: the first active PathMap

    // ---- orders ----
    bool SetDestination(Vector2 goal);             // false (and nothing changes) when unreachable
    bool SetRandomDestination();                   // a uniform point of the reachable surface
    void Stop();
    void CompleteSegmentTraversal();
    void CompleteLinkTraversal();

    // ---- state ----
    bool isIdle() const { return legs_.empty(); }
    bool isFollowingPath() const { return !legs_.empty(); }
    bool isOnLink() const { return !legs_.empty() && legs_[leg_].onLink; }
    Vector2 position() const;
    void SetPosition(Vector2 p);                   // keeps the object's z
    Vector2 destination() const { return destination_; }
    Vector2 currentSubGoal() const;                // where the current segment leg or link ends
    float timeOnLink() const { return timeOnLink_; }   // game time since the link began
    const std::vector<PathLeg>& path() const { return legs_; }
    std::size_t legIndex() const { return leg_; }

    // ---- the current segment (on a link: the one it leaves) ----
    Vector2 segmentPoint() const;
    Vector2 segmentTangent() const;
    Vector2 segmentNormal() const;
    Vector2 nextSegmentNormal() const;             // on a link: the one it lands on
    Vector2 linkStart() const;

    // ---- the current link ----
    int linkIndex() const;                         // -1 off links
    std::string linkType() const;
    bool linkCanBeCrossed() const;
    Transform* linkObject() const;
    float LinkTravelCost(Vector2 a, Vector2 b) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    friend class PathMap;
    PathMap* Map() const;
    const PathSegment* Segment(int index) const;
    void Advance();
    void Register();                               // with its map, so elevators can carry it

    std::vector<PathLeg> legs_;
    std::size_t leg_ = 0;
    bool legStarted_ = false;
    float timeOnLink_ = 0;
    Vector2 destination_;
    PathMap* registeredWith_ = nullptr;
};

}  // namespace engine
