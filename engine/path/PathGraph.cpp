/*
 * Builds a graph of walkable segments and links, from JSON or direct calls, and searches it for
 * routes. Segments must be in place before links, because AddLink snaps both ends to segments
 * already added and refuses when one is too far. No search graph is stored: Plan and
 * RandomReachablePoint have BuildNodes make a fresh one from the link ends and query points, so a
 * change to a link's enabled flag or cost counts from the next call. Plan then runs A* and turns
 * the node chain into legs, while RandomReachablePoint floods the graph and draws from the
 * segments it touched.
 */
#include "engine/path/PathGraph.h"

#include "engine/Random.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace engine {

namespace {
constexpr float kLinkSnap = 0.5f;       // how far a link end may lie from its segment
constexpr float kJoin = 0.01f;          // segment ends this close meet at a corner

std::optional<Vector2> Point(const nlohmann::json& j) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return std::nullopt;
    return Vector2{j[0].get<float>(), j[1].get<float>()};
}

// Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN; the
// clamp prevents that. Normals (0, 1) and (1, 0) give 90.
float TurnDegrees(Vector2 n1, Vector2 n2) {
    float d = std::clamp(Vector2::Dot(n1.normalized(), n2.normalized()), -1.0f, 1.0f);
    return std::acos(d) * Mathf::Rad2Deg;
}

// The message is stored only if the caller gave a place for it. Callers follow the call with a
// comma and std::nullopt, so one statement both reports and returns.
bool Fail(std::string* error, std::string what) {
    if (error) *error = std::move(what);
    return false;
}
}  // namespace

Vector2 UpOf(const Transform& t) {
    float r = t.eulerAngles().z * Mathf::Deg2Rad;
    return {-std::sin(r), std::cos(r)};
}

// Projects p on the line through a and b, then clamps to the ends. For a (0, 0), b (10, 0) and p
// (3, 4), t is 30 / 100 = 0.3 and the result (3, 0). A zero-length segment would divide by 0, so
// it answers a.
Vector2 PathSegment::Closest(Vector2 p, float* along) const {
    Vector2 ab = b - a;
    float l2 = ab.sqrMagnitude();
    float t = l2 > 0 ? Mathf::Clamp01(Vector2::Dot(p - a, ab) / l2) : 0.0f;
    if (along) *along = t;
    return a + ab * t;
}

// ---- building ---------------------------------------------------------------------------

int PathGraph::AddSegment(Vector2 a, Vector2 b, std::optional<Vector2> normal) {
    PathSegment s{a, b, {}};
    if (normal && normal->sqrMagnitude() > 0) {
        s.normal = normal->normalized();
    } else {
        Vector2 t = s.tangent();
        Vector2 n{-t.y, t.x};
        // Without a given normal the side facing up wins. A vertical segment has no such side, so
        // its direction decides: from bottom to top the normal is (-1, 0), from top to bottom (1,
        // 0).
        if (n.y < 0) n = -n;
        s.normal = n.sqrMagnitude() > 0 ? n : Vector2{0, 1};
    }
    segments_.push_back(s);
    return static_cast<int>(segments_.size()) - 1;
}

int PathGraph::AddLink(std::string type, Vector2 start, Vector2 end, std::optional<bool> bidirectional,
                       std::optional<float> cost) {
    auto from = Nearest(start, kLinkSnap);
    auto to = Nearest(end, kLinkSnap);
    if (!from || !to) return -1;
    PathLink link;
    link.type = std::move(type);
    link.from = from->segment;
    link.to = to->segment;
    link.start = from->point;
    link.end = to->point;
    link.bidirectional = bidirectional.value_or(link.type != "fall");
    if (link.type == "corner") {
        link.baseCost = TurnDegrees(segments_[from->segment].normal, segments_[to->segment].normal) / 10;
        link.distanceFactor = 0;
    } else if (link.type == "teleport") {
        link.baseCost = 1;
        link.distanceFactor = 0;
    }
    // A given cost replaces only the base part, so a jump of 5 units with cost 2 totals 7, while a
    // teleport with cost 2 totals 2. Negative costs become 0, as the search relies on edge costs
    // that don't fall below zero.
    if (cost) link.baseCost = std::max(0.0f, *cost);
    links_.push_back(std::move(link));
    return static_cast<int>(links_.size()) - 1;
}

// Compares the ends of each pair of segments once, i before j, and adds a two-way link for each
// meeting. Links already there aren't looked at, so a second call would add the corners again.
void PathGraph::JoinCorners() {
    const int n = static_cast<int>(segments_.size());
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            for (Vector2 ei : {segments_[i].a, segments_[i].b})
                for (Vector2 ej : {segments_[j].a, segments_[j].b}) {
                    if (Vector2::Distance(ei, ej) > kJoin) continue;
                    PathLink link;
                    link.type = "corner";
                    link.from = i;
                    link.to = j;
                    link.start = ei;
                    link.end = ej;
                    link.baseCost = TurnDegrees(segments_[i].normal, segments_[j].normal) / 10;
                    link.distanceFactor = 0;
                    links_.push_back(std::move(link));
                }
}

std::optional<PathGraph> PathGraph::FromJson(const nlohmann::json& data, std::string* error) {
    PathGraph g;
    if (!data.is_object()) return Fail(error, "a path map is a JSON object"), std::nullopt;
    if (auto it = data.find("maxSnapDistance"); it != data.end()) {
        if (!it->is_number()) return Fail(error, "maxSnapDistance is not a number"), std::nullopt;
        g.maxSnapDistance = it->get<float>();
    }
    auto segments = data.find("segments");
    if (segments == data.end() || !segments->is_array() || segments->empty())
        return Fail(error, "a path map needs a list of segments"), std::nullopt;
    for (std::size_t i = 0; i < segments->size(); ++i) {
        const auto& s = (*segments)[i];
        auto a = s.is_object() && s.contains("from") ? Point(s["from"]) : std::nullopt;
        auto b = s.is_object() && s.contains("to") ? Point(s["to"]) : std::nullopt;
        if (!a || !b) return Fail(error, "segment " + std::to_string(i) + " needs from and to points"), std::nullopt;
        std::optional<Vector2> normal;
        if (s.contains("normal")) {
            normal = Point(s["normal"]);
            if (!normal) return Fail(error, "segment " + std::to_string(i) + " has a bad normal"), std::nullopt;
        }
        g.AddSegment(*a, *b, normal);
    }
    // Corners come before the map's own links and take the first link indexes, so a link's place
    // in the JSON list isn't its index in links_.
    g.JoinCorners();
    if (auto links = data.find("links"); links != data.end()) {
        if (!links->is_array()) return Fail(error, "links is not a list"), std::nullopt;
        for (std::size_t i = 0; i < links->size(); ++i) {
            const auto& l = (*links)[i];
            const std::string where = "link " + std::to_string(i);
            if (!l.is_object() || !l.contains("type") || !l["type"].is_string())
                return Fail(error, where + " needs a type"), std::nullopt;
            auto a = l.contains("from") ? Point(l["from"]) : std::nullopt;
            auto b = l.contains("to") ? Point(l["to"]) : std::nullopt;
            if (!a || !b) return Fail(error, where + " needs from and to points"), std::nullopt;
            std::optional<bool> both;
            if (l.contains("bidirectional")) {
                if (!l["bidirectional"].is_boolean()) return Fail(error, where + ": bidirectional is not true or false"), std::nullopt;
                both = l["bidirectional"].get<bool>();
            }
            std::optional<float> cost;
            if (l.contains("cost")) {
                if (!l["cost"].is_number()) return Fail(error, where + ": cost is not a number"), std::nullopt;
                cost = l["cost"].get<float>();
            }
            int id = g.AddLink(l["type"].get<std::string>(), *a, *b, both, cost);
            if (id < 0) return Fail(error, where + " does not start and end on segments"), std::nullopt;
            PathLink& link = g.links_[static_cast<std::size_t>(id)];
            // The object is copied first, as it would overwrite the elevator entry. With no object
            // given, link.object is still JSON null and the key access turns it into an object.
            if (l.contains("object")) link.object = l["object"];
            if (l.contains("elevator")) link.object["elevator"] = l["elevator"];
        }
    }
    return g;
}

// ---- planning ---------------------------------------------------------------------------

std::optional<PathGraph::Snap> PathGraph::Nearest(Vector2 p, float within) const {
    std::optional<Snap> best;
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        Vector2 q = segments_[i].Closest(p);
        float d = Vector2::Distance(p, q);
        // The limit is inclusive, and the strict comparison lets the earlier segment win a tie,
        // such as a point right on a shared corner.
        if (d <= within && (!best || d < best->distance)) best = Snap{static_cast<int>(i), q, d};
    }
    return best;
}

void PathGraph::BuildNodes(std::vector<Node>& nodes, std::vector<std::vector<Edge>>& edges, const Snap* extra,
                           int extraCount) const {
    nodes.clear();
    auto add = [&](int segment, Vector2 p) {
        float along = 0;
        Vector2 q = segments_[static_cast<std::size_t>(segment)].Closest(p, &along);
        nodes.push_back({segment, along, q});
        return static_cast<int>(nodes.size()) - 1;
    };
    // The query points go in first, so callers can rely on node 0 being the start and, in Plan,
    // node 1 the goal.
    for (int i = 0; i < extraCount; ++i) add(extra[i].segment, extra[i].point);
    std::vector<std::pair<int, int>> linkNodes(links_.size(), {-1, -1});
    for (std::size_t i = 0; i < links_.size(); ++i) {
        if (!links_[i].enabled) continue;
        linkNodes[i] = {add(links_[i].from, links_[i].start), add(links_[i].to, links_[i].end)};
    }
    edges.assign(nodes.size(), {});
    for (std::size_t i = 0; i < links_.size(); ++i) {
        if (!links_[i].enabled) continue;
        const PathLink& l = links_[i];
        float cost = l.TravelCost(l.start, l.end);
        auto [s, e] = linkNodes[i];
        edges[static_cast<std::size_t>(s)].push_back({e, cost, static_cast<int>(i), false});
        if (l.bidirectional) edges[static_cast<std::size_t>(e)].push_back({s, cost, static_cast<int>(i), true});
    }
    // Along each segment, neighbouring points are joined both ways.
    std::vector<std::vector<int>> bySegment(segments_.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) bySegment[static_cast<std::size_t>(nodes[i].segment)].push_back(static_cast<int>(i));
    for (auto& list : bySegment) {
        // Once sorted, each point needs edges only to its neighbours: with points at 0, 3 and 7,
        // going from 0 to 7 costs 3 + 4 by way of the middle one. These edges are also what
        // connects the links that touch one segment.
        std::stable_sort(list.begin(), list.end(), [&](int x, int y) { return nodes[static_cast<std::size_t>(x)].along < nodes[static_cast<std::size_t>(y)].along; });
        for (std::size_t k = 1; k < list.size(); ++k) {
            int x = list[k - 1], y = list[k];
            float d = Vector2::Distance(nodes[static_cast<std::size_t>(x)].p, nodes[static_cast<std::size_t>(y)].p);
            edges[static_cast<std::size_t>(x)].push_back({y, d, -1, false});
            edges[static_cast<std::size_t>(y)].push_back({x, d, -1, false});
        }
    }
}

std::optional<std::vector<PathLeg>> PathGraph::Plan(Vector2 from, Vector2 to) const {
    auto a = Nearest(from, maxSnapDistance);
    auto b = Nearest(to, maxSnapDistance);
    if (!a || !b) return std::nullopt;
    Snap ends[2] = {*a, *b};
    std::vector<Node> nodes;
    std::vector<std::vector<Edge>> edges;
    BuildNodes(nodes, edges, ends, 2);

    // The heuristic never overestimates: no link is cheaper per unit of distance than `ratio`.
    float ratio = 1;
    // A teleport costing 1 across 20 units brings ratio down to 0.05, so a node 40 units from the
    // goal is estimated at 2 rather than 40. Links with almost no length are passed over to keep
    // the division away from zero.
    for (const PathLink& l : links_) {
        float d = Vector2::Distance(l.start, l.end);
        if (l.enabled && d > 1e-3f) ratio = std::min(ratio, l.TravelCost(l.start, l.end) / d);
    }
    ratio = std::max(ratio, 0.0f);
    const Vector2 goal = nodes[1].p;
    const std::size_t n = nodes.size();
    std::vector<float> cost(n, std::numeric_limits<float>::infinity());
    std::vector<std::pair<int, Edge>> came(n, {-1, Edge{}});
    std::vector<bool> done(n, false);
    using Item = std::tuple<float, std::uint64_t, int>;   // f, order of insertion, node
    // std::greater brings the smallest f out first; the insertion number settles equal ones first
    // in, first out, so the choice between equal routes is repeatable.
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    std::uint64_t order = 0;
    cost[0] = 0;
    open.emplace(ratio * Vector2::Distance(nodes[0].p, goal), order++, 0);
    while (!open.empty()) {
        int at = std::get<2>(open.top());
        open.pop();
        // A node is queued again whenever a cheaper way to it is found; its older entries surface
        // later and are dropped here.
        if (done[static_cast<std::size_t>(at)]) continue;
        done[static_cast<std::size_t>(at)] = true;
        if (at == 1) break;
        for (const Edge& e : edges[static_cast<std::size_t>(at)]) {
            float c = cost[static_cast<std::size_t>(at)] + e.cost;
            if (c < cost[static_cast<std::size_t>(e.to)]) {
                cost[static_cast<std::size_t>(e.to)] = c;
                came[static_cast<std::size_t>(e.to)] = {at, e};
                open.emplace(c + ratio * Vector2::Distance(nodes[static_cast<std::size_t>(e.to)].p, goal), order++, e.to);
            }
        }
    }
    if (!done[1]) return std::nullopt;

    std::vector<std::pair<int, Edge>> steps;
    // Follows the predecessors back from the goal, then turns the list round. came[at] pairs the
    // previous node with the edge leading into at, so each step's target is e.to.
    for (int at = 1; at != 0; at = came[static_cast<std::size_t>(at)].first) steps.push_back(came[static_cast<std::size_t>(at)]);
    std::reverse(steps.begin(), steps.end());
    std::vector<PathLeg> legs;
    for (const auto& [fromNode, e] : steps) {
        const Node& p = nodes[static_cast<std::size_t>(fromNode)];
        const Node& q = nodes[static_cast<std::size_t>(e.to)];
        if (e.link >= 0) {
            const PathLink& l = links_[static_cast<std::size_t>(e.link)];
            PathLeg leg;
            leg.onLink = true;
            leg.link = e.link;
            leg.segment = e.reversed ? l.to : l.from;
            leg.nextSegment = e.reversed ? l.from : l.to;
            leg.start = e.reversed ? l.end : l.start;
            leg.end = e.reversed ? l.start : l.end;
            legs.push_back(leg);
        } else if (!legs.empty() && !legs.back().onLink && legs.back().segment == p.segment) {
            // Neighbour edges on one segment merge: walking through points at 0, 3 and 7 gives one
            // leg from 0 to 7 instead of two.
            legs.back().end = q.p;
        } else {
            PathLeg leg;
            leg.segment = p.segment;
            leg.start = p.p;
            leg.end = q.p;
            legs.push_back(leg);
        }
    }
    // When the start or goal lies at a link end, the walk to it has no length. Dropping such legs
    // can leave an empty list, which means already there, unlike nullopt for no route.
    legs.erase(std::remove_if(legs.begin(), legs.end(),
                              [](const PathLeg& l) { return !l.onLink && Vector2::Distance(l.start, l.end) < 1e-4f; }),
               legs.end());
    // Done after the erase, as it reads the leg that now follows.
    for (std::size_t i = 0; i < legs.size(); ++i)
        if (!legs[i].onLink)
            legs[i].nextSegment = i + 1 < legs.size() && legs[i + 1].onLink ? legs[i + 1].nextSegment : legs[i].segment;
    return legs;
}

std::optional<Vector2> PathGraph::RandomReachablePoint(Vector2 from, RandomSource& rng) const {
    auto a = Nearest(from, maxSnapDistance);
    if (!a) return std::nullopt;
    std::vector<Node> nodes;
    std::vector<std::vector<Edge>> edges;
    BuildNodes(nodes, edges, &*a, 1);
    std::vector<bool> seen(nodes.size(), false);
    std::vector<int> stack{0};
    seen[0] = true;
    std::vector<bool> reachable(segments_.size(), false);
    while (!stack.empty()) {
        int at = stack.back();
        stack.pop_back();
        // One visited node marks its whole segment, since walking goes both ways along it.
        reachable[static_cast<std::size_t>(nodes[static_cast<std::size_t>(at)].segment)] = true;
        for (const Edge& e : edges[static_cast<std::size_t>(at)])
            if (!seen[static_cast<std::size_t>(e.to)]) {
                seen[static_cast<std::size_t>(e.to)] = true;
                stack.push_back(e.to);
            }
    }
    double total = 0;
    for (std::size_t i = 0; i < segments_.size(); ++i)
        if (reachable[i]) total += segments_[i].length();
    if (total <= 0) return a->point;
    // The draw is spread over the summed lengths, so long segments come up more often. With
    // lengths 2 and 6 and a pick of 4, the first is passed, 4 - 2 = 2 is left, and 2 < 6 selects
    // the second.
    double pick = rng.NextDouble01Exclusive() * total;
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        if (!reachable[i]) continue;
        double len = segments_[i].length();
        // Rounding in the subtractions can leave pick just past the final length; the last segment
        // takes it if reachable, otherwise the snapped start point is returned below.
        if (pick < len || i + 1 == segments_.size()) {
            float t = static_cast<float>(rng.NextDouble01Inclusive());
            return Vector2::Lerp(segments_[i].a, segments_[i].b, t);
        }
        pick -= len;
    }
    return a->point;
}

}  // namespace engine
