/*
 * Builds the dialog in which the player types a tournament name, and connects it to the tournament
 * manager. Build works from the outside in: window root, frame, then the texts, input field and
 * buttons as children, so moving the frame moves them along. No name handling happens here; the
 * close and OK buttons just call back into the manager. Its last step gives the manager the
 * window, the field and the error text.
 */
#include "scene/tournamentnamewindow.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "online/TournamentManager.h"
#include "scene/SceneManagers.h"
#include "scene/SceneValues.h"
#include "scene/interfaceparts.h"
#include "ui/Window.h"

namespace game::tournament_name_window {
namespace {

using engine::GameObject;
using engine::Vector2;
using interface_parts::ButtonAt;
using interface_parts::DialogCloseButton;
using interface_parts::DialogFrame;
using interface_parts::Fill;
using interface_parts::Label;
using interface_parts::Rectangle;
using interface_parts::WindowRoot;

constexpr Vector2 kFrameSize{860.0f, 640.0f};
constexpr Vector2 kLineSize{760.0f, 90.0f};
constexpr Vector2 kFieldSize{760.0f, 120.0f};
constexpr float kFieldPadding = 30.0f;
constexpr Vector2 kOkSize{360.0f, 130.0f};
constexpr int kTitleFontSize = 56;
constexpr int kFieldFontSize = 48;
constexpr int kFontSize = 36;

}  // namespace

void Build(engine::Scene& scene, const SceneManagers& managers) {
    TournamentManager& tournament = managers.tournamentManager;

    // Starts null and is filled in by WindowRoot, which returns the root object separately; the
    // manager receives it at the end.
    Window* window = nullptr;
    GameObject& root = WindowRoot(scene, "NameChangePanel", kNameChangePanelSortingOrder, window);
    GameObject& frame = DialogFrame(scene, root, kFrameSize);
    // The capture refers to the manager itself, not to the local alias, so it stays valid after
    // Build returns, as long as the manager outlives the button.
    DialogCloseButton(scene, frame, [&tournament] { tournament.NameChangePanelClose(); });
    Label(scene, frame,
          {.name = "Title",
           .anchor = {0.5f, 1.0f},
           .size = kLineSize,
           .position = {0.0f, -70.0f},
           .fontSize = kTitleFontSize,
           .color = scene_values::kHighlightColor,
           .text = "Your Tournament Name"});
    // Offsets count down from the frame's top edge. The title sits at -70 and this line at -160,
    // 90 apart, which equals the height of kLineSize, so the two rows meet without overlapping.
    // The numbers in the text are literal and do not follow a change of kNameFieldCharacterLimit.
    Label(scene, frame,
          {.name = "Hint",
           .anchor = {0.5f, 1.0f},
           .size = kLineSize,
           .position = {0.0f, -160.0f},
           .fontSize = kFontSize,
           .color = scene_values::kCaptionColor,
           .bestFit = true,
           .text = "3 to 16 characters, shown in the standings"});

    GameObject& fieldObject =
        Rectangle(scene, frame, {.name = "UserName", .size = kFieldSize, .position = {0.0f, 15.0f}});
    Fill(fieldObject, "white", scene_values::kRowColor);
    auto& field = fieldObject.AddComponent<engine::InputField>();
    field.characterLimit = kNameFieldCharacterLimit;
    // Padding comes off both ends: 760 - 2 * 30 leaves 700 units for the text. The typed text and
    // the placeholder share this size and the left alignment, so both begin at the same spot.
    const Vector2 textSize{kFieldSize.x - 2.0f * kFieldPadding, kFieldSize.y};
    field.textComponent = &Label(scene, fieldObject,
                                 {.name = "Text",
                                  .size = textSize,
                                  .fontSize = kFieldFontSize,
                                  .alignment = engine::TextAnchor::MiddleLeft,
                                  .bestFit = true});
    field.placeholder = &Label(scene, fieldObject,
                               {.name = "Placeholder",
                                .size = textSize,
                                .fontSize = kFieldFontSize,
                                .color = scene_values::kCaptionColor,
                                .alignment = engine::TextAnchor::MiddleLeft,
                                .text = "Tap to type a name"});

    engine::Text& error = Label(scene, frame,
                                {.name = "Error",
                                 .size = kLineSize,
                                 .position = {0.0f, -100.0f},
                                 .fontSize = kFontSize,
                                 .color = scene_values::kWarningColor,
                                 .bestFit = true});
    // The whole object is switched off, so showing an error later takes activating it as well as
    // setting its text.
    error.GetGameObject().SetActive(false);

    engine::Button& ok =
        ButtonAt(scene, frame,
                 {.name = "OkButton", .anchor = {0.5f, 0.0f}, .size = kOkSize, .position = {0.0f, 40.0f}},
                 "ui/button", scene_values::kButtonColor, [&tournament] { tournament.NameChange(); });
    Label(scene, ok.GetGameObject(),
          {.name = "Label", .size = kOkSize, .fontSize = kFieldFontSize, .text = "OK"});

    // These pointers do not keep the objects alive; the window, field and error text must exist
    // for as long as the manager uses them.
    tournament.nameChangePanel = window;
    tournament.usernameText = &field;
    tournament.nameErrorText = &error;
}

}  // namespace game::tournament_name_window
