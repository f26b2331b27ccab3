#pragma once
// The renderer of headless runs: counts frames and draws nothing.

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    void RenderFrame(World&) override { ++frames_; }
    bool SaveScreenshot(const std::filesystem::path&) override { return false; }
    std::optional<PixelBuffer> ReadPixels() override { return std::nullopt; }
    RenderOptions::Mode mode() const override { return RenderOptions::Mode::Null; }
};

}  // namespace engine
