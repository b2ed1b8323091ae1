/*
 * Replaces drawing with bookkeeping: each frame call stores its argument or raises a counter, and
 * a capture logs a warning and fails.
 */
#include "engine/NullRenderer.h"

#include "engine/Log.h"

namespace engine {

NullRenderer::NullRenderer(PixelSize outputSize) : outputSize_(outputSize) {}

void NullRenderer::BeginFrame(const Color& clear) {
    lastClearColor_ = clear;
}

void NullRenderer::Submit(const DrawList& drawList) {
    // Replaces the previous list, so of several submits in one frame only the last remains.
    lastDrawList_ = drawList;
    ++submitCount_;
}

void NullRenderer::EndFrame() {
    ++frameCount_;
}

bool NullRenderer::CaptureToPng(const std::string& path) {
    Log::Warning("Screenshot \"" + path +
                 "\" was not written: nothing is drawn without a window or an offscreen renderer.");
    return false;
}

}  // namespace engine
