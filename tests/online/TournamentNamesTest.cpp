// The tournament name rules and the name window, in the real scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/Localization.h"
#include "engine/LogCapture.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "online/BackendMisc.h"
#include "online/TournamentManager.h"
#include "support/GameSceneFixture.h"
#include "support/descendants.h"
#include "ui/Window.h"

namespace game {
namespace {

// The tests compare these messages with the window's text by exact equality, so a changed letter
// or punctuation mark in the manager's wording fails the cases that use it.
constexpr const char* kTooShort = "User name must be at least 3 characters";
constexpr const char* kTooLong = "User name must be less than 16 characters";
constexpr const char* kBanned = "You have been banned from changing your user name";
constexpr const char* kUnderscore = "Cannot use an underscore in your name, sorry!";
constexpr const char* kFiltered = "term 767";  // stands for the localized text of term 767

// Puts the tests into the running scene with a known player. The starting name "Ann" is itself
// acceptable, and the tests lean on it: a rejected name must leave it in place, and the typing
// test deletes exactly its three letters.
class TournamentNamesTest : public testsupport::GameSceneFixture {
protected:
    TournamentNamesTest() {
        // The frames come first because the lines below read what the scene has set up by then:
        // the manager instance and the signed-in account.
        RunFrames(20);
        manager = TournamentManager::instance.Get();
        // The stand-in takes joins only from the account the scene signed in as.
        manager->backendMisc->MyBackendID = Services().LocalBackendStandIn().LoggedInAccountId();
        manager->username = "Ann";
    }

    // kFiltered is only a marker, matched by content and swapped for the localized term, so that
    // case holds whatever text the term has. The other messages pass through unchanged.
    std::string Expected(const std::string& message) const {
        return message == kFiltered ? manager->GetEngine().GetLocalization().Get(767) : message;
    }
    bool ErrorShown() const { return manager->nameErrorText->GetGameObject().ActiveInHierarchy(); }
    // Gives the point in screen space, which is what the queued pointer events take. The object
    // must carry a RectTransform, as the result is used without a null check.
    static engine::Vector2 CentreOf(const engine::GameObject& object) {
        return object.GetComponent<engine::RectTransform>()->ScreenRect().Center();
    }

    TournamentManager* manager = nullptr;
};

// One row of the rule table. The label becomes part of the test's name, so it must be unique and
// made of letters and digits; the typed name is given as UTF-8 bytes.
struct NameCase {
    const char* label;
    const char* typed;
    bool banned;
    const char* message;  // nullptr: accepted
};

class NameRulesTest : public TournamentNamesTest, public ::testing::WithParamInterface<NameCase> {};

// Names that break two rules fix which message wins: the ban gives way to length, length to the
// underscore, and the underscore to the filter. So "Al" from a banned player reads as too short,
// "A_" as an underscore error, and "IDIOT_1" as filtered.
TEST_P(NameRulesTest, TheLastFailingCheckSpeaksAndARejectedNameChangesNothing) {
    const NameCase& c = GetParam();
    manager->bannedFromChangingName = c.banned;
    manager->NameChangePanelOpen();
    // Without an open window, the later check that an accepted name closes it would prove nothing.
    ASSERT_TRUE(manager->nameChangePanel->IsOpen());
    // Opening fills the field with the current name, so the typed text must be set afterwards; the
    // other way round, "Ann" would be submitted in each case.
    manager->usernameText->text = c.typed;
    manager->NameChange();
    if (c.message == nullptr) {
        EXPECT_EQ(manager->username, std::string(c.typed));
        EXPECT_FALSE(ErrorShown());
        EXPECT_FALSE(manager->nameChangePanel->IsOpen());
        EXPECT_TRUE(manager->nameChangedFirstTimeBool);
        return;
    }
    EXPECT_EQ(manager->username, std::string("Ann"));
    EXPECT_TRUE(ErrorShown());
    EXPECT_EQ(manager->nameErrorText->text, Expected(c.message));
    EXPECT_TRUE(manager->nameChangePanel->IsOpen());
    // This relies on the fixture leaving the flag unset. Opening the window through
    // NameChangePanelOpen does not raise it; an accepted name does.
    EXPECT_FALSE(manager->nameChangedFirstTimeBool);
    // A banned player's chosen name is never shown or sent.
    EXPECT_EQ(manager->GetPlayerName(), c.banned ? manager->backendMisc->MyBackendID : "Ann");
}

// Lengths count UTF-16 units: "😀" is 4 bytes and 2 units, "ë" 2 bytes and 1 unit.
INSTANTIATE_TEST_SUITE_P(
    Names, NameRulesTest,
    ::testing::Values(NameCase{"SixteenAccepted", "ABCDEFGHIJKLMNOP", false, nullptr},
                      NameCase{"SixteenUnitsOfEmojiAccepted",
                               "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
                               "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
                               false, nullptr},
                      NameCase{"ThreeWithAnAccentAccepted", "Zo\xC3\xAB", false, nullptr},
                      NameCase{"SpacesKeptAsTyped", " Al ", false, nullptr},
                      NameCase{"SeventeenTooLong", "ABCDEFGHIJKLMNOPQ", false, kTooLong},
                      NameCase{"SeventeenUnitsTooLong",
                               "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
                               "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
                               "a",
                               false, kTooLong},
                      NameCase{"TwoTooShort", "Al", false, kTooShort},
                      NameCase{"TwoAccentedTooShort", "\xC3\xAB\xC3\xAB", false, kTooShort},
                      NameCase{"EmptyTooShort", "", false, kTooShort},
                      NameCase{"TwoWithAnUnderscore", "A_", false, kUnderscore},
                      NameCase{"UnderscoreInAValidName", "Ann_Lee", false, kUnderscore},
                      NameCase{"SlashInside", "Ann/Lee", false, kFiltered},
                      NameCase{"SlashFirst", "/Annie", false, kFiltered},
                      NameCase{"SlashInAnOverlongName", "ABCDEFGHIJKLMNOPQ/", false, kFiltered},
                      NameCase{"FilterWordInOtherCase", "xxMoRoNxx", false, kFiltered},
                      NameCase{"FilterOverUnderscore", "IDIOT_1", false, kFiltered},
                      NameCase{"BannedValidName", "Valid Name", true, kBanned},
                      NameCase{"BannedButTooShortFirst", "Al", true, kTooShort},
                      NameCase{"BannedWithUnderscore", "Bad_Name", true, kUnderscore}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.label); });

// The rejected "Al" comes first so that a message is really showing when the good name is taken;
// otherwise its disappearance could not be seen.
TEST_F(TournamentNamesTest, AnAcceptedNameHidesTheEarlierMessageClosesTheWindowAndReachesTheBackend) {
    manager->NameChangePanelOpen();
    EXPECT_EQ(manager->usernameText->text, "Ann");  // the window starts from the current name
    manager->usernameText->text = "Al";
    manager->NameChange();
    ASSERT_TRUE(ErrorShown());

    // Capturing starts after the rejected attempt, so the log lines checked below belong to the
    // accepted name.
    engine::LogCapture log;
    manager->usernameText->text = "Bea Lee";
    manager->NameChange();
    EXPECT_EQ(manager->username, std::string("Bea Lee"));
    EXPECT_EQ(manager->GetPlayerName(), "Bea Lee");
    EXPECT_FALSE(ErrorShown());
    EXPECT_FALSE(manager->nameChangePanel->IsOpen());
    EXPECT_TRUE(manager->nameChangedFirstTimeBool);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "New user name = Bea Lee"));
    // The first log line is there as soon as NameChange returns, while the backend's confirmation
    // needs some frames to come back.
    RunFrames(10);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "The player's display name is now: Bea Lee"));
}

// Goes through pointer and key events instead of writing the field's text, so focus, editing and
// the button's click are tested along with the name rules.
TEST_F(TournamentNamesTest, ThePlayerTypesANameIntoTheWindowAndPressesOk) {
    manager->NameChangePanelOpen();
    RunFrames(1);
    engine::GameObject& root = manager->nameChangePanel->GetGameObject();
    engine::GameObject* ok = testsupport::FindDescendant(root, "OkButton");
    ASSERT_NE(ok, nullptr);
    engine::Input& input = manager->GetEngine().GetInput();
    const engine::Vector2 field = CentreOf(manager->usernameText->GetGameObject());

    // Events wait in the queue until a frame runs. Press and release at one point make a click,
    // and the focus it gives is needed before any key can reach the field.
    input.QueuePointerDown(field);
    input.QueuePointerUp(field);
    RunFrames(1);
    ASSERT_TRUE(manager->usernameText->IsFocused());
    // One backspace for each letter of "Ann", leaving the field empty for the new name.
    for (int i = 0; i < 3; ++i) {
        input.QueueKey(engine::KeyCode::Backspace, true);
        input.QueueKey(engine::KeyCode::Backspace, false);
    }
    input.QueueText("Z");
    input.QueueText("o\xC3\xAB");  // "oë"
    input.QueueText("_");
    // Takes back only the underscore: "Zoë_" becomes "Zoë". Left in, it would have the name
    // rejected.
    input.QueueKey(engine::KeyCode::Backspace, true);
    input.QueueKey(engine::KeyCode::Backspace, false);
    RunFrames(1);
    EXPECT_EQ(manager->usernameText->text, "Zo\xC3\xAB");
    // While the field has focus, its label shows a caret after the text. The caret belongs to the
    // display only, so the submitted value above is compared without it.
    EXPECT_EQ(manager->usernameText->textComponent->text, "Zo\xC3\xAB|");

    // The press on OK ends the editing, then its click takes the name.
    const engine::Vector2 okPoint = CentreOf(*ok);
    input.QueuePointerDown(okPoint);
    input.QueuePointerUp(okPoint);
    RunFrames(1);
    EXPECT_FALSE(manager->usernameText->IsFocused());
    EXPECT_EQ(manager->username, std::string("Zo\xC3\xAB"));
    EXPECT_FALSE(manager->nameChangePanel->IsOpen());

    // The field takes more than the rule allows, so an overlong name meets its message instead of a cut.
    manager->NameChangePanelOpen();
    RunFrames(1);
    // Everything from this click to the press on OK is handled in a single frame, so the result
    // depends on the events being taken in the order they were queued.
    input.QueuePointerDown(field);
    input.QueuePointerUp(field);
    // Nineteen letters break the sixteen-unit limit by themselves, so the expected message is the
    // same whether or not the old name still stands before them.
    input.QueueText("ABCDEFGHIJKLMNOPQRS");
    input.QueueKey(engine::KeyCode::Return, true);
    input.QueueKey(engine::KeyCode::Return, false);
    input.QueuePointerDown(okPoint);
    input.QueuePointerUp(okPoint);
    RunFrames(1);
    EXPECT_EQ(manager->nameErrorText->text, kTooLong);
    EXPECT_TRUE(ErrorShown());
    // The name accepted in the first half stays, not the fixture's "Ann".
    EXPECT_EQ(manager->username, std::string("Zo\xC3\xAB"));
}

}  // namespace
}  // namespace game
