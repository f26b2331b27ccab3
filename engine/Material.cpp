/*
 * Numbers shader property names from 1 in order of first request, under a lock so that threads can
 * share the table.
 */
#include "engine/Material.h"

#include <mutex>

namespace engine {

int Shader::PropertyToID(std::string_view name) {
    static std::mutex mutex;
    static std::unordered_map<std::string, int> ids;
    std::lock_guard lock(mutex);
    auto [it, inserted] = ids.emplace(std::string(name), static_cast<int>(ids.size()) + 1);
    return it->second;
}

}  // namespace engine
