#pragma once
// A map's walkable graph in the scene, with the scene objects its links need: a ladder's
// object (its position and up direction give the climb line) and an elevator's shaft object,
// whose child "platform" (layer 8) rides between the elevator's stops. Agents find the first
// active PathMap unless they are given one.
//
// A link's "object": {"position": [x, y]?, "up": [x, y]?} (default: the link's middle, up);
// an elevator's "elevator": {"stops": [y, ...], "speed": 2, "wait": 1, "width": 2}.

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/path/PathGraph.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ElevatorPlatform;
class GameObject;
class PathAgent;

class PathMap : public Component {
public:
    PathMap() = default;
    explicit PathMap(std::string resourcePath) : resourcePath_(std::move(resourcePath)) {}

    // Reads a map from the assets ("maps/sample"); bad data is logged and leaves no graph.
    bool Load(std::string_view resourcePath);
    void SetGraph(PathGraph graph);

    bool loaded() const { return loaded_; }
    const PathGraph& graph() const { return graph_; }
    Transform* LinkObject(int link) const;
    ElevatorPlatform* Elevator(int link) const;
    bool CanCross(int link) const;     // enabled, and an elevator's platform is at rest
    void SetLinkEnabled(int link, bool enabled);
    const std::vector<PathAgent*>& agents() const { return agents_; }

    void Awake() override;
    void OnDestroy() override;

private:
    friend class PathAgent;
    void BuildLinkObjects();

    std::string resourcePath_;
    PathGraph graph_;
    bool loaded_ = false;
    std::vector<Ref<GameObject>> linkObjects_;
    std::vector<Ref<ElevatorPlatform>> elevators_;
    std::vector<PathAgent*> agents_;
};

}  // namespace engine
