/*
 * Builds clips from asset paths and measures WAV data without decoding it. Load resolves the path,
 * reads the bytes and asks WavLength for the seconds; when any of these fails it logs a warning
 * and returns a silent clip of fixed length, so callers get a clip either way.
 */
#include "engine/audio/AudioClip.h"

#include "engine/Log.h"
#include "engine/World.h"

#include <algorithm>

namespace engine {

namespace {

// Reads four bytes, lowest first: 44 AC 00 00 in hex gives 44100. The caller makes sure that four
// bytes remain at `at`. Without the unsigned casts, bytes from 80 hex up could turn negative and
// spoil the higher bits.
std::uint32_t U32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

}  // namespace

// Walks the chunks after the 12-byte header and divides the data size by the byte rate: 88200
// bytes at 176400 per second is 0.5 seconds. Chunks other than these two are stepped over.
std::optional<float> AudioClip::WavLength(std::string_view b) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return std::nullopt;
    std::optional<std::uint32_t> byteRate;
    std::optional<std::uint64_t> dataSize;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        std::string_view id = b.substr(at, 4);
        std::uint64_t size = U32(b, at + 4);
        std::size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > b.size()) return std::nullopt;
            byteRate = U32(b, body + 8);
        } else if (id == "data") {
            // A streamed file may claim more than it holds: count what is there.
            dataSize = std::min<std::uint64_t>(size, b.size() - body);
        }
        // Chunks are padded to an even size, so a size of 5 moves on by 6. Capping the step at the
        // file's size ends the loop on an oversized claim.
        at = body + static_cast<std::size_t>(std::min<std::uint64_t>(size + (size & 1), b.size()));
    }
    if (!byteRate || !dataSize || *byteRate == 0) return std::nullopt;
    return static_cast<float>(static_cast<double>(*dataSize) / *byteRate);
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float length) {
    return std::make_shared<AudioClip>(std::move(name), length, std::nullopt);
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    std::string name(path);
    auto file = World::Current().Assets().Resolve(name);
    if (!file) {
        Debug::LogWarning("sound \"" + name + "\" not found; it plays silent");
        return Silent(std::move(name), kSilentLength);
    }
    auto bytes = World::Current().Assets().LoadText(name);
    auto length = bytes ? WavLength(*bytes) : std::nullopt;
    if (!length) {
        Debug::LogWarning("sound \"" + name + "\" is not a readable WAV file; it plays silent");
        return Silent(std::move(name), kSilentLength);
    }
    return std::make_shared<AudioClip>(std::move(name), *length, *file);
}

}  // namespace engine
