#pragma once
// A sound by resource path: its length (read from the WAV header) and the file a device plays.
// A clip without a file is silent but keeps a length, so headless runs and tests time it the
// same way: a source plays it for that long.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AudioClip {
public:
    static constexpr float kSilentLength = 0.5f;   // seconds, for a clip whose file is missing

    // "audio/ui_click" finds audio/ui_click.wav under the assets. A missing or unreadable file
    // gives a silent clip of kSilentLength and a warning.
    static std::shared_ptr<AudioClip> Load(std::string_view path);
    static std::shared_ptr<AudioClip> Silent(std::string name, float length);

    // Seconds of sound in a RIFF/WAVE file's bytes; none when it is not one.
    static std::optional<float> WavLength(std::string_view bytes);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    const std::optional<std::filesystem::path>& file() const { return file_; }

    AudioClip(std::string name, float length, std::optional<std::filesystem::path> file)
        : name_(std::move(name)), length_(length), file_(std::move(file)) {}

private:
    std::string name_;
    float length_ = 0;
    std::optional<std::filesystem::path> file_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
