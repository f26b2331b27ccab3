#pragma once
// Moves its object along the path its PathAgent planned: along segments, and across the links
// between them (corners, jumps, falls, teleports, climbs, elevators). The agent plans and
// reports; this decides where the object is each frame and tells the agent when a leg is done.
// Teleport links wait for a cool-down flag: the skill controller's shared one for the player
// character, the mover's own for a summon.

#include "engine/Component.h"
#include "engine/Delegate.h"
#include "engine/Math.h"

#include <limits>

namespace engine {
class PathAgent;
class Transform;
}  // namespace engine

class TransformBasedMovementFix : public engine::Component {
public:
    enum FeatureFlags : unsigned {
        SegmentMovement = 1,
        JumpLinks = 2,
        CornerLinks = 4,
        FallLinks = 8,
        TeleportLinks = 16,
        ClimbLinks = 32,
        ElevatorLinks = 64,
        OtherLinks = 128,
    };

    // Moves from pos towards goal by amount; true (and newPos = goal) when it gets there.
    static bool MoveTo(engine::Vector2 pos, engine::Vector2 goal, float amount, engine::Vector2& newPos);
    // The same after projecting both points on the line through segPoint along segTangent.
    static bool MoveAlongSegment(engine::Vector2 pos, engine::Vector2 goal, engine::Vector2 segPoint,
                                 engine::Vector2 segTangent, float amount, engine::Vector2& newPos);

    void SetTeleportCool();          // the character's shared teleport flag back on
    void SetTeleportSummonCool();    // this summon's own flag back on

    // World units per second. Jump, fall and climb speeds stay positive.
    float movementSpeed = 5;
    float cornerSpeed = 100;
    float jumpSpeed = 5;
    float fallSpeed = 5;
    float climbSpeed = 5;
    bool enableAgentRotation = true;
    unsigned enabledFeatures = 0xFF;
    bool isSummon = false;
    bool isReadyTeleport = true;     // a summon's own teleport readiness

    // The link under way (read by tests and the character's animation).
    float timeOnLink = 0;
    float timeToCompleteLink = 0;
    engine::Vector2 direction;
    float deltaDistance = 0;
    engine::Vector2 storedLinkStart;
    int state = 0;                   // step of a climb or an elevator ride
    engine::Transform* elevatorTrans = nullptr;
    bool handleLinkMovement = false;
    int minNumberOfLinkExecutions = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLinkStart(engine::PathAgent& agent);
    void OnLinkUpdate(engine::PathAgent& agent);
    void OnSegmentUpdate(engine::PathAgent& agent);
    void TeleportStep(engine::PathAgent& agent);
    void ClimbStep(engine::PathAgent& agent);
    void ElevatorStep(engine::PathAgent& agent);
    void ClampSpeeds();

    engine::PathAgent* agent_ = nullptr;
    engine::HandlerId linkStart_ = 0, linkUpdate_ = 0, segmentUpdate_ = 0;
    engine::Vector2 climbLinePoint_, climbLineUp_;
    engine::Vector2 elevatorLinkPos_;   // the link object's position: where the ride starts
};
