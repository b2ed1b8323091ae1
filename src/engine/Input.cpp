/*
 * Turns queued window events into calls on interface handlers, playfield events and per-frame
 * state. The Queue methods only store; DispatchPending resets the one-frame flags, advances holds,
 * then handles the stored events in arrival order. A pointer going down creates a Press that fixes
 * its targets; moves and the release find it by pointer id, and the release removes it. Pointers
 * and keys share the focus: a press can end it, and an editing field takes key presses and text.
 */
#include "engine/Input.h"

#include <utility>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/InterfaceHitTester.h"
#include "engine/LongPress.h"
#include "engine/PointerHandler.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {

namespace {

// Long-press holds are compared with this tolerance so that frames of 1/60 s add up to whole seconds.
constexpr double kHoldTolerance = 1e-6;

// The first active and enabled component on the object or an ancestor that handles this kind of event.
Component* FindHandler(GameObject* from, unsigned kind) {
    // The nearest object wins, and within one object the earlier component. A disabled handler is
    // passed over and the search goes on. A null start gives null, which HandleWheel relies on
    // when nothing is hit.
    for (GameObject* object = from; object != nullptr; object = object->Parent()) {
        for (const auto& component : object->Components()) {
            const auto* handler = dynamic_cast<const PointerHandler*>(component.get());
            if (handler != nullptr && (handler->HandledPointerEvents() & kind) != 0 &&
                component->IsActiveAndEnabled()) {
                return component.get();
            }
        }
    }
    return nullptr;
}

LongPress* FindLongPress(GameObject* from) {
    for (GameObject* object = from; object != nullptr; object = object->Parent()) {
        if (LongPress* longPress = object->GetComponent<LongPress>();
            longPress != nullptr && longPress->IsActiveAndEnabled()) {
            return longPress;
        }
    }
    return nullptr;
}

// The handler behind a stored reference, if it is still there and may take events.
PointerHandler* Live(const Ref<Component>& reference) {
    Component* component = reference.Get();
    // Checked at each delivery, since a handler may be destroyed or disabled between the press and
    // a later move or release.
    if (component == nullptr || !component->IsActiveAndEnabled()) {
        return nullptr;
    }
    return dynamic_cast<PointerHandler*>(component);
}

}  // namespace

Input::Input(Engine& engine) : engine_(&engine) {}

Input::~Input() = default;

void Input::QueuePointerDown(Vector2 screenPoint, int pointerId) {
    queue_.push_back({RawEvent::Type::Down, screenPoint, pointerId});
}

void Input::QueuePointerUp(Vector2 screenPoint, int pointerId) {
    queue_.push_back({RawEvent::Type::Up, screenPoint, pointerId});
}

void Input::QueuePointerMove(Vector2 screenPoint, int pointerId) {
    queue_.push_back({RawEvent::Type::Move, screenPoint, pointerId});
}

void Input::QueueWheel(Vector2 notches) {
    queue_.push_back({RawEvent::Type::Wheel, notches});
}

void Input::QueueKey(KeyCode key, bool down) {
    RawEvent event;
    event.type = RawEvent::Type::Key;
    event.key = key;
    event.keyDown = down;
    queue_.push_back(event);
}

void Input::QueueText(std::string utf8) {
    RawEvent event;
    event.type = RawEvent::Type::Text;
    event.text = std::move(utf8);
    queue_.push_back(std::move(event));
}

void Input::FocusField(InputField* field) {
    InputField* previous = focused_.Get();
    if (previous == field) {
        return;
    }
    // Moved before the callbacks: FocusLost redraws the old field, whose IsFocused must already be
    // false for the caret to go.
    focused_ = field;
    if (previous != nullptr) {
        previous->FocusLost();
    }
    if (field != nullptr) {
        field->RefreshDisplay();
    }
}

InputField* Input::EditingField() const {
    InputField* field = focused_.Get();
    // A focused field that is not interactable keeps the focus but takes no typing; keys then
    // update the ordinary key state and text is dropped.
    return field != nullptr && field->IsInteractable() ? field : nullptr;
}

void Input::DispatchPending() {
    // These flags describe one frame, so they are cleared before any event can set them. keysHeld_
    // is kept, as it lasts until the release.
    primaryWentDown_ = false;
    primaryWentUp_ = false;
    keysDown_.fill(false);
    keysUp_.fill(false);

    // Holds come before events: a press from this frame starts counting in the next one, and a
    // hold completing in the frame of its release still fires and suppresses the click.
    AdvanceHolds();

    // Handlers may queue new events; those wait for the next frame.
    dispatching_.swap(queue_);
    for (const RawEvent& event : dispatching_) {
        switch (event.type) {
            case RawEvent::Type::Down:
                HandleDown(event.point, event.pointerId);
                break;
            case RawEvent::Type::Up:
                HandleUp(event.point, event.pointerId);
                break;
            case RawEvent::Type::Move:
                HandleMove(event.point, event.pointerId);
                break;
            case RawEvent::Type::Wheel:
                HandleWheel(event.point);
                break;
            case RawEvent::Type::Key:
                HandleKey(event.key, event.keyDown);
                break;
            case RawEvent::Type::Text:
                HandleText(event.text);
                break;
        }
    }
    dispatching_.clear();
}

void Input::AdvanceHolds() {
    const double delta = engine_->GetTime().UnscaledDeltaTime();
    for (Press& press : presses_) {
        LongPress* longPress = press.longPress.Get();
        if (longPress == nullptr || press.longPressFired || press.dragging) {
            continue;
        }
        press.heldSeconds += delta;
        // For a 0.5 s hold at 1/60 s per frame, 30 additions may land a hair below 0.5; the
        // tolerance lets the 30th frame fire rather than the 31st.
        if (press.heldSeconds + kHoldTolerance >= longPress->requiredHoldTime) {
            press.longPressFired = true;
            longPress->Fire();
        }
    }
}

GameObject* Input::HitTest(Vector2 point) const {
    return InterfaceHitTester(engine_->GetScene()).Raycast(point);
}

Vector3 Input::WorldPoint(Vector2 point) const {
    Vector3 world = engine_->GetCamera().ScreenToWorldPoint({point.x, point.y, 0.0f});
    world.z = 0.0f;
    return world;
}

Input::Press* Input::FindPress(int pointerId) {
    for (Press& press : presses_) {
        if (press.pointerId == pointerId) {
            return &press;
        }
    }
    return nullptr;
}

void Input::HandleDown(Vector2 point, int pointerId) {
    if (FindPress(pointerId) != nullptr || (!multiTouchEnabled_ && !presses_.empty())) {
        return;  // already down, or a second finger while multi-touch is off
    }
    // The primary role lasts until that pointer's release. Other pointers still down do not
    // inherit it; the next one to go down takes it.
    if (!primaryPointer_) {
        primaryPointer_ = pointerId;
        primaryWentDown_ = true;
        mousePosition_ = point;
    }

    GameObject* hit = HitTest(point);
    // Pressing the focused field, or a child whose click handler it is, keeps the focus. Any other
    // tracked press, the playfield included, ends editing before it is delivered.
    if (InputField* field = focused_.Get();
        field != nullptr && (hit == nullptr || FindHandler(hit, PointerHandler::kClick) != field)) {
        FocusField(nullptr);
    }
    Press press;
    press.pointerId = pointerId;
    press.position = point;
    press.pressPosition = point;
    press.onInterface = hit != nullptr;
    if (hit != nullptr) {
        // The targets are fixed here for the whole press, so moves outside the element still reach
        // the same drag handler.
        press.pressObject = hit;
        press.downHandler = FindHandler(hit, PointerHandler::kDown);
        press.clickHandler = FindHandler(hit, PointerHandler::kClick);
        press.dragHandler = FindHandler(hit, PointerHandler::kDrag);
        press.longPress = FindLongPress(hit);
    }
    presses_.push_back(press);

    if (hit == nullptr) {
        onPlayfieldPointerDown.Raise(WorldPoint(point));
        return;
    }
    if (PointerHandler* handler = Live(press.downHandler)) {
        PointerEventData data;
        data.pointerId = pointerId;
        data.position = point;
        data.pressPosition = point;
        data.pointerEnter = hit;
        data.pointerPress = hit;
        handler->OnPointerDown(data);
    }
}

void Input::HandleMove(Vector2 point, int pointerId) {
    Press* press = FindPress(pointerId);
    if (press == nullptr) {
        if (presses_.empty()) {
            mousePosition_ = point;  // hovering
        }
        return;
    }
    if (primaryPointer_ == pointerId) {
        mousePosition_ = point;
    }
    PointerEventData data;
    data.pointerId = pointerId;
    data.position = point;
    data.pressPosition = press->pressPosition;
    // Measured from the last move, so it must be taken before position is overwritten below.
    data.delta = point - press->position;
    data.pointerPress = press->pressObject.Get();
    press->position = point;
    if (!press->onInterface) {
        return;
    }
    PointerHandler* dragHandler = Live(press->dragHandler);
    if (dragHandler == nullptr) {
        return;
    }
    if (!press->dragging) {
        // Measured in a straight line from the press: from (100, 100), a move to (106, 107) is
        // about 9.2 pixels and waits, while (106, 108) is exactly 10 and starts the drag.
        if (Vector2::Distance(point, press->pressPosition) < kDragThresholdPixels) {
            return;
        }
        press->dragging = true;
        dragHandler->OnBeginDrag(data);
    }
    dragHandler->OnDrag(data);
}

void Input::HandleUp(Vector2 point, int pointerId) {
    Press* found = FindPress(pointerId);
    if (found == nullptr) {
        return;
    }
    // Copied because the erase below invalidates the pointer. Erasing first means handlers run
    // with this press already gone from TouchCount.
    const Press press = *found;
    std::erase_if(presses_, [pointerId](const Press& held) { return held.pointerId == pointerId; });
    if (primaryPointer_ == pointerId) {
        primaryPointer_.reset();
        primaryWentUp_ = true;
        mousePosition_ = point;
    }

    GameObject* hit = HitTest(point);
    // A press that began on the playfield stays there: its release is raised even over an element,
    // but is a click only over none. Distance moved does not matter, as dragging is tracked for
    // interface presses only.
    if (!press.onInterface) {
        const Vector3 world = WorldPoint(point);
        onPlayfieldPointerUp.Raise(world);
        if (hit == nullptr) {
            onPlayfieldClick.Raise(world);
        }
        return;
    }
    PointerEventData data;
    data.pointerId = pointerId;
    data.position = point;
    data.pressPosition = press.pressPosition;
    data.delta = point - press.position;
    data.pointerEnter = hit;
    data.pointerPress = press.pressObject.Get();
    // The down handler gets its up event wherever the release lands.
    if (PointerHandler* handler = Live(press.downHandler)) {
        handler->OnPointerUp(data);
    }
    if (!press.dragging && !press.longPressFired) {
        PointerHandler* clicked = Live(press.clickHandler);
        // Compares handlers, not hit objects: pressing a button's label and releasing on its
        // background is one click if both lead to the same handler.
        if (clicked != nullptr && hit != nullptr &&
            FindHandler(hit, PointerHandler::kClick) == press.clickHandler.Get()) {
            clicked->OnPointerClick(data);
        }
    }
    if (press.dragging) {
        if (PointerHandler* handler = Live(press.dragHandler)) {
            handler->OnEndDrag(data);
        }
    }
}

void Input::HandleWheel(Vector2 notches) {
    // The wheel event carries no position, so the last known mouse position is hit-tested.
    GameObject* hit = HitTest(mousePosition_);
    PointerHandler* handler = Live(FindHandler(hit, PointerHandler::kScroll));
    if (handler == nullptr) {
        return;
    }
    PointerEventData data;
    data.position = mousePosition_;
    data.pressPosition = mousePosition_;
    data.scrollDelta = notches;
    data.pointerEnter = hit;
    handler->OnScroll(data);
}

void Input::HandleKey(KeyCode key, bool down) {
    const std::size_t index = Index(key);
    // Only presses are captured. Releases fall through, so a key held since before editing began
    // still clears from keysHeld_ instead of staying down.
    if (InputField* field = EditingField(); field != nullptr && down) {
        if (key == KeyCode::Backspace) {
            field->DeleteLastCharacter();
        } else if (key == KeyCode::Return || key == KeyCode::Escape) {
            FocusField(nullptr);
        }
        return;
    }
    if (down) {
        // A repeated down while held is not a new press. The OR keeps an earlier edge: down then
        // up in one frame leaves GetKeyDown and GetKeyUp true and GetKey false.
        keysDown_[index] = keysDown_[index] || !keysHeld_[index];
        keysHeld_[index] = true;
    } else {
        keysUp_[index] = keysUp_[index] || keysHeld_[index];
        keysHeld_[index] = false;
    }
}

void Input::HandleText(const std::string& text) {
    if (InputField* field = EditingField()) {
        field->AppendTypedText(text);
    }
}

}  // namespace engine
