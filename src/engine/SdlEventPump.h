// SdlEventPump: the windowed game's link to the desktop. Once per frame, before Engine::Tick, it drains
// SDL's event queue: mouse buttons and motion become the Input's pointer events (screen pixels of the
// letterboxed layout, origin at its bottom-left: scaled from window to drawable pixels, then taken through
// the same centred rectangle the renderer draws the layout into; a press on a bar beside the layout is
// dropped), the wheel and a few keys likewise (a held Backspace repeats); typed text (SDL's text input
// events, already composed by the system's keyboard layout and input method) goes to Input::QueueText; a
// resize gives the camera its new pixel size; minimising the window pauses the application and restoring
// it resumes it; a close request asks the engine to quit. Used only with SdlRenderer's window mode.
//
// SDL's text input runs only while an InputField is focused: each Pump starts it when a field has the
// focus and stops it when none has (SDL switches it on by default at start-up). Kept off otherwise, a
// key press in play produces no text events and the system shows no input-method window or on-screen
// keyboard; the focus taken in one frame turns it on at the next Pump, before the keys of the frame after.
#pragma once

namespace engine {

class Engine;
class Input;

class SdlEventPump {
public:
    // layoutWidth/Height: the renderer's output size, the layout's size in drawable pixels.
    void Pump(Engine& engine, int layoutWidth, int layoutHeight);

private:
    // Starts or stops SDL's text input to follow whether a field is focused.
    static void UpdateTextInput(const Input& input);

    bool minimized_ = false;
};

}  // namespace engine
