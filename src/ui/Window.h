// Window: the base of the game's main panels and pop-up windows (ball panels, settings, store, prestige,
// cards, boosts, tickets and the rest). A window is a scene object with a canvas of its own and is visible
// exactly while that canvas is enabled; the scene owns it and panel owners hold raw pointers to it. Callers
// only use Open(), Close() and IsOpen(); the animated variants (PanelWindow, TabWindow, FloatWindow) are
// the scene's choice and override the two virtual operations. The plain window shows and hides at once.
// No clock of its own; the variants animate on unscaled (interface) time.
//
// `IsOpen` changes at once at Open and Close, also while a closing animation still shows the window.
// Opening an open window or closing a closed one does nothing and raises no event. The plain window raises
// `OnOpen` after enabling its canvas and `OnClose` after disabling it; the variants raise `OnClose` when the
// close starts. At creation the canvas is disabled. A window object the scene left inactive is switched on
// by its first Open (its creation then runs inside that call). A window without a canvas of its own is
// shown and hidden through its object's active flag.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Canvas;
}

namespace game {

class Window : public engine::ComponentOf<Window> {
public:
    Window() = default;
    // A copy (an instantiated template) starts closed, without subscribers, and takes its own canvas.
    Window(const Window& other) : engine::ComponentOf<Window>(other) {}

    bool IsOpen() const { return isOpen_; }

    // Every caller uses these two; they take the animated path where a variant has one.
    void Open() { Open(true); }
    void Close() { Close(true); }
    // Opens if closed / closes if open; a variant animates only if `animate` and the interface-animation
    // option of Main are both on.
    virtual void Open(bool animate);
    virtual void Close(bool animate);

    engine::Event<> OnOpen;
    engine::Event<> OnClose;

protected:
    // Takes the window's canvas and disables it; the window is closed.
    void Awake() override;

    void SetIsOpen(bool isOpen) { isOpen_ = isOpen; }
    void CallOnOpenEvent() { OnOpen.Raise(); }
    void CallOnCloseEvent() { OnClose.Raise(); }

    // Shows the window: its object on (running its creation the first time) and its canvas enabled.
    void ShowCanvas();
    // Hides the window: its canvas disabled.
    void HideCanvas();
    // The interface-animation option of Main (off while the scene has no Main).
    static bool AnimationActive();

    engine::Canvas* _canvas = nullptr;

private:
    engine::Canvas* OwnCanvas();

    bool isOpen_ = false;
};

}  // namespace game
