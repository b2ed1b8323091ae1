// Input: the engine's pointer and keyboard input for the frame. Owned by the Engine. The window (or a test)
// queues raw events as they arrive; the Engine calls DispatchPending at the start of each frame, which
// delivers them in order:
//   - a pointer going down is hit-tested against the interface (InterfaceHitTester). Over an element, the
//     element's PointerHandlers get down/up/click/drag (see PointerHandler) and a LongPress on it or an
//     ancestor starts timing; over no element, the press belongs to the playfield and onPlayfieldPointerDown
//     is raised with the world point under it (main camera), then onPlayfieldPointerUp at its release and
//     onPlayfieldClick if it is released over no interface element either;
//   - a click goes to the control pressed and released on, unless the pointer dragged (moved
//     kDragThresholdPixels or more while pressed on something draggable) or a long press fired;
//   - the wheel scrolls the element under the mouse position;
//   - typed text (QueueText) goes to the focused InputField, if any, and is dropped otherwise. While a
//     field is focused the keys are its own: Backspace deletes its last character, Return and Escape end
//     its editing, and no key press reaches GetKeyDown/GetKey (a typed '`' or space is text, not a
//     shortcut). A pointer going down anywhere but on the focused field ends its editing first.
// Long presses are timed in unscaled seconds (Time::UnscaledDeltaTime) at the start of each frame, before the
// frame's events. Screen points are pixels, bottom-left origin, y up (as Camera's). Pointer ids are the
// window's: distinct per mouse button or finger. With multi-touch off (the game switches it off), only one
// pointer is tracked at a time: others that go down while it is held are ignored.
//
// Per-frame queries follow the primary pointer (the one that went down while no other was held): button 0 is
// the only button. Main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

class Component;
class Engine;
class GameObject;
class InputField;
class LongPress;

enum class KeyCode {
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    BackQuote,
};

class Input {
public:
    static constexpr float kDragThresholdPixels = 10.0f;

    explicit Input(Engine& engine);
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    ~Input();

    // Raw events, delivered at the next DispatchPending.
    void QueuePointerDown(Vector2 screenPoint, int pointerId = 0);
    void QueuePointerUp(Vector2 screenPoint, int pointerId = 0);
    void QueuePointerMove(Vector2 screenPoint, int pointerId = 0);
    void QueueWheel(Vector2 notches);  // at the mouse position; positive y is up
    void QueueKey(KeyCode key, bool down);
    void QueueText(std::string utf8);  // text the player typed, as the window's text input gives it

    // Called by the Engine at the start of each frame.
    void DispatchPending();

    // The frame's state.
    bool GetMouseButtonDown(int button) const { return button == 0 && primaryWentDown_; }
    bool GetMouseButtonUp(int button) const { return button == 0 && primaryWentUp_; }
    bool GetMouseButton(int button) const { return button == 0 && primaryPointer_.has_value(); }
    Vector3 MousePosition() const { return {mousePosition_.x, mousePosition_.y, 0.0f}; }
    int TouchCount() const { return static_cast<int>(presses_.size()); }
    bool GetKeyDown(KeyCode key) const { return keysDown_[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return keysUp_[Index(key)]; }
    bool GetKey(KeyCode key) const { return keysHeld_[Index(key)]; }

    // The one InputField being edited, or nullptr. FocusField ends the editing of the field focused before
    // (its onEndEdit) and focuses `field` (nullptr: none); InputField calls it.
    InputField* FocusedField() const { return focused_.Get(); }
    void FocusField(InputField* field);

    bool MultiTouchEnabled() const { return multiTouchEnabled_; }
    void SetMultiTouchEnabled(bool enabled) { multiTouchEnabled_ = enabled; }

    // Presses that reach the playfield, as world points (z 0).
    Event<Vector3> onPlayfieldPointerDown;
    Event<Vector3> onPlayfieldPointerUp;
    Event<Vector3> onPlayfieldClick;

private:
    static constexpr std::size_t kKeyCount = 10;
    static constexpr std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }

    struct RawEvent {
        enum class Type { Down, Up, Move, Wheel, Key, Text };
        Type type = Type::Move;
        Vector2 point;  // screen point, or wheel notches
        int pointerId = 0;
        KeyCode key = KeyCode::Escape;
        bool keyDown = false;
        std::string text{};  // typed text
    };

    // One pointer held down.
    struct Press {
        int pointerId = 0;
        Vector2 position;
        Vector2 pressPosition;
        bool onInterface = false;
        Ref<GameObject> pressObject;
        Ref<Component> downHandler;
        Ref<Component> clickHandler;
        Ref<Component> dragHandler;
        Ref<LongPress> longPress;
        double heldSeconds = 0.0;
        bool longPressFired = false;
        bool dragging = false;
    };

    void AdvanceHolds();
    void HandleDown(Vector2 point, int pointerId);
    void HandleUp(Vector2 point, int pointerId);
    void HandleMove(Vector2 point, int pointerId);
    void HandleWheel(Vector2 notches);
    void HandleKey(KeyCode key, bool down);
    void HandleText(const std::string& text);
    // The focused field when it may take typing now.
    InputField* EditingField() const;
    GameObject* HitTest(Vector2 point) const;
    Vector3 WorldPoint(Vector2 point) const;
    Press* FindPress(int pointerId);

    Engine* engine_;
    std::vector<RawEvent> queue_;
    std::vector<RawEvent> dispatching_;
    std::vector<Press> presses_;
    std::optional<int> primaryPointer_;
    bool primaryWentDown_ = false;
    bool primaryWentUp_ = false;
    Vector2 mousePosition_;
    bool multiTouchEnabled_ = true;
    std::array<bool, kKeyCount> keysHeld_{};
    std::array<bool, kKeyCount> keysDown_{};
    std::array<bool, kKeyCount> keysUp_{};
    Ref<InputField> focused_;
};

}  // namespace engine
