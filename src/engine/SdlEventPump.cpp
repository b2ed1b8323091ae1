#include "engine/SdlEventPump.h"

#include <SDL.h>

#include "engine/Engine.h"
#include "engine/Input.h"

namespace engine {
namespace {

struct WindowScale {
    float x = 1.0f;
    float y = 1.0f;
    int drawableHeight = 0;
};

WindowScale ScaleFor(Uint32 windowId, int drawableWidth, int drawableHeight) {
    WindowScale scale{1.0f, 1.0f, drawableHeight};
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    int width = 0;
    int height = 0;
    if (window != nullptr) {
        SDL_GetWindowSize(window, &width, &height);
    }
    if (width > 0 && height > 0) {
        scale.x = static_cast<float>(drawableWidth) / static_cast<float>(width);
        scale.y = static_cast<float>(drawableHeight) / static_cast<float>(height);
    }
    return scale;
}

Vector2 ToScreen(const WindowScale& scale, int x, int y) {
    return {static_cast<float>(x) * scale.x,
            static_cast<float>(scale.drawableHeight) - static_cast<float>(y) * scale.y};
}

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

void SdlEventPump::Pump(Engine& engine, int drawableWidth, int drawableHeight) {
    Input& input = engine.GetInput();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                engine.RequestQuit();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    const Vector2 point =
                        ToScreen(ScaleFor(event.button.windowID, drawableWidth, drawableHeight),
                                 event.button.x, event.button.y);
                    if (event.type == SDL_MOUSEBUTTONDOWN) {
                        input.QueuePointerDown(point);
                    } else {
                        input.QueuePointerUp(point);
                    }
                }
                break;
            case SDL_MOUSEMOTION:
                input.QueuePointerMove(
                    ToScreen(ScaleFor(event.motion.windowID, drawableWidth, drawableHeight), event.motion.x,
                             event.motion.y));
                break;
            case SDL_MOUSEWHEEL:
                input.QueueWheel({static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)});
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                KeyCode code{};
                if (event.key.repeat == 0 && ToKeyCode(event.key.keysym.sym, code)) {
                    input.QueueKey(code, event.type == SDL_KEYDOWN);
                }
                break;
            }
            case SDL_WINDOWEVENT:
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

}  // namespace engine
