#pragma once
// A headless world for one test: a temporary data folder (removed afterwards), a seeded random
// source, fixed 1/60 s frames.
//
//   TestWorld w;
//   auto& clock = w.Add<TimeManager>("TimeManager");
//   w.Run(2.0);                       // two seconds of frames

#include "engine/GameObject.h"
#include "engine/World.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

class TestWorld {
public:
    explicit TestWorld(std::uint64_t seed = 1) : dir_(MakeTempDir()), world_(Config(dir_, seed)) {}
    ~TestWorld() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    engine::World& world() { return world_; }
    const std::filesystem::path& dataDir() const { return dir_; }

    // A new active object holding one component of type T.
    template <class T, class... A>
    T& Add(std::string name = "test", A&&... args) {
        return engine::GameObject::Create(std::move(name)).AddComponent<T>(std::forward<A>(args)...);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_.Frame();
    }
    // Frames of 1/60 s of real time covering `seconds`.
    void Run(double seconds) { Step(static_cast<int>(std::lround(seconds / engine::World::kHeadlessFrame))); }

private:
    static std::filesystem::path MakeTempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gametest-XXXXXX").string();
        char* made = ::mkdtemp(pattern.data());
        return made ? std::filesystem::path(made) : std::filesystem::temp_directory_path() / "gametest";
    }
    static engine::WorldConfig Config(const std::filesystem::path& dir, std::uint64_t seed) {
        engine::WorldConfig c;
        c.dataDir = dir;
        c.seed = seed;
        return c;
    }

    std::filesystem::path dir_;
    engine::World world_;
};
