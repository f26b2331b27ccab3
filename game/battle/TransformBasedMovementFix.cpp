/*
 * Carries an object along a planned path by answering three PathAgent events. Segment updates
 * slide it along the ground line; a link start works out length, speed and expected time; link
 * updates then move it by the rule for that kind of link. Fields such as timeOnLink,
 * timeToCompleteLink, state and direction hold the link under way and are set afresh at its start.
 * A link ends when both its time and a minimum number of updates are used up, so the step methods
 * finish one by changing those times.
 */
#include "battle/TransformBasedMovementFix.h"

#include "core/ObjectPoolManager.h"
#include "core/GameController.h"
#include "core/SoundManager.h"
#include "skills/SkillController.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/path/PathAgent.h"
#include "engine/path/PathGraph.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

using engine::Vector2;

namespace {

// The z angle (degrees) of a rotation whose up direction is `up`.
float AngleOfUp(Vector2 up) { return std::atan2(-up.x, up.y) * 180.0f / engine::Mathf::PI; }

// Drops the point at a right angle onto the line. With a line through (0,0) along (0,2), the point
// (3,4) lands on (0,4); the direction is normalised first, so its length does not matter.
Vector2 Project(Vector2 p, Vector2 linePoint, Vector2 lineDir) {
    Vector2 d = lineDir.normalized();
    return linePoint + d * Vector2::Dot(p - linePoint, d);
}

// The first transform of the object and its descendants (object first, then children in order)
// whose object is on `layer`.
engine::Transform* FirstOnLayer(engine::Transform& t, int layer) {
    // The object itself is tested before its children, and each child's whole subtree before the
    // next child, so the first match in that order wins. Null tells the caller to keep its own
    // fallback.
    if (t.gameObject().layer == layer) return &t;
    for (engine::Transform* child : t.children())
        if (engine::Transform* found = FirstOnLayer(*child, layer)) return found;
    return nullptr;
}

// Seconds until a teleport is ready again: 0.7 on the NomalStage map, 0.35 elsewhere and also when
// there is no GameController.
float TeleportCoolDelay() {
    GameController* game = GameController::Instance();
    return game && game->nowMap == EnumManager::Maps::NomalStage ? 0.7f : 0.35f;
}

}  // namespace

// ---- helpers ------------------------------------------------------------------------------------

bool TransformBasedMovementFix::MoveTo(Vector2 pos, Vector2 goal, float amount, Vector2& newPos) {
    Vector2 v = goal - pos;
    float d = v.magnitude();
    // Taking arrival first also covers a zero distance, which would otherwise be divided by below.
    // From (0,0) to (3,4) the distance is 5, so an amount of 2 gives (1.2, 1.6), while 5 or more
    // gives the goal exactly.
    if (amount >= d) {
        newPos = goal;
        return true;
    }
    newPos = pos + v * (amount / d);
    return false;
}

bool TransformBasedMovementFix::MoveAlongSegment(Vector2 pos, Vector2 goal, Vector2 segPoint, Vector2 segTangent,
                                                 float amount, Vector2& newPos) {
    // Projecting the current position as well pulls an object that has drifted off the line back
    // onto it. Arrival therefore means the goal's projection, not the raw goal.
    return MoveTo(Project(pos, segPoint, segTangent), Project(goal, segPoint, segTangent), amount, newPos);
}

void TransformBasedMovementFix::SetTeleportCool() {
    if (SkillController* skills = SkillController::Instance()) skills->isReadyTeleport = true;
}

void TransformBasedMovementFix::SetTeleportSummonCool() { isReadyTeleport = true; }

// ---- lifecycle ----------------------------------------------------------------------------------

void TransformBasedMovementFix::Awake() {
    agent_ = gameObject().GetComponent<engine::PathAgent>();
    ClampSpeeds();
}

void TransformBasedMovementFix::ClampSpeeds() {
    // These speeds divide a link's length to give its duration, so zero or a negative value is
    // replaced by a tiny positive one.
    for (float* s : {&jumpSpeed, &fallSpeed, &climbSpeed})
        if (*s <= 0) *s = 0.01f;
}

void TransformBasedMovementFix::OnEnable() {
    if (!agent_) agent_ = gameObject().GetComponent<engine::PathAgent>();
    // An object enabled again starts with its own teleport ready, even if it was disabled during
    // the cool-down.
    isReadyTeleport = true;
    ClampSpeeds();
    if (!agent_) return;
    // The handlers capture this, so the returned ids are kept for OnDisable to remove them.
    // Enabling again adds fresh ones.
    linkStart_ = agent_->onLinkTraversalStart.Add([this](engine::PathAgent& a) { OnLinkStart(a); });
    linkUpdate_ = agent_->onLinkTraversal.Add([this](engine::PathAgent& a) { OnLinkUpdate(a); });
    segmentUpdate_ = agent_->onSegmentTraversal.Add([this](engine::PathAgent& a) { OnSegmentUpdate(a); });
}

void TransformBasedMovementFix::OnDisable() {
    if (!agent_) return;
    agent_->onLinkTraversalStart.Remove(linkStart_);
    agent_->onLinkTraversal.Remove(linkUpdate_);
    agent_->onSegmentTraversal.Remove(segmentUpdate_);
}

// ---- segments -----------------------------------------------------------------------------------

void TransformBasedMovementFix::OnSegmentUpdate(engine::PathAgent& agent) {
    if (!(enabledFeatures & SegmentMovement)) return;
    Vector2 next;
    // The distance is speed times frame time: 5 units per second over 0.02 s moves 0.1. The
    // position is stored before completion is reported, so the agent is already at the end when it
    // goes on.
    bool reached = MoveAlongSegment(agent.position(), agent.currentSubGoal(), agent.segmentPoint(),
                                    agent.segmentTangent(), movementSpeed * engine::Time::deltaTime(), next);
    agent.SetPosition(next);
    if (reached) agent.CompleteSegmentTraversal();
}

// ---- links --------------------------------------------------------------------------------------

void TransformBasedMovementFix::OnLinkStart(engine::PathAgent& agent) {
    const std::string name = agent.linkType();
    unsigned flag = OtherLinks;
    if (name == "corner") flag = CornerLinks;
    else if (name == "fall") flag = FallLinks;
    else if (name == "jump") flag = JumpLinks;
    else if (name == "elevator") flag = ElevatorLinks;
    else if (name == "teleport") flag = TeleportLinks;
    else if (name == "climb") flag = ClimbLinks;
    // Link kinds without a name here fall under OtherLinks. If the kind's flag is off, this
    // component sets up nothing and OnLinkUpdate ignores the link.
    handleLinkMovement = (enabledFeatures & flag) != 0;
    if (!handleLinkMovement) return;

    timeOnLink = 0;
    const Vector2 start = agent.linkStart(), goal = agent.currentSubGoal();
    Vector2 v = goal - start;
    deltaDistance = v.magnitude();
    // A link of zero length gets a zero direction instead of a division by zero.
    direction = deltaDistance > 0 ? v / deltaDistance : Vector2{};
    minNumberOfLinkExecutions = 1;
    storedLinkStart = start;

    float s = 1;
    if (name == "corner") {
        if (enableAgentRotation) {
            s = cornerSpeed;
            // A turning corner is measured by the agent's travel cost rather than by distance. A
            // cost of 90 at a cornerSpeed of 100 takes 0.9 s.
            deltaDistance = agent.LinkTravelCost({}, {});
        } else {
            agent.CompleteLinkTraversal();
            s = 1;
        }
    } else if (name == "fall") {
        s = fallSpeed;
    } else if (name == "climb") {
        s = climbSpeed;
        state = 0;
        engine::Transform* object = agent.linkObject();
        // The climb follows a line through the link object along its up direction. Without an
        // object it is a vertical line through the middle of the link.
        climbLinePoint_ = object ? object->position().xy() : (start + goal) * 0.5f;
        climbLineUp_ = object ? engine::UpOf(*object) : Vector2{0, 1};
        Vector2 a = Project(start, climbLinePoint_, climbLineUp_);
        Vector2 b = Project(goal, climbLinePoint_, climbLineUp_);
        deltaDistance = Vector2::Distance(a, climbLinePoint_) + Vector2::Distance(a, b) + Vector2::Distance(b, goal);
        // One update for each climb stage, since ClimbStep advances by at most one stage per call.
        minNumberOfLinkExecutions = 3;
    } else if (name == "jump") {
        s = jumpSpeed;
    } else if (name == "elevator") {
        s = movementSpeed;
        state = 0;
        minNumberOfLinkExecutions = 4;
        engine::Transform* object = agent.linkObject();
        elevatorTrans = object;
        if (object) {
            // The ride follows the first transform on layer 8, or the link object itself when
            // there is none. The link object's own position is kept separately as the place to
            // stand.
            if (engine::Transform* platform = FirstOnLayer(*object, 8)) elevatorTrans = platform;
            elevatorLinkPos_ = object->position().xy();
        } else {
            elevatorLinkPos_ = start;
        }
    }
    // An elevator's waiting time is unknown, so infinity keeps the link from ending until
    // ElevatorStep sets a real duration for the walk off.
    timeToCompleteLink = name == "elevator" ? std::numeric_limits<float>::infinity() : deltaDistance / s;
}

void TransformBasedMovementFix::OnLinkUpdate(engine::PathAgent& agent) {
    if (!handleLinkMovement) return;
    // Capping the time makes the last step exact: a fall of length 10 at speed 5 has T = 2, and at
    // t = 2 it has covered 10, however long the frame was.
    timeOnLink = std::min(timeToCompleteLink, timeOnLink + engine::Time::deltaTime());
    const std::string name = agent.linkType();
    const float t = timeOnLink, T = timeToCompleteLink;
    if (name == "corner") {
        float from = AngleOfUp(agent.segmentNormal()), to = AngleOfUp(agent.nextSegmentNormal());
        // The remainder picks the shorter way round, within 180 degrees either way. From 170 to
        // -170 the raw difference is -340, which becomes a turn of 20.
        float turn = std::remainder(to - from, 360.0f);
        float span = deltaDistance / cornerSpeed;
        // Progress follows the agent's own link time, not timeOnLink. A corner that takes no time
        // jumps straight to its final angle.
        float k = span > 0 ? std::clamp(agent.timeOnLink() / span, 0.0f, 1.0f) : 1.0f;
        transform().localEulerAngles.z = from + turn * k;
    } else if (name == "fall") {
        agent.SetPosition(storedLinkStart + direction * fallSpeed * t);
    } else if (name == "teleport") {
        // A summon checks its own flag, other movers the shared one; without a SkillController the
        // latter are not ready. Returning early also skips the completion test below, so waiting
        // cannot end the link.
        bool ready = isSummon ? isReadyTeleport : (SkillController::Instance() && SkillController::Instance()->isReadyTeleport);
        if (!ready) return;     // wait at the link start until the flag is back
        TeleportStep(agent);
    } else if (name == "climb") {
        ClimbStep(agent);
    } else if (name == "elevator") {
        ElevatorStep(agent);
    } else {
        // Jumps and every other kind: an arc 0.3 x the link's length high.
        agent.SetPosition(storedLinkStart + direction * jumpSpeed * t +
                          Vector2{0, deltaDistance * 0.3f * std::sin(engine::Mathf::PI * t / T)});
    }
    // The count drops on each update that gets this far, and the times are read after the step has
    // run, so a change made by the step takes effect in the same update.
    if (--minNumberOfLinkExecutions <= 0 && timeOnLink >= timeToCompleteLink) agent.CompleteLinkTraversal();
}

void TransformBasedMovementFix::TeleportStep(engine::PathAgent& agent) {
    const Vector2 goal = agent.currentSubGoal();
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    if (engine::GameObject* effect = pools ? pools->Spawn("Teleport") : nullptr)
        effect->transform().SetPosition({goal.x, goal.y, 0});
    agent.SetPosition(goal);
    // Pushes the elapsed time past the duration, so the completion test in OnLinkUpdate passes
    // right after this step instead of after the link's nominal time.
    timeOnLink = timeToCompleteLink + 1;
    if (SoundManager* sound = SoundManager::Instance()) sound->Teleport();
    const float delay = TeleportCoolDelay();
    if (isSummon) {
        // The flag goes off now and the delayed call turns it back on, so a following teleport
        // link has to wait. Each branch must clear and restore the same flag.
        isReadyTeleport = false;
        Invoke("SetTeleportSummonCool", delay, [this] { SetTeleportSummonCool(); });
    } else {
        if (SkillController* skills = SkillController::Instance()) skills->isReadyTeleport = false;
        Invoke("SetTeleportCool", delay, [this] { SetTeleportCool(); });
    }
}

// Walks three legs: onto the climb line, along it to the goal's level, then off to the goal. With
// a vertical line at x = 2, start (0,0) and goal (4,6), the waypoints are (2,0), (2,6) and (4,6).
// Distance left over at a waypoint is not carried into the next leg.
void TransformBasedMovementFix::ClimbStep(engine::PathAgent& agent) {
    const float step = climbSpeed * engine::Time::deltaTime();
    const Vector2 goal = agent.currentSubGoal();
    Vector2 next;
    if (state == 0) {
        if (MoveTo(agent.position(), Project(storedLinkStart, climbLinePoint_, climbLineUp_), step, next)) state = 1;
    } else if (state == 1) {
        if (MoveTo(agent.position(), Project(goal, climbLinePoint_, climbLineUp_), step, next)) state = 2;
    } else {
        // Arrival sets the duration to zero, so the link can end in this update even if the
        // estimate was longer.
        if (MoveTo(agent.position(), goal, step, next)) timeToCompleteLink = 0;
    }
    agent.SetPosition(next);
}

void TransformBasedMovementFix::ElevatorStep(engine::PathAgent& agent) {
    Vector2 p = agent.position();
    const float dt = engine::Time::deltaTime();
    const Vector2 platform = elevatorTrans ? elevatorTrans->position().xy() : p;
    switch (state) {
        case 0:
            // Waits until the link can be crossed and the platform is within 0.1 of the object's
            // height, then takes the platform's exact height and faces it.
            if (agent.linkCanBeCrossed() && std::fabs(p.y - platform.y) < 0.1f) {
                state = 1;
                direction = {platform.x - storedLinkStart.x >= 0 ? 1.0f : -1.0f, 0};
                p.y = platform.y;
            }
            break;
        case 1:
            p = p + direction * movementSpeed * dt;
            // Multiplying by the direction makes one test serve both ways. Going left to 3, a
            // position of 2.9 gives -1 * -0.1 = 0.1, so the spot has been passed and x is set to
            // it.
            if (direction.x * (p.x - elevatorLinkPos_.x) >= 0) {
                state = 2;
                p.x = elevatorLinkPos_.x;
            }
            break;
        case 2: {
            const Vector2 goal = agent.currentSubGoal();
            if (agent.linkCanBeCrossed() && std::fabs(p.y - goal.y) < 0.1f) {
                state = 3;
                direction = {goal.x - p.x >= 0 ? 1.0f : -1.0f, 0};
                // The clock restarts here and the infinite duration gives way to the walk off: 2
                // units at speed 5 take 0.4 s, after which OnLinkUpdate can end the link.
                timeOnLink = 0;
                timeToCompleteLink = std::fabs(goal.x - p.x) / movementSpeed;
                p.y = goal.y;
            }
            break;
        }
        default:
            p = p + direction * movementSpeed * dt;
            break;
    }
    agent.SetPosition(p);
}
