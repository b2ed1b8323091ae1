// Renderer: the drawing back end behind the game. Each frame the runner calls BeginFrame, then Submit with
// the frame's draw lists (drawn in submission order, on top of each other), then EndFrame to show it.
// The application owns the one renderer; everything it draws is in screen pixels (origin top-left, y down).
#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/DrawList.h"

namespace engine {

struct PixelSize {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelSize& other) const = default;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Frame.
    virtual void BeginFrame(const Color& clear) = 0;
    virtual void Submit(const DrawList& drawList) = 0;
    virtual void EndFrame() = 0;

    // The size of the drawing surface in pixels (a window's size changes when it is resized).
    virtual PixelSize OutputSize() const = 0;

    // Writes the last finished frame to a PNG file; false (with a log line) when it could not.
    virtual bool CaptureToPng(const std::string& path) = 0;
};

}  // namespace engine
