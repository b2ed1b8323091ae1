/*
 * Builds the ball upgrade panel, the choose-ball panel, the detail window and the skins window
 * once, and leaves their changing parts to others. Each builder creates the objects, stores
 * pointers to the labels, images and buttons in UIManager or SelectBallsSkin, indexed by kind or
 * offer, and connects clicks to methods of UIManager, Main or SelectBallsSkin. Most of those
 * methods take no kind: the row and offer handlers first write the static
 * IntSelect::ballUpgradeSelect and then make the call, so that order must be kept. Optional pieces
 * are built hidden and stay so until their owner activates them.
 */
#include "scene/BallPanels.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Main.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "playfield/SelectBallsSkin.h"
#include "scene/SceneManagers.h"
#include "scene/SceneValues.h"
#include "scene/interfaceparts.h"
#include "ui/IntSelect.h"
#include "ui/TapAndHoldBallDetail.h"
#include "ui/UIManager.h"
#include "ui/Window.h"

namespace game {
namespace {

using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;
using interface_parts::ButtonAt;
using interface_parts::DialogCloseButton;
using interface_parts::DialogFrame;
using interface_parts::Fill;
using interface_parts::Label;
using interface_parts::MainPanelBackground;
using interface_parts::MainPanelHeader;
using interface_parts::Rectangle;
using interface_parts::WindowRoot;
using scene_values::kButtonColor;
using scene_values::kCancelButtonColor;
using scene_values::kCaptionColor;
using scene_values::kLockedColor;
using scene_values::kPrestigeButtonColor;
using scene_values::kRowColor;
using scene_values::kSecondaryButtonColor;
using scene_values::kWarningColor;

// Layout, in canvas units. The upgrade panel fills the screen between the top bar and the bottom tab bar;
// its rows are laid out from the top of the panel, one pitch apart.
constexpr float kHeaderHeight = 90.0f;
// The captions take this strip between the header and the first row.
constexpr float kCaptionHeight = 50.0f;
// 10 more than the tile height of 130, which leaves the gap between rows.
constexpr float kTilePitch = 140.0f;
constexpr Vector2 kTileSize{1050.0f, 130.0f};
constexpr Vector2 kIconSize{110.0f, 110.0f};
constexpr float kRowButtonHeight = 116.0f;
// The columns of a row as offsets from its left edge. Each offset plus its width must stay below
// the next offset: 130 + 200 = 330 before 335, 335 + 215 = 550 before 560, 560 + 240 = 800 before
// 810, and 810 + 235 = 1045 within the tile's 1050. Widening one column means moving those after
// it.
constexpr float kInfoX = 130.0f;
constexpr float kInfoWidth = 200.0f;
constexpr float kBuyX = 335.0f;
constexpr float kBuyWidth = 215.0f;
constexpr float kSpeedX = 560.0f;
constexpr float kSpeedWidth = 240.0f;
constexpr float kPowerX = 810.0f;
constexpr float kPowerWidth = 235.0f;
constexpr float kButtonPadding = 12.0f;
constexpr float kValueShare = 0.5f;  // of a row button's top line; the level has the rest
constexpr float kCostShare = 0.68f;  // of a row button's bottom line; the quantity has the rest

constexpr Vector2 kDetailPanelSize{960.0f, 1560.0f};
constexpr Vector2 kChooseBallPanelSize{1020.0f, 1400.0f};
// Two offers of 480 with a gap of 20 take 980 of the choose-ball panel's 1020 units, so a wider
// offer needs a wider panel.
constexpr Vector2 kOfferSize{480.0f, 960.0f};
constexpr Vector2 kSkinsPanelSize{1000.0f, 700.0f};
// Twelve tabs of 74 at this pitch span 11 * 80 + 74 = 954 of the skins panel's 1000 units; another
// kind would need a smaller pitch or a wider panel.
constexpr float kSkinTabPitch = 80.0f;
constexpr Vector2 kSkinTabSize{74.0f, 90.0f};
constexpr Vector2 kSkinTabIconSize{56.0f, 56.0f};
// Leaves 40 between neighbouring skin buttons of 220.
constexpr float kSkinButtonPitch = 260.0f;
constexpr Vector2 kSkinButtonSize{220.0f, 220.0f};
constexpr Vector2 kSkinBallSize{150.0f, 150.0f};

constexpr int kTitleFontSize = 52;
constexpr int kNameFontSize = 40;
constexpr int kFontSize = 36;
constexpr int kQuantityFontSize = 32;

// Used for prices, and also for the star, the specialization icon and the tab highlight.
constexpr engine::Color kCostColor = engine::Color::FromBytes(255, 236, 140);

// Builders of the small pieces.
// -------------------------------------------------------------------------------------------------------

// A button with one centred caption.
engine::Button& TextButton(engine::Scene& scene, GameObject& parent, const RectDef& rect, engine::Color color,
                           const char* text, std::function<void()> onClick) {
    // The click handler is moved into the button, while `rect` is only read because the label
    // below needs its size again.
    engine::Button& button = ButtonAt(scene, parent, rect, "ui/button", color, std::move(onClick));
    Label(scene, button.GetGameObject(),
          {.name = "Label", .size = rect.size, .fontSize = kFontSize, .text = text});
    return button;
}

// A row button with two lines: a value on the left and a level on the right above, the cost on the left
// and the quantity one click buys on the right below.
struct RowButton {
    // Borrowed pointers into the scene's objects. MakeRowButton sets all five; the struct itself
    // is a short-lived bundle from which BuildTile copies them into UIManager.
    engine::Button* button = nullptr;
    engine::Text* topLeft = nullptr;
    engine::Text* topRight = nullptr;
    engine::Text* cost = nullptr;
    engine::Text* quantity = nullptr;
};

// Makes the button at offset x from the tile's left edge, centred vertically, and gives it four
// labels in two lines. The texts are left to the caller, which gets the labels back in the result.
RowButton MakeRowButton(engine::Scene& scene, GameObject& tile, std::string name, float x, float width,
                        engine::Color color, std::function<void()> onClick) {
    RowButton row;
    row.button = &ButtonAt(scene, tile,
                           {.name = std::move(name),
                            .anchor = {0.0f, 0.5f},
                            .size = {width, kRowButtonHeight},
                            .position = {x, 0.0f}},
                           "ui/button", color, std::move(onClick));
    GameObject& object = row.button->GetGameObject();
    // Each line is shared by a left and a right label, each in its own part of the line so that long
    // figures shrink instead of running into their neighbour; the cost takes the larger part beside the
    // short quantity.
    const float line = width - 2.0f * kButtonPadding;
    // Each line takes half of the height: 58 of 116.
    const float lineHeight = kRowButtonHeight * 0.5f;
    // For the buy button, 215 wide, the line is 191: the value and the level get 95.5 each, the
    // cost 129.88 and the quantity 61.12.
    const float valueWidth = line * kValueShare;
    const float costWidth = line * kCostShare;
    // A quarter of the height above and below the middle, here 29 and -29, which are the centres
    // of the two halves.
    const float topY = kRowButtonHeight * 0.25f;
    const float bottomY = -kRowButtonHeight * 0.25f;
    // Left and right parts mirror each other: the anchor picks the edge and the padding points
    // inwards from it. The `name` parameter hides the outer one, which has already been moved into
    // the button.
    auto part = [&](const char* name, float y, float partWidth, bool left, int fontSize,
                    engine::Color color) -> engine::Text* {
        return &Label(scene, object,
                      {.name = name,
                       .anchor = {left ? 0.0f : 1.0f, 0.5f},
                       .size = {partWidth, lineHeight},
                       .position = {left ? kButtonPadding : -kButtonPadding, y},
                       .fontSize = fontSize,
                       .color = color,
                       .alignment = left ? TextAnchor::MiddleLeft : TextAnchor::MiddleRight,
                       .bestFit = true});
    };
    const engine::Color white = engine::Color::White();
    // The right part gets what the left one leaves, so the two widths add up to the line whatever
    // the shares are.
    row.topLeft = part("Value", topY, valueWidth, true, kFontSize, white);
    row.topRight = part("Level", topY, line - valueWidth, false, kFontSize, white);
    row.cost = part("Cost", bottomY, costWidth, true, kFontSize, kCostColor);
    row.quantity = part("Quantity", bottomY, line - costWidth, false, kQuantityFontSize, white);
    return row;
}

// The upgrade panel.
// -------------------------------------------------------------------------------------------------------

void BuildTile(engine::Scene& scene, GameObject& list, UIManager& uiManager, Main& main, std::size_t kind) {
    // Builds the row of one kind and stores its parts under index `kind` in UIManager's arrays.
    // The handlers capture this int by value, because they run long after the loop variable is
    // gone, and the managers by reference, so the managers must outlive the row.
    const int kindIndex = static_cast<int>(kind);
    // The tile gets no position here; BuildUpgradePanel stores the first position and the pitch in
    // UIManager for placing the rows.
    GameObject& tile = Rectangle(
        scene, list, {.name = "BallTile " + std::to_string(kind), .anchor = {0.5f, 1.0f}, .size = kTileSize});
    tile.SetTag("BallTile");
    // The whole row takes presses: a long press anywhere on it opens the detail window for its kind.
    Fill(tile, "white", kRowColor);
    tile.AddComponent<IntSelect>();
    // The kind is written before the window opens, because BallDetailPanelOpen is not told which
    // kind is meant.
    tile.AddComponent<TapAndHoldBallDetail>().AddLongClickListener([&uiManager, kindIndex] {
        IntSelect::ballUpgradeSelect = kindIndex;
        uiManager.BallDetailPanelOpen();
    });

    // The ball's picture opens the detail window for its kind.
    engine::Button& icon = ButtonAt(
        scene, tile, {.name = "Image", .anchor = {0.0f, 0.5f}, .size = kIconSize, .position = {10.0f, 0.0f}},
        "white", engine::Color::White(), [&uiManager, kindIndex] {
            // Same order as for the long press: selection first, then the window.
            IntSelect::ballUpgradeSelect = kindIndex;
            uiManager.BallDetailPanelOpen();
        });
    // The picture is the button's own Image, created with the plain \"white\" sprite; handing it
    // over lets the sprite be replaced without touching the button.
    uiManager.ballUpgradePanelImage[kind] = icon.GetGameObject().GetComponent<engine::Image>();
    // The centre pivot puts the middle of the star 8 units inside the icon's top right corner.
    // Being 44 wide, it reaches 14 units past both edges.
    GameObject& mark = Rectangle(scene, icon.GetGameObject(),
                                 {.name = "LeadershipBestSpeedMark",
                                  .anchor = {1.0f, 1.0f},
                                  .pivot = Vector2{0.5f, 0.5f},
                                  .size = {44.0f, 44.0f},
                                  .position = {-8.0f, -8.0f}});
    // Taken out of press handling so that the star does not catch presses meant for the icon under
    // it.
    Fill(mark, "icon/star", kCostColor).raycastTarget = false;
    // Hidden until needed; the array below keeps the object rather than the image, because showing
    // the mark means activating the object.
    mark.SetActive(false);
    uiManager.LeadershipBestSpeedMark_Image[kind] = &mark;

    // Half the tile's height, 65, so the name and the count each have a line, centred 32.5 above
    // and below the middle.
    const Vector2 infoLine{kInfoWidth, kTileSize.y * 0.5f};
    uiManager.ballUpgradeNameText[kind] = &Label(scene, tile,
                                                 {.name = "Name",
                                                  .anchor = {0.0f, 0.5f},
                                                  .size = infoLine,
                                                  .position = {kInfoX, kTileSize.y * 0.25f},
                                                  .fontSize = kNameFontSize,
                                                  .alignment = TextAnchor::MiddleLeft,
                                                  .bestFit = true});
    Label(scene, tile,
          {.name = "CountCaption",
           .anchor = {0.0f, 0.5f},
           .size = infoLine,
           .position = {kInfoX, -kTileSize.y * 0.25f},
           .fontSize = kFontSize,
           .color = kCaptionColor,
           .alignment = TextAnchor::MiddleLeft,
           .text = "Balls"});
    // Shares the rectangle of the caption above; the two stay apart because one is aligned left
    // and the other right.
    uiManager.ballsTypeActiveText[kind] = &Label(scene, tile,
                                                 {.name = "Count",
                                                  .anchor = {0.0f, 0.5f},
                                                  .size = infoLine,
                                                  .position = {kInfoX, -kTileSize.y * 0.25f},
                                                  .fontSize = kFontSize,
                                                  .alignment = TextAnchor::MiddleRight,
                                                  .bestFit = true});

    // Copied into each handler below, so the handlers do not depend on this local. It must run
    // before the call to Main, which receives no kind.
    auto select = [kindIndex] { IntSelect::ballUpgradeSelect = kindIndex; };
    const RowButton buy =
        MakeRowButton(scene, tile, "NewBallButton", kBuyX, kBuyWidth, kButtonColor, [&main, select] {
            select();
            main.NewBall(false);
        });
    // A purchase has no value or level to show, so the top left label gets a fixed word and the
    // top right one is not handed over.
    buy.topLeft->text = "Buy";
    uiManager.ballNewballButton[kind] = buy.button;
    uiManager.ballNewBallCostText[kind] = buy.cost;
    // Despite the array's name, this is the label for the quantity one click buys; the speed and
    // power arrays ending in UpgradeLevels hold the same kind of label.
    uiManager.ballNewballUpgradeLevels[kind] = buy.quantity;

    const RowButton speed =
        MakeRowButton(scene, tile, "SpeedButton", kSpeedX, kSpeedWidth, kButtonColor, [&main, select] {
            select();
            main.SpeedUpgrade();
        });
    // All five parts are handed over here. The level label goes to the LevelText array, not to
    // UpgradeLevels.
    uiManager.ballSpeedButton[kind] = speed.button;
    uiManager.ballSpeedUpgradeText[kind] = speed.topLeft;
    uiManager.ballSpeedLevelText[kind] = speed.topRight;
    uiManager.ballSpeedUpgradeCostText[kind] = speed.cost;
    uiManager.ballSpeedUpgradeLevels[kind] = speed.quantity;

    const RowButton power =
        MakeRowButton(scene, tile, "PowerButton", kPowerX, kPowerWidth, kButtonColor, [&main, select] {
            select();
            main.PowerUpgrade();
        });
    // Same wiring as for speed, with the power arrays; a mix-up would compile, since all the
    // labels have the same type.
    uiManager.ballPowerButton[kind] = power.button;
    uiManager.ballPowerUpgradeText[kind] = power.topLeft;
    uiManager.ballPowerLevelText[kind] = power.topRight;
    uiManager.ballPowerUpgradeCostText[kind] = power.cost;
    uiManager.ballPowerUpgradeLevels[kind] = power.quantity;

    // The ball prestige, offered over the picture and the name when the speed level allows one.
    engine::Button& prestige = ButtonAt(scene, tile,
                                        {.name = "PrestigeButton",
                                         .anchor = {0.0f, 0.5f},
                                         .size = {kBuyX - 14.0f, kRowButtonHeight},
                                         .position = {6.0f, 0.0f}},
                                        "ui/button", kPrestigeButtonColor, [&main, select] {
                                            select();
                                            main.BallPrestige();
                                        });
    GameObject& prestigeObject = prestige.GetGameObject();
    // The button is 335 - 14 = 321 wide, so from its offset of 6 it ends at 327, just before the
    // buy button at 335. Its labels lose the padding on both sides, which leaves 297, and take
    // half the height each.
    const Vector2 prestigeLine{kBuyX - 14.0f - 2.0f * kButtonPadding, kRowButtonHeight * 0.5f};
    uiManager.ballPrestigeTitleText[kind] = &Label(scene, prestigeObject,
                                                   {.name = "Title",
                                                    .size = prestigeLine,
                                                    .position = {0.0f, kRowButtonHeight * 0.25f},
                                                    .fontSize = kFontSize,
                                                    .bestFit = true});
    uiManager.ballPrestigeCostText[kind] = &Label(scene, prestigeObject,
                                                  {.name = "Cost",
                                                   .size = prestigeLine,
                                                   .position = {0.0f, -kRowButtonHeight * 0.25f},
                                                   .fontSize = kFontSize,
                                                   .bestFit = true});
    // Starts hidden, so the picture and the name are reachable until a prestige is offered.
    prestigeObject.SetActive(false);
    // Both the button and its object are stored: the object for showing and hiding, the button for
    // its own state.
    uiManager.ballPrestigeButton[kind] = &prestige;
    uiManager.ballPrestigeButtonObject[kind] = &prestigeObject;

    // Every row starts hidden, whatever kinds the player owns.
    tile.SetActive(false);
    uiManager.ballUpgradePanelTileObject[kind] = &tile;
}

// Builds the header, the column captions, one row per kind and the locked row. The rows are all
// created up front, so later changes only show, hide, move or fill existing objects.
void BuildUpgradePanel(engine::Scene& scene, UIManager& uiManager, Main& main) {
    GameObject& root = WindowRoot(scene, "BallUpgradePanel", BallPanels::kUpgradePanelSortingOrder,
                                  uiManager.ballUpgradePanel);
    GameObject& panel = MainPanelBackground(scene, root);
    MainPanelHeader(scene, panel, kHeaderHeight, kTitleFontSize, "Balls",
                    [&uiManager] { uiManager.BallUpgradePanelClose(); });
    // Created without text; the count is written through the pointer kept in UIManager.
    uiManager.ballCountText = &Label(scene, panel,
                                     {.name = "BallCount",
                                      .anchor = {0.5f, 1.0f},
                                      .size = {360.0f, kHeaderHeight},
                                      .fontSize = kNameFontSize});

    // Offsets from the top of the panel are negative because y grows upwards.
    const float captionY = -kHeaderHeight;
    // The tiles are centred in the panel but the captions are anchored to its left edge, so the
    // tiles' left margin has to be added. With a reference width of 1100, for example, the margin
    // would be 25 and the buy caption would start at 25 + 335 = 360.
    const Vector2 tileLeft{(scene_values::kCanvasReferenceWidth - kTileSize.x) * 0.5f, captionY};
    auto columnCaption = [&](const char* name, const char* text, float x, float width) {
        Label(scene, panel,
              {.name = name,
               .anchor = {0.0f, 1.0f},
               .size = {width, kCaptionHeight},
               .position = {tileLeft.x + x, captionY},
               .fontSize = kFontSize,
               .color = kCaptionColor,
               .text = text});
    };
    // Offsets and widths are those of the buttons below, which keeps each caption over its column.
    columnCaption("BuyCaption", "New ball", kBuyX, kBuyWidth);
    columnCaption("SpeedCaption", "Speed", kSpeedX, kSpeedWidth);
    columnCaption("PowerCaption", "Power", kPowerX, kPowerWidth);

    // Runs over all kinds so that each index of UIManager's arrays gets its pointers, including
    // kinds not unlocked yet.
    for (std::size_t kind = 0; kind < UIManager::kKinds; ++kind) {
        BuildTile(scene, panel, uiManager, main, kind);
    }
    // The first row starts below the header and the captions, at -90 - 50 = -140. With the pitch
    // of 140 the next ones follow at -280 and -420.
    uiManager.ballTileFirstPosition = {0.0f, captionY - kCaptionHeight};
    uiManager.ballTilePitch = kTilePitch;

    // The locked row: the price of the next kind; it opens the choice of the two offered kinds.
    engine::Button& lock =
        ButtonAt(scene, panel, {.name = "BallTileLocked", .anchor = {0.5f, 1.0f}, .size = kTileSize}, "white",
                 kLockedColor, [&uiManager] { uiManager.ChooseBallPanelOpen(); });
    // Like the tiles, the locked row gets no position here and has the same size and anchor, so it
    // can take the place of any row.
    GameObject& lockObject = lock.GetGameObject();
    GameObject& lockIcon =
        Rectangle(scene, lockObject,
                  {.name = "LockIcon", .anchor = {0.0f, 0.5f}, .size = kIconSize, .position = {10.0f, 0.0f}});
    // The icon is only a picture; presses on it should count for the row, which is the button.
    Fill(lockIcon, "icon/lock", engine::Color::White()).raycastTarget = false;
    Label(scene, lockObject,
          {.name = "Caption",
           .anchor = {0.0f, 0.5f},
           .size = {500.0f, kTileSize.y},
           .position = {kInfoX, 0.0f},
           .fontSize = kNameFontSize,
           .alignment = TextAnchor::MiddleLeft,
           .text = "Unlock a new ball"});
    uiManager.ballUpgradePanelLockCostText = &Label(scene, lockObject,
                                                    {.name = "Cost",
                                                     .anchor = {1.0f, 0.5f},
                                                     .size = {400.0f, kTileSize.y},
                                                     .position = {-30.0f, 0.0f},
                                                     .fontSize = kNameFontSize,
                                                     .color = kCostColor,
                                                     .alignment = TextAnchor::MiddleRight,
                                                     .bestFit = true});
    // Hidden at first; UIManager gets the object to show it and, above, the label for the price.
    lockObject.SetActive(false);
    uiManager.ballUpgradePanelLockObject = &lockObject;
}

// The detail window.
// -------------------------------------------------------------------------------------------------------

void BuildDetailPanel(engine::Scene& scene, UIManager& uiManager, Main& main) {
    // Builds a single window that serves all kinds. Nothing in it is tied to a kind: the picture,
    // name, description and values are filled through the pointers left in UIManager.
    GameObject& root =
        WindowRoot(scene, "BallDetailPanel", BallPanels::kDetailPanelSortingOrder, uiManager.ballDetailPanel);
    GameObject& panel = DialogFrame(scene, root, kDetailPanelSize);
    DialogCloseButton(scene, panel, [&uiManager] { uiManager.BallDetailPanelClose(); });

    GameObject& image = Rectangle(
        scene, panel,
        {.name = "BallImage", .anchor = {0.5f, 1.0f}, .size = {220.0f, 220.0f}, .position = {0.0f, -60.0f}});
    // Fill returns the image it adds, so the address kept here is that of the component and not of
    // a local.
    uiManager.ballDetailImage = &Fill(image, "white", engine::Color::White());
    uiManager.ballDetailImage->raycastTarget = false;
    // The centre pivot on a corner anchor makes the icon straddle the picture's top right corner
    // instead of lying inside it.
    GameObject& specialization = Rectangle(scene, image,
                                           {.name = "SpecializationIcon",
                                            .anchor = {1.0f, 1.0f},
                                            .pivot = Vector2{0.5f, 0.5f},
                                            .size = {70.0f, 70.0f}});
    Fill(specialization, "icon/card", kCostColor).raycastTarget = false;
    specialization.SetActive(false);
    uiManager.ballDetailSpecializationIconObject = &specialization;
    // The arrows leave the change of kind to UIManager; unlike the row buttons, they do not write
    // the selection themselves.
    TextButton(scene, panel,
               {.name = "LeftButton",
                .anchor = {0.5f, 1.0f},
                .size = {120.0f, 120.0f},
                .position = {-300.0f, -170.0f}},
               kSecondaryButtonColor, "<", [&uiManager] { uiManager.BallDetailPanelLeftButton(); });
    TextButton(scene, panel,
               {.name = "RightButton",
                .anchor = {0.5f, 1.0f},
                .size = {120.0f, 120.0f},
                .position = {300.0f, -170.0f}},
               kSecondaryButtonColor, ">", [&uiManager] { uiManager.BallDetailPanelRightButton(); });

    // 960 - 80 = 880, a margin of 40 on each side for the centred parts.
    const float width = kDetailPanelSize.x - 80.0f;
    uiManager.ballDetailName = &Label(scene, panel,
                                      {.name = "Name",
                                       .anchor = {0.5f, 1.0f},
                                       .size = {width, 80.0f},
                                       .position = {0.0f, -300.0f},
                                       .fontSize = kTitleFontSize});
    uiManager.ballDetailDescription = &Label(scene, panel,
                                             {.name = "Description",
                                              .anchor = {0.5f, 1.0f},
                                              .size = {width, 160.0f},
                                              .position = {0.0f, -390.0f},
                                              .fontSize = kFontSize,
                                              .color = kCaptionColor,
                                              .alignment = TextAnchor::UpperCenter});

    // Five statistics, a caption on the left and the value on the right.
    const std::array<const char*, UIManager::kBallDetailLabels> captions = {"", "Balls", "Speed", "Power",
                                                                            "Damage share"};
    // Row n lies at -580 - 110 * n, so the five rows run from -580 to -1020. With a height of 96
    // they are 14 apart.
    constexpr float kFirstStatY = -580.0f;
    constexpr float kStatPitch = 110.0f;
    for (std::size_t label = 0; label < UIManager::kBallDetailLabels; ++label) {
        const float y = kFirstStatY - kStatPitch * static_cast<float>(label);
        GameObject& line = Rectangle(scene, panel,
                                     {.name = "Statistic " + std::to_string(label),
                                      .anchor = {0.5f, 1.0f},
                                      .size = {width, 96.0f},
                                      .position = {0.0f, y}});
        Fill(line, "white", kRowColor).raycastTarget = false;
        // The first caption starts empty and the others get their fixed words from the array,
        // whose order must match the indexes of ballDetailText.
        engine::Text& caption = Label(scene, line,
                                      {.name = "Caption",
                                       .anchor = {0.0f, 0.5f},
                                       .size = {width * 0.6f, 96.0f},
                                       .position = {30.0f, 0.0f},
                                       .fontSize = kNameFontSize,
                                       .color = kCaptionColor,
                                       .alignment = TextAnchor::MiddleLeft,
                                       .text = captions[label]});
        // Only captions 0 and 4 are handed over, so their text can be changed later; captions 1 to
        // 3 keep the words given here.
        if (label == 0) {
            uiManager.damageDealtText = &caption;
        } else if (label == 4) {
            uiManager.ballPercentageDamageTitle = &caption;
        }
        // The value is indexed like its caption: 1 is the ball count, 2 the speed, 3 the power.
        uiManager.ballDetailText[label] = &Label(scene, line,
                                                 {.name = "Value",
                                                  .anchor = {1.0f, 0.5f},
                                                  .size = {width * 0.5f, 96.0f},
                                                  .position = {-30.0f, 0.0f},
                                                  .fontSize = kNameFontSize,
                                                  .alignment = TextAnchor::MiddleRight,
                                                  .bestFit = true});
    }

    // At offsets of -220 and 220 the two buttons of 400 leave a gap of 40 in the middle.
    const Vector2 destroySize{400.0f, 120.0f};
    // The handler neither passes a kind nor sets the selection, so it relies on what Main already
    // knows when it is clicked.
    uiManager.ballDetailDestroyBallButton =
        &TextButton(scene, panel,
                    {.name = "DestroyBallButton",
                     .anchor = {0.5f, 0.0f},
                     .size = destroySize,
                     .position = {-220.0f, 110.0f}},
                    kCancelButtonColor, "Destroy 1", [&main] { main.DestroyBallButton(); });
    // Same conditions as the button beside it; only the method called in Main differs.
    uiManager.DestroyAllBalls_Button =
        &TextButton(scene, panel,
                    {.name = "DestroyAllBallsButton",
                     .anchor = {0.5f, 0.0f},
                     .size = destroySize,
                     .position = {220.0f, 110.0f}},
                    kCancelButtonColor, "Destroy all", [&main] { main.DestroyAllBallsButton(); });
}

// The choose-ball panel.
// -------------------------------------------------------------------------------------------------------

void BuildOffer(engine::Scene& scene, GameObject& panel, UIManager& uiManager, Main& main,
                std::size_t offer) {
    // Builds one of the offered kinds. An offer is a place in the panel, 0 or 1, and not a kind;
    // which kind it shows is filled in later through UIManager's arrays.
    const int offerIndex = static_cast<int>(offer);
    // Half the width plus 10 to either side: offer 0 is centred at -250 and offer 1 at 250, a gap
    // of 20. Any index other than 0 goes to the right, so a third offer would cover the second.
    const float x = (offer == 0 ? -1.0f : 1.0f) * (kOfferSize.x * 0.5f + 10.0f);
    GameObject& tile = Rectangle(scene, panel,
                                 {.name = "Offer " + std::to_string(offer),
                                  .anchor = {0.5f, 1.0f},
                                  .size = kOfferSize,
                                  .position = {x, -120.0f}});
    Fill(tile, "white", kRowColor).raycastTarget = false;
    // The whole tile is kept so that an offer can be hidden together with everything in it.
    uiManager.chooseBallPanelTileObject[offer] = &tile;

    GameObject& image = Rectangle(
        scene, tile,
        {.name = "BallImage", .anchor = {0.5f, 1.0f}, .size = {180.0f, 180.0f}, .position = {0.0f, -30.0f}});
    // Starts with the plain sprite, because the kind on offer is not known while building.
    uiManager.chooseBallPanelImage[offer] = &Fill(image, "white", engine::Color::White());
    uiManager.chooseBallPanelImage[offer]->raycastTarget = false;

    GameObject& badge = Rectangle(
        scene, tile,
        {.name = "Badge", .anchor = {1.0f, 1.0f}, .size = {110.0f, 70.0f}, .position = {-20.0f, -20.0f}});
    Fill(badge, "ui/slot", kPrestigeButtonColor).raycastTarget = false;
    // The count is a child of the badge, so hiding the badge below hides the number too.
    uiManager.chooseBallBadgeCountText[offer] =
        &Label(scene, badge, {.name = "Count", .size = {110.0f, 70.0f}, .fontSize = kFontSize});
    badge.SetActive(false);
    uiManager.chooseBallBadgeObject[offer] = &badge;

    // 480 - 40 = 440, a margin of 20 on each side for the texts.
    const float width = kOfferSize.x - 40.0f;
    uiManager.chooseBallPanelBallNameText[offer] = &Label(scene, tile,
                                                          {.name = "Name",
                                                           .anchor = {0.5f, 1.0f},
                                                           .size = {width, 70.0f},
                                                           .position = {0.0f, -230.0f},
                                                           .fontSize = kTitleFontSize});
    uiManager.chooseBallPanelDescriptionText[offer] = &Label(scene, tile,
                                                             {.name = "Description",
                                                              .anchor = {0.5f, 1.0f},
                                                              .size = {width, 260.0f},
                                                              .position = {0.0f, -310.0f},
                                                              .fontSize = kFontSize,
                                                              .color = kCaptionColor,
                                                              .alignment = TextAnchor::UpperCenter});

    // Puts a caption and a value on the same rectangle, aligned to opposite ends, and returns only
    // the value because the caption stays fixed. The caption's object gets a suffix so that the
    // two names differ.
    auto statistic = [&](const char* name, const char* caption, float y) -> engine::Text* {
        Label(scene, tile,
              {.name = std::string(name) + "Caption",
               .anchor = {0.5f, 1.0f},
               .size = {width, 60.0f},
               .position = {0.0f, y},
               .fontSize = kNameFontSize,
               .color = kCaptionColor,
               .alignment = TextAnchor::MiddleLeft,
               .text = caption});
        return &Label(scene, tile,
                      {.name = name,
                       .anchor = {0.5f, 1.0f},
                       .size = {width, 60.0f},
                       .position = {0.0f, y},
                       .fontSize = kNameFontSize,
                       .alignment = TextAnchor::MiddleRight,
                       .bestFit = true});
    };
    // 80 apart for lines of 60, which leaves 20 between the two statistics.
    uiManager.chooseBallPanelSpeedText[offer] = statistic("Speed", "Speed", -600.0f);
    uiManager.chooseBallPanelPowerText[offer] = statistic("Power", "Power", -680.0f);

    uiManager.chooseBallPanelSelectButton[offer] = &TextButton(
        scene, tile,
        {.name = "SelectButton", .anchor = {0.5f, 0.0f}, .size = {380.0f, 120.0f}, .position = {0.0f, 90.0f}},
        kButtonColor, "Select", [&main, offerIndex] {
            // Here the shared selection holds the offer's index, 0 or 1, and not a ball kind as in
            // the upgrade rows. It has to be written before ChooseNewBall, which gets no argument,
            // and code that runs afterwards must not take it for a kind.
            IntSelect::ballUpgradeSelect = offerIndex;
            main.ChooseNewBall();
        });
}

// Builds the two offers side by side, one price that applies to both, and two notices for the
// cases in which a choice is not possible.
void BuildChooseBallPanel(engine::Scene& scene, UIManager& uiManager, Main& main) {
    GameObject& root = WindowRoot(scene, "ChooseBallPanel", BallPanels::kChooseBallPanelSortingOrder,
                                  uiManager.chooseBallPanel);
    GameObject& panel = DialogFrame(scene, root, kChooseBallPanelSize);
    Label(scene, panel,
          {.name = "Title",
           .anchor = {0.5f, 1.0f},
           .size = {700.0f, 90.0f},
           .position = {0.0f, -20.0f},
           .fontSize = kTitleFontSize,
           .text = "Choose a new ball"});
    DialogCloseButton(scene, panel, [&uiManager] { uiManager.ChooseBallPanelClose(); });
    // The offers are created first and all the texts below belong to the panel, so hiding an offer
    // leaves the price and the notices alone.
    for (std::size_t offer = 0; offer < UIManager::kBallOffers; ++offer) {
        BuildOffer(scene, panel, uiManager, main, offer);
    }

    // The caption spans -300 to 0 and is aligned right, the price spans 0 to 300 and is aligned
    // left, so the two meet at the middle however long the price is.
    Label(scene, panel,
          {.name = "CostCaption",
           .anchor = {0.5f, 0.0f},
           .size = {300.0f, 80.0f},
           .position = {-150.0f, 190.0f},
           .fontSize = kNameFontSize,
           .color = kCaptionColor,
           .alignment = TextAnchor::MiddleRight,
           .text = "Price"});
    uiManager.chooseBallPanelCostText = &Label(scene, panel,
                                               {.name = "Cost",
                                                .anchor = {0.5f, 0.0f},
                                                .size = {300.0f, 80.0f},
                                                .position = {150.0f, 190.0f},
                                                .fontSize = kTitleFontSize,
                                                .color = kCostColor,
                                                .alignment = TextAnchor::MiddleLeft,
                                                .bestFit = true});
    // The wording is fixed, so only the object is handed over, for showing and hiding; the text
    // component is not kept.
    engine::Text& maxBalls = Label(scene, panel,
                                   {.name = "MaxBallsText",
                                    .anchor = {0.5f, 0.0f},
                                    .size = {900.0f, 70.0f},
                                    .position = {0.0f, 100.0f},
                                    .fontSize = kFontSize,
                                    .color = kWarningColor,
                                    .text = "The ball limit is reached"});
    maxBalls.GetGameObject().SetActive(false);
    uiManager.chooseBallMaxBallsTextObject = &maxBalls.GetGameObject();
    engine::Text& noNewBalls = Label(scene, panel,
                                     {.name = "NoNewBalls",
                                      .size = {900.0f, 200.0f},
                                      .fontSize = kTitleFontSize,
                                      .text = "Every ball is unlocked"});
    // Hidden like the limit notice; both start off so that a freshly built panel shows just the
    // offers and the price.
    noNewBalls.GetGameObject().SetActive(false);
    uiManager.chooseBallPanelNoNewBallsObject = &noNewBalls.GetGameObject();
}

// The skins window: a row of tabs, one per kind, and under it the skin buttons of every kind in one place
// (the skin selection shows only the selected kind's), each with a check mark.
// -------------------------------------------------------------------------------------------------------

void BuildSkinsWindow(engine::Scene& scene, UIManager& uiManager, SelectBallsSkin& skins) {
    // Builds the tabs and skin buttons and stores them in SelectBallsSkin, which owns the choice
    // of skin; UIManager gets only the window and its title. The handlers keep a reference to
    // `skins`, so it must outlive the window.
    GameObject& root = WindowRoot(scene, "SkinsOptionsPanel", BallPanels::kSkinsPanelSortingOrder,
                                  uiManager.skinsOptionsPanel);
    GameObject& panel = DialogFrame(scene, root, kSkinsPanelSize);
    // No text is given here; the title is written through this pointer.
    uiManager.skinsOptionsPanelTitle = &Label(scene, panel,
                                              {.name = "Title",
                                               .anchor = {0.5f, 1.0f},
                                               .size = {700.0f, 90.0f},
                                               .position = {0.0f, -20.0f},
                                               .fontSize = kTitleFontSize});
    DialogCloseButton(scene, panel, [&uiManager] { uiManager.SkinsOptionsPanelClose(); });

    using TabHandler = void (SelectBallsSkin::*)();
    // SelectBallsSkin has a method without arguments for each kind, so tabs are bound through
    // member pointers. The position in the array is the kind's index: a handler in the wrong place
    // would make a tab select another kind, and there must be an entry for each of the kKinds
    // tabs.
    constexpr TabHandler kTabHandlers[] = {
        &SelectBallsSkin::SetBasicBallAba,     &SelectBallsSkin::SetSplashBallAba,
        &SelectBallsSkin::SetSniperBallAba,    &SelectBallsSkin::SetPoisonBallAba,
        &SelectBallsSkin::SetDemoBallAba,      &SelectBallsSkin::SetScatterBallAba,
        &SelectBallsSkin::SetCashBallAba,      &SelectBallsSkin::SetPierceBallAba,
        &SelectBallsSkin::SetSwordBallAba,     &SelectBallsSkin::SetFireBallAba,
        &SelectBallsSkin::SetLightningBallAba, &SelectBallsSkin::SetProportionalBallAba,
    };
    // The skin handlers the game has: two for the Basic kind, the default skin of every other kind.
    const std::vector<std::vector<TabHandler>> skinHandlers = {
        {&SelectBallsSkin::SetBasicBallSkin_0, &SelectBallsSkin::SetBasicBallSkin_1},
        {&SelectBallsSkin::SetSplashBallSkin_0},
        {&SelectBallsSkin::SetSniperBallSkin_0},
        {&SelectBallsSkin::SetPoisonBallSkin_0},
        {&SelectBallsSkin::SetDemoBallSkin_0},
        {&SelectBallsSkin::SetScatterBallSkin_0},
        {&SelectBallsSkin::SetCashBallSkin_0},
        {&SelectBallsSkin::SetPierceBallSkin_0},
        {&SelectBallsSkin::SetSwordBallSkin_0},
        {&SelectBallsSkin::SetFireBallSkin_0},
        {&SelectBallsSkin::SetLightningBallSkin_0},
        {&SelectBallsSkin::SetProportionalBallSkin_0},
    };

    // Centres the row of tabs: with twelve kinds the first is at -0.5 * 80 * 11 = -440 and the
    // last at 440.
    const float tabsLeft = -0.5f * kSkinTabPitch * static_cast<float>(SelectBallsSkin::kKinds - 1);
    for (std::size_t kind = 0; kind < SelectBallsSkin::kKinds; ++kind) {
        const int kindIndex = static_cast<int>(kind);
        // The tab shows the kind's first skin. A kind without skins gets the plain sprite, which
        // also avoids reading element 0 of an empty list.
        const std::string picture =
            skins.GetBallSkins(kindIndex).empty() ? "white" : skins.GetBallSkins(kindIndex)[0];
        const Vector2 tabPosition{tabsLeft + kSkinTabPitch * static_cast<float>(kind), -150.0f};
        // The handler's pointer is copied into the lambda, so nothing refers to the local table
        // after the build.
        engine::Button& tab = ButtonAt(scene, panel,
                                       {.name = "Tab" + std::to_string(kind),
                                        .anchor = {0.5f, 1.0f},
                                        .pivot = Vector2{0.5f, 0.5f},
                                        .size = kSkinTabSize,
                                        .position = tabPosition},
                                       "ui/button", kSecondaryButtonColor,
                                       [&skins, handler = kTabHandlers[kind]] { (skins.*handler)(); });
        GameObject& icon = Rectangle(scene, tab.GetGameObject(), {.name = "Icon", .size = kSkinTabIconSize});
        engine::Image& iconImage = Fill(icon, "white", engine::Color::White());
        // The skin's sprite replaces the plain one given to Fill.
        iconImage.sprite = picture;
        iconImage.raycastTarget = false;
        GameObject& highlight = Rectangle(scene, tab.GetGameObject(),
                                          {.name = "Highlight",
                                           .anchor = {0.5f, 0.0f},
                                           .size = {kSkinTabSize.x - 12.0f, 8.0f},
                                           .position = {0.0f, 4.0f}});
        engine::Image& highlightImage = Fill(highlight, "white", kCostColor);
        highlightImage.raycastTarget = false;
        // The highlight is switched off through its object, so showing it takes activating that
        // object, not just changing the image.
        highlight.SetActive(false);
        skins.SelectedBallAba_Button[kind] = &tab;
        // This array holds the highlight bar of each tab and not the picture of its ball.
        skins.SelectedBallAba_Image[kind] = &highlightImage;
        // Tabs start hidden, like the rows of the upgrade panel.
        tab.GetGameObject().SetActive(false);

        // The table has one row per kind in the same order as the tabs, so both are read with the
        // same index.
        const std::vector<TabHandler>& handlers = skinHandlers[kind];
        const std::vector<std::string>& pictures = skins.GetBallSkins(kindIndex);
        // Centres the buttons: two handlers give -130 and 130, one gives 0. Each row of the table
        // has at least one handler; an empty one would make the unsigned size() - 1 wrap to a huge
        // number.
        const float skinsLeft = -0.5f * kSkinButtonPitch * static_cast<float>(handlers.size() - 1);
        // A button needs both a handler and a picture, so the shorter list decides: three pictures
        // with one handler give one button.
        for (std::size_t skin = 0; skin < handlers.size() && skin < pictures.size(); ++skin) {
            const Vector2 position{skinsLeft + kSkinButtonPitch * static_cast<float>(skin), 60.0f};
            // The buttons of all kinds use the same area, so only one kind's may be active at a
            // time. The handler is copied out of skinHandlers, which is destroyed when this
            // function returns.
            engine::Button& button =
                ButtonAt(scene, panel,
                         {.name = "Skin" + std::to_string(kind) + "_" + std::to_string(skin),
                          .size = kSkinButtonSize,
                          .position = position},
                         "ui/slot", kRowColor, [&skins, handler = handlers[skin]] { (skins.*handler)(); });
            GameObject& ball =
                Rectangle(scene, button.GetGameObject(), {.name = "Ball", .size = kSkinBallSize});
            engine::Image& ballImage = Fill(ball, "white", engine::Color::White());
            // Index `skin` picks both the handler and the picture, so the two lists must have the
            // same order.
            ballImage.sprite = pictures[skin];
            ballImage.raycastTarget = false;
            GameObject& mark = Rectangle(scene, button.GetGameObject(),
                                         {.name = "CheckMark",
                                          .anchor = {1.0f, 0.0f},
                                          .size = {70.0f, 70.0f},
                                          .position = {-10.0f, 10.0f}});
            engine::Image& markImage = Fill(mark, "icon/tick", engine::Color::White());
            markImage.raycastTarget = false;
            // No skin is marked while building; the stored image leads to the mark that has to be
            // shown for the chosen one.
            mark.SetActive(false);
            // Buttons and marks are appended in step, so an index in either list is the skin's
            // number. The lists grow with each call, while the arrays above are overwritten, so
            // building twice would append a second set.
            skins.GetBallSelectSkin_Button(kindIndex).push_back(&button);
            // As with the tabs, the stored image is the mark and not the ball's picture.
            skins.GetBallSelectSkin_Image(kindIndex).push_back(&markImage);
            // Hidden for every kind, because otherwise all the kinds' buttons would lie on top of
            // each other.
            button.GetGameObject().SetActive(false);
        }
    }
}

}  // namespace

// Runs once per scene with managers that already exist. It fills UIManager's pointers, so code
// that uses those widgets has to run after it. The managers are captured by reference in the click
// handlers and must live as long as the scene's buttons.
void BallPanels::Build(engine::Scene& scene, const SceneManagers& managers) {
    UIManager& uiManager = managers.uiManager;
    Main& main = managers.main;
    BuildUpgradePanel(scene, uiManager, main);
    BuildChooseBallPanel(scene, uiManager, main);
    BuildDetailPanel(scene, uiManager, main);
    // Without a skin selection there is nothing to bind the tabs to, so the window is left out and
    // UIManager's skin window fields are not set here. The pointer must be in Main before this
    // call, and its skin lists filled, because the pictures are read during the build.
    if (main.selectBallsSkin != nullptr) {
        BuildSkinsWindow(scene, uiManager, *main.selectBallsSkin);
    }
}

}  // namespace game
