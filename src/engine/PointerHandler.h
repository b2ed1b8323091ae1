// PointerHandler: the interface a component implements (next to deriving from Component) to receive pointer
// events from Input. Input hit-tests the pointer against the interface and hands each event to the first
// component on the hit object or its ancestors that handles that kind of event (and is active and enabled):
// down and up go to the element pressed, click goes to the element pressed when the pointer is released over
// the same handler without having dragged, drags go to the element under the press once the pointer has moved
// past the drag threshold, wheel scrolls to the element under the pointer. Called on the main thread during
// Input::DispatchPending.
#pragma once

#include "engine/PointerEventData.h"

namespace engine {

class PointerHandler {
public:
    enum Kind : unsigned {
        kDown = 1u << 0,
        kUp = 1u << 1,
        kClick = 1u << 2,
        kDrag = 1u << 3,  // begin drag, drag and end drag
        kScroll = 1u << 4,
    };

    virtual ~PointerHandler() = default;

    // The kinds of event this handler takes, as a mask of Kind.
    virtual unsigned HandledPointerEvents() const = 0;

    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    virtual void OnScroll(const PointerEventData&) {}
};

}  // namespace engine
