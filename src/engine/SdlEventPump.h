// SdlEventPump: the windowed game's link to the desktop. Once per frame, before Engine::Tick, it drains
// SDL's event queue: mouse buttons and motion become the Input's pointer events (screen pixels of the
// letterboxed layout, origin at its bottom-left: scaled from window to drawable pixels, then taken through
// the same centred rectangle the renderer draws the layout into; a press on a bar beside the layout is
// dropped), the wheel and a few keys likewise; a resize gives the
// camera its new pixel size; minimising the window pauses the application and restoring it resumes it; a
// close request asks the engine to quit. Used only with SdlRenderer's window mode.
#pragma once

namespace engine {

class Engine;

class SdlEventPump {
public:
    // layoutWidth/Height: the renderer's output size, the layout's size in drawable pixels.
    void Pump(Engine& engine, int layoutWidth, int layoutHeight);

private:
    bool minimized_ = false;
};

}  // namespace engine
