/*
 * Makes the canvases for messages that interrupt or accompany play, and leaves pointers to them in
 * the managers that show them later. Build is the single entry: three windows come from the shared
 * Dialog helper, the rest from a function each. Control comes back only through button callbacks,
 * which hold references to the managers, so the managers must outlive the buttons. Fixed wording
 * is set while building; texts that change are created without any and left to their owner. No
 * function reads what another one built, so the order of the calls in Build is free.
 */
#include "scene/noticewindows.h"

#include <functional>
#include <string>
#include <utility>

#include "core/Main.h"
#include "engine/Button.h"
#include "engine/Color.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Localization.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "online/TournamentManager.h"
#include "persistence/SaveLoad.h"
#include "scene/SceneManagers.h"
#include "scene/SceneValues.h"
#include "scene/interfaceparts.h"
#include "ui/FloatWindow.h"
#include "ui/InGameNotifications.h"
#include "ui/PanelWindow.h"
#include "ui/Sounds.h"
#include "ui/UIManager.h"
#include "ui/Window.h"

namespace game::notice_windows {
namespace {

using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;
using interface_parts::ButtonAt;
using interface_parts::CanvasRoot;
using interface_parts::Child;
using interface_parts::DialogCloseButton;
using interface_parts::DialogFrame;
using interface_parts::Fill;
using interface_parts::Label;
using interface_parts::Rectangle;
using interface_parts::WindowRoot;
using scene_values::kButtonColor;
using scene_values::kCaptionColor;
using scene_values::kHighlightColor;
using scene_values::kPanelColor;
using scene_values::kRowColor;
using scene_values::kWarningColor;

// Localization terms of the windows.
constexpr int kShieldBrickTitleTerm = 901;
constexpr int kShieldBrickTextTerm = 902;
constexpr int kGotItTerm = 903;
constexpr int kSkillsEffectsTitleTerm = 904;
constexpr int kSkillsEffectsTextTerm = 905;
constexpr int kClockCheatTitleTerm = 906;
constexpr int kClockCheatTextTerm = 907;
// Shared by the skill-effects hint and the clock-cheat window, so a new wording in the table
// changes both buttons; the shield-brick dialog has its own term.
constexpr int kOkTerm = 908;
constexpr int kLoadingTerm = 909;
constexpr int kSaveToastTerm = 910;
constexpr int kCloudSaveToastTerm = 911;
constexpr int kPowerTerm = 912;
constexpr int kSpeedTerm = 913;

// Layout, in canvas units.
constexpr Vector2 kDialogSize{900.0f, 860.0f};
// Used twice: as the gap above the icon at the top of the frame and as the gap below the button at
// its bottom.
constexpr float kDialogMargin = 50.0f;
constexpr Vector2 kDialogIconSize{150.0f, 150.0f};
constexpr Vector2 kDialogTitleSize{800.0f, 90.0f};
constexpr Vector2 kDialogTextSize{800.0f, 320.0f};
constexpr Vector2 kDialogButtonSize{420.0f, 130.0f};
constexpr Vector2 kToastSize{560.0f, 90.0f};
// The distance between the two toasts' positions, not the space between them: with a toast height
// of 90, a pitch of 110 leaves 20 units free. It must stay above the height or the two overlap
// when both are shown.
constexpr float kToastPitch = 110.0f;
// Counted up from the bottom edge of the screen, so the lower toast stays 40 units clear of the
// tab bar whatever height that bar is given.
constexpr float kToastBottom = scene_values::kBottomBarHeight + 40.0f;
constexpr Vector2 kToastIconSize{56.0f, 56.0f};
constexpr Vector2 kNoticeSize{900.0f, 180.0f};
// A positive distance down from the top edge. It is negated where it is used, because positions
// grow upwards from the anchor.
constexpr float kNoticeTop = scene_values::kTopBarHeight + 260.0f;
constexpr Vector2 kNoticeIconSize{90.0f, 90.0f};
constexpr Vector2 kPopUpSize{760.0f, 460.0f};
constexpr float kPopUpTop = scene_values::kTopBarHeight + 20.0f;
constexpr Vector2 kPopUpBallSize{150.0f, 150.0f};
// The rows are placed 100 units apart, so a height of 80 leaves 20 between them; a height above
// 100 would make them overlap.
constexpr float kPopUpRowHeight = 80.0f;
constexpr Vector2 kLoadingTitleSize{900.0f, 160.0f};
constexpr Vector2 kLoadingTextSize{900.0f, 90.0f};

constexpr int kTitleFontSize = 56;
constexpr int kFontSize = 40;
constexpr int kToastFontSize = 38;
constexpr int kLoadingTitleFontSize = 120;
constexpr int kPopUpNameFontSize = 48;

// The last value is the opacity: 230 of 255, about 90 percent, so the playfield shows faintly
// through the toast.
constexpr engine::Color kToastColor = engine::Color::FromBytes(40, 46, 78, 230);
constexpr engine::Color kLoadingColor = engine::Color::FromBytes(18, 20, 32);

// Written straight into the label without a lookup, so it reads the same in each language.
constexpr const char* kLoadingTitle = "Quarrex";
// A rightwards arrow, given by its code point so that the source file stays plain ASCII. The font
// in use needs this glyph.
constexpr const char* kArrow = "\u2192";

// Adds a decorative image that lets clicks pass to whatever lies behind it. It returns nothing, so
// an image that a manager has to change later is made with Fill directly and its address kept.
void Picture(engine::Scene& scene, GameObject& parent, const char* sprite, const RectDef& rect) {
    Fill(Rectangle(scene, parent, rect), sprite, engine::Color::White()).raycastTarget = false;
}

// Reads the wording in the language set at the time of the call. The labels get the resulting
// string, not the term, so nothing here updates them if the language changes afterwards.
std::string Term(engine::Scene& scene, int term) {
    return scene.GetEngine().GetLocalization().Get(term);
}

// A dialog: a dimmed backdrop over the whole screen (it takes the clicks meant for what lies behind), a
// centred frame with a picture, a title and the explanation, and one button at the bottom that closes it.
// Returns the window, closed.
Window& Dialog(engine::Scene& scene, std::string name, int sortingOrder, const char* icon, int titleTerm,
               engine::Color titleColor, int textTerm, int buttonTerm, std::function<void()> onClose) {
    // WindowRoot sets this pointer through its last parameter. It is dereferenced at the end
    // without a check, so WindowRoot has to have filled it by then.
    Window* window = nullptr;
    GameObject& root = WindowRoot(scene, std::move(name), sortingOrder, window);
    GameObject& frame = DialogFrame(scene, root, kDialogSize);
    Picture(scene, frame, icon,
            {.name = "Icon",
             .anchor = {0.5f, 1.0f},
             .size = kDialogIconSize,
             .position = {0.0f, -kDialogMargin}});
    // The parts are stacked downwards from the frame's top edge: the icon starts at -50 and is 150
    // high, and a gap of 20 puts the title at -50 - 150 - 20 = -220.
    const float titleY = -kDialogMargin - kDialogIconSize.y - 20.0f;
    Label(scene, frame,
          {.name = "Title",
           .anchor = {0.5f, 1.0f},
           .size = kDialogTitleSize,
           .position = {0.0f, titleY},
           .fontSize = kTitleFontSize,
           .color = titleColor,
           .text = Term(scene, titleTerm)});
    // Follows the title by its height and a gap of 10, at -220 - 90 - 10 = -320. A larger icon or
    // title therefore pushes the text towards the button, which is placed from the bottom and does
    // not move.
    Label(scene, frame,
          {.name = "Text",
           .anchor = {0.5f, 1.0f},
           .size = kDialogTextSize,
           .position = {0.0f, titleY - kDialogTitleSize.y - 10.0f},
           .fontSize = kFontSize,
           .text = Term(scene, textTerm)});

    // The click only runs onClose; the dialog does nothing to close itself. A callback that does
    // not close the window leaves the backdrop in place over the game.
    GameObject& button = ButtonAt(scene, frame,
                                  {.name = "CloseButton",
                                   .anchor = {0.5f, 0.0f},
                                   .size = kDialogButtonSize,
                                   .position = {0.0f, kDialogMargin}},
                                  "ui/button", kButtonColor, std::move(onClose))
                             .GetGameObject();
    Label(scene, button,
          {.name = "Label",
           .size = kDialogButtonSize,
           .fontSize = kTitleFontSize,
           .text = Term(scene, buttonTerm)});
    // There is no SetActive call here, unlike in the other builders: the closed state has to come
    // from WindowRoot.
    return *window;
}

// The save toasts: two short lines over the bottom tab bar on a canvas that takes no clicks, each hidden
// until the save manager shows it.
void BuildSaveToasts(engine::Scene& scene, SaveLoad& saveLoad) {
    // This canvas stays active and only the toasts on it are switched off. Showing one is then a
    // matter of activating that object alone, and both can be visible at once.
    GameObject& root = CanvasRoot(scene, "SaveToasts", kSaveToastSortingOrder);
    // Makes one toast at height y and returns its object. The pointer stays valid after the lambda
    // is gone because the scene owns the object.
    const auto toast = [&](const char* name, int term, float y) -> GameObject* {
        GameObject& object = Rectangle(
            scene, root, {.name = name, .anchor = {0.5f, 0.0f}, .size = kToastSize, .position = {0.0f, y}});
        Fill(object, "ui/slot", kToastColor).raycastTarget = false;
        Picture(scene, object, "icon/tick",
                {.name = "Icon", .anchor = {0.0f, 0.5f}, .size = kToastIconSize, .position = {20.0f, 0.0f}});
        // The text gets the width the icon leaves, 560 - 56 - 60 = 444, and moves right by half
        // the icon's width, 28, so that it is centred beside the icon instead of across the whole
        // toast.
        Label(scene, object,
              {.name = "Text",
               .size = {kToastSize.x - kToastIconSize.x - 60.0f, kToastSize.y},
               .position = {kToastIconSize.x * 0.5f, 0.0f},
               .fontSize = kToastFontSize,
               .text = Term(scene, term)});
        object.SetActive(false);
        return &object;
    };
    // The local save's toast takes the upper place, one pitch above the cloud save's, so neither
    // hides the other when a save reports both.
    saveLoad.SaveText_Object = toast("SaveText", kSaveToastTerm, kToastBottom + kToastPitch);
    saveLoad.SaveInCloudText_Object = toast("SaveInCloudText", kCloudSaveToastTerm, kToastBottom);
}

// The loading screen: the game's name over an opaque background, shown from the interface manager's
// creation until the first load is done.
void BuildLoadingScreen(engine::Scene& scene, UIManager& uiManager) {
    GameObject& root = CanvasRoot(scene, "LoadingScreen", kLoadingScreenSortingOrder);
    // Made before the texts and stretched over the whole canvas, so the title and the loading line
    // lie on top of it at any screen shape.
    GameObject& background = Child(scene, root, "Background");
    background.AddComponent<engine::RectTransform>().Stretch();
    Fill(background, "white", kLoadingColor);
    Label(scene, root,
          {.name = "Title",
           .size = kLoadingTitleSize,
           .position = {0.0f, 120.0f},
           .fontSize = kLoadingTitleFontSize,
           .color = kHighlightColor,
           .text = kLoadingTitle});
    Label(scene, root,
          {.name = "Text",
           .size = kLoadingTextSize,
           .position = {0.0f, -60.0f},
           .fontSize = kFontSize,
           .color = kCaptionColor,
           .text = Term(scene, kLoadingTerm)});
    // Left hidden even though it belongs to the start of the game: the interface manager has to
    // activate it through the pointer stored below.
    root.SetActive(false);
    uiManager.loadingScreen = &root;
}

// The unlock notice: one line in a frame in the upper half of the screen; it takes no clicks, so play
// goes on under it.
void BuildUnlockNotice(engine::Scene& scene, InGameNotifications& notifications) {
    GameObject& root = CanvasRoot(scene, "UnlockNotice", kUnlockNoticeSortingOrder);
    auto& window = root.AddComponent<PanelWindow>();
    GameObject& frame = Rectangle(
        scene, root,
        {.name = "Panel", .anchor = {0.5f, 1.0f}, .size = kNoticeSize, .position = {0.0f, -kNoticeTop}});
    // The window component sits on the canvas root while this points to the visible frame inside
    // it. It can only be set once Rectangle has given the frame its transform.
    window._panel = frame.GetComponent<engine::RectTransform>();
    Fill(frame, "ui/panel", scene_values::kTipPanelColor).raycastTarget = false;
    Picture(scene, frame, "icon/lock",
            {.name = "Icon", .anchor = {0.0f, 0.5f}, .size = kNoticeIconSize, .position = {40.0f, 0.0f}});
    // The text starts after the icon: 40 + 90 + 20 = 150. With 40 kept free on the right its width
    // is 900 - 150 - 40 = 710.
    const float textLeft = 40.0f + kNoticeIconSize.x + 20.0f;
    // Created without wording, since it depends on what was unlocked. The notifications object
    // writes it through the pointer stored below.
    engine::Text& text = Label(scene, frame,
                               {.name = "Text",
                                .anchor = {0.0f, 0.5f},
                                .size = {kNoticeSize.x - textLeft - 40.0f, kNoticeSize.y},
                                .position = {textLeft, 0.0f},
                                .fontSize = kFontSize});
    root.SetActive(false);
    notifications.UnlockPrerequisites_Window = &window;
    notifications.UnlockPrerequisites_Text = &text;
}

// The ball-prestige pop-up: slides in at the upper left, over the ball panels, with the kind's picture,
// name and new prestige level and its power and speed before and after. Its close button ends it early.
void BuildBallPrestigePopUp(engine::Scene& scene, UIManager& uiManager) {
    GameObject& root = CanvasRoot(scene, "BallPrestigePopUp", kBallPrestigePopUpSortingOrder);
    // Its rest place is where the interface manager puts it back when it shows without animation.
    root.GetComponent<engine::RectTransform>()->anchoredPosition = {UIManager::kBallPrestigePopUpRestX, 0.0f};
    // The component is added to the canvas root, so the frame and everything in it move together
    // when the pop-up slides.
    uiManager.prestigePanelPopUpPanel = &root.AddComponent<FloatWindow>();

    GameObject& frame = Rectangle(
        scene, root,
        {.name = "Panel", .anchor = {0.0f, 1.0f}, .size = kPopUpSize, .position = {24.0f, -kPopUpTop}});
    Fill(frame, "ui/panel", kRowColor);
    GameObject& ball = Rectangle(
        scene, frame,
        {.name = "BallImage", .anchor = {0.0f, 1.0f}, .size = kPopUpBallSize, .position = {30.0f, -30.0f}});
    // A plain white placeholder. The address is kept so that the interface manager can put in the
    // picture of the ball kind that was prestiged.
    uiManager.prestigePanelPopUpBallImage = &Fill(ball, "white", engine::Color::White());
    uiManager.prestigePanelPopUpBallImage->raycastTarget = false;

    // The column beside the picture starts at 30 + 150 + 30 = 210. Its width below is 760 - 210 -
    // 110 = 440, which keeps 110 units free at the right for the close button.
    const float infoX = 30.0f + kPopUpBallSize.x + 30.0f;
    const Vector2 infoSize{kPopUpSize.x - infoX - 110.0f, 70.0f};
    uiManager.prestigePanelPopUpBallNumberText = &Label(scene, frame,
                                                        {.name = "Name",
                                                         .anchor = {0.0f, 1.0f},
                                                         .size = infoSize,
                                                         .position = {infoX, -40.0f},
                                                         .fontSize = kPopUpNameFontSize,
                                                         .alignment = TextAnchor::MiddleLeft});
    uiManager.prestigePanelPopUpBallPrestigeLvText = &Label(scene, frame,
                                                            {.name = "PrestigeLevel",
                                                             .anchor = {0.0f, 1.0f},
                                                             .size = infoSize,
                                                             .position = {infoX, -110.0f},
                                                             .fontSize = kFontSize,
                                                             .color = kHighlightColor,
                                                             .alignment = TextAnchor::MiddleLeft});

    // Two rows: a caption, the value before, an arrow and the value after.
    const auto row = [&](const char* name, int captionTerm, float y, engine::Text*& before,
                         engine::Text*& after) {
        // Each row is 760 - 60 = 700 wide. Its cells start at 20, 220, 420 and 480, and the last
        // one ends at 680, so changing one cell's width means moving those after it.
        GameObject& line = Rectangle(scene, frame,
                                     {.name = name,
                                      .anchor = {0.5f, 1.0f},
                                      .size = {kPopUpSize.x - 60.0f, kPopUpRowHeight},
                                      .position = {0.0f, y}});
        Fill(line, "white", kPanelColor).raycastTarget = false;
        const Vector2 cell{200.0f, kPopUpRowHeight};
        const Vector2 left{0.0f, 0.5f};
        Label(scene, line,
              {.name = "Caption",
               .anchor = left,
               .size = cell,
               .position = {20.0f, 0.0f},
               .fontSize = kFontSize,
               .color = kCaptionColor,
               .alignment = TextAnchor::MiddleLeft,
               .text = Term(scene, captionTerm)});
        // before and after are references to the manager's own pointers, so these assignments fill
        // its fields directly and the caller has nothing to copy.
        before = &Label(scene, line,
                        {.name = "Before",
                         .anchor = left,
                         .size = cell,
                         .position = {220.0f, 0.0f},
                         .fontSize = kFontSize});
        Label(scene, line,
              {.name = "Arrow",
               .anchor = left,
               .size = {60.0f, kPopUpRowHeight},
               .position = {420.0f, 0.0f},
               .fontSize = kFontSize,
               .color = kHighlightColor,
               .text = kArrow});
        after = &Label(scene, line,
                       {.name = "After",
                        .anchor = left,
                        .size = cell,
                        .position = {480.0f, 0.0f},
                        .fontSize = kFontSize,
                        .color = kHighlightColor});
    };
    row("Power", kPowerTerm, -220.0f, uiManager.prestigePanelPopUpBallValueBeforeText,
        uiManager.prestigePanelPopUpBallValueAfterText);
    // The speed row is bound to the fields named for time; the caption says speed, so the values
    // written there are read by the player as speeds.
    row("Speed", kSpeedTerm, -320.0f, uiManager.prestigePanelPopUpTimeBeforeText,
        uiManager.prestigePanelPopUpTimeAfterText);

    DialogCloseButton(scene, frame, [&uiManager] { uiManager.BallPrestigePopUpClose(); });
    root.SetActive(false);
}

}  // namespace

// Dereferences the interface manager's main and sounds before making anything, so both must be set
// by then; there is no null check.
void Build(engine::Scene& scene, const SceneManagers& managers) {
    UIManager& uiManager = managers.uiManager;
    TournamentManager& tournamentManager = managers.tournamentManager;
    Main& main = *uiManager.main;
    Sounds& sounds = *uiManager.sounds;
    uiManager.shieldBrickPanel =
        &Dialog(scene, "ShieldBrickPanel", kShieldBrickPanelSortingOrder, "brick/shield",
                kShieldBrickTitleTerm, kHighlightColor, kShieldBrickTextTerm, kGotItTerm,
                [&uiManager] { uiManager.ShieldBrickPanelClose(); });
    // The window is stored in Main, but closing it goes through the interface manager, so the two
    // have to refer to the same dialog.
    main.DisableSkillsEffectsWarning =
        &Dialog(scene, "DisableSkillsEffectsWarning", kSkillsEffectsWarningSortingOrder, "icon/skill",
                kSkillsEffectsTitleTerm, kHighlightColor, kSkillsEffectsTextTerm, kOkTerm,
                [&uiManager] { uiManager.WarningSkillsEffectsClose(); });
    // The callback reads clockCheatPanel when the button is clicked, not while it is being made.
    // That matters because the field is assigned only after Dialog has returned.
    tournamentManager.clockCheatPanel =
        &Dialog(scene, "ClockCheatPanel", kClockCheatPanelSortingOrder, "icon/lock", kClockCheatTitleTerm,
                kWarningColor, kClockCheatTextTerm, kOkTerm, [&sounds, &tournamentManager] {
                    // This dialog has no close method in a manager, so the callback plays the
                    // click sound itself before closing the window.
                    sounds.Sound0();
                    tournamentManager.clockCheatPanel->Close();
                });
    BuildSaveToasts(scene, managers.saveLoad);
    BuildLoadingScreen(scene, uiManager);
    BuildUnlockNotice(scene, managers.inGameNotifications);
    BuildBallPrestigePopUp(scene, uiManager);
}

}  // namespace game::notice_windows
