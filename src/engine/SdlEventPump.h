// SdlEventPump: the windowed game's link to the desktop. Once per frame, before Engine::Tick, it drains
// SDL's event queue: mouse buttons and motion become the Input's pointer events (screen pixels, origin
// bottom-left, scaled from window to drawable pixels), the wheel and a few keys likewise; a resize gives the
// camera its new pixel size; minimising the window pauses the application and restoring it resumes it; a
// close request asks the engine to quit. Used only with SdlRenderer's window mode.
#pragma once

namespace engine {

class Engine;

class SdlEventPump {
public:
    // drawableWidth/Height: the renderer's output size, for scaling mouse positions.
    void Pump(Engine& engine, int drawableWidth, int drawableHeight);

private:
    bool minimized_ = false;
};

}  // namespace engine
