/*
 * Edits and displays a one-line text value held as UTF-8 bytes. DecodeOne underlies typing,
 * deletion, validation and length, so they agree on what one character is. Input decides which
 * field is focused and delivers edits to it; each accepted edit changes the text, redraws, then
 * raises onValueChanged. The caret is added to the shown text only, not to the value.
 */
#include "engine/InputField.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Text.h"

namespace engine {
namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr char32_t kFirstSupplementary = 0x10000;  // needs two UTF-16 units from here on
constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kDelete = 0x7F;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0u) == 0x80u;
}

// The length in bytes of the well-formed UTF-8 sequence at `pos`, with its code point; 0 when the bytes
// there are not one.
std::size_t DecodeOne(std::string_view utf8, std::size_t pos, char32_t& codePoint) {
    // pos must be inside the string, as the callers' checks ensure. codePoint may be overwritten
    // even when the result is 0.
    const auto lead = static_cast<unsigned char>(utf8[pos]);
    std::size_t length = 0;
    char32_t smallest = 0;  // below this the sequence is an overlong form
    if (lead < 0x80u) {
        codePoint = lead;
        return 1;
    }
    // The lead byte gives the high bits and each continuation byte adds six: C3 A9 starts as 3,
    // then 3 * 64 + 41 = 233, which is U+00E9.
    if ((lead & 0xE0u) == 0xC0u) {
        length = 2;
        smallest = 0x80;
        codePoint = lead & 0x1Fu;
    } else if ((lead & 0xF0u) == 0xE0u) {
        length = 3;
        smallest = 0x800;
        codePoint = lead & 0x0Fu;
    } else if ((lead & 0xF8u) == 0xF0u) {
        length = 4;
        smallest = kFirstSupplementary;
        codePoint = lead & 0x07u;
    } else {
        return 0;
    }
    if (pos + length > utf8.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(utf8[pos + i]);
        if (!IsContinuation(byte)) {
            return 0;
        }
        codePoint = (codePoint << 6) | (byte & 0x3Fu);
    }
    // C0 80 would decode to 0, below the two-byte minimum of 0x80, so it is refused. Surrogate
    // values belong to UTF-16 and are refused too.
    if (codePoint < smallest || codePoint > kLastCodePoint ||
        (codePoint >= kFirstSurrogate && codePoint <= kLastSurrogate)) {
        return 0;
    }
    return length;
}

std::size_t Utf16Units(char32_t codePoint) {
    return codePoint >= kFirstSupplementary ? 2 : 1;
}

}  // namespace

void InputField::AddValueChangedListener(std::function<void(const std::string&)> listener) {
    // The connection is kept in listeners_, the list that RemoveAllListeners clears.
    listeners_.push_back(onValueChanged.Subscribe(std::move(listener)));
}

void InputField::AddEndEditListener(std::function<void(const std::string&)> listener) {
    listeners_.push_back(onEndEdit.Subscribe(std::move(listener)));
}

bool InputField::IsFocused() const {
    return GetEngine().GetInput().FocusedField() == this;
}

void InputField::Select() {
    if (!IsInteractable() || IsFocused()) {
        return;
    }
    GetEngine().GetInput().FocusField(this);
}

void InputField::DeactivateInputField() {
    // The check keeps a field being disabled from ending the editing of another field.
    if (IsFocused()) {
        GetEngine().GetInput().FocusField(nullptr);
    }
}

void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::FocusLost() {
    // FocusField has already moved the focus, so this redraw drops the caret.
    RefreshDisplay();
    // A copy, so that a listener writing text does not change the string being delivered.
    const std::string value = text;
    onEndEdit.Raise(value);
}

void InputField::AppendTypedText(std::string_view utf8) {
    std::string accepted;
    std::size_t length = Utf16Length(text);
    bool invalid = false;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t codePoint = 0;
        const std::size_t bytes = DecodeOne(utf8, pos, codePoint);
        if (bytes == 0) {
            invalid = true;
            // Skips one byte only, so decoding picks up again at the next valid sequence.
            ++pos;
            continue;
        }
        const std::string_view sequence = utf8.substr(pos, bytes);
        pos += bytes;
        if (codePoint < kFirstPrintable || codePoint == kDelete) {
            continue;  // one line: no line breaks, tabs or other control characters
        }
        const std::size_t units = Utf16Units(codePoint);
        // Typing stops at the first character that does not fit, even if a later one would: with
        // limit 5 and 4 units used, a two-unit character makes 6 and ends the loop, dropping an
        // 'a' after it.
        if (characterLimit > 0 && length + units > static_cast<std::size_t>(characterLimit)) {
            break;
        }
        accepted.append(sequence);
        length += units;
    }
    if (invalid) {
        Log::Warning("Dropped typed text that is not valid UTF-8");
    }
    // Typing that adds nothing raises no change event.
    if (accepted.empty()) {
        return;
    }
    text += accepted;
    RefreshDisplay();
    const std::string value = text;
    onValueChanged.Raise(value);
}

void InputField::DeleteLastCharacter() {
    if (text.empty()) {
        return;
    }
    // Back over at most three continuation bytes to the lead byte; a value code wrote that does not end in
    // a whole sequence loses its last byte only.
    std::size_t start = text.size() - 1;
    // For 61 E2 82 AC, start goes from 3 back to 1; the three bytes decoded there match the three
    // remaining, so only 61 is left.
    while (start > 0 && text.size() - start < 4 && IsContinuation(static_cast<unsigned char>(text[start]))) {
        --start;
    }
    char32_t codePoint = 0;
    if (DecodeOne(text, start, codePoint) != text.size() - start) {
        start = text.size() - 1;
    }
    text.erase(start);
    RefreshDisplay();
    const std::string value = text;
    onValueChanged.Raise(value);
}

bool InputField::IsValidUtf8(std::string_view utf8) {
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t codePoint = 0;
        const std::size_t bytes = DecodeOne(utf8, pos, codePoint);
        if (bytes == 0) {
            return false;
        }
        pos += bytes;
    }
    return true;
}

std::size_t InputField::Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t codePoint = 0;
        const std::size_t bytes = DecodeOne(utf8, pos, codePoint);
        if (bytes == 0) {
            ++units;
            ++pos;
            continue;
        }
        units += Utf16Units(codePoint);
        pos += bytes;
    }
    return units;
}

void InputField::RefreshDisplay() {
    // The display depends on focus as well as text, so FocusField must refresh a field that gains
    // the focus.
    const bool focused = IsFocused();
    if (textComponent != nullptr) {
        textComponent->text = focused ? text + kCaret : text;
    }
    if (placeholder != nullptr) {
        placeholder->SetEnabled(text.empty() && !focused);
    }
}

}  // namespace engine
