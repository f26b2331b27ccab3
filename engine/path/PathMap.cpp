/*
 * Loads a path graph from a JSON asset and builds the scene objects its links ask for. Load parses
 * the text and hands the result to SetGraph, which destroys the objects of the graph before it and
 * builds new ones. linkObjects_ and elevators_ run parallel to the graph's links, one slot per
 * link index, and a slot stays empty where the link has no object or no platform. The lookups and
 * CanCross depend on that match.
 */
#include "engine/path/PathMap.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/path/ElevatorPlatform.h"
#include "engine/path/PathAgent.h"

#include <cmath>

namespace engine {

namespace {
std::optional<Vector2> Point(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return std::nullopt;
    return Vector2{(*it)[0].get<float>(), (*it)[1].get<float>()};
}

float Number(const nlohmann::json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}
}  // namespace

void PathMap::Awake() {
    if (!resourcePath_.empty()) Load(resourcePath_);
}

void PathMap::OnDestroy() {
    // Agents keep a pointer back to this map, so it is cleared before the map goes.
    for (PathAgent* a : agents_) a->registeredWith_ = nullptr;
    agents_.clear();
}

bool PathMap::Load(std::string_view resourcePath) {
    World& w = gameObject().world();
    auto text = w.Assets().LoadText(resourcePath);
    std::string error;
    std::optional<PathGraph> graph;
    if (!text) {
        error = "not found";
    } else {
        // With exceptions turned off by the last argument, bad text comes back as a discarded
        // value.
        auto data = nlohmann::json::parse(*text, nullptr, false);
        if (data.is_discarded())
            error = "not valid JSON";
        else
            graph = PathGraph::FromJson(data, &error);
    }
    if (!graph) {
        Debug::LogError("path map " + std::string(resourcePath) + ": " + error);
        // An empty graph replaces the old one on failure, so the link objects of the former map go
        // as well.
        SetGraph(PathGraph{});
        loaded_ = false;
        return false;
    }
    SetGraph(std::move(*graph));
    return true;
}

void PathMap::SetGraph(PathGraph graph) {
    graph_ = std::move(graph);
    loaded_ = !graph_.segments().empty();
    for (auto& o : linkObjects_)
        if (o) GameObject::Destroy(o.get());
    // Sizes both lists before BuildLinkObjects writes into them by index.
    linkObjects_.assign(graph_.links().size(), {});
    elevators_.assign(graph_.links().size(), {});
    BuildLinkObjects();
}

void PathMap::BuildLinkObjects() {
    auto& links = graph_.links();
    for (std::size_t i = 0; i < links.size(); ++i) {
        const PathLink& l = links[i];
        if (!l.object.is_object()) continue;
        GameObject& o = GameObject::Create("link " + std::to_string(i) + " " + l.type, &gameObject());
        Vector2 at = Point(l.object, "position").value_or((l.start + l.end) * 0.5f);
        Vector2 up = Point(l.object, "up").value_or(Vector2{0, 1}).normalized();
        if (up.sqrMagnitude() == 0) up = {0, 1};
        o.transform().SetPosition(Vector3(at));
        // The angle that turns straight up into `up`: (0, 1) gives 0, (1, 0) gives -90, (-1, 0)
        // gives 90. The map's own world angle comes off because the field is relative to the
        // parent.
        o.transform().localEulerAngles.z = std::atan2(-up.x, up.y) * Mathf::Rad2Deg - transform().eulerAngles().z;
        linkObjects_[i] = &o;
        auto e = l.object.find("elevator");
        if (e == l.object.end() || !e->is_object()) continue;
        GameObject& platform = GameObject::Create("platform", &o);
        platform.layer = 8;
        auto& lift = platform.AddComponent<ElevatorPlatform>();
        if (auto s = e->find("stops"); s != e->end() && s->is_array())
            for (const auto& y : *s)
                if (y.is_number()) lift.stops.push_back(y.get<float>());
        // Without a usable stop the platform rides between the heights of the link's two ends.
        // This also keeps front() below valid.
        if (lift.stops.empty()) lift.stops = {l.start.y, l.end.y};
        lift.speed = std::max(0.01f, Number(*e, "speed", lift.speed));
        lift.wait = std::max(0.0f, Number(*e, "wait", lift.wait));
        lift.width = std::max(0.0f, Number(*e, "width", lift.width));
        platform.transform().SetPosition({at.x, lift.stops.front(), 0});
        lift.Bind(*this, static_cast<int>(i));
        elevators_[i] = &lift;
    }
}

Transform* PathMap::LinkObject(int link) const {
    if (link < 0 || static_cast<std::size_t>(link) >= linkObjects_.size() || !linkObjects_[static_cast<std::size_t>(link)])
        return nullptr;
    return &linkObjects_[static_cast<std::size_t>(link)]->transform();
}

ElevatorPlatform* PathMap::Elevator(int link) const {
    if (link < 0 || static_cast<std::size_t>(link) >= elevators_.size()) return nullptr;
    return elevators_[static_cast<std::size_t>(link)].get();
}

bool PathMap::CanCross(int link) const {
    if (link < 0 || static_cast<std::size_t>(link) >= graph_.links().size()) return false;
    if (!graph_.links()[static_cast<std::size_t>(link)].enabled) return false;
    // An elevator link is closed while its platform moves or is disabled; other links need the
    // flag alone.
    if (ElevatorPlatform* e = Elevator(link)) return e->isActiveAndEnabled() && e->atRest();
    return true;
}

void PathMap::SetLinkEnabled(int link, bool enabled) {
    if (link >= 0 && static_cast<std::size_t>(link) < graph_.links().size())
        graph_.links()[static_cast<std::size_t>(link)].enabled = enabled;
}

}  // namespace engine
