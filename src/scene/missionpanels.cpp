/*
 * Builds the interface for missions: a button on the canvas, the missions window, a reward pop-up
 * and an information window. Build takes Missions from the managers and passes it to one builder
 * per part. The builders make the objects and store pointers to the changeable ones in Missions'
 * fields, so that Missions can fill in texts and show or hide things; in the other direction,
 * button listeners call Missions' methods. The layout comes from the constants at the top, where
 * most heights in the missions window are worked out from the one above.
 */
#include "scene/missionpanels.h"

#include <cstddef>
#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "goals/Missions.h"
#include "scene/SceneManagers.h"
#include "scene/SceneValues.h"
#include "scene/interfaceparts.h"
#include "ui/Window.h"

namespace game::mission_panels {
namespace {

namespace values = scene_values;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;
using interface_parts::ButtonAt;
using interface_parts::Child;
using interface_parts::DialogCloseButton;
using interface_parts::DialogFrame;
using interface_parts::Fill;
using interface_parts::Label;
using interface_parts::MainPanelBackground;
using interface_parts::MainPanelHeader;
using interface_parts::Rectangle;
using interface_parts::WindowRoot;

// The missions button: under the top bar, beside the starter-pack icon, as large as it; its dot in the
// top-right corner.
constexpr Vector2 kOpenButtonSize = values::kStarterPackIconSize;
// The position follows from the button's place in the row, so moving the button means changing
// kMissionsButtonPlace and not a coordinate here.
constexpr Vector2 kOpenButtonPosition = values::HudRowButtonPosition(values::kMissionsButtonPlace);
constexpr Vector2 kOpenButtonGlyphSize = values::kStarterPackGlyphSize;
constexpr Vector2 kDotSize{38.0f, 38.0f};
constexpr engine::Color kOpenButtonColor = engine::Color::FromBytes(90, 110, 190);
constexpr engine::Color kDotColor = engine::Color::FromBytes(230, 60, 60);
constexpr const char* kOpenButtonCaption = "Missions";

// The window: the header, the week's line, the chests, the board's line and the six places.
constexpr float kHeaderHeight = 120.0f;
constexpr float kMargin = values::kMainPanelMargin;
constexpr Vector2 kInformationButtonSize{84.0f, 84.0f};
// From here each y is measured from the panel's top edge and is negative going down, and each part
// starts below the one before: week's line -120, chests' title -190, chests -260, board's line
// -480, first place -560. Changing one height moves everything below it.
constexpr float kWeekLineY = -kHeaderHeight;
constexpr float kLineHeight = 70.0f;
constexpr float kChestsTitleY = kWeekLineY - kLineHeight;
constexpr float kChestsY = kChestsTitleY - kLineHeight;
constexpr Vector2 kChestSize{184.0f, 200.0f};
// Chests are 184 wide, so this pitch leaves 16 between neighbours.
constexpr float kChestPitch = 200.0f;
constexpr Vector2 kChestGlyphSize{76.0f, 76.0f};
constexpr Vector2 kChestMarkSize{52.0f, 52.0f};
constexpr float kBoardLineY = kChestsY - kChestSize.y - 20.0f;
constexpr float kFirstPlaceY = kBoardLineY - kLineHeight - 10.0f;
constexpr Vector2 kPlaceSize{1000.0f, 150.0f};
// Rows are 150 high, so this pitch leaves 12 between them.
constexpr float kPlacePitch = 162.0f;
constexpr Vector2 kPlaceTitleSize{740.0f, 70.0f};
constexpr Vector2 kTrackSize{540.0f, 34.0f};
constexpr Vector2 kProgressTextSize{210.0f, 50.0f};
constexpr Vector2 kClaimButtonSize{200.0f, 110.0f};
constexpr Vector2 kClaimGemSize{44.0f, 44.0f};

constexpr int kTitleFontSize = 52;
constexpr int kFontSize = 38;
constexpr int kSmallFontSize = 32;
// The information button in the header uses this colour too, so a change here shows on both.
constexpr engine::Color kChestColor = values::kRowColor;
constexpr engine::Color kTrackColor = engine::Color::FromBytes(20, 22, 38);
constexpr engine::Color kCollectedColor = engine::Color::FromBytes(120, 220, 130);

// The trailing space sets the words apart from the time, which is a label of its own to the right.
constexpr const char* kResetCaption = "Chests reset in ";
constexpr const char* kClaimCaption = "Claim";
constexpr const char* kInformationCaption = "?";
constexpr const char* kOfflineCaption = "Connect to the internet to receive your weekly missions.";

// The pop-ups.
constexpr Vector2 kRewardFrameSize{820.0f, 560.0f};
constexpr Vector2 kRewardGlyphSize{90.0f, 90.0f};
constexpr Vector2 kInformationFrameSize{960.0f, 760.0f};
constexpr Vector2 kOkButtonSize{300.0f, 110.0f};
constexpr const char* kOkCaption = "OK";

// Makes a rectangle with an image on it and turns raycastTarget off, so that a picture placed on a
// button does not catch the press meant for the button. Use it for decoration only. The object is
// returned so that a caller can hide it or store it in Missions.
GameObject& Picture(engine::Scene& scene, GameObject& parent, const char* sprite, engine::Color color,
                    const RectDef& def) {
    GameObject& object = Rectangle(scene, parent, def);
    Fill(object, sprite, color).raycastTarget = false;
    return object;
}

// Hands Missions two pointers, the button and its dot. Both are switched off separately at the
// end, so neither shows until code that holds these pointers turns it on.
void BuildOpenButton(engine::Scene& scene, GameObject& canvas, Missions& missions) {
    GameObject& button = Rectangle(scene, canvas,
                                   {.name = "MissionsButton",
                                    .anchor = {0.0f, 1.0f},
                                    .size = kOpenButtonSize,
                                    .position = kOpenButtonPosition});
    // This image is made with Fill and not with Picture, so its raycastTarget is left as it is and
    // the button can take presses.
    Fill(button, "ui/button", kOpenButtonColor);
    // The listener keeps a reference to missions, not a copy, so missions must live as long as the
    // button can be pressed. The same holds for the other listeners in this file that call it.
    button.AddComponent<engine::Button>().AddListener([&missions] { missions.OpenMissionsPanel(); });
    // Icon and caption share the button by parts of its height: at a height of 100 the icon would
    // be shifted 20 up, and the caption, 50 high, 25 down.
    Picture(scene, button, "icon/tick", engine::Color::White(),
            {.name = "Icon", .size = kOpenButtonGlyphSize, .position = {0.0f, kOpenButtonSize.y * 0.2f}});
    Label(scene, button,
          {.name = "Caption",
           .size = {kOpenButtonSize.x, kOpenButtonSize.y * 0.5f},
           .position = {0.0f, -kOpenButtonSize.y * 0.25f},
           .fontSize = values::kHudButtonFontSize,
           .bestFit = true,
           .text = kOpenButtonCaption});
    // The pivot puts the dot's centre, not its corner, 6 left of and 6 below the button's
    // top-right corner. Being 38 wide, it reaches 19 from its centre and so sticks out 13 past
    // both edges.
    GameObject& dot = Picture(scene, button, "ball/0/0", kDotColor,
                              {.name = "Notification",
                               .anchor = {1.0f, 1.0f},
                               .pivot = Vector2{0.5f, 0.5f},
                               .size = kDotSize,
                               .position = {-6.0f, -6.0f}});
    dot.SetActive(false);
    button.SetActive(false);
    missions.OpenPanelButton = &button;
    missions.MissionsButtonNotification = &dot;
}

// One weekly chest: its button, its gems, its counter and its two marks.
void BuildChest(engine::Scene& scene, GameObject& panel, Missions& missions, std::size_t chest) {
    // Centres a row of five chests on the panel: chest 0 is at -400, chest 2 at 0 and chest 4 at
    // 400. The 2 is the middle index, so another number of chests needs another value. The cast
    // comes before the subtraction because chest is unsigned, and 0 - 2 would wrap round to a huge
    // number.
    const float x = (static_cast<float>(chest) - 2.0f) * kChestPitch;
    // The listener captures chest by value, since the parameter is gone by the time of a press,
    // and so each button keeps its own index.
    engine::Button& button = ButtonAt(scene, panel,
                                      {.name = "Chest " + std::to_string(chest),
                                       .anchor = {0.5f, 1.0f},
                                       .pivot = Vector2{0.5f, 1.0f},
                                       .size = kChestSize,
                                       .position = {x, kChestsY}},
                                      "ui/button", kChestColor, [&missions, chest] {
                                          missions.GetSkillpointsReward(static_cast<int>(chest));
                                      });
    GameObject& face = button.GetGameObject();
    // The icon is chosen once, while the window is built, so missions.SkillpointsRewards must hold
    // its values by then. A chest with 0 gets the gem icon and one with 1 or more the skill icon;
    // a later change of the array does not change the picture.
    const bool paysSkillPoints = missions.SkillpointsRewards[chest] > 0;
    Picture(scene, face, paysSkillPoints ? "icon/skill" : "icon/gem", engine::Color::White(),
            {.name = "Icon", .anchor = {0.5f, 1.0f}, .size = kChestGlyphSize, .position = {0.0f, -58.0f}});
    // The label is made without a text; the pointer is what lets Missions write the counter.
    missions.RequiredMissionsText[chest] = &Label(scene, face,
                                                  {.name = "RequiredMissionsText",
                                                   .anchor = {0.5f, 0.0f},
                                                   .size = {kChestSize.x, 60.0f},
                                                   .position = {0.0f, 40.0f},
                                                   .fontSize = kFontSize,
                                                   .bestFit = true});
    // This mark and the collected one below have the same corner, size and position, so they would
    // overlap if both were switched on.
    GameObject& complete = Picture(scene, face, "icon/star", values::kHighlightColor,
                                   {.name = "CompleteImage",
                                    .anchor = {1.0f, 1.0f},
                                    .pivot = Vector2{0.5f, 0.5f},
                                    .size = kChestMarkSize,
                                    .position = {-20.0f, -20.0f}});
    complete.SetActive(false);
    missions.CompleteImage[chest] = &complete;
    GameObject& collected = Picture(scene, face, "icon/tick", kCollectedColor,
                                    {.name = "CollectedImage",
                                     .anchor = {1.0f, 1.0f},
                                     .pivot = Vector2{0.5f, 0.5f},
                                     .size = kChestMarkSize,
                                     .position = {-20.0f, -20.0f}});
    collected.SetActive(false);
    missions.CollectedImage[chest] = &collected;
}

// One board place: the mission's title, its progress bar with the progress text, and the claim button
// that stands in for the progress text once the mission is complete.
void BuildPlace(engine::Scene& scene, GameObject& panel, Missions& missions, std::size_t place) {
    // Each place lies one pitch lower: place 0 starts at -560, place 1 at -722 and place 2 at
    // -884. The pivot at the top centre makes the position that of the row's top edge.
    GameObject& row = Rectangle(scene, panel,
                                {.name = "MissionsListPanel " + std::to_string(place),
                                 .anchor = {0.5f, 1.0f},
                                 .pivot = Vector2{0.5f, 1.0f},
                                 .size = kPlaceSize,
                                 .position = {0.0f, kFirstPlaceY - kPlacePitch * static_cast<float>(place)}});
    Fill(row, "ui/panel", values::kRowColor);
    // Rows start hidden, so a place shows nothing until it is switched on through
    // MissionsListPanel.
    row.SetActive(false);
    missions.MissionsListPanel[place] = &row;
    missions.TitleText[place] = &Label(scene, row,
                                       {.name = "TitleText",
                                        .anchor = {0.0f, 1.0f},
                                        .size = kPlaceTitleSize,
                                        .position = {24.0f, -8.0f},
                                        .fontSize = kSmallFontSize,
                                        .alignment = TextAnchor::MiddleLeft,
                                        .bestFit = true});

    // The progress bar is made of two images: this track as the background and a Fill child
    // stretched over it, which is drawn only in part. Neither takes presses.
    GameObject& track = Rectangle(scene, row,
                                  {.name = "MissionProgressSlider",
                                   .anchor = {0.0f, 0.0f},
                                   .size = kTrackSize,
                                   .position = {24.0f, 26.0f}});
    Fill(track, "ui/bar", kTrackColor).raycastTarget = false;
    GameObject& fill = Child(scene, track, "Fill");
    fill.AddComponent<engine::RectTransform>().Stretch();
    engine::Image& bar = Fill(fill, "ui/bar", values::kHighlightColor);
    bar.raycastTarget = false;
    bar.fillMethod = engine::Image::FillMethod::Horizontal;
    // The bar starts empty, so it does not look complete before the slider has reported a value.
    bar.SetFillAmount(0.0f);
    auto& slider = track.AddComponent<engine::Slider>();
    // The slider shows its value only through this listener, which passes it on unchanged as the
    // filled share: 0.6 covers 324 of the track's 540 units. The value therefore has to run from 0
    // to 1. bar refers to a component of the Fill object and not to a local, so the reference
    // outlives this function.
    slider.AddListener([&bar](float value) { bar.SetFillAmount(value); });
    missions.MissionProgressSlider[place] = &slider;

    // The x offset is tied to the track: 540 + 44 = 584, so a wider track moves the text along
    // with it.
    missions.ProgressionText[place] = &Label(scene, row,
                                             {.name = "ProgressionText",
                                              .anchor = {0.0f, 0.0f},
                                              .size = kProgressTextSize,
                                              .position = {kTrackSize.x + 44.0f, 18.0f},
                                              .fontSize = kSmallFontSize,
                                              .color = values::kCaptionColor,
                                              .alignment = TextAnchor::MiddleLeft,
                                              .bestFit = true});

    // The listener sends the place on the board, not the identity of a mission, so a press
    // concerns whatever mission Missions has at that place at that moment.
    engine::Button& claim = ButtonAt(scene, row,
                                     {.name = "GetRewardsButton",
                                      .anchor = {1.0f, 0.5f},
                                      .size = kClaimButtonSize,
                                      .position = {-20.0f, 0.0f}},
                                     "ui/button", values::kButtonColor, [&missions, place] {
                                         missions.GetMissionReward(static_cast<int>(place));
                                     });
    // The caption is set from the button's top edge and the gem line from its bottom edge, 32
    // inwards each. At a height of 110 that puts their centres 46 apart.
    Label(scene, claim.GetGameObject(),
          {.name = "Caption",
           .anchor = {0.5f, 1.0f},
           .pivot = Vector2{0.5f, 0.5f},
           .size = {kClaimButtonSize.x, 50.0f},
           .position = {0.0f, -32.0f},
           .fontSize = kSmallFontSize,
           .text = kClaimCaption});
    Picture(scene, claim.GetGameObject(), "icon/gem", engine::Color::White(),
            {.name = "Gem",
             .anchor = {0.5f, 0.0f},
             .pivot = Vector2{0.5f, 0.5f},
             .size = kClaimGemSize,
             .position = {-24.0f, 32.0f}});
    // The number is written once from kMissionRewardGems, so each claim button shows the same
    // reward, whatever mission stands in its row.
    Label(scene, claim.GetGameObject(),
          {.name = "Gems",
           .anchor = {0.5f, 0.0f},
           .pivot = Vector2{0.5f, 0.5f},
           .size = {60.0f, 44.0f},
           .position = {20.0f, 32.0f},
           .fontSize = kSmallFontSize,
           .color = values::kGemColor,
           .text = std::to_string(Missions::kMissionRewardGems)});
    // The whole object is hidden and stored, not just the Button component, so caption, gem and
    // number belong to what is switched on later.
    claim.GetGameObject().SetActive(false);
    missions.GetRewardsButton[place] = &claim.GetGameObject();
}

// Fills the window from top to bottom. The two loops run to Missions::kChestRewards and
// Missions::kBoardSize, and the chest and place numbers serve as indices into the arrays in
// Missions, so those arrays need at least that many entries.
void BuildMissionsPanel(engine::Scene& scene, Missions& missions) {
    GameObject& root = WindowRoot(scene, "MissionsPanel", kMissionsPanelSortingOrder, missions.MissionsPanel);
    GameObject& panel = MainPanelBackground(scene, root);
    // The header's text is empty here and is written later through MissionsTitle.
    missions.MissionsTitle = &MainPanelHeader(scene, panel, kHeaderHeight, kTitleFontSize, "",
                                              [&missions] { missions.CloseMissionsPanel(); });
    // The title is a translated text: it shrinks to its line rather than wrap.
    missions.MissionsTitle->bestFit = true;
    // Best fit may go down from 52 to 26 and no smaller.
    missions.MissionsTitle->resizeTextMinSize = kTitleFontSize / 2;
    // The x offset leaves room for a close button with one inset on each side of it: with a size
    // of 80 and an inset of 10 it would be -100. The pivot is on the right edge at half height, so
    // the button ends there and is centred in the 120 high header.
    engine::Button& information = ButtonAt(
        scene, panel,
        {.name = "InformationButton",
         .anchor = {1.0f, 1.0f},
         .pivot = Vector2{1.0f, 0.5f},
         .size = kInformationButtonSize,
         .position = {-values::kDialogCloseSize - values::kDialogCloseInset * 2.0f, -kHeaderHeight * 0.5f}},
        "ui/button", kChestColor, [&missions] { missions.OpenInformationPanel(); });
    Label(scene, information.GetGameObject(),
          {.name = "Caption",
           .size = kInformationButtonSize,
           .fontSize = kFontSize,
           .text = kInformationCaption});

    // The week's line: the completed count on the left, the chests' reset time on the right.
    const float lineWidth = values::kCanvasReferenceWidth * 0.5f - kMargin;
    missions.MissionsCompletedText = &Label(scene, panel,
                                            {.name = "MissionsCompletedText",
                                             .anchor = {0.0f, 1.0f},
                                             .size = {lineWidth, kLineHeight},
                                             .position = {kMargin, kWeekLineY},
                                             .fontSize = kFontSize,
                                             .alignment = TextAnchor::MiddleLeft,
                                             .bestFit = true});
    // The right half of the line is split evenly between this caption and the time. If the canvas
    // were 1080 wide and the margin 40, lineWidth would be 500, each part would be 250 wide, and
    // the caption would stand at -290 and the time at -40.
    Label(scene, panel,
          {.name = "ChestsResetCaption",
           .anchor = {1.0f, 1.0f},
           .size = {lineWidth * 0.5f, kLineHeight},
           .position = {-kMargin - lineWidth * 0.5f, kWeekLineY},
           .fontSize = kSmallFontSize,
           .color = values::kCaptionColor,
           .alignment = TextAnchor::MiddleRight,
           .bestFit = true,
           .text = kResetCaption});
    missions.ChestsResetTimeText = &Label(scene, panel,
                                          {.name = "ChestsResetTimeText",
                                           .anchor = {1.0f, 1.0f},
                                           .size = {lineWidth * 0.5f, kLineHeight},
                                           .position = {-kMargin, kWeekLineY},
                                           .fontSize = kSmallFontSize,
                                           .alignment = TextAnchor::MiddleRight,
                                           .bestFit = true});

    missions.WeeklyChallangeTitle =
        &Label(scene, panel,
               {.name = "WeeklyChallangeTitle",
                .anchor = {0.0f, 1.0f},
                .size = {values::kCanvasReferenceWidth - kMargin * 2.0f, kLineHeight},
                .position = {kMargin, kChestsTitleY},
                .fontSize = kFontSize,
                .color = values::kHighlightColor,
                .alignment = TextAnchor::MiddleLeft});
    for (std::size_t chest = 0; chest < Missions::kChestRewards; ++chest) {
        BuildChest(scene, panel, missions, chest);
    }

    // The board's line: how full it is on the left, the time to the next mission on the right.
    missions.MissionLimitText = &Label(scene, panel,
                                       {.name = "MissionLimitText",
                                        .anchor = {0.0f, 1.0f},
                                        .size = {200.0f, kLineHeight},
                                        .position = {kMargin, kBoardLineY},
                                        .fontSize = kFontSize,
                                        .color = values::kHighlightColor,
                                        .alignment = TextAnchor::MiddleLeft});
    // The width leaves 300 of the canvas for the board count, which takes 200, and for the
    // margins. Best fit shrinks a longer text instead of letting it run into the count.
    missions.NewMissionsTimeText = &Label(scene, panel,
                                          {.name = "NewMissionsTimeText",
                                           .anchor = {1.0f, 1.0f},
                                           .size = {values::kCanvasReferenceWidth - 300.0f, kLineHeight},
                                           .position = {-kMargin, kBoardLineY},
                                           .fontSize = kSmallFontSize,
                                           .alignment = TextAnchor::MiddleRight,
                                           .bestFit = true});
    for (std::size_t place = 0; place < Missions::kBoardSize; ++place) {
        BuildPlace(scene, panel, missions, place);
    }
    // This text lies over the area of the rows, at y = -560 - 150 = -710, so it is readable only
    // while the rows there are hidden. It starts switched off, and its wording is fixed here.
    missions.OfflineText = &Label(scene, panel,
                                  {.name = "OfflineText",
                                   .anchor = {0.5f, 1.0f},
                                   .size = {kPlaceSize.x, kPlaceSize.y * 2.0f},
                                   .position = {0.0f, kFirstPlaceY - kPlaceSize.y},
                                   .fontSize = kFontSize,
                                   .color = values::kCaptionColor,
                                   .text = kOfflineCaption});
    missions.OfflineText->GetGameObject().SetActive(false);
}

// Builds the pop-up for a chest's reward, with gems on the left and skill points on the right. The
// close button and the OK button call the same method, so both ways out do the same thing.
void BuildChestRewardPanel(engine::Scene& scene, Missions& missions) {
    GameObject& root = WindowRoot(scene, "SP_MissionsReward_Panel", kChestRewardPanelSortingOrder,
                                  missions.SP_MissionsReward_Panel);
    GameObject& frame = DialogFrame(scene, root, kRewardFrameSize);
    DialogCloseButton(scene, frame, [&missions] { missions.CloseSPRewardConfirm(); });
    missions.Title = &Label(scene, frame,
                            {.name = "Title",
                             .anchor = {0.5f, 1.0f},
                             .size = {kRewardFrameSize.x - 200.0f, 140.0f},
                             .position = {0.0f, -100.0f},
                             .fontSize = kFontSize,
                             .color = values::kHighlightColor,
                             .bestFit = true});
    Picture(scene, frame, "icon/gem", engine::Color::White(),
            {.name = "GemsImage", .size = kRewardGlyphSize, .position = {-250.0f, 0.0f}});
    // The pivot on the left edge keeps the start of the number in place however many digits it
    // has. It begins 60 to the right of the picture's position, and the skill points pair below
    // uses the same distance.
    missions.Gems_RewardQuantity_Text = &Label(scene, frame,
                                               {.name = "Gems_RewardQuantity_Text",
                                                .pivot = Vector2{0.0f, 0.5f},
                                                .size = {150.0f, kRewardGlyphSize.y},
                                                .position = {-190.0f, 0.0f},
                                                .fontSize = kTitleFontSize,
                                                .color = values::kGemColor,
                                                .alignment = TextAnchor::MiddleLeft});
    // This picture is stored in Missions along with its number, so the skill points half can be
    // hidden for a chest that pays none. The gem picture is not stored and stays as built.
    missions.SkillpointsImage =
        &Picture(scene, frame, "icon/skill", engine::Color::White(),
                 {.name = "SkillpointsImage", .size = kRewardGlyphSize, .position = {70.0f, 0.0f}});
    missions.SP_RewardQuantity_Text = &Label(scene, frame,
                                             {.name = "SP_RewardQuantity_Text",
                                              .pivot = Vector2{0.0f, 0.5f},
                                              .size = {150.0f, kRewardGlyphSize.y},
                                              .position = {130.0f, 0.0f},
                                              .fontSize = kTitleFontSize,
                                              .alignment = TextAnchor::MiddleLeft});
    engine::Button& ok =
        ButtonAt(scene, frame,
                 {.name = "OkButton",
                  .anchor = {0.5f, 0.0f},
                  .pivot = Vector2{0.5f, 0.0f},
                  .size = kOkButtonSize,
                  .position = {0.0f, 50.0f}},
                 "ui/button", values::kButtonColor, [&missions] { missions.CloseSPRewardConfirm(); });
    Label(scene, ok.GetGameObject(), {.name = "Caption", .size = kOkButtonSize, .text = kOkCaption});
}

// Both texts are left empty here and are written through the pointers in Missions. This window has
// no OK button, so the frame's close button is the one control made here for closing it.
void BuildInformationWindow(engine::Scene& scene, Missions& missions) {
    GameObject& root =
        WindowRoot(scene, "InformationWindow", kInformationWindowSortingOrder, missions.InformationWindow);
    GameObject& frame = DialogFrame(scene, root, kInformationFrameSize);
    DialogCloseButton(scene, frame, [&missions] { missions.CloseInformationPanel(); });
    missions.InformationTitle = &Label(scene, frame,
                                       {.name = "InformationTitle",
                                        .anchor = {0.5f, 1.0f},
                                        .size = {kInformationFrameSize.x - 200.0f, 110.0f},
                                        .position = {0.0f, -70.0f},
                                        .fontSize = kTitleFontSize,
                                        .color = values::kHighlightColor});
    // The text box starts 160 below the frame's top and is 560 high, so it ends at 720 and leaves
    // 40 of the frame's 760 free. A taller text needs a larger kInformationFrameSize as well.
    missions.InformationDescription = &Label(scene, frame,
                                             {.name = "InformationDescription",
                                              .anchor = {0.5f, 1.0f},
                                              .pivot = Vector2{0.5f, 1.0f},
                                              .size = {kInformationFrameSize.x - 100.0f, 560.0f},
                                              .position = {0.0f, -160.0f},
                                              .fontSize = kFontSize,
                                              .alignment = TextAnchor::UpperLeft});
}

}  // namespace

// The four builders write to separate fields of Missions, so their order does not matter to each
// other. Only the open button goes on the given canvas; the windows get their own roots from
// WindowRoot. A second call would make a second set of objects and point Missions at that one.
void Build(engine::Scene& scene, GameObject& canvas, const SceneManagers& managers) {
    Missions& missions = managers.missions;
    BuildOpenButton(scene, canvas, missions);
    BuildMissionsPanel(scene, missions);
    BuildChestRewardPanel(scene, missions);
    BuildInformationWindow(scene, missions);
}

}  // namespace game::mission_panels
