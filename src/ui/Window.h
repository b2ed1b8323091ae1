// Window: the base of the game's main panels and pop-up windows (ball panels, settings, store, prestige,
// cards, boosts, tickets and the rest). The scene owns each window object; panel owners hold raw pointers
// to it. For now a window is shown by switching its own object on and off; the animated variants (tab,
// float and pop-up windows) derive from this class and override the two virtual operations. No clock of
// its own.
//
// `IsOpen` changes at once. Opening an open window or closing a closed one does nothing and raises no
// event. `OnOpen` is raised after the window is shown, `OnClose` after it is hidden.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace game {

class Window : public engine::ComponentOf<Window> {
public:
    Window() = default;
    // A copy (an instantiated template) keeps the open state but none of the subscribers.
    Window(const Window& other) : engine::ComponentOf<Window>(other), isOpen_(other.isOpen_) {}

    bool IsOpen() const { return isOpen_; }

    // Every caller uses these two; they take the animated path where a variant has one.
    void Open() { Open(true); }
    void Close() { Close(true); }
    virtual void Open(bool animate);
    virtual void Close(bool animate);

    engine::Event<> OnOpen;
    engine::Event<> OnClose;

protected:
    void SetIsOpen(bool isOpen) { isOpen_ = isOpen; }
    void CallOnOpenEvent() { OnOpen.Raise(); }
    void CallOnCloseEvent() { OnClose.Raise(); }

private:
    bool isOpen_ = false;
};

}  // namespace game
