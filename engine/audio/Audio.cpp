/*
 * Gives each world one audio device, kept as a world service. Of returns it, and attaches a silent
 * one on first use if there is none.
 */
#include "engine/audio/Audio.h"

#include "engine/World.h"
#include "engine/audio/MixerAudioDevice.h"

namespace engine {

AudioDevice& Audio::Attach(World& world, Mode mode) {
    std::unique_ptr<AudioDevice> made;
    if (mode == Mode::Device) made = MixerAudioDevice::Create();
    // Reached for silent mode and for a real device that failed to open, so the slot is never left
    // without a device.
    if (!made) made = std::make_unique<SilentAudioDevice>();
    auto slot = std::make_shared<Audio>();
    slot->device = std::move(made);
    AudioDevice& d = *slot->device;
    world.SetService(std::move(slot));
    return d;
}

AudioDevice& Audio::Of(World& world) {
    if (auto* slot = world.Service<Audio>()) return *slot->device;
    return Attach(world, Mode::Silent);
}

AudioDevice& Audio::current() { return Of(World::Current()); }

}  // namespace engine
