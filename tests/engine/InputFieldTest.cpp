#include "engine/InputField.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/LogCapture.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SdlEventPump.h"
#include "engine/SdlRenderer.h"
#include "engine/Text.h"
#include "support/EngineFixture.h"
#include "support/interfaceimages.h"

namespace {

using engine::GameObject;
using engine::InputField;
using engine::KeyCode;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

// Screen 540 x 1170 pixels; the canvas is 1080 x 2340 units (a unit is half a pixel). The name field covers
// pixels (0, 0) to (100, 100), a second field (200, 0) to (300, 100), a button (0, 200) to (100, 300);
// the rest of the screen is playfield.
constexpr Vector2 kOnName{50, 50};
constexpr Vector2 kOnOther{250, 50};
constexpr Vector2 kOnButton{50, 250};
constexpr Vector2 kOnPlayfield{400, 800};

class InputFieldTest : public testsupport::EngineFixture {
protected:
    InputFieldTest()
        : canvas_(GetScene().CreateObject("Canvas")),
          name_(MakeField("Name", {0, 0, 200, 200})),
          other_(MakeField("Other", {400, 0, 200, 200})) {
        canvas_.AddComponent<engine::Canvas>();
        canvas_.AddComponent<RectTransform>();
        GameObject& button = MakeImage(canvas_, "Button", {0, 400, 200, 200});
        button.AddComponent<engine::Button>().AddListener([this] { ++buttonClicks_; });
        name_.AddValueChangedListener([this](const std::string& value) { changes_.push_back(value); });
        name_.AddEndEditListener([this](const std::string& value) { endEdits_.push_back(value); });
        other_.AddEndEditListener([this](const std::string& value) { otherEndEdits_.push_back(value); });
        RunFrames(1);
    }

    GameObject& MakeImage(GameObject& parent, const char* name, const Rect& rect) {
        return testsupport::MakeImage(GetScene(), parent, name, rect);
    }

    InputField& MakeField(const char* name, const Rect& rect) {
        GameObject& object = MakeImage(canvas_, name, rect);
        auto& field = object.AddComponent<InputField>();
        field.textComponent = &GetScene().CreateObject("Text", &object).AddComponent<engine::Text>();
        field.placeholder = &GetScene().CreateObject("Placeholder", &object).AddComponent<engine::Text>();
        field.placeholder->text = "Enter a name";
        return field;
    }

    engine::Input& GetInput() { return GetEngine().GetInput(); }

    void Click(Vector2 point) {
        GetInput().QueuePointerDown(point);
        GetInput().QueuePointerUp(point);
        RunFrames(1);
    }
    void Type(const std::string& utf8) {
        GetInput().QueueText(utf8);
        RunFrames(1);
    }
    void Press(KeyCode key) {
        GetInput().QueueKey(key, true);
        GetInput().QueueKey(key, false);
        RunFrames(1);
    }

    GameObject& canvas_;
    InputField& name_;
    InputField& other_;
    std::vector<std::string> changes_;
    std::vector<std::string> endEdits_;
    std::vector<std::string> otherEndEdits_;
    int buttonClicks_ = 0;
};

TEST_F(InputFieldTest, AClickFocusesTheFieldAndOnlyTheFocusedFieldTakesTypedText) {
    Type("lost");  // nothing focused yet
    EXPECT_EQ(name_.text, "");
    EXPECT_TRUE(name_.placeholder->Enabled());

    Click(kOnName);
    EXPECT_TRUE(name_.IsFocused());
    EXPECT_EQ(GetInput().FocusedField(), &name_);
    EXPECT_FALSE(name_.placeholder->Enabled());
    EXPECT_EQ(name_.textComponent->text, "|");

    Type("Zo");
    Type("\xC3\xA9");  // é
    EXPECT_EQ(name_.text, "Zo\xC3\xA9");
    EXPECT_EQ(name_.textComponent->text, "Zo\xC3\xA9|");
    EXPECT_EQ(changes_, (std::vector<std::string>{"Zo", "Zo\xC3\xA9"}));
    EXPECT_EQ(other_.text, "");

    // Text and a press elsewhere in one frame arrive in order: what came after the press is dropped.
    GetInput().QueueText("e");
    GetInput().QueuePointerDown(kOnPlayfield);
    GetInput().QueueText("!");
    GetInput().QueuePointerUp(kOnPlayfield);
    RunFrames(1);
    EXPECT_EQ(name_.text,
              "Zo\xC3\xA9"
              "e");
    EXPECT_EQ(endEdits_, (std::vector<std::string>{"Zo\xC3\xA9"
                                                   "e"}));
    EXPECT_EQ(name_.textComponent->text, name_.text);  // no caret once editing ended

    // A value written by code shows from the next frame, without a change event.
    name_.text.clear();
    RunFrames(1);
    EXPECT_EQ(name_.textComponent->text, "");
    EXPECT_TRUE(name_.placeholder->Enabled());
    EXPECT_EQ(changes_.size(), 3u);

    // A field that is not interactable cannot be focused.
    name_.interactable = false;
    Click(kOnName);
    EXPECT_FALSE(name_.IsFocused());
    Type("x");
    EXPECT_EQ(name_.text, "");
}

TEST_F(InputFieldTest, BackspaceDeletesWholeCharactersAndTheLimitCountsUtf16Units) {
    name_.characterLimit = 5;
    Click(kOnName);
    // "a", "é" (2 bytes, 1 unit), "😀" (4 bytes, 2 units), then "bc" which passes the limit at "c".
    Type(
        "a\xC3\xA9\xF0\x9F\x98\x80"
        "bc");
    EXPECT_EQ(name_.text,
              "a\xC3\xA9\xF0\x9F\x98\x80"
              "b");
    EXPECT_EQ(InputField::Utf16Length(name_.text), 5u);
    Type("d");  // full
    EXPECT_EQ(changes_.size(), 1u);

    Press(KeyCode::Backspace);
    Press(KeyCode::Backspace);
    EXPECT_EQ(name_.text, "a\xC3\xA9");  // the emoji went as one character
    Press(KeyCode::Backspace);
    EXPECT_EQ(name_.text, "a");
    Press(KeyCode::Backspace);
    Press(KeyCode::Backspace);  // empty: nothing more happens
    EXPECT_EQ(name_.text, "");
    EXPECT_EQ(changes_.size(), 5u);

    // The emoji no longer fits after four units: typing stops there rather than skipping ahead.
    Type("abcd\xF0\x9F\x98\x80z");
    EXPECT_EQ(name_.text, "abcd");
    // Editing keys belong to the field: the game sees no Backspace press.
    GetInput().QueueKey(KeyCode::Backspace, true);
    RunFrames(1);
    EXPECT_FALSE(GetInput().GetKeyDown(KeyCode::Backspace));
    GetInput().QueueKey(KeyCode::Backspace, false);
    RunFrames(1);
    EXPECT_EQ(name_.text, "abc");
}

TEST_F(InputFieldTest, InvalidUtf8AndControlCharactersAreNeverStored) {
    Click(kOnName);
    engine::LogCapture log;
    // A stray continuation byte, an overlong '/', an encoded surrogate, a truncated sequence at the end,
    // a code point past U+10FFFF, a line break and a tab.
    Type(
        "a\x80"
        "b\xC0\xAF"
        "c\xED\xA0\x80"
        "d\xF4\x90\x80\x80"
        "e\n\tf\xE2\x82");
    EXPECT_EQ(name_.text, "abcdef");
    EXPECT_TRUE(InputField::IsValidUtf8(name_.text));
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "not valid UTF-8"), 1);

    Type("\xFF");  // nothing valid at all: no change event
    EXPECT_EQ(changes_.size(), 1u);
    EXPECT_FALSE(InputField::IsValidUtf8("\xE2\x82"));
    EXPECT_TRUE(InputField::IsValidUtf8("\xF4\x8F\xBF\xBF"));  // U+10FFFF
}

enum class Ending { Return, Escape, ClickOnThePlayfield, ClickOnAButton, ClickOnAnotherField };

struct EndCase {
    const char* name;
    Ending ending;
    bool otherFocused;  // the focus moved to the other field
    int buttonClicks;
};

class EndEditTest : public InputFieldTest, public ::testing::WithParamInterface<EndCase> {
protected:
    void End(Ending ending) {
        switch (ending) {
            case Ending::Return:
                Press(KeyCode::Return);
                break;
            case Ending::Escape:
                Press(KeyCode::Escape);
                break;
            case Ending::ClickOnThePlayfield:
                Click(kOnPlayfield);
                break;
            case Ending::ClickOnAButton:
                Click(kOnButton);
                break;
            case Ending::ClickOnAnotherField:
                Click(kOnOther);
                break;
        }
    }
};

TEST_P(EndEditTest, EndsEditingOnceWithTheValueAndDropsLaterText) {
    const EndCase& c = GetParam();
    Click(kOnName);
    Type("Ann");
    End(c.ending);
    EXPECT_EQ(endEdits_, (std::vector<std::string>{"Ann"}));
    EXPECT_FALSE(name_.IsFocused());
    EXPECT_EQ(other_.IsFocused(), c.otherFocused);
    EXPECT_EQ(buttonClicks_, c.buttonClicks);
    EXPECT_EQ(name_.textComponent->text, "Ann");
    Type("e");
    EXPECT_EQ(name_.text, "Ann");
    EXPECT_EQ(other_.text, c.otherFocused ? "e" : "");
    RunFrames(2);
    EXPECT_EQ(endEdits_.size(), 1u);
    EXPECT_TRUE(otherEndEdits_.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Endings, EndEditTest,
    ::testing::Values(EndCase{"Return", Ending::Return, false, 0},
                      EndCase{"Escape", Ending::Escape, false, 0},
                      EndCase{"ClickOnThePlayfield", Ending::ClickOnThePlayfield, false, 0},
                      EndCase{"ClickOnAButton", Ending::ClickOnAButton, false, 1},
                      EndCase{"ClickOnAnotherField", Ending::ClickOnAnotherField, true, 0}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(InputFieldTest, AFocusedFieldThatIsHiddenEndsEditingAndEscapeStaysWithTheField) {
    Click(kOnName);
    Click(kOnName);  // a second click on the focused field keeps it focused
    EXPECT_TRUE(endEdits_.empty());
    GetInput().QueueKey(KeyCode::Escape, true);
    RunFrames(1);
    EXPECT_FALSE(GetInput().GetKeyDown(KeyCode::Escape));  // the game's back key did not fire
    GetInput().QueueKey(KeyCode::Escape, false);
    EXPECT_EQ(endEdits_.size(), 1u);

    Click(kOnName);
    Type("Bo");
    name_.GetGameObject().SetActive(false);
    EXPECT_EQ(endEdits_.size(), 2u);
    EXPECT_EQ(GetInput().FocusedField(), nullptr);
    Type("b");
    EXPECT_EQ(name_.text, "Bo");
}

// The windowed game's pump (dummy video driver): SDL's text input runs exactly while a field is focused,
// and its text events reach the field.
TEST_F(InputFieldTest, TheEventPumpDeliversTextInputWhileAFieldIsFocused) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::SdlRendererDef def;
    def.width = 540;
    def.height = 1170;
    def.layout = {540, 1170};
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::Create(def);
    if (renderer == nullptr) {
        GTEST_SKIP() << "no window could be opened with the dummy video driver";
    }
    engine::SdlEventPump pump;
    pump.Pump(GetEngine(), 540, 1170);
    EXPECT_EQ(SDL_IsTextInputActive(), SDL_FALSE);

    Click(kOnName);
    pump.Pump(GetEngine(), 540, 1170);
    EXPECT_EQ(SDL_IsTextInputActive(), SDL_TRUE);
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = renderer->WindowId();
    SDL_strlcpy(event.text.text, "\xC3\xB8y", sizeof(event.text.text));  // "øy"
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    pump.Pump(GetEngine(), 540, 1170);
    RunFrames(1);
    EXPECT_EQ(name_.text, "\xC3\xB8y");

    Press(KeyCode::Return);
    pump.Pump(GetEngine(), 540, 1170);
    EXPECT_EQ(SDL_IsTextInputActive(), SDL_FALSE);
}

}  // namespace
