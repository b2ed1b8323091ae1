// InputField: a one-line text entry of the interface. Its value is `text` (UTF-8), which code may read and
// write at any time; the field shows it in `textComponent` and, while the value is empty and the field is
// not being edited, shows `placeholder` instead (both optional). A click on an interactable field focuses
// it: one field per engine is focused at a time, and Input hands it the player's typed text (only valid
// UTF-8 is taken: invalid bytes are dropped with a warning, control characters quietly) and the keys:
// Backspace deletes the last character (a whole code point), Return and Escape end editing. A press
// anywhere else also ends editing, as does the field going inactive or disabled; ending raises onEndEdit
// with the value. Every change by typing or Backspace raises onValueChanged; writing `text` raises nothing.
//
// `characterLimit` (0: none) caps the typed value in UTF-16 units, so a character outside the basic plane
// counts two; typed characters that would pass it are dropped. It applies to typing only, not to values
// code writes. While focused, the shown text ends in a caret ('|', always drawn, no blinking). The shown
// text is refreshed at each edit and in every Update, so a value code writes shows from the next frame.
// A copy made by Instantiate has the original's settings and value but no listeners and no focus. Owned
// by its GameObject; main thread; no clock.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Selectable.h"

namespace engine {

class Text;

class InputField : public ComponentOf<InputField, Selectable> {
public:
    static constexpr char kCaret = '|';

    InputField() = default;
    InputField(const InputField& other)
        : ComponentOf(other),
          text(other.text),
          textComponent(other.textComponent),
          placeholder(other.placeholder),
          characterLimit(other.characterLimit) {}

    // Value and display.
    std::string text;
    Text* textComponent = nullptr;
    Text* placeholder = nullptr;
    int characterLimit = 0;  // UTF-16 units; 0: no limit

    // Events, with the value.
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    void AddValueChangedListener(std::function<void(const std::string&)> listener);
    void AddEndEditListener(std::function<void(const std::string&)> listener);
    void RemoveAllListeners() { listeners_.clear(); }

    // Focus.
    bool IsFocused() const;
    // Focuses the field if it is interactable, ending the editing of the field focused before.
    void Select();
    // Ends editing if the field is focused (raises onEndEdit); otherwise nothing.
    void DeactivateInputField();

    // Editing, as Input delivers it to the focused field.
    void AppendTypedText(std::string_view utf8);
    void DeleteLastCharacter();

    // Text helpers: whether `utf8` is well-formed UTF-8 (no overlong forms, surrogates or values past
    // U+10FFFF), and its length in UTF-16 units (for a string that is not well-formed, each bad byte
    // counts one).
    static bool IsValidUtf8(std::string_view utf8);
    static std::size_t Utf16Length(std::string_view utf8);

    unsigned HandledPointerEvents() const override { return kClick; }
    void OnPointerClick(const PointerEventData&) override { Select(); }

    void Update() override { RefreshDisplay(); }
    void OnDisable() override;

private:
    friend class Input;

    // Called by Input when the focus leaves the field.
    void FocusLost();
    void RefreshDisplay();

    std::vector<Connection> listeners_;
};

}  // namespace engine
