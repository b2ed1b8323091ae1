/*
 * Builds the prestige windows and connects them to Prestige: the badge panel, the offer of new
 * badges, the badge information, the prestige details and two confirmations. Build first gives
 * Prestige the managers it works with, then runs the builders. They make frames, labels and
 * buttons through interface_parts and store pointers to the parts that change later in fields of
 * Prestige, and for the menu buttons in UIManager. Taps go the other way, through callbacks that
 * call those two managers. The callbacks hold references, so both managers must outlive the
 * buttons.
 */
#include "scene/prestigepanels.h"

#include <functional>
#include <string>
#include <utility>

#include "core/BuyMultiplier.h"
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
#include "progression/Prestige.h"
#include "scene/SceneManagers.h"
#include "scene/SceneValues.h"
#include "scene/interfaceparts.h"
#include "ui/IntSelect.h"
#include "ui/UIManager.h"
#include "ui/Window.h"

namespace game::prestige_panels {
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
using scene_values::kCashColor;
using scene_values::kGemButtonColor;
using scene_values::kHighlightColor;
using scene_values::kPrestigeButtonColor;
using scene_values::kRowColor;
using scene_values::kSecondaryButtonColor;
using scene_values::kWarningColor;

// The localization term of the badge panel's title. Most other wording here is written out in the
// code.
constexpr int kPrestigeTitleTerm = 62;
constexpr const char* kBadgeSprite = "icon/prestige";
// The same picture as the badge's, under a name of its own, so one can change without the other.
constexpr const char* kPointsIcon = "icon/prestige";
constexpr const char* kGemIcon = "icon/gem";

// Layout, in canvas units.
constexpr float kHeaderHeight = 110.0f;
// Used as the left inset of the menu buttons, as the text inset in the detail rows and as the
// height of the dialog buttons above the frame's lower edge.
constexpr float kMargin = 30.0f;
constexpr Vector2 kBalanceSize{300.0f, 70.0f};
constexpr Vector2 kBalanceIconSize{60.0f, 60.0f};
constexpr Vector2 kPrestigeButtonSize{1020.0f, 120.0f};
constexpr Vector2 kMenuButtonSize{246.0f, 110.0f};
// A button's 246 plus a gap of 12. Four buttons from the left margin end at 30 + 3 * 258 + 246 =
// 1050, which leaves the same 30 free at the right of a 1080 wide canvas.
constexpr float kMenuButtonPitch = 258.0f;
constexpr Vector2 kPadlockSize{56.0f, 56.0f};
constexpr int kTileColumns = 3;
constexpr Vector2 kTileSize{330.0f, 160.0f};
// Tile size plus gaps of 15 across and 8 down. Three columns take 2 * 345 + 330 = 1020 units, so a
// wider tile or a fourth column needs these numbers worked out again.
constexpr Vector2 kTilePitch{345.0f, 168.0f};
// Shown where the badge tiles stand while no badge is owned.
constexpr const char* kNoBadgesText =
    "Badges bought with prestige points show here. Prestige once, then tap New badge.";
// 110 + 120 + 110 + 50 = 390 below the panel's top. The 50 is the gap of 30 that MenuButton leaves
// above its row plus 20 below it.
constexpr float kTilesTop = kHeaderHeight + kPrestigeButtonSize.y + kMenuButtonSize.y + 50.0f;
constexpr Vector2 kTileIconSize{70.0f, 70.0f};
// Leaves 10 units free on either side of a 330 wide tile.
constexpr Vector2 kTileUpgradeSize{310.0f, 40.0f};

constexpr Vector2 kRewardPanelSize{980.0f, 980.0f};
// Two offers of 440 with a gap of 40 take 920 of the panel's 980 units, leaving 30 at each side.
constexpr Vector2 kOfferSize{440.0f, 600.0f};
constexpr Vector2 kOfferIconSize{170.0f, 170.0f};
constexpr Vector2 kOfferButtonSize{360.0f, 100.0f};
constexpr Vector2 kBadgeInfoPanelSize{960.0f, 800.0f};
constexpr Vector2 kDetailPanelSize{960.0f, 1140.0f};
constexpr Vector2 kDetailRowSize{860.0f, 90.0f};
// A row's height of 90 plus a gap of 20. Shared by the badge information and the detail panel.
constexpr float kDetailRowPitch = 110.0f;
constexpr Vector2 kNoticeSize{860.0f, 70.0f};
constexpr Vector2 kConfirmPanelSize{880.0f, 640.0f};
constexpr Vector2 kConfirmTextSize{780.0f, 170.0f};
// Two of these side by side, 60 apart, take 780 units, which fits the narrowest dialog using them,
// 880 wide.
constexpr Vector2 kDialogButtonSize{360.0f, 120.0f};
constexpr Vector2 kPackIconSize{50.0f, 50.0f};

constexpr int kTitleFontSize = 56;
constexpr int kFontSize = 40;
constexpr int kTileFontSize = 27;
constexpr int kTileSmallFontSize = 24;
constexpr int kBigFontSize = 64;

constexpr engine::Color kBadgeColor = kHighlightColor;

// The label is a child of the button, so it moves and hides with it. The text is returned for
// callers that change it later; others ignore it.
engine::Text& ButtonLabel(engine::Scene& scene, engine::Button& button, Vector2 size, std::string text,
                          int fontSize = kFontSize) {
    return Label(
        scene, button.GetGameObject(),
        {.name = "Label", .size = size, .fontSize = fontSize, .bestFit = true, .text = std::move(text)});
}

void Picture(engine::Scene& scene, GameObject& parent, const char* sprite, engine::Color color,
             const RectDef& rect) {
    // Takes no clicks, so a picture laid on a button does not swallow the tap meant for the
    // button.
    Fill(Rectangle(scene, parent, rect), sprite, color).raycastTarget = false;
}

// A dimmed full-screen backdrop (it takes the clicks meant for what lies behind) and a centred frame.
GameObject& Dialog(engine::Scene& scene, GameObject& root, Vector2 size, std::string title) {
    // The caller gets the frame, not the root, so the contents it adds are placed relative to the
    // frame.
    GameObject& frame = DialogFrame(scene, root, size);
    // The centre lies at 55 + 10 = 65 below the frame's top, so with its height of 110 the title
    // covers 10 to 120. The dialogs start their own contents at or below that. The width leaves
    // 100 free at each side.
    Label(scene, frame,
          {.name = "Title",
           .anchor = {0.5f, 1.0f},
           .pivot = Vector2{0.5f, 0.5f},
           .size = {size.x - 200.0f, kHeaderHeight},
           .position = {0.0f, -kHeaderHeight * 0.5f - 10.0f},
           .fontSize = kTitleFontSize,
           .color = kHighlightColor,
           .text = std::move(title)});
    return frame;
}

// A caption on the left of a row and its value on the right; returns the value.
engine::Text& CaptionedValue(engine::Scene& scene, GameObject& frame, const char* name, const char* caption,
                             float y, engine::Color valueColor) {
    // The y is measured from the frame's top and goes down as it becomes more negative; callers
    // step it by kDetailRowPitch.
    GameObject& row = Rectangle(
        scene, frame, {.name = name, .anchor = {0.5f, 1.0f}, .size = kDetailRowSize, .position = {0.0f, y}});
    Fill(row, "ui/slot", kRowColor).raycastTarget = false;
    Label(scene, row,
          {.name = "Caption",
           .anchor = {0.0f, 0.5f},
           .pivot = Vector2{0.0f, 0.5f},
           .size = {kDetailRowSize.x * 0.5f, kDetailRowSize.y},
           .position = {kMargin, 0.0f},
           .fontSize = kFontSize,
           .color = kCaptionColor,
           .alignment = TextAnchor::MiddleLeft,
           .text = caption});
    // Starts with no text. The value may shrink to fit its part of the row, since figures vary in
    // length, while the fixed caption keeps its font size.
    return Label(scene, row,
                 {.name = "Value",
                  .anchor = {1.0f, 0.5f},
                  .pivot = Vector2{1.0f, 0.5f},
                  .size = {kDetailRowSize.x * 0.5f - kMargin, kDetailRowSize.y},
                  .position = {-kMargin, 0.0f},
                  .fontSize = kFontSize,
                  .color = valueColor,
                  .alignment = TextAnchor::MiddleRight,
                  .bestFit = true});
}

// A hidden notice line of the detail panel.
GameObject& Notice(engine::Scene& scene, GameObject& frame, const char* name, const char* text, float y) {
    // The wording is fixed here, so the caller gets the object to switch on and off rather than
    // the text.
    engine::Text& label = Label(scene, frame,
                                {.name = name,
                                 .anchor = {0.5f, 1.0f},
                                 .size = kNoticeSize,
                                 .position = {0.0f, y},
                                 .fontSize = kFontSize,
                                 .color = kWarningColor,
                                 .bestFit = true,
                                 .text = text});
    label.GetGameObject().SetActive(false);
    return label.GetGameObject();
}

// One badge tile: its icon (which opens the badge's information), name, level, benefit and upgrade control.
void BuildTile(engine::Scene& scene, GameObject& panel, Prestige& prestige, std::size_t badge) {
    // No position is given: BuildBadgePanel hands Prestige the first position, the pitch and the
    // column count for placing the tiles.
    GameObject& tile = Rectangle(scene, panel,
                                 {.name = "BadgeTile " + std::to_string(badge),
                                  .anchor = {0.0f, 1.0f},
                                  .pivot = Vector2{0.0f, 1.0f},
                                  .size = kTileSize});
    Fill(tile, "ui/slot", kRowColor);
    // Carries the badge's number for both of the tile's buttons. The callbacks hold a reference to
    // this component, which sits on the tile the buttons belong to.
    auto& select = tile.AddComponent<IntSelect>();
    select.numberSelect = static_cast<int>(badge);

    engine::Button& icon = ButtonAt(scene, tile,
                                    {.name = "Icon",
                                     .anchor = {0.0f, 1.0f},
                                     .pivot = Vector2{0.0f, 1.0f},
                                     .size = kTileIconSize,
                                     .position = {10.0f, -10.0f}},
                                    kBadgeSprite, kBadgeColor, [&select, &prestige] {
                                        // The selection comes first, because the call that opens
                                        // the panel takes no argument to tell it which badge was
                                        // tapped.
                                        select.PrestigeRewardSelect();
                                        prestige.PrestigeBadgeInfoPanelOpen();
                                    });
    // Relies on ButtonAt having put an Image on the button's own object; the pointer is used
    // without a check.
    icon.GetGameObject().GetComponent<engine::Image>()->preserveAspect = true;
    // The texts start right of the icon: 70 + 20 = 90, which leaves 330 - 90 - 10 = 230 for their
    // width.
    const float textLeft = kTileIconSize.x + 20.0f;
    const float textWidth = kTileSize.x - textLeft - 10.0f;
    Label(scene, tile,
          {.name = "Name",
           .anchor = {0.0f, 1.0f},
           .pivot = Vector2{0.0f, 1.0f},
           .size = {textWidth, 36.0f},
           .position = {textLeft, -8.0f},
           .fontSize = kTileFontSize,
           .alignment = TextAnchor::MiddleLeft,
           .bestFit = true,
           .text = scene.GetEngine().GetLocalization().Get(badge_table::kBadges[badge].nameTerm)});
    // Down the 160 high tile, the name takes 8 to 44, the level 46 to 78, the benefit 80 to 110
    // and the upgrade button 114 to 154. There is little slack, so making one taller means moving
    // the others.
    prestige.prestigeBonusUpgradeLevelText[badge] = &Label(scene, tile,
                                                           {.name = "Level",
                                                            .anchor = {0.0f, 1.0f},
                                                            .pivot = Vector2{0.0f, 1.0f},
                                                            .size = {textWidth, 32.0f},
                                                            .position = {textLeft, -46.0f},
                                                            .fontSize = kTileSmallFontSize,
                                                            .color = kCaptionColor,
                                                            .alignment = TextAnchor::MiddleLeft});
    // Level and benefit start without text; the pointers stored under the badge's number are how
    // they get filled in.
    prestige.prestigeBonusBenefitText[badge] = &Label(scene, tile,
                                                      {.name = "Benefit",
                                                       .anchor = {0.5f, 1.0f},
                                                       .size = {kTileSize.x - 20.0f, 30.0f},
                                                       .position = {0.0f, -80.0f},
                                                       .fontSize = kTileSmallFontSize,
                                                       .color = kCashColor,
                                                       .bestFit = true});
    engine::Button& upgrade = ButtonAt(scene, tile,
                                       {.name = "UpgradeButton",
                                        .anchor = {0.5f, 0.0f},
                                        .pivot = Vector2{0.5f, 0.0f},
                                        .size = kTileUpgradeSize,
                                        .position = {0.0f, 6.0f}},
                                       "ui/button", kButtonColor, [&select, &prestige] {
                                           // Same order as for the icon: RewardUpgrade takes no
                                           // argument, so the badge has to be selected before it
                                           // runs.
                                           select.PrestigeRewardSelect();
                                           prestige.RewardUpgrade();
                                       });
    Picture(scene, upgrade.GetGameObject(), kPointsIcon, engine::Color::White(),
            {.name = "Icon", .anchor = {0.0f, 0.5f}, .size = {36.0f, 36.0f}, .position = {30.0f, 0.0f}});
    // The cost is centred in a label 80 units narrower than the button, which keeps it off the
    // icon at the left end.
    prestige.prestigeBonusUpgradeCostText[badge] =
        &ButtonLabel(scene, upgrade, {kTileUpgradeSize.x - 80.0f, kTileUpgradeSize.y}, "", kTileFontSize);
    prestige.prestigeBonusUpgradeButton[badge] = &upgrade;
    prestige.prestigeTileObject[badge] = &tile;
    // Every badge gets the same picture here.
    prestige.badgeSprite[badge] = kBadgeSprite;
    // Tiles start hidden, and Prestige holds the pointer needed to show one.
    tile.SetActive(false);
}

// A menu button of the badge panel with its label and, when it can be locked, its padlock.
engine::Button& MenuButton(engine::Scene& scene, GameObject& panel, int index, const char* name,
                           const char* text, std::function<void()> onClick, engine::Text** label,
                           engine::Image** padlock) {
    // The index sets the place in the row: button 2 starts at 30 + 2 * 258 = 546. The row hangs 30
    // units below the large prestige button.
    engine::Button& button = ButtonAt(scene, panel,
                                      {.name = name,
                                       .anchor = {0.0f, 1.0f},
                                       .pivot = Vector2{0.0f, 1.0f},
                                       .size = kMenuButtonSize,
                                       .position = {kMargin + static_cast<float>(index) * kMenuButtonPitch,
                                                    -(kHeaderHeight + kPrestigeButtonSize.y + 30.0f)}},
                                      "ui/button", kSecondaryButtonColor, std::move(onClick));
    engine::Text& caption =
        ButtonLabel(scene, button, {kMenuButtonSize.x - 20.0f, kMenuButtonSize.y}, text, 34);
    // Label and padlock are optional results: a null pointer means the caller does not want that
    // part.
    if (label != nullptr) {
        *label = &caption;
    }
    // With null here no padlock is made at all, as for the achievements button.
    if (padlock != nullptr) {
        GameObject& lock =
            Rectangle(scene, button.GetGameObject(), {.name = "Padlock", .size = kPadlockSize});
        engine::Image& image = Fill(lock, "icon/lock", engine::Color::White());
        // The tap goes through the padlock to the button, so a padlock on show does not block the
        // button by itself.
        image.raycastTarget = false;
        // The object is what is switched off, while the caller receives its Image; showing the
        // padlock means activating the Image's object.
        lock.SetActive(false);
        *padlock = &image;
    }
    return button;
}

void BuildBadgePanel(engine::Scene& scene, Prestige& prestige, UIManager& uiManager) {
    GameObject& root = WindowRoot(scene, "PrestigePanel", kPrestigePanelSortingOrder, prestige.prestigePanel);
    GameObject& panel = MainPanelBackground(scene, root);
    // The title is looked up once, when the window is built.
    MainPanelHeader(scene, panel, kHeaderHeight, kTitleFontSize,
                    scene.GetEngine().GetLocalization().Get(kPrestigeTitleTerm),
                    [&prestige] { prestige.PrestigePanelClose(); });
    // Half the header's height down with a centred pivot, so the balance sits in the middle of the
    // header. Its right end stops 130 units short of the panel's edge.
    GameObject& balance = Rectangle(scene, panel,
                                    {.name = "Balance",
                                     .anchor = {1.0f, 1.0f},
                                     .pivot = Vector2{1.0f, 0.5f},
                                     .size = kBalanceSize,
                                     .position = {-130.0f, -kHeaderHeight * 0.5f}});
    Picture(scene, balance, kPointsIcon, kBadgeColor,
            {.name = "Icon", .anchor = {0.0f, 0.5f}, .size = kBalanceIconSize, .position = {35.0f, 0.0f}});
    // 80 units narrower than the balance box, so that a long figure shrinks instead of running
    // over the icon.
    prestige.prestigeCurrencyText = &Label(scene, balance,
                                           {.name = "PrestigeCurrency",
                                            .anchor = {1.0f, 0.5f},
                                            .pivot = Vector2{1.0f, 0.5f},
                                            .size = {kBalanceSize.x - 80.0f, kBalanceSize.y},
                                            .fontSize = 48,
                                            .color = kHighlightColor,
                                            .alignment = TextAnchor::MiddleRight,
                                            .bestFit = true});

    // This tap resets nothing: it opens the detail panel, whose buttons lead to a confirmation,
    // and only the yes there calls the sale.
    engine::Button& prestigeButton =
        ButtonAt(scene, panel,
                 {.name = "PrestigeButton",
                  .anchor = {0.5f, 1.0f},
                  .pivot = Vector2{0.5f, 1.0f},
                  .size = kPrestigeButtonSize,
                  .position = {0.0f, -kHeaderHeight}},
                 "ui/button", kPrestigeButtonColor, [&prestige] { prestige.PrestigeDetailPanelOpen(); });
    ButtonLabel(scene, prestigeButton, kPrestigeButtonSize, "Prestige: start a new galaxy", 48);

    // The label and the padlock go to UIManager, not to Prestige, even though the tap calls
    // Prestige.
    MenuButton(
        scene, panel, 0, "NewBadgeButton", "New badge", [&prestige] { prestige.PrestigeRewardPanelOpen(); },
        &uiManager.NewBadgeText_Text, &uiManager.NewBadgePadlock_Image);
    MenuButton(
        scene, panel, 1, "SkillsTreeButton", "Skill tree", [&uiManager] { uiManager.OpenSkillsTreePopup(); },
        &uiManager.SkillsTreeButton_Text, &uiManager.SkillsTreePadlock_Image);
    // The achievements and power-map windows are not in the scene yet: their buttons open nothing.
    MenuButton(scene, panel, 2, "AchievementsButton", "Achievements", {}, &uiManager.AchievementsButton_Text,
               nullptr);
    MenuButton(scene, panel, 3, "PowerMapButton", "Power map", {}, &uiManager.PowerMap_Text,
               &uiManager.PowerMapPadlock_Image);

    // Builds a tile for every badge, owned or not. The loop index is the place in the badge table
    // and in the arrays on Prestige, so the three must stay in one order.
    for (std::size_t badge = 0; badge < Prestige::kBadgeCount; ++badge) {
        BuildTile(scene, panel, prestige, badge);
    }
    // Stands 40 units below the line where the tiles start, in the same area, so text and tiles
    // are not meant to show together.
    prestige.noBadgesTextObject = &Label(scene, panel,
                                         {.name = "NoBadgesText",
                                          .anchor = {0.5f, 1.0f},
                                          .pivot = Vector2{0.5f, 1.0f},
                                          .size = {kPrestigeButtonSize.x - 80.0f, 200.0f},
                                          .position = {0.0f, -kTilesTop - 40.0f},
                                          .fontSize = kFontSize,
                                          .color = kCaptionColor,
                                          .text = kNoBadgesText})
                                       .GetGameObject();
    // The first tile's top left corner: x is 30 - 10 + 6 = 26 and y is -390. Three columns from
    // there end at 26 + 1020 = 1046. One column and one row further on is x 371, y -558.
    prestige.prestigeTileFirstPosition = {kMargin - 10.0f + 6.0f, -kTilesTop};
    prestige.prestigeTilePitch = kTilePitch;
    prestige.prestigeTileColumns = kTileColumns;
}

void BuildRewardPanel(engine::Scene& scene, Prestige& prestige) {
    GameObject& root =
        WindowRoot(scene, "PrestigeRewardPanel", kRewardPanelSortingOrder, prestige.prestigeRewardPanel);
    GameObject& frame = Dialog(scene, root, kRewardPanelSize, "New badge");
    DialogCloseButton(scene, frame, [&prestige] { prestige.PrestigeRewardPanelClose(); });
    for (std::size_t tile = 0; tile < Prestige::kOffers; ++tile) {
        // Centres two offers around the frame's middle: offer 0 gives -0.5 * 480 = -240 and offer
        // 1 gives 240. Another number of offers would need another shift than 0.5.
        const float x = (static_cast<float>(tile) - 0.5f) * (kOfferSize.x + 40.0f);
        GameObject& offer = Rectangle(scene, frame,
                                      {.name = "Offer " + std::to_string(tile),
                                       .anchor = {0.5f, 1.0f},
                                       .pivot = Vector2{0.5f, 1.0f},
                                       .size = kOfferSize,
                                       .position = {x, -kHeaderHeight - 20.0f}});
        Fill(offer, "ui/slot", kRowColor);
        auto& select = offer.AddComponent<IntSelect>();
        // Here the number is the offer's place, not a badge number as on the badge tiles.
        select.numberSelect = static_cast<int>(tile);
        engine::Button& icon = ButtonAt(
            scene, offer,
            {.name = "Icon", .anchor = {0.5f, 1.0f}, .size = kOfferIconSize, .position = {0.0f, -40.0f}},
            kBadgeSprite, kBadgeColor, [&prestige, tile] {
                // Turns the offer's place into the badge it holds. The array is read when the icon
                // is tapped, not when the panel is built, so it follows whatever badge is on offer
                // at that moment. The place itself is captured by value, as the loop variable is
                // gone by then.
                IntSelect::prestigeRewardSelectInt = prestige.prestigeConstructRoomInt[tile];
                prestige.PrestigeBadgeInfoPanelOpen();
            });
        icon.GetGameObject().GetComponent<engine::Image>()->preserveAspect = true;
        // Kept so that the picture can follow the offered badge; until then it shows the common
        // badge sprite.
        prestige.prestigeRewardImage[tile] = icon.GetGameObject().GetComponent<engine::Image>();
        prestige.prestigeRewardNameText[tile] = &Label(scene, offer,
                                                       {.name = "Name",
                                                        .anchor = {0.5f, 1.0f},
                                                        .size = {kOfferSize.x - 30.0f, 70.0f},
                                                        .position = {0.0f, -230.0f},
                                                        .fontSize = 44,
                                                        .color = kHighlightColor,
                                                        .bestFit = true});
        prestige.prestigeRewardBenefitText[tile] = &Label(scene, offer,
                                                          {.name = "Benefit",
                                                           .anchor = {0.5f, 1.0f},
                                                           .size = {kOfferSize.x - 30.0f, 110.0f},
                                                           .position = {0.0f, -310.0f},
                                                           .fontSize = 34,
                                                           .color = kCashColor,
                                                           .bestFit = true});
        engine::Button& buy = ButtonAt(scene, offer,
                                       {.name = "BuyButton",
                                        .anchor = {0.5f, 0.0f},
                                        .size = kOfferButtonSize,
                                        .position = {0.0f, 30.0f}},
                                       "ui/button", kButtonColor, [&select, &prestige] {
                                           // The buy button selects through the component, which
                                           // holds the offer's place, and NewReward then runs
                                           // without an argument. The icon above selects a badge
                                           // number instead, so the two callbacks cannot be
                                           // swapped.
                                           select.PrestigeRewardSelect();
                                           prestige.NewReward();
                                       });
        ButtonLabel(scene, buy, kOfferButtonSize, "Choose");
        prestige.prestigeRewardButtons[tile] = &buy;
        // The whole offer is kept as well as its parts, so that it can be hidden in one step.
        prestige.prestigeRewardTileObject[tile] = &offer;
    }
    // Stands outside the loop: one price is shown for the offers together, not one under each.
    engine::Text& cost = Label(scene, frame,
                               {.name = "Cost",
                                .anchor = {0.5f, 0.0f},
                                .size = {400.0f, 80.0f},
                                .position = {0.0f, 90.0f},
                                .fontSize = kBigFontSize,
                                .color = kHighlightColor,
                                .bestFit = true});
    // A child of the price, set 10 units above it, so that hiding or moving the price takes the
    // caption along.
    Label(scene, cost.GetGameObject(),
          {.name = "Caption",
           .anchor = {0.5f, 1.0f},
           .pivot = Vector2{0.5f, 0.0f},
           .size = {600.0f, 60.0f},
           .position = {0.0f, 10.0f},
           .fontSize = kFontSize,
           .color = kCaptionColor,
           .text = "Price in prestige points"});
    prestige.prestigeRewardCostText = &cost;
    // Given no anchor or position, so it takes the label's defaults. It starts off, and Prestige
    // gets the object to show when there is no badge left to offer.
    engine::Text& allOwned = Label(scene, frame,
                                   {.name = "AllBadgesOwned",
                                    .size = {kRewardPanelSize.x - 100.0f, 120.0f},
                                    .fontSize = 48,
                                    .color = kHighlightColor,
                                    .text = "Every badge is yours!"});
    allOwned.GetGameObject().SetActive(false);
    prestige.allRoomsUnlockedTextObject = &allOwned.GetGameObject();
}

void BuildBadgeInfoPanel(engine::Scene& scene, Prestige& prestige) {
    // One window serves both ways in: the badge tiles and the offers select a badge and then open
    // it.
    GameObject& root = WindowRoot(scene, "PrestigeBadgeInfoPanel", kBadgeInfoPanelSortingOrder,
                                  prestige.prestigeBadgeInfoPanel);
    GameObject& frame = Dialog(scene, root, kBadgeInfoPanelSize, "Badge");
    DialogCloseButton(scene, frame, [&prestige] { prestige.PrestigeBadgeInfoPanelClose(); });
    GameObject& icon = Rectangle(scene, frame,
                                 {.name = "Icon",
                                  .anchor = {0.5f, 1.0f},
                                  .size = {150.0f, 150.0f},
                                  .position = {0.0f, -kHeaderHeight - 10.0f}});
    engine::Image& image = Fill(icon, kBadgeSprite, kBadgeColor);
    // The sprite keeps its proportions inside the square of 150 units, whatever shape the badge's
    // picture has.
    image.preserveAspect = true;
    image.raycastTarget = false;
    prestige.prestigeBadgeInfoImage = &image;
    prestige.prestigeBadgeInfoNameText = &Label(scene, frame,
                                                {.name = "Name",
                                                 .anchor = {0.5f, 1.0f},
                                                 .size = {kBadgeInfoPanelSize.x - 100.0f, 70.0f},
                                                 .position = {0.0f, -kHeaderHeight - 170.0f},
                                                 .fontSize = 48,
                                                 .color = kHighlightColor,
                                                 .bestFit = true});
    // -110 - 260 = -370, which is 20 below the name, as that ends at 350. The rows start at 370
    // and 480, and the benefit line at 590 ends at 690 in a panel 800 high.
    const float firstRow = -kHeaderHeight - 260.0f;
    prestige.prestigeBadgeInfoLevelText =
        &CaptionedValue(scene, frame, "LevelRow", "Level", firstRow, scene_values::kLabelColor);
    prestige.prestigeBadgeInfoBenefitPerLevelText =
        &CaptionedValue(scene, frame, "PerLevelRow", "Each level", firstRow - kDetailRowPitch, kCashColor);
    // A centred line without a caption, set where a third row would start.
    prestige.prestigeBadgeInfoCurrentBenefitText =
        &Label(scene, frame,
               {.name = "CurrentBenefit",
                .anchor = {0.5f, 1.0f},
                .size = {kDetailRowSize.x, 100.0f},
                .position = {0.0f, firstRow - 2.0f * kDetailRowPitch},
                .fontSize = 44,
                .color = kCashColor,
                .bestFit = true});
}

void BuildDetailPanel(engine::Scene& scene, Prestige& prestige) {
    GameObject& root =
        WindowRoot(scene, "PrestigeDetailPanel", kDetailPanelSortingOrder, prestige.prestigeDetailPanel);
    GameObject& frame = Dialog(scene, root, kDetailPanelSize, "Prestige");
    DialogCloseButton(scene, frame, [&prestige] { prestige.PrestigeDetailPanelClose(); });
    // Covers 120 to 230 below the top, so the first row at 250 has 20 units of air above it.
    Label(scene, frame,
          {.name = "Explanation",
           .anchor = {0.5f, 1.0f},
           .size = {kDetailRowSize.x, 110.0f},
           .position = {0.0f, -kHeaderHeight - 10.0f},
           .fontSize = 34,
           .color = kCaptionColor,
           .text = "Sell this galaxy for prestige points. Badges, skills, cards and gems stay; cash, level "
                   "and balls start again."});
    // The rows start at 250, 360, 470 and 580 below the frame's top, and the last one ends at 670.
    const float firstRow = -kHeaderHeight - 140.0f;
    prestige.prestigeDetailWorldValueText =
        &CaptionedValue(scene, frame, "WorldValueRow", "World value", firstRow, kCashColor);
    prestige.prestigeDetailBaseRewardText =
        &CaptionedValue(scene, frame, "BaseRow", "Points", firstRow - kDetailRowPitch, kHighlightColor);
    prestige.prestigeDetailBonusText = &CaptionedValue(scene, frame, "BonusRow", "Bonus",
                                                       firstRow - 2.0f * kDetailRowPitch, kHighlightColor);
    // Placed on the bonus row by its centre: the row starts at 470, and half its height of 90 more
    // gives 515. It is a child of the frame, not of the row, so moving that row means moving the
    // icon too.
    GameObject& packIcon =
        Rectangle(scene, frame,
                  {.name = "PrestigePackIcon",
                   .anchor = {0.5f, 1.0f},
                   .pivot = Vector2{0.5f, 0.5f},
                   .size = kPackIconSize,
                   .position = {-20.0f, firstRow - 2.0f * kDetailRowPitch - kDetailRowSize.y * 0.5f}});
    // Drawn after the bonus row, so it shows on top of it, and it takes no clicks.
    Fill(packIcon, "icon/star", kCashColor).raycastTarget = false;
    packIcon.SetActive(false);
    prestige.prestigePackIconObject = &packIcon;
    prestige.prestigeDetailTotalRewardText = &CaptionedValue(
        scene, frame, "TotalRow", "Total", firstRow - 3.0f * kDetailRowPitch, kHighlightColor);

    // -250 - 440 - 10 = -700. The notices of 70 follow at steps of 75, so the third ends at 920,
    // while the buttons' tops are at 990 in a panel 1140 high.
    const float noticeY = firstRow - 4.0f * kDetailRowPitch - 10.0f;
    // The three notices have a line each, so more than one reason can show at once without
    // overlapping. The amount is part of the fixed text, and nothing here checks it.
    prestige.prestigeDetailWorldRequirementTextObject =
        &Notice(scene, frame, "WorldRequirement", "Reach a world value of $10.00M to prestige", noticeY);
    prestige.prestigeDetailChallengeActiveTextObject =
        &Notice(scene, frame, "ChallengeActive", "Finish the running challenge first", noticeY - 75.0f);
    prestige.prestigeDetailTournamentActiveTextObject =
        &Notice(scene, frame, "TournamentActive", "You are playing a tournament", noticeY - 150.0f);

    const float buttonY = kMargin;
    // The offset of 180 + 30 = 210 puts the near edges of the two buttons 30 units either side of
    // the middle. Confirmation uses the same places.
    engine::Button& single =
        ButtonAt(scene, frame,
                 {.name = "PrestigeButton",
                  .anchor = {0.5f, 0.0f},
                  .size = kDialogButtonSize,
                  .position = {-kDialogButtonSize.x * 0.5f - 30.0f, buttonY}},
                 "ui/button", kPrestigeButtonColor, [&prestige] { prestige.PrestigeAreYouSurePanelOpen(); });
    ButtonLabel(scene, single, kDialogButtonSize, "Prestige", 48);
    // Prestige keeps both buttons, so it can change their state along with the notices.
    prestige.prestigeDetailPrestigeButton = &single;
    engine::Button& twice =
        ButtonAt(scene, frame,
                 {.name = "DoublePrestigeButton",
                  .anchor = {0.5f, 0.0f},
                  .size = kDialogButtonSize,
                  .position = {kDialogButtonSize.x * 0.5f + 30.0f, buttonY}},
                 "ui/button", kGemButtonColor, [&prestige] { prestige.DoublePrestigePanelOpen(); });
    // The price is plain text here and again in the double prestige question; the two have to be
    // changed together.
    ButtonLabel(scene, twice, {kDialogButtonSize.x - 20.0f, kDialogButtonSize.y}, "x2 for 50 gems", 40);
    prestige.prestigeDetailDoublePrestigeButton = &twice;
}

// A confirmation: its question, an optional figure, and the yes and no buttons.
GameObject& Confirmation(engine::Scene& scene, GameObject& root, const char* title, const char* question,
                         std::function<void()> onYes, std::function<void()> onNo, engine::Button*& yes) {
    // The yes button is handed back through the reference and the frame is returned, so a caller
    // can add its own figure. The no button is not handed back, as its callback is all it needs.
    GameObject& frame = Dialog(scene, root, kConfirmPanelSize, title);
    Label(scene, frame,
          {.name = "Question",
           .anchor = {0.5f, 1.0f},
           .size = kConfirmTextSize,
           .position = {0.0f, -kHeaderHeight - 10.0f},
           .fontSize = kFontSize,
           .text = question});
    const float buttonY = kMargin;
    // The callback is moved into the button and must not be used here afterwards.
    yes = &ButtonAt(scene, frame,
                    {.name = "YesButton",
                     .anchor = {0.5f, 0.0f},
                     .size = kDialogButtonSize,
                     .position = {-kDialogButtonSize.x * 0.5f - 30.0f, buttonY}},
                    "ui/button", kButtonColor, std::move(onYes));
    ButtonLabel(scene, *yes, kDialogButtonSize, "Yes", 48);
    engine::Button& no = ButtonAt(scene, frame,
                                  {.name = "NoButton",
                                   .anchor = {0.5f, 0.0f},
                                   .size = kDialogButtonSize,
                                   .position = {kDialogButtonSize.x * 0.5f + 30.0f, buttonY}},
                                  "ui/button", kCancelButtonColor, std::move(onNo));
    ButtonLabel(scene, no, kDialogButtonSize, "No", 48);
    return frame;
}

void BuildConfirmations(engine::Scene& scene, Prestige& prestige) {
    GameObject& sureRoot = WindowRoot(scene, "PrestigeAreYouSurePanel", kAreYouSurePanelSortingOrder,
                                      prestige.prestigeAreYouSurePanel);
    // Only there because Confirmation needs a place to write the button. This dialog has no
    // further use for it, while the double one stores its button in Prestige.
    engine::Button* sureYes = nullptr;
    Confirmation(
        scene, sureRoot, "Prestige?",
        "Your cash, level and balls start again. Badges, skills, cards and gems stay.",
        [&prestige] { prestige.SellGalaxyButtonFunction(); },
        [&prestige] { prestige.PrestigeAreYouSurePanelClose(); }, sureYes);

    GameObject& doubleRoot = WindowRoot(scene, "DoublePrestigePanel", kDoublePrestigePanelSortingOrder,
                                        prestige.doublePrestigePanel);
    // The yes button goes straight into Prestige's field, and the returned frame takes the figure
    // and the gem icon below.
    GameObject& frame = Confirmation(
        scene, doubleRoot, "Double prestige",
        "Pay 50 gems to take twice the prestige points:", [&prestige] { prestige.SellGalaxyDouble(); },
        [&prestige] { prestige.DoublePrestigePanelClose(); }, prestige.doublePrestigePanelYesButton);
    // Fills the gap between question and buttons: measured from the bottom of the 640 high frame,
    // the buttons end at 150, the figure covers 200 to 290 and the question starts at 350.
    prestige.doublePrestigeBonusText = &Label(scene, frame,
                                              {.name = "DoublePrestigeBonus",
                                               .anchor = {0.5f, 0.0f},
                                               .size = {500.0f, 90.0f},
                                               .position = {0.0f, 200.0f},
                                               .fontSize = kBigFontSize,
                                               .color = kHighlightColor,
                                               .bestFit = true});
    // Centred at 245 above the bottom edge, level with the figure. Its right edge at x = -270
    // stays clear of the 500 wide figure, which starts at -250.
    Picture(
        scene, frame, kGemIcon, engine::Color::White(),
        {.name = "GemIcon", .anchor = {0.5f, 0.0f}, .size = {60.0f, 60.0f}, .position = {-300.0f, 215.0f}});
}

}  // namespace

// Expects the managers to be made and the stage builder to be in place already. The drawing order
// of the windows comes from their sorting constants, not from the order of the calls below.
void Build(engine::Scene& scene, const SceneManagers& managers) {
    Prestige& prestige = managers.prestige;
    prestige.main = &managers.main;
    prestige.uIManager = &managers.uiManager;
    prestige.saveLoad = &managers.saveLoad;
    prestige.sounds = &managers.sounds;
    // Copied from Main at this moment, so BuildStagesAndPools has to have run before; a stage
    // builder set later would not reach Prestige.
    prestige.stages = managers.main.stages;
    prestige.perks = &managers.perks;
    prestige.cards = &managers.cards;
    // Not one of the managers, so it is searched for in the scene and has to exist by now. The
    // argument asks for inactive objects to be included.
    prestige.buyMultiplier = scene.FindObjectOfType<BuyMultiplier>(true);
    prestige.missions = &managers.missions;
    prestige.pass = &managers.pass;
    prestige.skillsManager = &managers.skillsManager;
    prestige.challenge = &managers.challenge;
    prestige.tournamentManager = &managers.tournamentManager;
    // The same colour the money and benefit labels are built with, so text that Prestige colours
    // later matches them.
    prestige.greenTextColor = kCashColor;

    // The only builder that also needs UIManager, for the menu buttons' labels and padlocks.
    BuildBadgePanel(scene, prestige, managers.uiManager);
    BuildRewardPanel(scene, prestige);
    BuildBadgeInfoPanel(scene, prestige);
    BuildDetailPanel(scene, prestige);
    BuildConfirmations(scene, prestige);
}

}  // namespace game::prestige_panels
