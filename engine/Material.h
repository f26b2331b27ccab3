#pragma once
// A render material stand-in: shader keywords and float properties by id. Materials are shared,
// so a change shows on every object that draws with one.

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class Shader {
public:
    // The same name always gives the same id, within a run.
    static int PropertyToID(std::string_view name);
};

class Material {
public:
    explicit Material(std::string name = {}) : name(std::move(name)) {}

    std::string name;

    void EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }
    void DisableKeyword(std::string_view keyword) { keywords_.erase(std::string(keyword)); }
    bool IsKeywordEnabled(std::string_view keyword) const { return keywords_.count(std::string(keyword)) != 0; }

    void SetFloat(int property, float value) { floats_[property] = value; }
    void SetInt(int property, int value) { floats_[property] = static_cast<float>(value); }
    float GetFloat(int property) const {
        auto it = floats_.find(property);
        return it == floats_.end() ? 0.0f : it->second;
    }
    bool HasProperty(int property) const { return floats_.count(property) != 0; }

private:
    std::unordered_set<std::string> keywords_;
    std::unordered_map<int, float> floats_;
};

}  // namespace engine
