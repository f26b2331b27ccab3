#pragma once
// The walkable graph of a side-view platform map: segments the feet walk along, and links
// between points of two segments that are crossed another way ("corner", "jump", "fall",
// "climb", "elevator", "teleport", or any other name a map gives). Planning is A* over the
// link ends; a path is a list of legs, each along one segment or across one link.
//
// Map data (JSON):
//   {"maxSnapDistance": 3,
//    "segments": [{"from": [x, y], "to": [x, y], "normal": [x, y]?}, ...],
//    "links": [{"type": "jump", "from": [x, y], "to": [x, y], "bidirectional": true?,
//               "cost": c?, "object": {...}?, "elevator": {...}?}, ...]}
// Link ends snap to the nearest segment (within 0.5). Segments that share an end are joined by
// "corner" links of their own. A fall is one-way unless the map says otherwise.
//
// Travel cost of a link between two points: its base cost, plus the distance for the kinds the
// body crosses through space (jump, fall, climb, elevator and other names). A corner costs its
// turn (degrees / 10), a teleport 1, whatever the distance.

#include "engine/Math.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RandomSource;
class Transform;

struct PathSegment {
    Vector2 a, b;
    Vector2 normal;                    // the walking side, unit length

    Vector2 tangent() const { return (b - a).normalized(); }
    float length() const { return (b - a).magnitude(); }
    Vector2 Closest(Vector2 p, float* along = nullptr) const;   // along: 0 at a, 1 at b
};

struct PathLink {
    std::string type;
    int from = -1, to = -1;            // segment indexes
    Vector2 start, end;                // on `from` and on `to`
    bool bidirectional = true;
    float baseCost = 0;
    float distanceFactor = 1;
    bool enabled = true;
    nlohmann::json object;             // the map's description of its scene object, if any

    float TravelCost(Vector2 p, Vector2 q) const { return baseCost + distanceFactor * Vector2::Distance(p, q); }
};

// One step of a path. A link leg crossed backwards has its start and end swapped and its
// `from`/`to` segments likewise.
struct PathLeg {
    bool onLink = false;
    int segment = -1;                  // the segment walked, or the one a link leaves
    int nextSegment = -1;              // the segment a link arrives on
    int link = -1;
    Vector2 start, end;
};

class PathGraph {
public:
    float maxSnapDistance = 3;         // how far a point may lie from the walkable surface

    static std::optional<PathGraph> FromJson(const nlohmann::json& data, std::string* error = nullptr);

    int AddSegment(Vector2 a, Vector2 b, std::optional<Vector2> normal = std::nullopt);
    // Ends snap to the nearest segments; -1 when an end is not on one.
    int AddLink(std::string type, Vector2 start, Vector2 end, std::optional<bool> bidirectional = std::nullopt,
                std::optional<float> cost = std::nullopt);
    void JoinCorners();                // corner links where segments meet; done by FromJson

    struct Snap {
        int segment = -1;
        Vector2 point;
        float distance = 0;
    };
    std::optional<Snap> Nearest(Vector2 p, float within) const;

    // Legs from `from` to `to`, or nothing when either is off the graph or `to` cannot be
    // reached. Already there: no legs.
    std::optional<std::vector<PathLeg>> Plan(Vector2 from, Vector2 to) const;
    std::optional<Vector2> RandomReachablePoint(Vector2 from, RandomSource& rng) const;

    const std::vector<PathSegment>& segments() const { return segments_; }
    const std::vector<PathLink>& links() const { return links_; }
    std::vector<PathLink>& links() { return links_; }

private:
    struct Node {
        int segment;
        float along;
        Vector2 p;
    };
    struct Edge {
        int to;
        float cost;
        int link;                      // -1 along a segment
        bool reversed;
    };
    void BuildNodes(std::vector<Node>& nodes, std::vector<std::vector<Edge>>& edges, const Snap* extra,
                    int extraCount) const;

    std::vector<PathSegment> segments_;
    std::vector<PathLink> links_;
};

// The up direction of a transform (its turned y axis), as links and ladders use it.
Vector2 UpOf(const Transform& t);

}  // namespace engine
