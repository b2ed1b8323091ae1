// NullRenderer: a Renderer that draws nothing, for tests and the headless runner. It counts frames and
// keeps a copy of the last draw list submitted, so tests can read what the game would have drawn. Owned
// by whoever runs the frames; no clock of its own.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    explicit NullRenderer(PixelSize outputSize = {540, 1170});

    // Renderer.
    void BeginFrame(const Color& clear) override;
    void Submit(const DrawList& drawList) override;
    void EndFrame() override;
    PixelSize OutputSize() const override { return outputSize_; }
    bool CaptureToPng(const std::string& path) override;

    // What tests read.
    std::int64_t FrameCount() const { return frameCount_; }
    std::int64_t SubmitCount() const { return submitCount_; }
    const DrawList& LastDrawList() const { return lastDrawList_; }
    const Color& LastClearColor() const { return lastClearColor_; }

    // A pretend window resize.
    void SetOutputSize(PixelSize size) { outputSize_ = size; }

private:
    PixelSize outputSize_;
    std::int64_t frameCount_ = 0;
    std::int64_t submitCount_ = 0;
    DrawList lastDrawList_;
    Color lastClearColor_ = Color::Black();
};

}  // namespace engine
