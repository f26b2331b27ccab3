#pragma once
// The audio device of one world. Without Attach a world is silent, which is what headless runs
// and tests want; the game attaches a real device when it opens a window.
//
//   engine::Audio::Attach(world, engine::Audio::Mode::Device);   // falls back to silent

#include "engine/audio/AudioDevice.h"

#include <memory>

namespace engine {

class World;

class Audio {
public:
    enum class Mode { Silent, Device };

    static AudioDevice& Attach(World& world, Mode mode);
    static AudioDevice& Of(World& world);
    static AudioDevice& current();

    std::unique_ptr<AudioDevice> device;
};

}  // namespace engine
