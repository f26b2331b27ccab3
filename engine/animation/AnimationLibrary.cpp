/*
 * Loads skeletons and animator controllers for one world, with a single template doing the work
 * for both. A request looks in the map of its type first; on a miss the text is loaded, parsed as
 * JSON and handed to the type's own FromJson. The outcome is stored under the path, so later
 * requests share one immutable object.
 */
#include "engine/animation/AnimationLibrary.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/SkeletonData.h"

namespace engine {

namespace {
template <class T, class Map>
std::shared_ptr<const T> Read(World& world, Map& cache, std::string_view path, const char* what) {
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<const T> made;
    std::string error;
    auto text = world.Assets().LoadText(path);
    if (!text) {
        error = "not found";
    } else {
        // With exceptions off, malformed text comes back as a discarded value, which is tested
        // next.
        auto json = nlohmann::json::parse(*text, nullptr, false);
        if (json.is_discarded()) {
            error = "not valid JSON";
        } else if (auto parsed = T::FromJson(json, &error)) {
            made = std::make_shared<const T>(std::move(*parsed));
        }
    }
    if (!made) Debug::LogError(std::string(what) + " " + std::string(path) + ": " + error);
    // A failure is cached as null too, which keeps a bad path from being loaded and logged again.
    cache.emplace(std::string(path), made);
    return made;
}
}  // namespace

AnimationLibrary& AnimationLibrary::Of(World& world) {
    if (auto* l = world.Service<AnimationLibrary>()) return *l;
    return world.SetService(std::make_shared<AnimationLibrary>(world));
}

std::shared_ptr<const SkeletonData> AnimationLibrary::Skeleton(std::string_view path) {
    auto data = Read<SkeletonData>(world_, skeletons_, path, "skeleton");
    return data;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::Controller(std::string_view path) {
    return Read<AnimatorController>(world_, controllers_, path, "animator");
}

}  // namespace engine
