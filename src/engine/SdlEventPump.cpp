/*
 * Translates each pending SDL event into a call on the engine or its Input, and drops the kinds it
 * does not handle. Mouse positions pass through MappingFor, which asks SDL for the window's
 * present sizes, and then ToScreen, which applies them. The mapping is built anew for each event
 * that needs it, so it cannot go stale after a resize. Text input is switched before the queue is
 * drained, and the only state kept between pumps is whether the window is minimised.
 */
#include "engine/SdlEventPump.h"

#include <SDL.h>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Letterbox.h"

namespace engine {
namespace {

// Where the layout of this size sits in the window's drawable pixels, and how many drawable pixels a
// window coordinate is.
struct WindowMapping {
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    PixelRect layout;
};

WindowMapping MappingFor(Uint32 windowId, PixelSize layoutSize) {
    // Fallback for an event whose window SDL no longer knows: scale 1, with the layout at the
    // origin.
    WindowMapping mapping{1.0f, 1.0f, {0, 0, layoutSize.width, layoutSize.height}};
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (window == nullptr) {
        return mapping;
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // Without a renderer the window size stands in for the drawable size, which leaves both scales
    // at 1.
    PixelSize drawable{width, height};
    if (SDL_Renderer* renderer = SDL_GetRenderer(window)) {
        SDL_GetRendererOutputSize(renderer, &drawable.width, &drawable.height);
    }
    // A window reported with no width or height keeps scale 1 instead of dividing by zero.
    if (width > 0 && height > 0) {
        // On a high-density display a window 800 wide may have 1600 drawable pixels: the scale is
        // then 2, and x = 100 becomes drawable pixel 200.
        mapping.scaleX = static_cast<float>(drawable.width) / static_cast<float>(width);
        mapping.scaleY = static_cast<float>(drawable.height) / static_cast<float>(height);
    }
    mapping.layout = Letterbox::Centre(drawable, layoutSize);
    return mapping;
}

// Scaling has to come before ToLayout, because the layout rectangle is measured in drawable
// pixels, not window coordinates.
Vector2 ToScreen(const WindowMapping& mapping, int x, int y) {
    return Letterbox::ToLayout(
        mapping.layout, {static_cast<float>(x) * mapping.scaleX, static_cast<float>(y) * mapping.scaleY});
}

// Returns false and leaves code untouched for a key not listed, and Pump then ignores the event.
// SDL keycodes follow the keyboard layout, not the physical key position.
bool ToKeyCode(SDL_Keycode key, KeyCode& code) {
    switch (key) {
        case SDLK_ESCAPE:
            code = KeyCode::Escape;
            return true;
        case SDLK_RETURN:
            code = KeyCode::Return;
            return true;
        case SDLK_SPACE:
            code = KeyCode::Space;
            return true;
        case SDLK_BACKSPACE:
            code = KeyCode::Backspace;
            return true;
        case SDLK_TAB:
            code = KeyCode::Tab;
            return true;
        case SDLK_UP:
            code = KeyCode::UpArrow;
            return true;
        case SDLK_DOWN:
            code = KeyCode::DownArrow;
            return true;
        case SDLK_LEFT:
            code = KeyCode::LeftArrow;
            return true;
        case SDLK_RIGHT:
            code = KeyCode::RightArrow;
            return true;
        case SDLK_BACKQUOTE:
            code = KeyCode::BackQuote;
            return true;
        default:
            return false;
    }
}

}  // namespace

void SdlEventPump::Pump(Engine& engine, int layoutWidth, int layoutHeight) {
    const PixelSize layoutSize{layoutWidth, layoutHeight};
    Input& input = engine.GetInput();
    UpdateTextInput(input);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                // The loop goes on after a quit request, so the events queued behind it are still
                // delivered.
                engine.RequestQuit();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    const WindowMapping mapping = MappingFor(event.button.windowID, layoutSize);
                    const Vector2 point = ToScreen(mapping, event.button.x, event.button.y);
                    if (event.type == SDL_MOUSEBUTTONDOWN) {
                        // The bars are no part of the game; a release there still ends a press.
                        if (Letterbox::OnLayout(mapping.layout, point)) {
                            input.QueuePointerDown(point);
                        }
                    } else {
                        input.QueuePointerUp(point);
                    }
                }
                break;
            case SDL_MOUSEMOTION:
                // Unlike presses, moves are not tested against the layout, so a drag that strays
                // onto a bar keeps reporting.
                input.QueuePointerMove(
                    ToScreen(MappingFor(event.motion.windowID, layoutSize), event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEWHEEL:
                // SDL counts y as positive away from the user and x as positive to the right, the
                // signs ScrollRect::OnScroll works with.
                input.QueueWheel({static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)});
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                KeyCode code{};
                // A held Backspace repeats, deleting one character per repeat; other keys count once.
                if (ToKeyCode(event.key.keysym.sym, code) &&
                    (event.key.repeat == 0 || code == KeyCode::Backspace)) {
                    // A release carries a repeat count of 0, so it passes the test above for every
                    // mapped key.
                    input.QueueKey(code, event.type == SDL_KEYDOWN);
                }
                break;
            }
            case SDL_TEXTINPUT:
                // The text is UTF-8 held inside the event itself, which the next poll overwrites,
                // so QueueText has to take what it needs before it returns.
                input.QueueText(event.text.text);
                break;
            case SDL_WINDOWEVENT:
                // The flag pairs each pause with one resume. SDL also sends RESTORED when a
                // maximised window returns to normal size, and that must not resume an application
                // that was never paused.
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimized_) {
                    minimized_ = true;
                    engine.SetApplicationPaused(true);
                } else if (event.window.event == SDL_WINDOWEVENT_RESTORED && minimized_) {
                    minimized_ = false;
                    engine.SetApplicationPaused(false);
                }
                break;
            default:
                break;
        }
    }
}

void SdlEventPump::UpdateTextInput(const Input& input) {
    const bool wanted = input.FocusedField() != nullptr;
    // Compared with SDL's own state, so start and stop are called only on a change and not on
    // every frame.
    if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) {
        return;
    }
    if (wanted) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

}  // namespace engine
