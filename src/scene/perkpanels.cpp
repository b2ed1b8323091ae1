/*
 * Builds the perk bar on the given canvas and the perk window on a canvas of its own, and gives
 * Perks pointers to the parts it has to change. Build links Perks to its managers and icons first,
 * then makes the bar and the window. After that, control runs through clicks: the bar's button
 * opens the window, a choice records its slot and picks the perk, and the close button closes the
 * window. Content that depends on progress starts as a placeholder or hidden. The callbacks keep
 * references to Perks, so it must outlive the buttons.
 */
#include "scene/perkpanels.h"

#include <array>
#include <cstddef>
#include <string>

#include "collection/Perks.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "scene/SceneManagers.h"
#include "scene/SceneValues.h"
#include "scene/interfaceparts.h"
#include "ui/IntSelect.h"
#include "ui/UIManager.h"
#include "ui/Window.h"

namespace game::perk_panels {
namespace {

namespace values = scene_values;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;
using interface_parts::Child;
using interface_parts::DialogCloseButton;
using interface_parts::DialogFrame;
using interface_parts::Fill;
using interface_parts::Label;
using interface_parts::Rectangle;
using interface_parts::WindowRoot;

// Each perk's icon, by perk: power, speed, the three prices, the ball cap, prestige points, cash-brick
// chance and bonus, the milestones and the stage bonus.
constexpr std::array<const char*, Perks::kPerkCount> kPerkIcons{
    "ball/4/0",      "icon/arrow", "icon/skill", "icon/settings", "ball/0/0", "ball/5/0",
    "icon/prestige", "brick/cash", "icon/cash",  "icon/level",    "icon/star"};

// The perk bar: a strip centred over the bottom tab bar, as tall as the room the tip arrow leaves; its
// progress track on the left and the perk button on the right.
constexpr Vector2 kPerkBarSize{660.0f, values::kPerkBarHeight};
// The track runs from 30 to 450 in a bar 660 wide. The button, 170 wide and set 20 in from the
// right, begins at 470, so only 20 units are left for making the track longer.
constexpr Vector2 kTrackSize{420.0f, 44.0f};
constexpr float kTrackX = 30.0f;
constexpr float kTrackCaptionY = 30.0f;
constexpr Vector2 kPerkButtonSize{170.0f, 110.0f};
constexpr Vector2 kPerkButtonIconSize{64.0f, 64.0f};
// An opacity of 200 out of 255, about 78 percent, lets the playfield show through the bar.
constexpr engine::Color kPerkBarColor = engine::Color::FromBytes(26, 28, 46, 200);
constexpr engine::Color kTrackColor = engine::Color::FromBytes(20, 22, 38);
// Used for the button and for its icon while they are built, and also handed to Perks as the
// colour to return to.
constexpr engine::Color kPerkButtonInactiveColor = engine::Color::FromBytes(110, 118, 150);
constexpr const char* kPerkBarCaption = "Next perk";
constexpr const char* kPerkButtonCaption = "Perks";

// The window: a dimmed backdrop and a centred frame with the title, the choice area (covered while no
// reward waits) and the owned perks in a column under it.
constexpr Vector2 kFrameSize{1000.0f, 1520.0f};
// The window's margin, but the bar also uses half of it as the inset of its button, so a change
// here moves both.
constexpr float kMargin = 40.0f;
constexpr Vector2 kTitleSize{800.0f, 90.0f};
constexpr Vector2 kChoiceAreaSize{940.0f, 560.0f};
// The area hangs from this height and is 560 high, so it ends at -710, just above the owned perks'
// caption at -725. A taller area would run into that caption.
constexpr float kChoiceAreaY = -150.0f;
constexpr Vector2 kChoiceSize{290.0f, 460.0f};
// The choices are 290 wide, so a pitch of 315 leaves 25 between them. Three of them take 2 * 315 +
// 290 = 920 of the area's 940 units.
constexpr float kChoicePitch = 315.0f;
// Leaves room for the caption above the choices. From -80 a choice 460 high reaches down to -540,
// which is 20 units short of the area's lower edge.
constexpr float kChoiceY = -80.0f;
constexpr Vector2 kChoiceIconSize{150.0f, 150.0f};
constexpr Vector2 kChoiceTextSize{260.0f, 210.0f};
constexpr float kOwnedHeaderY = -725.0f;
constexpr Vector2 kOwnedRowSize{900.0f, 58.0f};
constexpr Vector2 kOwnedFirstPosition{0.0f, -840.0f};
// Rows are 58 high, so 62 leaves 4 between them. With eleven perks the last row is centred at -840
// - 10 * 62 = -1460 and ends at -1489, inside the frame's 1520. A twelfth row would not fit at
// this pitch.
constexpr Vector2 kOwnedPitch{0.0f, -62.0f};
constexpr Vector2 kOwnedIconSize{50.0f, 50.0f};

constexpr int kTitleFontSize = 56;
constexpr int kFontSize = 40;
constexpr int kChoiceFontSize = 38;
constexpr int kOwnedFontSize = 34;
constexpr int kRequirementFontSize = 80;
constexpr int kBarFontSize = 28;

constexpr const char* kTitle = "Perks";
constexpr const char* kChooseCaption = "Choose a perk";
constexpr const char* kNextPerkCaption = "Next perk at level";
constexpr const char* kNoMorePerks = "No more perks until your next prestige";
constexpr const char* kClaimedCaption = "Perks claimed";
constexpr const char* kOwnedCaption = "Your perks";

// The perk bar; its button opens the window.
void BuildPerkBar(engine::Scene& scene, GameObject& canvas, UIManager& uiManager, Perks& perks) {
    GameObject& bar = Rectangle(scene, canvas,
                                {.name = "PerkBarGroup",
                                 .anchor = {0.5f, 0.0f},
                                 .pivot = Vector2{0.5f, 0.0f},
                                 .size = kPerkBarSize,
                                 .position = {0.0f, values::kBottomBarHeight}});
    // Only the button takes clicks: a tap beside it still reaches the playfield.
    Fill(bar, "ui/panel", kPerkBarColor).raycastTarget = false;
    // Gives the interface manager the whole bar, so it can show or hide track and button together.
    // The bar is left visible here.
    uiManager.PerkBarGroupObject = &bar;

    Label(scene, bar,
          {.name = "Caption",
           .anchor = {0.0f, 0.5f},
           .size = {kTrackSize.x, 40.0f},
           .position = {kTrackX, kTrackCaptionY},
           .fontSize = kBarFontSize,
           .color = values::kCaptionColor,
           .alignment = TextAnchor::MiddleLeft,
           .text = kPerkBarCaption});
    GameObject& track = Rectangle(
        scene, bar,
        {.name = "ProgressTrack", .anchor = {0.0f, 0.5f}, .size = kTrackSize, .position = {kTrackX, -20.0f}});
    Fill(track, "ui/bar", kTrackColor).raycastTarget = false;
    // The fill covers the whole track at all times. Progress changes the share of the image that
    // is drawn, not the size of the object, so nothing has to be laid out again.
    GameObject& fill = Child(scene, track, "ProgressFill");
    fill.AddComponent<engine::RectTransform>().Stretch();
    engine::Image& slider = Fill(fill, "ui/bar", values::kHighlightColor);
    slider.raycastTarget = false;
    slider.fillMethod = engine::Image::FillMethod::Horizontal;
    // Starts empty: 0 draws nothing and 1 would draw the full track. Perks moves it through the
    // pointer stored below.
    slider.SetFillAmount(0.0f);
    perks.perkProgressSlider = &slider;

    GameObject& button = Rectangle(scene, bar,
                                   {.name = "NewPerkButton",
                                    .anchor = {1.0f, 0.5f},
                                    .size = kPerkButtonSize,
                                    .position = {-kMargin * 0.5f, 0.0f}});
    // This image keeps its clicks, unlike the others in the bar, because it is the surface the
    // button listens on.
    perks.perkButtonImage = &Fill(button, "ui/button", kPerkButtonInactiveColor);
    button.AddComponent<engine::Button>().AddListener([&perks] { perks.PerkPanelOpen(); });
    GameObject& icon = Rectangle(
        scene, button,
        {.name = "Icon", .anchor = {0.0f, 0.5f}, .size = kPerkButtonIconSize, .position = {12.0f, 0.0f}});
    // Tinted like the button from the start. Perks holds both images separately and has to
    // recolour the two together.
    perks.perkButtonIconImage = &Fill(icon, "icon/star", kPerkButtonInactiveColor);
    perks.perkButtonIconImage->raycastTarget = false;
    // The caption gets what the icon leaves, 170 - 64 - 24 = 82 units, which is narrow for the
    // font size; bestFit lets the text shrink to fit.
    Label(scene, button,
          {.name = "Caption",
           .anchor = {1.0f, 0.5f},
           .size = {kPerkButtonSize.x - kPerkButtonIconSize.x - 24.0f, kPerkButtonSize.y},
           .position = {-8.0f, 0.0f},
           .fontSize = kBarFontSize + 4,
           .alignment = TextAnchor::MiddleCenter,
           .bestFit = true,
           .text = kPerkButtonCaption});
    // Both colours are handed over so that Perks can switch the button's look without knowing the
    // scene's palette.
    perks.perkButtonActiveColor = values::kHighlightColor;
    perks.perkButtonInactiveColor = kPerkButtonInactiveColor;
}

// One offered perk: its icon over its description; a click picks it.
void BuildChoice(engine::Scene& scene, GameObject& area, Perks& perks, std::size_t slot) {
    // Places slots 0, 1 and 2 at -315, 0 and 315 around the middle of the area. The 1 subtracted
    // is the middle slot's index, so the row is centred only for three choices.
    const float x = (static_cast<float>(slot) - 1.0f) * kChoicePitch;
    GameObject& choice = Rectangle(scene, area,
                                   {.name = "Choice " + std::to_string(slot),
                                    .anchor = {0.5f, 1.0f},
                                    .pivot = Vector2{0.5f, 1.0f},
                                    .size = kChoiceSize,
                                    .position = {x, kChoiceY}});
    Fill(choice, "ui/button", values::kRowColor);
    auto& select = choice.AddComponent<IntSelect>();
    // Counts from 0, the same index as in the perkChoice arrays filled below, so the number a
    // click reports leads straight to the offered perk.
    select.numberSelect = static_cast<int>(slot);
    // The order matters: NewPerkPick takes no argument, so PerkSelect has to pass on the slot
    // first. The listener refers to the component itself, which must stay where it is for as long
    // as the button exists.
    choice.AddComponent<engine::Button>().AddListener([&select, &perks] {
        select.PerkSelect();
        perks.NewPerkPick();
    });
    GameObject& icon = Rectangle(scene, choice,
                                 {.name = "Icon",
                                  .anchor = {0.5f, 1.0f},
                                  .pivot = Vector2{0.5f, 1.0f},
                                  .size = kChoiceIconSize,
                                  .position = {0.0f, -40.0f}});
    // A white placeholder until a perk is offered in this slot. The aspect is preserved because
    // the icons come from different sets and would otherwise be stretched into the square.
    perks.perkChoiceImage[slot] = &Fill(icon, "white", engine::Color::White());
    perks.perkChoiceImage[slot]->preserveAspect = true;
    perks.perkChoiceImage[slot]->raycastTarget = false;
    // Sits on the lower edge and reaches up to 40 + 210 = 250. The icon ends 190 below the top, at
    // 270 from the bottom, so 20 units separate the two.
    perks.perkChoiceText[slot] = &Label(scene, choice,
                                        {.name = "Description",
                                         .anchor = {0.5f, 0.0f},
                                         .pivot = Vector2{0.5f, 0.0f},
                                         .size = kChoiceTextSize,
                                         .position = {0.0f, 40.0f},
                                         .fontSize = kChoiceFontSize});
    perks.perkChoiceObject[slot] = &choice;
}

// The cover over the choices while no reward waits: the next milestone's level (or, once every milestone
// is reached, the notice that none is left) and the number claimed. Opaque and taking the clicks, so the
// choices under it cannot be picked.
void BuildNotReadyCover(engine::Scene& scene, GameObject& area, Perks& perks) {
    // Stretched over the whole choice area, caption included, so nothing of the area shows or
    // reacts beneath it.
    GameObject& cover = Child(scene, area, "NotReadyCover");
    cover.AddComponent<engine::RectTransform>().Stretch();
    Fill(cover, "ui/panel", values::kPanelColor);
    // Left active here, so until Perks hides it the window opens with the choices covered.
    perks.perkNotReadyObject = &cover;

    // Groups the caption and the level under one object, so both disappear with a single call when
    // no milestone is left.
    GameObject& requirement = Rectangle(scene, cover,
                                        {.name = "Requirement",
                                         .anchor = {0.5f, 1.0f},
                                         .size = {kChoiceAreaSize.x, 260.0f},
                                         .position = {0.0f, -60.0f}});
    Label(scene, requirement,
          {.name = "Caption",
           .anchor = {0.5f, 1.0f},
           .size = {kChoiceAreaSize.x, 70.0f},
           .position = {0.0f, -35.0f},
           .fontSize = kFontSize,
           .color = values::kCaptionColor,
           .text = kNextPerkCaption});
    // Only the number is written here later; the words stand in the caption above it. bestFit
    // keeps a level with many digits inside the width at this large size.
    perks.perkRequirementText = &Label(scene, requirement,
                                       {.name = "Level",
                                        .anchor = {0.5f, 1.0f},
                                        .size = {kChoiceAreaSize.x, 120.0f},
                                        .position = {0.0f, -140.0f},
                                        .fontSize = kRequirementFontSize,
                                        .color = values::kHighlightColor,
                                        .bestFit = true});
    perks.perkRequirementTextObject = &requirement;

    // Takes the same place as the requirement group, 60 below the cover's top, so the two must not
    // be shown together. It starts hidden while the group starts visible.
    engine::Text& noMore = Label(scene, cover,
                                 {.name = "NoMorePerks",
                                  .anchor = {0.5f, 1.0f},
                                  .size = {kChoiceAreaSize.x - 2.0f * kMargin, 200.0f},
                                  .position = {0.0f, -60.0f},
                                  .fontSize = kFontSize,
                                  .color = values::kHighlightColor,
                                  .text = kNoMorePerks});
    noMore.GetGameObject().SetActive(false);
    perks.noMorePerksTextObject = &noMore.GetGameObject();

    Label(scene, cover,
          {.name = "ClaimedCaption",
           .anchor = {0.5f, 0.0f},
           .size = {kChoiceAreaSize.x * 0.5f, 70.0f},
           .position = {-90.0f, 50.0f},
           .fontSize = kFontSize,
           .color = values::kCaptionColor,
           .alignment = TextAnchor::MiddleRight,
           .text = kClaimedCaption});
    // Aligned left while its caption is aligned right, so the two meet in the middle and the
    // number grows away from the words.
    perks.perksClaimedText = &Label(scene, cover,
                                    {.name = "Claimed",
                                     .anchor = {0.5f, 0.0f},
                                     .size = {160.0f, 70.0f},
                                     .position = {290.0f, 50.0f},
                                     .fontSize = kFontSize,
                                     .alignment = TextAnchor::MiddleLeft,
                                     .text = "0"});
}

// One owned perk's row, hidden until the perk is picked; the window's refresh places the shown rows.
void BuildOwnedRow(engine::Scene& scene, GameObject& frame, Perks& perks, std::size_t perk) {
    // All the rows are created at the first place and would lie on top of each other if shown as
    // they are. A row has to be given its position before or as it is activated.
    GameObject& row = Rectangle(scene, frame,
                                {.name = "OwnedPerk " + std::to_string(perk),
                                 .anchor = {0.5f, 1.0f},
                                 .pivot = Vector2{0.5f, 0.5f},
                                 .size = kOwnedRowSize,
                                 .position = kOwnedFirstPosition});
    Fill(row, "ui/slot", values::kRowColor).raycastTarget = false;
    GameObject& icon = Rectangle(
        scene, row,
        {.name = "Icon", .anchor = {0.0f, 0.5f}, .size = kOwnedIconSize, .position = {16.0f, 0.0f}});
    // The index is the perk's number and must stay within kPerkIcons, which lists the icons in
    // that order. An entry moved there changes both this row and the sprite Build gives to Perks.
    perks.perkOwnedImage[perk] = &Fill(icon, kPerkIcons[perk], engine::Color::White());
    perks.perkOwnedImage[perk]->preserveAspect = true;
    perks.perkOwnedImage[perk]->raycastTarget = false;
    // The text starts at 16 + 50 + 16 = 82 and gets 900 - 82 - 16 = 802 units; bestFit shrinks a
    // longer description to stay on the row.
    const float textX = 16.0f + kOwnedIconSize.x + 16.0f;
    perks.perkOwnedText[perk] = &Label(scene, row,
                                       {.name = "Text",
                                        .anchor = {0.0f, 0.5f},
                                        .size = {kOwnedRowSize.x - textX - 16.0f, kOwnedRowSize.y},
                                        .position = {textX, 0.0f},
                                        .fontSize = kOwnedFontSize,
                                        .alignment = TextAnchor::MiddleLeft,
                                        .bestFit = true});
    row.SetActive(false);
    perks.perkOwnedObject[perk] = &row;
}

// Builds the window from top to bottom: title, choice area, owned perks. WindowRoot stores the
// window straight into perks.perkPanel, the pointer Perks needs to open and close it.
void BuildPerkPanel(engine::Scene& scene, Perks& perks) {
    GameObject& root = WindowRoot(scene, "PerkPanel", kPerkPanelSortingOrder, perks.perkPanel);
    GameObject& frame = DialogFrame(scene, root, kFrameSize);
    Label(scene, frame,
          {.name = "Title",
           .anchor = {0.5f, 1.0f},
           .size = kTitleSize,
           .position = {0.0f, -kMargin - kTitleSize.y * 0.5f},
           .fontSize = kTitleFontSize,
           .color = values::kHighlightColor,
           .text = kTitle});
    DialogCloseButton(scene, frame, [&perks] { perks.PerkPanelClose(); });

    // The choices and their cover are children of this one area, which keeps the cover exactly
    // over them when the area is moved or resized.
    GameObject& area = Rectangle(scene, frame,
                                 {.name = "ChoiceArea",
                                  .anchor = {0.5f, 1.0f},
                                  .pivot = Vector2{0.5f, 1.0f},
                                  .size = kChoiceAreaSize,
                                  .position = {0.0f, kChoiceAreaY}});
    Label(scene, area,
          {.name = "Caption",
           .anchor = {0.5f, 1.0f},
           .size = {kChoiceAreaSize.x, 60.0f},
           .position = {0.0f, -30.0f},
           .fontSize = kFontSize,
           .color = values::kCaptionColor,
           .text = kChooseCaption});
    for (std::size_t slot = 0; slot < Perks::kChoiceCount; ++slot) {
        BuildChoice(scene, area, perks, slot);
    }
    // Has to come after the choices: the cover lies over them as the later child. Built earlier,
    // it would end up beneath them and leave them open to clicks.
    BuildNotReadyCover(scene, area, perks);

    Label(scene, frame,
          {.name = "OwnedCaption",
           .anchor = {0.5f, 1.0f},
           .size = {kChoiceAreaSize.x, 70.0f},
           .position = {0.0f, kOwnedHeaderY},
           .fontSize = kFontSize,
           .color = values::kCaptionColor,
           .text = kOwnedCaption});
    // One row for each perk, made in advance, so picking a perk only fills and shows a row and
    // creates no objects during play.
    for (std::size_t perk = 0; perk < Perks::kPerkCount; ++perk) {
        BuildOwnedRow(scene, frame, perks, perk);
    }
    // The refresh lays out the shown rows from these two values, the nth shown row, counted from
    // 0, at first + n * pitch. The third lands at -840 - 2 * 62 = -964.
    perks.perkOwnedFirstPosition = kOwnedFirstPosition;
    perks.perkOwnedPitch = kOwnedPitch;
}

}  // namespace

// Expects all the managers to exist already, as it stores their addresses in Perks. The links are
// set before the bar and the window are made, so no button exists while Perks is still without its
// managers.
void Build(engine::Scene& scene, GameObject& canvas, const SceneManagers& managers) {
    Perks& perks = managers.perks;
    perks.main = &managers.main;
    perks.uiManager = &managers.uiManager;
    perks.prestige = &managers.prestige;
    perks.sounds = &managers.sounds;
    for (std::size_t perk = 0; perk < Perks::kPerkCount; ++perk) {
        // The same table supplies the offered choices and the owned rows, so a perk has the same
        // icon in both. The pointers refer to string literals and stay valid for the whole run.
        perks.perkSprite[perk] = kPerkIcons[perk];
    }
    BuildPerkBar(scene, canvas, managers.uiManager, perks);
    BuildPerkPanel(scene, perks);
}

}  // namespace game::perk_panels
