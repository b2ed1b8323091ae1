/*
 * Builds the boost window, the tickets window, the ticket confirmation dialog and a row of status
 * icons, and stores pointers to their widgets in Boosts and Tickets. Build first links these two
 * managers with the others, then runs the four builders, and last hands the finished boost panel
 * to the UI manager. Clicks travel the other way: each button holds a lambda that calls a method
 * of Boosts or Tickets. Parts that depend on the state of the game are built hidden, with their
 * pointers kept so that they can be shown later.
 */
#include "scene/boostpanels.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

#include "collection/Boosts.h"
#include "collection/Tickets.h"
#include "engine/Button.h"
#include "engine/Color.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Localization.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "scene/SceneManagers.h"
#include "scene/SceneValues.h"
#include "scene/interfaceparts.h"
#include "ui/UIManager.h"
#include "ui/Window.h"

namespace game::boost_panels {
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
using scene_values::kCaptionColor;
using scene_values::kGemColor;
using scene_values::kHighlightColor;
using scene_values::kPanelColor;
using scene_values::kRowColor;
using scene_values::kWarningColor;

// The ticket kinds in the scene: each kind's name term, picture and whether its button carries a
// time-left text; the requirement terms of kinds 3, 4 (and 5) and 6.
struct TicketLook {
    // Stored as a number in Tickets::TitleTranslateID; the ticket's name label gets no text here.
    int nameTerm;
    const char* sprite;
    // When false, no time label is made and the kind's entry in ticketRemainingTimeText is not
    // written.
    bool timed;
};
// Indexed by ticket kind, in the same order as the openers in BuildTicketsPanel: moving a line in
// only one of the two would put a name and picture on a button that opens another ticket. The
// pictures of the timed kinds 0, 1, 3 and 7 appear again in BuildTopIcons, so change them
// together.
constexpr std::array<TicketLook, Tickets::kKinds> kTicketLooks{{
    {732, "icon/level", true},    // Leadership
    {58, "icon/star", true},      // PowerHungry
    {60, "icon/cash", false},     // CashWindfall
    {735, "brick/shield", true},  // NoShields
    {737, "icon/lock", false},    // UnlockBall1
    {738, "icon/lock", false},    // UnlockBall2
    {739, "icon/arrow", false},   // ChangeOptions
    {794, "icon/gem", true},      // AdsX2
    {822, "icon/skill", false},   // ChangePerks
}};
constexpr int kNoShieldsRequirementTerm = 736;
constexpr int kUnlockBallRequirementTerm = 743;
constexpr int kChangeOptionsRequirementTerm = 744;

// Localization terms of the boost window.
constexpr int kPowerHungryNameTerm = 58;
constexpr int kPowerHungryDescriptionTerm = 59;
// The same term as ticket kind 2 in kTicketLooks, so the boost and the ticket carry one name; a
// new number has to be put in both places.
constexpr int kCashWindfallNameTerm = 60;
// Given to the header as it is, without a lookup through Term.
constexpr const char* kBoostsTitle = "Boosts";

// Layout, in canvas units. The boost window fills the screen between the top bar and the bottom tab bar.
constexpr float kHeaderHeight = 110.0f;
constexpr Vector2 kBoostRowSize{1020.0f, 300.0f};
// Leaves 30 units between rows 300 tall. Places 0 to 2 hold the boosts and place 3 the tickets
// row.
constexpr float kBoostRowPitch = 330.0f;
constexpr Vector2 kBoostIconSize{140.0f, 140.0f};
// The icon covers 30 to 170 from the row's left edge, so the text begins 30 units after it. At 520
// wide it ends at 720, and the button begins at 1020 - 30 - 260 = 730; widening any of the three
// needs the others checked.
constexpr float kBoostTextX = 200.0f;
constexpr Vector2 kBoostNameSize{520.0f, 70.0f};
constexpr Vector2 kBoostDescriptionSize{520.0f, 180.0f};
constexpr Vector2 kBoostButtonSize{260.0f, 150.0f};
constexpr Vector2 kGemGlyphSize{56.0f, 56.0f};
constexpr Vector2 kTicketsRowSize{1020.0f, 160.0f};
constexpr Vector2 kTicketsPanelSize{1010.0f, 1320.0f};
constexpr Vector2 kTicketButtonSize{300.0f, 330.0f};
constexpr float kTicketColumnPitch = 320.0f;
constexpr float kTicketRowPitch = 350.0f;
constexpr float kTicketGridTop = -150.0f;
constexpr Vector2 kTicketImageSize{120.0f, 120.0f};
constexpr Vector2 kQuantityBadgeSize{76.0f, 76.0f};
constexpr Vector2 kConfirmationSize{900.0f, 1160.0f};
constexpr Vector2 kOfferRowSize{380.0f, 250.0f};
constexpr Vector2 kOfferBallSize{140.0f, 140.0f};
constexpr Vector2 kPerkIconSize{130.0f, 130.0f};
constexpr Vector2 kAnswerButtonSize{340.0f, 130.0f};
constexpr Vector2 kTopIconSize{130.0f, 110.0f};
constexpr Vector2 kTopIconGlyphSize{56.0f, 56.0f};
constexpr float kTopIconGap = 12.0f;
constexpr float kTopIconFirstX = -285.0f;  // from the centre: clear of the starter-pack icon and the ad boost

constexpr int kTitleFontSize = 56;
constexpr int kNameFontSize = 46;
constexpr int kFontSize = 36;
// scene_values has a constant of this name worth 34. It is not among the using declarations above,
// and adding it there would clash with this one.
constexpr int kSmallFontSize = 32;

// The colours of the buttons, of the ticket names and pictures, ready and running.
constexpr engine::Color kInactiveButtonColor = engine::Color::FromBytes(70, 74, 96);
// This colour and the three after it serve twice: Tickets receives all four to switch between, and
// the active ones also colour the widgets as they are built.
constexpr engine::Color kTicketTitleActiveColor = kHighlightColor;
constexpr engine::Color kTicketTitleInactiveColor = engine::Color::FromBytes(130, 134, 150);
constexpr engine::Color kTicketIconActiveColor = engine::Color::White();
constexpr engine::Color kTicketIconInactiveColor = engine::Color::FromBytes(110, 112, 128);
constexpr engine::Color kQuantityBadgeColor = engine::Color::FromBytes(200, 70, 70);
constexpr engine::Color kTopIconColor = engine::Color::FromBytes(40, 46, 78, 230);

// The lookup happens once, during the build. A label filled from here keeps that text until
// something else writes to it; nothing in this code renews it after a change of language.
std::string Term(engine::Scene& scene, int term) {
    return scene.GetEngine().GetLocalization().Get(term);
}

// Turns raycastTarget off so that a picture lying on a button does not take the clicks meant for
// the button.
void Picture(engine::Scene& scene, GameObject& parent, const char* sprite, const RectDef& rect,
             engine::Color color = engine::Color::White()) {
    Fill(Rectangle(scene, parent, rect), sprite, color).raycastTarget = false;
}

// The boost window.
// -------------------------------------------------------------------------------------------------------

// One boost's row: its picture, name and description on the left, its gem button on the right with the
// price (a gem and the cost) and, for the timed boosts, the time left in its place.
struct BoostRow {
    // MakeBoostRow leaves the name and the description empty; BuildBoostPanel either writes their
    // text or passes the labels on to Boosts.
    engine::Text* name = nullptr;
    engine::Text* description = nullptr;
    engine::Button* button = nullptr;
    // The parent of both the gem and the number, so that one SetActive hides or shows the whole
    // price.
    GameObject* cost = nullptr;
    // Null, like timeLeftText, in a row built with timed false.
    GameObject* timeLeft = nullptr;
    engine::Text* timeLeftText = nullptr;
};

// Places the row by its index, counted from under the header: 0, 1 and 2 give tops at -110, -440
// and -770. Two rows with the same index would cover each other. The struct returned holds only
// pointers to what the scene owns, so dropping it leaves the widgets in place.
BoostRow MakeBoostRow(engine::Scene& scene, GameObject& panel, const char* name, int index,
                      const char* sprite, int cost, bool timed, std::function<void()> onClick) {
    BoostRow row;
    GameObject& tile =
        Rectangle(scene, panel,
                  {.name = name,
                   .anchor = {0.5f, 1.0f},
                   .pivot = Vector2{0.5f, 1.0f},
                   .size = kBoostRowSize,
                   .position = {0.0f, -kHeaderHeight - kBoostRowPitch * static_cast<float>(index)}});
    Fill(tile, "ui/panel", kRowColor);
    Picture(scene, tile, sprite,
            {.name = "Icon",
             .anchor = {0.0f, 0.5f},
             .pivot = Vector2{0.0f, 0.5f},
             .size = kBoostIconSize,
             .position = {30.0f, 0.0f}});
    row.name = &Label(scene, tile,
                      {.name = "Name",
                       .anchor = {0.0f, 1.0f},
                       .pivot = Vector2{0.0f, 1.0f},
                       .size = kBoostNameSize,
                       .position = {kBoostTextX, -20.0f},
                       .fontSize = kNameFontSize,
                       .color = kHighlightColor,
                       .alignment = TextAnchor::MiddleLeft,
                       .bestFit = true});
    // Starts 10 units under the name, at -20 - 70 - 10 = -100, and ends at -280, which leaves 20
    // units at the bottom of the row's 300. A taller name box pushes it down by as much.
    row.description = &Label(scene, tile,
                             {.name = "Description",
                              .anchor = {0.0f, 1.0f},
                              .pivot = Vector2{0.0f, 1.0f},
                              .size = kBoostDescriptionSize,
                              .position = {kBoostTextX, -20.0f - kBoostNameSize.y - 10.0f},
                              .fontSize = kSmallFontSize,
                              .color = kCaptionColor,
                              .alignment = TextAnchor::UpperLeft});
    row.button = &ButtonAt(scene, tile,
                           {.name = "Button",
                            .anchor = {1.0f, 0.5f},
                            .pivot = Vector2{1.0f, 0.5f},
                            .size = kBoostButtonSize,
                            .position = {-30.0f, 0.0f}},
                           "ui/button", kButtonColor, std::move(onClick));
    // The price and the time left are both children of the button and both as large as it is, so
    // they share one spot and move or hide with the button.
    GameObject& face = row.button->GetGameObject();
    GameObject& price = Rectangle(scene, face, {.name = "Cost", .size = kBoostButtonSize});
    // The gem's centre is at -28 - 10 = -38, so it covers -66 to -10. The number's box is 90 wide
    // around 40 and begins at -5, just right of the gem; a larger glyph would need the box moved.
    Picture(scene, price, "icon/gem",
            {.name = "Gem", .size = kGemGlyphSize, .position = {-kGemGlyphSize.x * 0.5f - 10.0f, 0.0f}});
    // The cost is turned into text once, here; a price that changed later would need this label
    // written again.
    Label(scene, price,
          {.name = "Value",
           .size = {90.0f, kBoostButtonSize.y},
           .position = {40.0f, 0.0f},
           .fontSize = kNameFontSize,
           .alignment = TextAnchor::MiddleLeft,
           .text = std::to_string(cost)});
    row.cost = &price;
    if (timed) {
        row.timeLeftText = &Label(scene, face,
                                  {.name = "TimeLeft",
                                   .size = kBoostButtonSize,
                                   .fontSize = kNameFontSize,
                                   .color = kHighlightColor});
        row.timeLeft = &row.timeLeftText->GetGameObject();
        // Starts hidden, because it would otherwise be drawn over the price.
        row.timeLeft->SetActive(false);
    }
    return row;
}

// Builds the header, the gem count, three boost rows and the way to the tickets. Each BoostRow
// lives only long enough for its pointers to be copied into Boosts, and what is not copied stays
// as it was built.
void BuildBoostPanel(engine::Scene& scene, Boosts& boosts, Tickets& tickets) {
    GameObject& root = WindowRoot(scene, "BoostPanel", kBoostPanelSortingOrder, boosts.boostPanel);
    GameObject& panel = MainPanelBackground(scene, root);
    // The capture by reference binds to the manager itself, not to the parameter, so the handler
    // still works after this function has returned. It does require the manager to live as long as
    // the button; the same holds for the other handlers below.
    MainPanelHeader(scene, panel, kHeaderHeight, kTitleFontSize, kBoostsTitle,
                    [&boosts] { boosts.BoostPanelClose(); });
    // Centred 330 units left of the panel's right edge, the glyph covers -358 to -302. The count's
    // box hangs by its left edge at -290 and is 200 wide, so it ends 90 units short of the panel's
    // edge.
    Picture(scene, panel, "icon/gem",
            {.name = "GemIcon",
             .anchor = {1.0f, 1.0f},
             .pivot = Vector2{0.5f, 0.5f},
             .size = kGemGlyphSize,
             .position = {-330.0f, -kHeaderHeight * 0.5f}});
    boosts.boostPanelGemText = &Label(scene, panel,
                                      {.name = "GemText",
                                       .anchor = {1.0f, 1.0f},
                                       .pivot = Vector2{0.0f, 0.5f},
                                       .size = {200.0f, kHeaderHeight},
                                       .position = {-290.0f, -kHeaderHeight * 0.5f},
                                       .fontSize = kNameFontSize,
                                       .color = kGemColor,
                                       .alignment = TextAnchor::MiddleLeft,
                                       .bestFit = true});

    // The index 0 is the row's place on the screen; the place in boostButton comes from the
    // constants of Boosts. The rows can therefore be reordered here without touching that array.
    const BoostRow powerHungry =
        MakeBoostRow(scene, panel, "PowerHungry", 0, "icon/star", Boosts::kPowerHungryCost, true,
                     [&boosts] { boosts.BallPowerBoostStart(); });
    // This row's two texts are fixed at the build. Leadership's two labels and the windfall's
    // description go to Boosts without text instead.
    powerHungry.name->text = Term(scene, kPowerHungryNameTerm);
    powerHungry.description->text = Term(scene, kPowerHungryDescriptionTerm);
    boosts.boostButton[Boosts::kPowerHungry] = powerHungry.button;
    boosts.powerHungryCostObject = powerHungry.cost;
    boosts.powerHungryTimeLeftObject = powerHungry.timeLeft;
    boosts.powerHungryTimeLeftText = powerHungry.timeLeftText;

    const BoostRow leadership =
        MakeBoostRow(scene, panel, "Leadership", 1, "icon/level", Boosts::kLeadershipCost, true,
                     [&boosts] { boosts.LeadershipBoostStart(); });
    boosts.leadershipTitleText = leadership.name;
    boosts.leadershipDescriptionText = leadership.description;
    boosts.boostButton[Boosts::kLeadershipButton] = leadership.button;
    boosts.leadershipCostObject = leadership.cost;
    boosts.leadershipTimeLeftObject = leadership.timeLeft;
    boosts.leadershipTimeLeftText = leadership.timeLeftText;

    // Built as not timed, so there is no time label, and the price object is not handed to Boosts:
    // only its button and description can be reached from there.
    const BoostRow windfall =
        MakeBoostRow(scene, panel, "CashWindfall", 2, "icon/cash", Boosts::kCashWindfallCost, false,
                     [&boosts] { boosts.CashWindfall(); });
    windfall.name->text = Term(scene, kCashWindfallNameTerm);
    boosts.cashWindfallDescriptionText = windfall.description;
    boosts.boostButton[Boosts::kCashWindfall] = windfall.button;
    // The active colour is the one the buttons were built with, so switching a button off and on
    // again brings back its first look.
    boosts.boostButtonActiveColor = kButtonColor;
    boosts.boostButtonInactiveColor = kInactiveButtonColor;

    // The way into the tickets window, shown once the first tickets were granted.
    GameObject& ticketsRow = Rectangle(scene, panel,
                                       {.name = "TicketsButtonPanel",
                                        .anchor = {0.5f, 1.0f},
                                        .pivot = Vector2{0.5f, 1.0f},
                                        .size = kTicketsRowSize,
                                        .position = {0.0f, -kHeaderHeight - kBoostRowPitch * 3.0f}});
    // The button is as large as its row and a child of it, so hiding the row also takes away the
    // button, its icon and its label.
    engine::Button& open = ButtonAt(scene, ticketsRow, {.name = "TicketsButton", .size = kTicketsRowSize},
                                    "ui/button", kButtonColor, [&tickets] { tickets.TicketsPanelOpen(); });
    Picture(scene, open.GetGameObject(), "icon/card",
            {.name = "Icon",
             .anchor = {0.0f, 0.5f},
             .pivot = Vector2{0.0f, 0.5f},
             .size = {110.0f, 110.0f},
             .position = {40.0f, 0.0f}});
    // The box is 700 wide in the middle of 1020, so it begins at 160, 10 units after the icon,
    // which covers 40 to 150.
    Label(scene, open.GetGameObject(),
          {.name = "Label",
           .size = {700.0f, kTicketsRowSize.y},
           .fontSize = kNameFontSize,
           .text = Term(scene, Tickets::kTicketsTitleTerm)});
    // Built hidden; Boosts gets the pointer to the row, which is all that is needed to show it.
    ticketsRow.SetActive(false);
    boosts.ticketsButtonPanel = &ticketsRow;
}

// The tickets window and its confirmation.
// -------------------------------------------------------------------------------------------------------

void BuildTicketsPanel(engine::Scene& scene, Tickets& tickets) {
    // Makes one button for each ticket kind up front and hides them all, so that a change in what
    // the player owns needs only showing, hiding and moving, never new objects.
    GameObject& root = WindowRoot(scene, "TicketsPanel", kTicketsPanelSortingOrder, tickets.ticketsPanel);
    GameObject& frame = DialogFrame(scene, root, kTicketsPanelSize);
    DialogCloseButton(scene, frame, [&tickets] { tickets.TicketsPanelClose(); });
    tickets.ticketsPanelTitleText = &Label(scene, frame,
                                           {.name = "Title",
                                            .anchor = {0.5f, 1.0f},
                                            .pivot = Vector2{0.5f, 1.0f},
                                            .size = {700.0f, 110.0f},
                                            .position = {0.0f, -20.0f},
                                            .fontSize = kTitleFontSize,
                                            .color = kHighlightColor});
    tickets.emptyInventoryText = &Label(
        scene, frame,
        {.name = "EmptyText", .size = {800.0f, 200.0f}, .fontSize = kNameFontSize, .color = kCaptionColor});

    // Entry n must be the method that opens kind n, since the loop below pairs it with the button,
    // name and picture of that index.
    const std::array<void (Tickets::*)(), Tickets::kKinds> openers{
        &Tickets::ActiveTicket_0, &Tickets::ActiveTicket_1, &Tickets::ActiveTicket_2,
        &Tickets::ActiveTicket_3, &Tickets::ActiveTicket_4, &Tickets::ActiveTicket_5,
        &Tickets::ActiveTicket_6, &Tickets::ActiveTicket_7, &Tickets::ActiveTicket_8};
    for (std::size_t kind = 0; kind < Tickets::kKinds; ++kind) {
        const TicketLook& look = kTicketLooks[kind];
        // Only the term's number is stored, so the text can be looked up when the label is
        // written.
        tickets.TitleTranslateID[kind] = look.nameTerm;
        // Copied into a local and captured by value. The array is gone once this function returns,
        // so a handler that referred to it would read dead memory at the first click.
        const auto opener = openers[kind];
        // No position is given, so all the buttons are built in one spot; they need the grid
        // values set after the loop to be spread out.
        engine::Button& button = ButtonAt(scene, frame,
                                          {.name = "Ticket " + std::to_string(kind),
                                           .anchor = {0.5f, 1.0f},
                                           .pivot = Vector2{0.5f, 1.0f},
                                           .size = kTicketButtonSize},
                                          "ui/panel", kRowColor, [&tickets, opener] { (tickets.*opener)(); });
        GameObject& face = button.GetGameObject();
        tickets.ticketButton[kind] = &button;
        tickets.ticketNameText[kind] = &Label(scene, face,
                                              {.name = "Name",
                                               .anchor = {0.5f, 1.0f},
                                               .pivot = Vector2{0.5f, 1.0f},
                                               .size = {kTicketButtonSize.x - 30.0f, 80.0f},
                                               .position = {0.0f, -15.0f},
                                               .fontSize = kFontSize,
                                               .color = kTicketTitleActiveColor,
                                               .bestFit = true});
        GameObject& image =
            Rectangle(scene, face, {.name = "Image", .size = kTicketImageSize, .position = {0.0f, 0.0f}});
        tickets.ticketImage[kind] = &Fill(image, look.sprite, kTicketIconActiveColor);
        tickets.ticketImage[kind]->raycastTarget = false;
        if (look.timed) {
            engine::Text& left = Label(scene, face,
                                       {.name = "RemainingTime",
                                        .anchor = {0.5f, 0.0f},
                                        .pivot = Vector2{0.5f, 0.0f},
                                        .size = {kTicketButtonSize.x - 30.0f, 70.0f},
                                        .position = {0.0f, 15.0f},
                                        .fontSize = kNameFontSize,
                                        .color = kHighlightColor});
            left.GetGameObject().SetActive(false);
            // Written only for timed kinds. Code that goes over all the kinds has to allow for
            // entries this builder never filled.
            tickets.ticketRemainingTimeText[kind] = &left;
        }
        // With no pivot set, the badge hangs by its own top right corner, like its anchor: 20
        // units in from the button's right edge and 110 below its top. The name's box ends at 15 +
        // 80 = 95, so the badge sits clear below it.
        GameObject& badge = Rectangle(scene, face,
                                      {.name = "Quantity",
                                       .anchor = {1.0f, 1.0f},
                                       .size = kQuantityBadgeSize,
                                       .position = {-20.0f, -110.0f}});
        tickets.ticketQuantityImage[kind] = &Fill(badge, "ui/slot", kQuantityBadgeColor);
        tickets.ticketQuantityImage[kind]->raycastTarget = false;
        tickets.ticketQuantityText[kind] = &Label(scene, badge,
                                                  {.name = "Text",
                                                   .size = kQuantityBadgeSize,
                                                   .fontSize = kSmallFontSize,
                                                   .color = kTicketIconActiveColor,
                                                   .bestFit = true});
        // The name, picture, time and badge are children of the button, so this one switch hides
        // them too.
        face.SetActive(false);
    }
    // The grid hangs from the frame's top centre: columns at -320, 0 and 320, rows at -150, -500
    // and -850. The third row ends at -1180, inside the frame's 1320. The pitch is a positive
    // distance on both axes while lower rows have smaller y, so a row's step is subtracted.
    tickets.ticketButtonFirstPosition = {-kTicketColumnPitch, kTicketGridTop};
    tickets.ticketButtonPitch = {kTicketColumnPitch, kTicketRowPitch};
    tickets.ticketButtonColumns = 3;
    // The index is the ticket kind; entries not set here keep the value Tickets gave them.
    tickets.RequirementsTranslateID[3] = kNoShieldsRequirementTerm;
    tickets.RequirementsTranslateID[4] = kUnlockBallRequirementTerm;
    tickets.RequirementsTranslateID[6] = kChangeOptionsRequirementTerm;
    tickets.titleActiveColor = kTicketTitleActiveColor;
    tickets.titleInactiveColor = kTicketTitleInactiveColor;
    tickets.iconActiveColor = kTicketIconActiveColor;
    tickets.iconInactiveColor = kTicketIconInactiveColor;
}

void BuildConfirmationPanel(engine::Scene& scene, Tickets& tickets) {
    // One dialog serves every kind of ticket, so it holds the parts of all of them; the ball
    // offers and the perk choices start hidden.
    GameObject& root = WindowRoot(scene, "TicketConfirmationPanel", kConfirmationPanelSortingOrder,
                                  tickets.confirmationPanel);
    GameObject& frame = DialogFrame(scene, root, kConfirmationSize);
    tickets.confirmationDescriptionText = &Label(scene, frame,
                                                 {.name = "Description",
                                                  .anchor = {0.5f, 1.0f},
                                                  .pivot = Vector2{0.5f, 1.0f},
                                                  .size = {800.0f, 220.0f},
                                                  .position = {0.0f, -50.0f},
                                                  .fontSize = kNameFontSize,
                                                  .bestFit = true});

    // The offered balls of the unlock and new-draw tickets, side by side.
    for (std::size_t offer = 0; offer < Tickets::kBallOffers; ++offer) {
        // Rows 380 wide centred at -210 and 210 cover -400 to -20 and 20 to 400, which leaves 40
        // units between them. The test only tells the first offer from the rest, so a third would
        // land on the second.
        const float x = offer == 0 ? -210.0f : 210.0f;
        GameObject& row = Rectangle(scene, frame,
                                    {.name = "OfferedBall " + std::to_string(offer),
                                     .anchor = {0.5f, 1.0f},
                                     .pivot = Vector2{0.5f, 1.0f},
                                     .size = kOfferRowSize,
                                     .position = {x, -300.0f}});
        Fill(row, "ui/panel", kRowColor).raycastTarget = false;
        GameObject& ball = Rectangle(scene, row,
                                     {.name = "Image",
                                      .anchor = {0.5f, 1.0f},
                                      .pivot = Vector2{0.5f, 1.0f},
                                      .size = kOfferBallSize,
                                      .position = {0.0f, -20.0f}});
        tickets.offerBallImage[offer] = &Fill(ball, "white", engine::Color::White());
        tickets.offerBallImage[offer]->raycastTarget = false;
        tickets.offerBallNameText[offer] = &Label(scene, row,
                                                  {.name = "Name",
                                                   .anchor = {0.5f, 0.0f},
                                                   .pivot = Vector2{0.5f, 0.0f},
                                                   .size = {kOfferRowSize.x - 20.0f, 70.0f},
                                                   .position = {0.0f, 10.0f},
                                                   .fontSize = kFontSize,
                                                   .bestFit = true});
        row.SetActive(false);
        // The whole row is kept as well as its image and name, so that an offer can be shown or
        // hidden in one step.
        tickets.offerBallObject[offer] = &row;
    }

    // The perk choices that a new draw would replace.
    GameObject& perks = Rectangle(scene, frame,
                                  {.name = "PerkChoices",
                                   .anchor = {0.5f, 1.0f},
                                   .pivot = Vector2{0.5f, 1.0f},
                                   .size = {800.0f, kPerkIconSize.y},
                                   .position = {0.0f, -330.0f}});
    for (std::size_t slot = 0; slot < Tickets::kPerkIcons; ++slot) {
        // Slots 0, 1 and 2 stand at -200, 0 and 200, with 70 units between icons 130 wide.
        // Subtracting 1 centres the strip for three icons only; another count needs another
        // offset.
        GameObject& icon = Rectangle(scene, perks,
                                     {.name = "Perk " + std::to_string(slot),
                                      .size = kPerkIconSize,
                                      .position = {(static_cast<float>(slot) - 1.0f) * 200.0f, 0.0f}});
        tickets.perkChoiceImage[slot] = &Fill(icon, "icon/star", kHighlightColor);
        tickets.perkChoiceImage[slot]->raycastTarget = false;
    }
    // The strip covers -330 to -460 from the frame's top, inside the -300 to -550 of the ball
    // rows. Shown at the same time, they would overlap.
    perks.SetActive(false);
    tickets.perkChoicesObject = &perks;

    tickets.requirementText = &Label(scene, frame,
                                     {.name = "Requirement",
                                      .size = {800.0f, 120.0f},
                                      .position = {0.0f, -120.0f},
                                      .fontSize = kFontSize,
                                      .color = kWarningColor,
                                      .bestFit = true});
    // Its lower edge is 210 above the frame's bottom; the answer buttons reach from 50 to 180, so
    // 30 units stay free between them.
    tickets.confirmationQuestionText = &Label(scene, frame,
                                              {.name = "Question",
                                               .anchor = {0.5f, 0.0f},
                                               .pivot = Vector2{0.5f, 0.0f},
                                               .size = {800.0f, 100.0f},
                                               .position = {0.0f, 210.0f},
                                               .fontSize = kNameFontSize});
    // Makes one answer button and writes its label's pointer straight into the Tickets member
    // passed as the last argument. It captures the locals by reference, which is fine because it
    // is called only inside this function; the click handler is moved into the button and outlives
    // it.
    const auto answer = [&](const char* name, float x, engine::Color color, engine::Color labelColor,
                            std::function<void()> onClick, engine::Text*& label) -> engine::Button& {
        engine::Button& button = ButtonAt(scene, frame,
                                          {.name = name,
                                           .anchor = {0.5f, 0.0f},
                                           .pivot = Vector2{0.5f, 0.0f},
                                           .size = kAnswerButtonSize,
                                           .position = {x, 50.0f}},
                                          "ui/button", color, std::move(onClick));
        label = &Label(
            scene, button.GetGameObject(),
            {.name = "Label", .size = kAnswerButtonSize, .fontSize = kTitleFontSize, .color = labelColor});
        return button;
    };
    // The button is white under a dark label, the reverse of the "no" button. Tickets gets both
    // the button and its image, so that it can change the colour as well as the state.
    engine::Button& yes = answer(
        "YesButton", 200.0f, engine::Color::White(), kPanelColor, [&tickets] { tickets.ActiveTicket(); },
        tickets.confirmationYesText);
    tickets.confirmationYesButton = &yes;
    tickets.confirmationYesImage = yes.GetGameObject().GetComponent<engine::Image>();
    // Centres at -200 and 200 with a width of 340 leave 60 units between the two answers. The
    // returned button is not kept, since Tickets is given only the label of this one.
    answer(
        "NoButton", -200.0f, kInactiveButtonColor, engine::Color::White(),
        [&tickets] { tickets.ActiveTicketConfirmationPanel_Close(); }, tickets.confirmationNoText);
}

// The top-bar icons of the running boosts and timed tickets: a row under the top bar, between the
// starter-pack icon and the ad-boost button, each a picture over its minutes left, hidden until it runs.
void BuildTopIcons(engine::Scene& scene, GameObject& canvas, Tickets& tickets) {
    // The last two members are references to pointers inside Tickets, so assigning through them in
    // the loop fills the manager directly. The array being const does not prevent this, because
    // const does not reach what a reference refers to.
    struct Icon {
        const char* name;
        const char* sprite;
        GameObject*& object;
        engine::Text*& text;
    };
    // The order here is the order on the screen, from left to right, with a fixed place for each:
    // an icon that is hidden leaves a gap instead of letting the others move up.
    const std::array<Icon, 4> icons{{
        {"AdsX2Icon", "icon/gem", tickets.adsX2IconObject, tickets.adsX2IconText},
        {"PowerHungryIcon", "icon/star", tickets.powerHungryIconObject, tickets.powerHungryIconText},
        {"LeadershipIcon", "icon/level", tickets.leadershipIconObject, tickets.leadershipIconText},
        {"NoShieldsIcon", "brick/shield", tickets.noShieldsIconObject, tickets.noShieldsIconText},
    }};
    const float top = -scene_values::kTopBarHeight - scene_values::kHudButtonGap;
    const float left = kTopIconFirstX;
    for (std::size_t index = 0; index < icons.size(); ++index) {
        // The pivot falls back to the anchor, so the position is that of the icon's top centre.
        // The step is 130 + 12 = 142, which puts the four centres at -285, -143, -1 and 141, with
        // their tops at -150 - 20 = -170.
        GameObject& icon =
            Rectangle(scene, canvas,
                      {.name = icons[index].name,
                       .anchor = {0.5f, 1.0f},
                       .size = kTopIconSize,
                       .position = {left + static_cast<float>(index) * (kTopIconSize.x + kTopIconGap), top}});
        Fill(icon, "ui/slot", kTopIconColor).raycastTarget = false;
        Picture(
            scene, icon, icons[index].sprite,
            {.name = "Glyph", .anchor = {0.5f, 1.0f}, .size = kTopIconGlyphSize, .position = {0.0f, -8.0f}});
        icons[index].text = &Label(scene, icon,
                                   {.name = "Text",
                                    .anchor = {0.5f, 0.0f},
                                    .pivot = Vector2{0.5f, 0.0f},
                                    .size = {kTopIconSize.x, 46.0f},
                                    .position = {0.0f, 4.0f},
                                    .fontSize = kSmallFontSize,
                                    .color = kHighlightColor});
        icon.SetActive(false);
        // Hands over the whole icon, so that switching it takes the glyph and the text along.
        icons[index].object = &icon;
    }
}

}  // namespace

// The canvas is the parent of the top icons only; the three windows get their roots from
// WindowRoot. The managers struct is const, but its members are references, so the managers behind
// them can still be changed.
void Build(engine::Scene& scene, GameObject& canvas, const SceneManagers& managers) {
    Boosts& boosts = managers.boosts;
    Tickets& tickets = managers.tickets;
    boosts.uiManager = &managers.uiManager;
    boosts.sounds = &managers.sounds;
    boosts.missions = &managers.missions;
    // Boosts and Tickets point at each other, here and at tickets.boosts below, so neither can be
    // destroyed while the other may still use it.
    boosts.tickets = &tickets;
    boosts.prestige = &managers.prestige;
    tickets.main = &managers.main;
    tickets.sounds = &managers.sounds;
    tickets.boosts = &boosts;
    tickets.ballData = &managers.ballData;
    tickets.selectBallsSkin = &managers.selectBallsSkin;
    tickets.perks = &managers.perks;

    BuildBoostPanel(scene, boosts, tickets);
    BuildTicketsPanel(scene, tickets);
    BuildConfirmationPanel(scene, tickets);
    BuildTopIcons(scene, canvas, tickets);
    // Has to come after BuildBoostPanel, which sets up the boost window; copied earlier, the
    // pointer would not yet be the finished window's.
    managers.uiManager.boostPanel = boosts.boostPanel;
}

}  // namespace game::boost_panels
