#include "scene/tournamentpanels.h"

#include <functional>
#include <utility>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "online/TournamentManager.h"
#include "scene/SceneManagers.h"
#include "scene/SceneValues.h"
#include "scene/interfaceparts.h"
#include "ui/Sounds.h"
#include "ui/UIManager.h"
#include "ui/Window.h"

namespace game::tournament_panels {
namespace {

using engine::GameObject;
using engine::Vector2;
using interface_parts::ButtonAt;
using interface_parts::CanvasRoot;
using interface_parts::DialogCloseButton;
using interface_parts::DialogFrame;
using interface_parts::Label;
using interface_parts::WindowRoot;
using scene_values::kButtonColor;
using scene_values::kHighlightColor;

// The tournament button: under the top bar, the fourth of the row that the starter-pack icon, the missions
// button and the challenge button begin, as large as they are.
constexpr Vector2 kButtonSize = scene_values::kStarterPackIconSize;
constexpr Vector2 kButtonPosition{scene_values::kHudButtonGap * 4.0f + kButtonSize.x * 3.0f,
                                  -scene_values::kTopBarHeight - scene_values::kHudButtonGap};
constexpr Vector2 kFrameSize{900.0f, 900.0f};
constexpr Vector2 kLineSize{800.0f, 90.0f};
constexpr Vector2 kChoiceSize{380.0f, 120.0f};
constexpr Vector2 kJoinSize{500.0f, 140.0f};
constexpr int kTitleFontSize = 56;
constexpr int kFontSize = 40;

engine::Button& LabelledButton(engine::Scene& scene, GameObject& parent, const RectDef& rect,
                               const char* text, std::function<void()> onClick) {
    engine::Button& button = ButtonAt(scene, parent, rect, "ui/button", kButtonColor, std::move(onClick));
    Label(scene, button.GetGameObject(),
          {.name = "Label", .size = rect.size, .fontSize = kFontSize, .bestFit = true, .text = text});
    return button;
}

}  // namespace

void Build(engine::Scene& scene, const SceneManagers& managers) {
    TournamentManager& tournament = managers.tournamentManager;
    Sounds& sounds = managers.sounds;
    UIManager& ui = managers.uiManager;

    Window* window = nullptr;
    GameObject& root = WindowRoot(scene, "TournamentPanel", kTournamentPanelSortingOrder, window);
    GameObject& frame = DialogFrame(scene, root, kFrameSize);
    DialogCloseButton(scene, frame, [&sounds, window] {
        sounds.Sound0();
        window->Close();
    });
    Label(scene, frame,
          {.name = "Title",
           .anchor = {0.5f, 1.0f},
           .size = kLineSize,
           .position = {0.0f, -60.0f},
           .fontSize = kTitleFontSize,
           .color = kHighlightColor,
           .text = "Tournament"});
    tournament.tournamentStatusText = &Label(scene, frame,
                                             {.name = "Status",
                                              .anchor = {0.5f, 1.0f},
                                              .size = kLineSize,
                                              .position = {0.0f, -170.0f},
                                              .fontSize = kFontSize});
    tournament.tournamentReasonText = &Label(scene, frame,
                                             {.name = "Reason",
                                              .anchor = {0.5f, 1.0f},
                                              .size = {kLineSize.x, 180.0f},
                                              .position = {0.0f, -280.0f},
                                              .fontSize = kFontSize});
    tournament.tournamentSingleButton = &LabelledButton(
        scene, frame,
        {.name = "Single", .anchor = {0.5f, 0.0f}, .size = kChoiceSize, .position = {-200.0f, 330.0f}},
        "Prestige", [&sounds, &tournament] {
            sounds.Sound0();
            tournament.doublePrestigeBool = false;
            tournament.RefreshTournamentPanel();
        });
    tournament.tournamentDoubleButton = &LabelledButton(
        scene, frame,
        {.name = "Double", .anchor = {0.5f, 0.0f}, .size = kChoiceSize, .position = {200.0f, 330.0f}},
        "Double (50 gems)", [&sounds, &tournament] {
            sounds.Sound0();
            tournament.doublePrestigeBool = true;
            tournament.RefreshTournamentPanel();
        });
    tournament.tournamentJoinButton = &LabelledButton(
        scene, frame, {.name = "Join", .anchor = {0.5f, 0.0f}, .size = kJoinSize, .position = {0.0f, 150.0f}},
        "Join", [&sounds, &tournament] {
            sounds.Sound0();
            tournament.JoinTournament(tournament.doublePrestigeBool);
            tournament.RefreshTournamentPanel();
        });
    tournament.tournamentPanel = window;

    GameObject& buttonRoot = CanvasRoot(scene, "TournamentButtonCanvas", kTournamentButtonSortingOrder);
    engine::Button& open = LabelledButton(scene, buttonRoot,
                                          {.name = "TournamentButton",
                                           .anchor = {0.0f, 1.0f},
                                           .size = kButtonSize,
                                           .position = kButtonPosition},
                                          "Tournament", [&sounds, &ui, &tournament, window] {
                                              sounds.Sound0();
                                              ui.CloseAll();
                                              window->Open();
                                              tournament.RefreshTournamentPanel();
                                          });
    tournament.tournamentButton = &open.GetGameObject();
    tournament.tournamentButton->SetActive(false);
}

}  // namespace game::tournament_panels
