/*
 * Creates the objects of the tournament button, the tournament window with its views and
 * confirmations, and the promotion window, and stores pointers to the ones that change at run time
 * in the TournamentManager. Nothing here decides what is shown after start-up: control goes from a
 * button's listener into a manager method, and the manager works on the objects it was handed. The
 * small helpers at the top fix the common look and layout, the Build... functions each make one
 * part, and Build calls them in order. The listeners hold the manager by reference, so it has to
 * outlive the scene's buttons. Most parts are left inactive at the end of their builder.
 */
#include "scene/tournamentpanels.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <tuple>
#include <utility>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "online/LeaderboardListing.h"
#include "online/PrizeListingEntry.h"
#include "online/PromotionBar.h"
#include "online/TournamentManager.h"
#include "scene/RowStack.h"
#include "scene/SceneManagers.h"
#include "scene/SceneValues.h"
#include "scene/interfaceparts.h"
#include "ui/UIManager.h"
#include "ui/Window.h"

namespace game::tournament_panels {
namespace {

namespace values = scene_values;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;
using interface_parts::BottomButton;
using interface_parts::ButtonAt;
using interface_parts::CanvasRoot;
using interface_parts::DialogCloseButton;
using interface_parts::DialogFrame;
using interface_parts::Fill;
using interface_parts::Label;
using interface_parts::Rectangle;
using interface_parts::TopLine;
using interface_parts::WindowRoot;

// The tournament button: under the top bar, the fourth of the row that the starter-pack icon, the missions
// button and the challenge button begin, as large as they are; the league strip hangs under it.
constexpr Vector2 kButtonSize = values::kStarterPackIconSize;
// Computed from the shared row layout rather than written out, so the button moves with the rest
// of the row when that layout changes.
constexpr Vector2 kButtonPosition = values::HudRowButtonPosition(values::kTournamentButtonPlace);
constexpr engine::Color kButtonColor = engine::Color::FromBytes(60, 120, 190);
constexpr Vector2 kDotSize{38.0f, 38.0f};
constexpr engine::Color kDotColor = engine::Color::FromBytes(230, 60, 60);
constexpr Vector2 kLeagueStripSize{260.0f, 44.0f};
constexpr Vector2 kLeagueIconSize{40.0f, 40.0f};
constexpr int kLeagueFontSize = 28;

// The window.
constexpr Vector2 kFrameSize{960.0f, 1560.0f};
// In the 960 wide frame a centred line of 860 leaves a margin of 50 on each side. Rows, headers
// and lists use the same width, which keeps their columns aligned.
constexpr float kLineWidth = 860.0f;
constexpr float kLineHeight = 64.0f;
constexpr Vector2 kActionSize{440.0f, 120.0f};
constexpr Vector2 kSmallActionSize{340.0f, 100.0f};
constexpr int kTitleFontSize = 52;
constexpr int kFontSize = 38;
constexpr int kSmallFontSize = 30;
constexpr int kRowFontSize = 28;

// Lists: rows as wide as a line, a header over each list, the standings in scroll views.
constexpr float kRowHeight = 64.0f;
// With the row height this gives a pitch of 70 from one row's top to the next: 64 for the row and
// 6 for the gap.
constexpr float kRowSpacing = 6.0f;
// Eight rows fit without scrolling: 8 x 64 plus 7 gaps of 6 is 554 of the 560.
constexpr float kStandingsHeight = 560.0f;
// A little lower than in the progress view, because the finished view also has the reward row
// above the list; seven full rows fit (7 x 64 + 6 x 6 = 484) and part of an eighth.
constexpr float kResultStandingsHeight = 520.0f;

// Columns of a prize row and of a standings row: left edge and width, from the row's left.
struct Column {
    // Becomes the name of the label's object. The tables take it from the constants of the
    // component that sits on the row, so both sides agree on one spelling.
    const char* name;
    // Measured from the row's left edge to the label's left edge, since Row anchors and pivots
    // each label at the left.
    float left;
    float width;
    TextAnchor alignment;
};
// The columns must not overlap and must end within kLineWidth: rank ends at 146, badges run from
// 150 to 470, gems to 650 and skill points to 850 of 860.
constexpr Column kPrizeColumns[] = {
    {PrizeListingEntry::kRankChild, 16.0f, 130.0f, TextAnchor::MiddleLeft},
    {PrizeListingEntry::kBadgesChild, 150.0f, 320.0f, TextAnchor::MiddleCenter},
    {PrizeListingEntry::kGemsChild, 470.0f, 180.0f, TextAnchor::MiddleCenter},
    {PrizeListingEntry::kSkillPointsChild, 650.0f, 200.0f, TextAnchor::MiddleCenter},
};
// Matched to kPrizeColumns by index, so a new or moved column needs the same change here.
constexpr const char* kPrizeHeaders[] = {"Rank", "Badges", "Gems", "Skill points"};
// The name gets the widest column, 130 to 630. The score is right-aligned and ends at 844, which
// leaves the same 16 at the right edge as the rank has at the left.
constexpr Column kStandingsColumns[] = {
    {LeaderboardListing::kPositionChild, 16.0f, 110.0f, TextAnchor::MiddleLeft},
    {LeaderboardListing::kNameChild, 130.0f, 500.0f, TextAnchor::MiddleLeft},
    {LeaderboardListing::kScoreChild, 640.0f, 204.0f, TextAnchor::MiddleRight},
};
// Matched to kStandingsColumns by index. Row reads one text for each column, so a shorter array
// would be read past its end.
constexpr const char* kStandingsHeaders[] = {"Rank", "Name", "Level"};

// The divider row: green over the promotion zone's end, red over the demotion zone's start.
constexpr engine::Color kPromotionColor = engine::Color::FromBytes(110, 220, 120);
constexpr engine::Color kDemotionColor = engine::Color::FromBytes(240, 110, 110);
constexpr Vector2 kArrowSize{44.0f, 44.0f};

// The league choice of the all-prizes view.
constexpr Vector2 kLeagueButtonSize{200.0f, 90.0f};
// The order is shared with the button and listener tables in BuildAllPrizesView, which are walked
// with the same index.
constexpr const char* kLeagueCaptions[] = {"Copper", "Silver", "Gold", "Platinum"};
constexpr engine::Color kSelectedLeagueColor = engine::Color::FromBytes(255, 214, 90);

// The promotion window.
constexpr Vector2 kPromotionFrameSize{860.0f, 900.0f};
constexpr Vector2 kPromotionIconSize{160.0f, 160.0f};

// Returns the text so that a caller can keep its address in the manager; captions that stay fixed
// ignore the result. An omitted text leaves the line empty until something writes to it.
engine::Text& Line(engine::Scene& scene, GameObject& parent, std::string name, float y, std::string text = {},
                   engine::Color color = values::kLabelColor, int fontSize = kFontSize,
                   float height = kLineHeight) {
    return TopLine(scene, parent, std::move(name), y, {kLineWidth, height}, std::move(text), color, fontSize);
}

// A button hanging from the bottom of `parent`, `position` from its bottom centre.
engine::Button& Action(engine::Scene& scene, GameObject& parent, std::string name, const char* caption,
                       Vector2 position, Vector2 size, engine::Color color, std::function<void()> onClick) {
    // The caption's font size is the same for large and small buttons; the size argument changes
    // the box alone.
    return BottomButton(scene, parent, std::move(name), caption, position, size, color, kFontSize,
                        std::move(onClick));
}

// A view or sub-panel: a plain object over the frame's whole area.
GameObject& Page(engine::Scene& scene, GameObject& frame, std::string name) {
    // The page gets no Fill, so it has no background of its own and the frame shows through. Pages
    // of one frame cover the same area, which means two active ones would draw their contents over
    // each other.
    return Rectangle(scene, frame, {.name = std::move(name), .size = kFrameSize});
}

// A confirmation drawn over a view: a box in the row colour that takes the clicks meant for the view.
GameObject& Overlay(engine::Scene& scene, GameObject& view, std::string name, const char* question,
                    Vector2 size) {
    // The box is a child of the view, so it disappears with the view even if it was left open.
    // Both callers create it after the view's other contents, which puts it last among its
    // siblings.
    GameObject& box = Rectangle(scene, view, {.name = std::move(name), .size = size});
    Fill(box, "ui/panel", values::kRowColor);
    // The question is inset from the box: for a size of 860 x 560 it gets 800 x 360, starting 30
    // below the top edge, and the rest of the height is left for the buttons the caller adds.
    Label(scene, box,
          {.name = "Question",
           .anchor = {0.5f, 1.0f},
           .pivot = Vector2{0.5f, 1.0f},
           .size = {size.x - 60.0f, size.y - 200.0f},
           .position = {0.0f, -30.0f},
           .fontSize = kSmallFontSize,
           .color = values::kHighlightColor,
           .text = question});
    // Starts closed. The caller still adds its buttons to the returned box afterwards, and they
    // stay hidden with it.
    box.SetActive(false);
    return box;
}

// A row of labels named for the columns, on a strip of the row colour; `texts` fill a header.
GameObject& Row(engine::Scene& scene, GameObject& parent, std::string name, float y,
                std::span<const Column> columns, const char* const* texts, engine::Color color) {
    // The top edge sits at `y`, so the next element can start at y - 64: a header at -350 is
    // followed by its list at -414.
    GameObject& row = Rectangle(scene, parent,
                                {.name = std::move(name),
                                 .anchor = {0.5f, 1.0f},
                                 .pivot = Vector2{0.5f, 1.0f},
                                 .size = {kLineWidth, kRowHeight},
                                 .position = {0.0f, y}});
    // A null `texts` marks a data row, and that kind alone gets the strip; a header is bare labels
    // over the frame. The strip ignores raycasts so that a drag begun on a row reaches the scroll
    // view behind it.
    if (texts == nullptr) {
        Fill(row, "ui/panel", values::kRowColor).raycastTarget = false;
    }
    // One label for each column, in table order. `texts`, when given, must hold at least
    // columns.size() entries, because the array carries no length to check against. Data rows
    // start with empty labels, and best fit shrinks a long name instead of letting it leave its
    // column.
    for (std::size_t i = 0; i < columns.size(); ++i) {
        Label(scene, row,
              {.name = columns[i].name,
               .anchor = {0.0f, 0.5f},
               .pivot = Vector2{0.0f, 0.5f},
               .size = {columns[i].width, kRowHeight},
               .position = {columns[i].left, 0.0f},
               .fontSize = kRowFontSize,
               .color = color,
               .alignment = columns[i].alignment,
               .bestFit = true,
               .text = texts != nullptr ? texts[i] : ""});
    }
    return row;
}

// The labels are made before the component is added, so the children it names already exist. The
// returned component is what the manager keeps; its object is reached through GetGameObject().
PrizeListingEntry& PrizeRow(engine::Scene& scene, GameObject& parent, std::string name, float y) {
    GameObject& row = Row(scene, parent, std::move(name), y, kPrizeColumns, nullptr, values::kLabelColor);
    return row.AddComponent<PrizeListingEntry>();
}

// A scroll view of `height` from `y` down with its list, which stacks the rows copied into it.
GameObject& StandingsList(engine::Scene& scene, GameObject& parent, std::string name, float y, float height) {
    // The view takes a copy of `name` with a suffix, and the list below moves the original out.
    // The order matters: after the move `name` no longer holds a usable value.
    GameObject& view = Rectangle(scene, parent,
                                 {.name = name + "View",
                                  .anchor = {0.5f, 1.0f},
                                  .pivot = Vector2{0.5f, 1.0f},
                                  .size = {kLineWidth, height},
                                  .position = {0.0f, y}});
    // Unlike the rows' strips, this background keeps its raycast target, so a drag on an empty
    // part of the list is caught as well.
    Fill(view, "ui/panel", values::kLockedColor);
    // Anchored along the whole top edge with a width of 0 added, the list is exactly as wide as
    // the view. The height starts at 0, and the top pivot keeps the upper edge in place when the
    // list gets taller.
    GameObject& list = Rectangle(scene, view,
                                 {.name = std::move(name),
                                  .anchor = {0.0f, 1.0f},
                                  .anchorMax = Vector2{1.0f, 1.0f},
                                  .pivot = Vector2{0.5f, 1.0f},
                                  .size = {0.0f, 0.0f}});
    // The stack positions the rows, so the `y` a template was built with does not matter for its
    // copies in the list.
    list.AddComponent<RowStack>().spacing = kRowSpacing;
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    // The scroll view moves this transform. Without the link the rows would stand still, however
    // many there were.
    scroll.content = list.GetComponent<engine::RectTransform>();
    // Returns the inner list and not the view, because rows must be parented to the object that
    // stacks and scrolls.
    return list;
}

// The button has a canvas of its own with its own sorting order, so it does not depend on the
// tournament window being open.
void BuildButton(engine::Scene& scene, TournamentManager& tournament) {
    GameObject& canvas = CanvasRoot(scene, "TournamentButtonCanvas", kTournamentButtonSortingOrder);
    GameObject& button = Rectangle(scene, canvas,
                                   {.name = "TournamentButton",
                                    .anchor = {0.0f, 1.0f},
                                    .size = kButtonSize,
                                    .position = kButtonPosition});
    Fill(button, "ui/button", kButtonColor);
    // The capture is a reference to the manager, not a copy, so a click acts on the state at the
    // time of the click.
    button.AddComponent<engine::Button>().AddListener([&tournament] { tournament.TournamentPanelOpen(); });
    Label(scene, button,
          {.name = "Caption",
           .size = kButtonSize,
           .fontSize = values::kHudButtonFontSize,
           .bestFit = true,
           .text = "Tournament"});
    // The pivot is the dot's centre, placed 6 inside the button's top right corner. With a radius
    // of 19 the dot therefore sticks out 13 past both edges.
    GameObject& dot = Rectangle(scene, button,
                                {.name = "Alert",
                                 .anchor = {1.0f, 1.0f},
                                 .pivot = Vector2{0.5f, 0.5f},
                                 .size = kDotSize,
                                 .position = {-6.0f, -6.0f}});
    // The dot lies over the button's corner; without raycasts a click on it still goes to the
    // button.
    Fill(dot, "ball/0/0", kDotColor).raycastTarget = false;
    // No alert at start. The manager gets the object itself, so showing the alert is a matter of
    // activating it.
    dot.SetActive(false);
    tournament.alertImageObject = &dot;

    // The player's league, under the button: it shows and hides with it.
    GameObject& strip = Rectangle(scene, button,
                                  {.name = "League",
                                   .anchor = {0.0f, 0.0f},
                                   .pivot = Vector2{0.0f, 1.0f},
                                   .size = kLeagueStripSize,
                                   .position = {0.0f, -4.0f}});
    GameObject& icon = Rectangle(scene, strip,
                                 {.name = "LeagueIcon",
                                  .anchor = {0.0f, 0.5f},
                                  .pivot = Vector2{0.0f, 0.5f},
                                  .size = kLeagueIconSize});
    // The manager keeps the image and not its object, so it can change the sprite or the colour
    // when the league changes.
    tournament.icon = &Fill(icon, "icon/star", values::kHighlightColor);
    tournament.icon->raycastTarget = false;
    // The name takes what the icon leaves of the strip: it starts at 40 + 8 = 48 and is 260 - 40 -
    // 8 = 212 wide, which ends at the strip's right edge. The name of league 0 is the starting
    // text.
    tournament.leagueNameText =
        &Label(scene, strip,
               {.name = "LeagueName",
                .anchor = {0.0f, 0.5f},
                .pivot = Vector2{0.0f, 0.5f},
                .size = {kLeagueStripSize.x - kLeagueIconSize.x - 8.0f, kLeagueStripSize.y},
                .position = {kLeagueIconSize.x + 8.0f, 0.0f},
                .fontSize = kLeagueFontSize,
                .alignment = TextAnchor::MiddleLeft,
                .bestFit = true,
                .text = PromotionBar::GetLeagueName(0)});
    // Hidden until the manager activates it. Dot and strip are its children, so this one switch
    // covers them too.
    button.SetActive(false);
    tournament.tournamentButton = &button;
}

// The view shown before joining. It is the one page that its builder leaves active. The way on
// from here runs through the confirmation at the end of this function and then through the pages
// of BuildPrestigeSubPanels.
void BuildStartView(engine::Scene& scene, GameObject& frame, TournamentManager& tournament) {
    GameObject& view = Page(scene, frame, "TournamentStartPanel");
    tournament.tournamentStartPanel = &view;
    Line(scene, view, "FirstPrizeCaption", -220.0f, "First prize of your league", values::kCaptionColor,
         kSmallFontSize);
    // Addresses of the manager's own pointers, so the loop can fill a different field on each
    // pass. The order has to match kCaptions, or a figure would stand over the wrong caption.
    engine::Text** figures[] = {&tournament.firstPrizeTournamentPointText, &tournament.firstPrizeGemText,
                                &tournament.firstPrizeSkillPointsText};
    constexpr const char* kCaptions[] = {"Challenge Badges", "Gems", "Skill Points"};
    for (int i = 0; i < 3; ++i) {
        // The centres come out at -300, 0 and 300. The labels are 280 wide, which leaves 20
        // between neighbours.
        const float x = -300.0f + 300.0f * static_cast<float>(i);
        *figures[i] = &Label(scene, view,
                             {.name = std::string("FirstPrize") + kCaptions[i],
                              .anchor = {0.5f, 1.0f},
                              .size = {280.0f, 80.0f},
                              .position = {x, -340.0f},
                              .fontSize = kTitleFontSize,
                              .color = values::kHighlightColor,
                              .bestFit = true});
        // The caption uses the same x as its figure and sits 70 lower. It is fixed text, so its
        // address is not kept.
        Label(scene, view,
              {.name = std::string("FirstPrizeCaption") + kCaptions[i],
               .anchor = {0.5f, 1.0f},
               .size = {280.0f, 50.0f},
               .position = {x, -410.0f},
               .fontSize = kSmallFontSize,
               .bestFit = true,
               .text = kCaptions[i]});
    }
    // Centred at -140 and 560 wide, the name runs from -420 to 140, and the rename button beside
    // it from 170 to 430. Widening either one uses up the gap of 30.
    tournament.startTournamentPanelUserNameText = &Label(scene, view,
                                                         {.name = "UserName",
                                                          .anchor = {0.5f, 1.0f},
                                                          .size = {560.0f, 80.0f},
                                                          .position = {-140.0f, -530.0f},
                                                          .fontSize = kFontSize,
                                                          .alignment = TextAnchor::MiddleLeft,
                                                          .bestFit = true});
    engine::Button& rename = ButtonAt(scene, view,
                                      {.name = "ChangeNameButton",
                                       .anchor = {0.5f, 1.0f},
                                       .size = {260.0f, 90.0f},
                                       .position = {300.0f, -530.0f}},
                                      "ui/button", values::kSecondaryButtonColor,
                                      [&tournament] { tournament.NameChangePanelOpen(); });
    Label(scene, rename.GetGameObject(),
          {.name = "Caption",
           .size = {260.0f, 90.0f},
           .fontSize = kSmallFontSize,
           .bestFit = true,
           .text = "Change name"});
    // Stays active and starts empty, so an error appears as soon as text is written to it. The
    // height of 120 leaves room for more than one line.
    tournament.joinTournamentErrorText = &Line(scene, view, "JoinTournamentErrorText", -620.0f, "",
                                               values::kWarningColor, kSmallFontSize, 120.0f);
    // The message is fixed and is just switched on and off, so the manager receives the object
    // instead of the text.
    tournament.cheatTextObject =
        &Line(scene, view, "CheatText", -760.0f,
              "Your account was flagged for unusual play: you cannot join tournaments.",
              values::kWarningColor, kSmallFontSize, 100.0f)
             .GetGameObject();
    tournament.cheatTextObject->SetActive(false);
    Action(scene, view, "AllPrizesButton", "All prizes", {0.0f, 220.0f}, kSmallActionSize,
           values::kSecondaryButtonColor, [&tournament] { tournament.ViewAllPrizes(); });
    // The button itself is kept, not just its listener, so the manager can change its state as
    // well as react to it.
    tournament.tournamentJoinButton =
        &Action(scene, view, "TournamentJoinButton", "Join", {0.0f, 60.0f}, kActionSize, values::kButtonColor,
                [&tournament] { tournament.StartTournament(); });

    GameObject& confirm = Overlay(scene, view, "PrestigeConfirmPanel",
                                  "Joining starts your run over: you prestige now and climb from level 1 "
                                  "together with every player of your league.",
                                  {860.0f, 560.0f});
    // The box is stored so that the manager can open and close it. Its main button leads to the
    // reward page and does not join yet; joining is asked for there or on the double prestige
    // page.
    tournament.prestigeConfirmPanel = &confirm;
    tournament.tournamentPrestigeConfirmButton = &Action(
        scene, confirm, "TournamentPrestigeConfirmButton", "Prestige and join", {0.0f, 170.0f}, kActionSize,
        values::kPrestigeButtonColor, [&tournament] { tournament.PrestigeRewardPanelOpen(); });
    Action(scene, confirm, "CancelButton", "Cancel", {0.0f, 40.0f}, kSmallActionSize,
           values::kCancelButtonColor, [&tournament] { tournament.PrestigeForTournamentCancelled(); });
}

// Both pages hang on the frame and not on the start view, so they can be shown while the start
// view is hidden. The reward page leads to a plain join or to the double prestige page, whose Back
// button calls DoublePrestigePanelClose.
void BuildPrestigeSubPanels(engine::Scene& scene, GameObject& frame, TournamentManager& tournament) {
    GameObject& reward = Page(scene, frame, "PrestigeRewardPanel");
    tournament.prestigeRewardPanel = &reward;
    Line(scene, reward, "Title", -220.0f, "The prestige that joining pays", values::kHighlightColor);
    Line(scene, reward, "WorldValueCaption", -320.0f, "World value", values::kCaptionColor, kSmallFontSize);
    // The value lines are created empty and kept by the manager, while the captions above them are
    // fixed. The value sits 60 below its caption here and in the next three pairs.
    tournament.prestigeRewardPanelWorldValueText = &Line(scene, reward, "WorldValueText", -380.0f);
    Line(scene, reward, "BaseCaption", -480.0f, "Prestige points", values::kCaptionColor, kSmallFontSize);
    tournament.prestigeRewardPanelBaseRewardText = &Line(scene, reward, "BaseRewardText", -540.0f);
    Line(scene, reward, "BonusCaption", -640.0f, "Bonus", values::kCaptionColor, kSmallFontSize);
    tournament.prestigeRewardPanelBonusText = &Line(scene, reward, "BonusText", -700.0f);
    Line(scene, reward, "TotalCaption", -800.0f, "Total", values::kCaptionColor, kSmallFontSize);
    tournament.prestigeRewardPanelTotalRewardText =
        &Line(scene, reward, "TotalRewardText", -860.0f, "", values::kHighlightColor, kTitleFontSize, 80.0f);
    // The price is plain text here and again in the question and the join button of the next page.
    // A change of price has to reach all three, together with the amount the manager charges.
    tournament.prestigeRewardPanelDoublePrestigeButton = &Action(
        scene, reward, "DoublePrestigeButton", "Double prestige (50 gems)", {0.0f, 220.0f}, kActionSize,
        values::kGemButtonColor, [&tournament] { tournament.DoublePrestigePanelOpen(); });
    Action(scene, reward, "JoinButton", "Prestige and join", {0.0f, 60.0f}, kActionSize, values::kButtonColor,
           [&tournament] { tournament.PrestigeForTournamentConfirmed(); });
    reward.SetActive(false);

    // A second question before gems are spent: the button on the reward page just opens this page,
    // and DoublePrestige is called from here.
    GameObject& twice = Page(scene, frame, "DoublePrestigePanel");
    tournament.doublePrestigePanel = &twice;
    Line(scene, twice, "Title", -220.0f, "Join with the double prestige for 50 gems?",
         values::kHighlightColor);
    Line(scene, twice, "AmountCaption", -420.0f, "Prestige points", values::kCaptionColor, kSmallFontSize);
    tournament.doublePrestigeRewardText = &Line(scene, twice, "DoublePrestigeRewardText", -490.0f, "",
                                                values::kHighlightColor, kTitleFontSize, 80.0f);
    Action(scene, twice, "DoublePrestigeJoinButton", "Join for 50 gems", {0.0f, 220.0f}, kActionSize,
           values::kGemButtonColor, [&tournament] { tournament.DoublePrestige(); });
    Action(scene, twice, "BackButton", "Back", {0.0f, 60.0f}, kSmallActionSize, values::kSecondaryButtonColor,
           [&tournament] { tournament.DoublePrestigePanelClose(); });
    twice.SetActive(false);
}

// The view for a running tournament. From top to bottom it holds the description, the standings,
// the current and next prize, a note and two buttons, with the withdrawal box built last. The
// vertical positions are written out by hand, so a taller element means moving those below it.
void BuildProgressView(engine::Scene& scene, GameObject& frame, TournamentManager& tournament) {
    GameObject& view = Page(scene, frame, "TournamentProgressPanel");
    tournament.tournamentProgressPanel = &view;
    tournament.tournamentIDText = &Line(scene, view, "TournamentIDText", -210.0f,
                                        "Tournament ID: ", values::kCaptionColor, kRowFontSize, 50.0f);
    tournament.tournamentProgressDescriptionText =
        &Line(scene, view, "TournamentProgressDescriptionText", -265.0f, "", values::kLabelColor,
              kSmallFontSize, 80.0f);
    Row(scene, view, "StandingsHeader", -350.0f, kStandingsColumns, kStandingsHeaders, values::kCaptionColor);
    // The list starts where the header ends (-350 - 64 = -414) and reaches down to -974. The
    // manager gets the inner container to put the rows in.
    tournament.tournamentLeaderboardContainer =
        &StandingsList(scene, view, "TournamentLeaderboardContainer", -414.0f, kStandingsHeight);
    // Each prize row carries its caption, so that the caption hides with the row.
    tournament.currentPrize = &PrizeRow(scene, view, "CurrentPrize", -1034.0f);
    // The positive offset lifts the caption above the row by its own height of 44. In the view
    // that is -1034 + 44 = -990, which stays clear of the list's end at -974.
    Line(scene, tournament.currentPrize->GetGameObject(), "CurrentPrizeCaption", 44.0f, "Your prize now",
         values::kCaptionColor, kRowFontSize, 44.0f);
    // The first prize row ends at -1098 and this caption begins at -1150 + 44 = -1106, so 8 remain
    // between them.
    tournament.nextPrize = &PrizeRow(scene, view, "NextPrize", -1150.0f);
    Line(scene, tournament.nextPrize->GetGameObject(), "NextPrizeCaption", 44.0f, "Next prize",
         values::kCaptionColor, kRowFontSize, 44.0f);
    tournament.tournamentProgressNoteText =
        &Line(scene, view, "TournamentProgressNoteText", -1222.0f, "", values::kLabelColor, 24, 70.0f);
    // The two buttons stand side by side: 340 wide at -220 and 220, they cover -390 to -50 and 50
    // to 390. This one calls OnRetireClicked; the withdrawal itself is confirmed in the box below.
    tournament.retireButton =
        &Action(scene, view, "RetireButton", "Withdraw", {-220.0f, 50.0f}, kSmallActionSize,
                values::kCancelButtonColor, [&tournament] { tournament.OnRetireClicked(); });
    Action(scene, view, "AllPrizesButton", "All prizes", {220.0f, 50.0f}, kSmallActionSize,
           values::kSecondaryButtonColor, [&tournament] { tournament.ViewAllPrizes(); });

    GameObject& retire = Overlay(scene, view, "RetireConfirmPanel",
                                 "Withdraw from the tournament? You keep your place and your prize, but your "
                                 "level stops counting.",
                                 {860.0f, 560.0f});
    // Withdrawal takes two steps: RetireConfirmed is reached from this box alone, and Stay calls
    // RetireCancelled instead.
    tournament.retireConfirmPanel = &retire;
    Action(scene, retire, "RetireConfirmButton", "Withdraw", {0.0f, 170.0f}, kActionSize,
           values::kCancelButtonColor, [&tournament] { tournament.RetireConfirmed(); });
    Action(scene, retire, "RetireCancelButton", "Stay", {0.0f, 40.0f}, kSmallActionSize,
           values::kSecondaryButtonColor, [&tournament] { tournament.RetireCancelled(); });
    view.SetActive(false);
}

// Lists the prizes of one league at a time, chosen with four buttons. Both the start view and the
// progress view lead here through ViewAllPrizes.
void BuildAllPrizesView(engine::Scene& scene, GameObject& frame, TournamentManager& tournament) {
    GameObject& view = Page(scene, frame, "TournamentAllPrizesPanel");
    tournament.tournamentAllPrizesPanel = &view;
    Line(scene, view, "Title", -210.0f, "Prizes by league", values::kHighlightColor);
    // These addresses, the listeners below and kLeagueCaptions are three tables in one order:
    // copper, silver, gold, platinum. A swap in one of them would give a button the wrong caption,
    // action or manager field.
    engine::Button** buttons[] = {&tournament.copperLeagueButton, &tournament.silverLeagueButton,
                                  &tournament.goldLeagueButton, &tournament.platinumLeagueButton};
    const std::function<void()> choices[] = {[&tournament] { tournament.SelectCopperLeague(); },
                                             [&tournament] { tournament.SelectSilverLeague(); },
                                             [&tournament] { tournament.SelectGoldLeague(); },
                                             [&tournament] { tournament.SelectPlatinumLeague(); }};
    // The centres are -330, -110, 110 and 330. At 200 wide the buttons have gaps of 20, and the
    // row spans -430 to 430, exactly the line width; a fifth button would not fit at this size.
    for (int i = 0; i < 4; ++i) {
        engine::Button& button = ButtonAt(scene, view,
                                          {.name = std::string(kLeagueCaptions[i]) + "LeagueButton",
                                           .anchor = {0.5f, 1.0f},
                                           .size = kLeagueButtonSize,
                                           .position = {-330.0f + 220.0f * static_cast<float>(i), -330.0f}},
                                          "ui/button", engine::Color::White(), choices[i]);
        // The buttons are filled white, so the caption takes the panel colour to stay readable.
        Label(scene, button.GetGameObject(),
              {.name = "Caption",
               .size = kLeagueButtonSize,
               .fontSize = kSmallFontSize,
               .color = values::kPanelColor,
               .bestFit = true,
               .text = kLeagueCaptions[i]});
        *buttons[i] = &button;
    }
    // The highlight colour is handed over as a value, because marking the chosen league is left to
    // the manager.
    tournament.selectedColor = kSelectedLeagueColor;
    Row(scene, view, "PrizesHeader", -400.0f, kPrizeColumns, kPrizeHeaders, values::kCaptionColor);
    // A plain stack without a scroll view, starting where the header ends (-400 - 64 = -464). Its
    // height begins at 0, and rows that do not fit the page could not be scrolled to.
    GameObject& list = Rectangle(scene, view,
                                 {.name = "AllPrizesContainer",
                                  .anchor = {0.5f, 1.0f},
                                  .pivot = Vector2{0.5f, 1.0f},
                                  .size = {kLineWidth, 0.0f},
                                  .position = {0.0f, -464.0f}});
    list.AddComponent<RowStack>().spacing = kRowSpacing;
    tournament.allPrizesContainer = &list;
    // The pattern for the rows of this list. Its parent is the view and not the container, so it
    // takes no place in the stack, and it stays inactive.
    PrizeListingEntry& row = PrizeRow(scene, view, "PrizeListingTemplate", 0.0f);
    row.GetGameObject().SetActive(false);
    tournament.prizeListingTemplate = &row;
    view.SetActive(false);
}

// The view for a tournament that has ended: the prize won, the final standings and the button that
// collects.
void BuildFinishedView(engine::Scene& scene, GameObject& frame, TournamentManager& tournament) {
    GameObject& view = Page(scene, frame, "TournamentFinishedPanel");
    tournament.tournamentFinishedPanel = &view;
    tournament.tournamentFinishedTitleText = &Line(scene, view, "TournamentFinishedTitleText", -200.0f, "",
                                                   values::kHighlightColor, kTitleFontSize, 80.0f);
    tournament.tournamentFisnihedDescriptionText = &Line(scene, view, "TournamentFinishedDescriptionText",
                                                         -290.0f, "", values::kLabelColor, kSmallFontSize);
    Row(scene, view, "RewardHeader", -370.0f, kPrizeColumns, kPrizeHeaders, values::kCaptionColor);
    // A single fixed row directly under its header (-370 - 64 = -434), filled in place rather than
    // copied from the template.
    tournament.rewardedPrize = &PrizeRow(scene, view, "RewardedPrize", -434.0f);
    Line(scene, view, "StandingsCaption", -530.0f, "Final standings", values::kCaptionColor, kSmallFontSize,
         50.0f);
    Row(scene, view, "StandingsHeader", -580.0f, kStandingsColumns, kStandingsHeaders, values::kCaptionColor);
    // A container separate from the one in the progress view, so the final standings and the
    // running ones do not share rows. It ends at -644 - 520 = -1164, 16 above the error line.
    tournament.tournamentResultLeaderboardContainer =
        &StandingsList(scene, view, "TournamentResultLeaderboardContainer", -644.0f, kResultStandingsHeight);
    tournament.tournamentRewardErrorText = &Line(scene, view, "TournamentRewardErrorText", -1180.0f, "",
                                                 values::kWarningColor, kSmallFontSize, 90.0f);
    // Unlike the join error, this line starts inactive, so writing text to it is not enough: its
    // object has to be activated too.
    tournament.tournamentRewardErrorText->GetGameObject().SetActive(false);
    // Collect calls the same method as the window's close cross, so both ways out of this view
    // take one path in the manager.
    Action(scene, view, "CollectButton", "Collect", {0.0f, 60.0f}, kActionSize, values::kButtonColor,
           [&tournament] { tournament.TournamentPanelCloseClicked(); });
    view.SetActive(false);
}

// The rows the manager copies into its standings: a player's line and the promotion or demotion divider.
void BuildRowTemplates(engine::Scene& scene, GameObject& frame, TournamentManager& tournament) {
    // The templates hang on the frame and not on a view, so they belong to none of the pages and
    // serve both standings lists.
    GameObject& listing =
        Row(scene, frame, "ListingTemplate", 0.0f, kStandingsColumns, nullptr, values::kLabelColor);
    // Added after Row has made the labels, so the children it names are already there. The row is
    // hidden last, and a copy of an inactive object has to be activated to be seen.
    tournament.listingTemplate = &listing.AddComponent<LeaderboardListing>();
    listing.SetActive(false);

    GameObject& divider = Rectangle(scene, frame,
                                    {.name = "PromotionBarTemplate",
                                     .anchor = {0.5f, 1.0f},
                                     .pivot = Vector2{0.5f, 1.0f},
                                     .size = {kLineWidth, kRowHeight}});
    // The band is a child that stretches from corner to corner of the divider, under the name
    // PromotionBar gives for its image. It is created first, before the arrows and the text that
    // lie on it.
    GameObject& band = Rectangle(
        scene, divider,
        {.name = PromotionBar::kImageChild, .anchor = {0.0f, 0.0f}, .anchorMax = Vector2{1.0f, 1.0f}});
    Fill(band, "ui/bar", values::kLockedColor).raycastTarget = false;
    // Each entry holds a name, the edge to anchor to (0 is left, 1 is right) and the inward
    // offset, so the arrows mirror each other. The entries must have identical types, or the
    // loop's list would not compile.
    for (const auto& [name, anchorX, x] : {std::tuple{PromotionBar::kLeftArrowChild, 0.0f, 40.0f},
                                           std::tuple{PromotionBar::kRightArrowChild, 1.0f, -40.0f}}) {
        GameObject& arrow =
            Rectangle(scene, divider,
                      {.name = name, .anchor = {anchorX, 0.5f}, .size = kArrowSize, .position = {x, 0.0f}});
        Fill(arrow, "icon/arrow", engine::Color::White()).raycastTarget = false;
    }
    // 200 narrower than the row, which leaves 100 free at each end. An arrow needs at most 40 + 44
    // = 84 of that.
    Label(scene, divider,
          {.name = PromotionBar::kTextChild,
           .size = {kLineWidth - 200.0f, kRowHeight},
           .fontSize = kRowFontSize,
           .bestFit = true});
    // Both zones use the same sprite and differ in colour. The bar holds both sets, so one
    // template serves for the promotion and the demotion divider.
    auto& bar = divider.AddComponent<PromotionBar>();
    bar.promotionSprite = "ui/bar";
    bar.demotionSprite = "ui/bar";
    bar.promotionColor = kPromotionColor;
    bar.demotionColor = kDemotionColor;
    tournament.promotionBarTemplate = &bar;
    divider.SetActive(false);
}

// A window with its own root and sorting order, so it can be shown whether or not the tournament
// window is open. The cross and OK both call PromotionPanelClose.
void BuildPromotionWindow(engine::Scene& scene, TournamentManager& tournament) {
    GameObject& root =
        WindowRoot(scene, "PromotionPanel", kPromotionPanelSortingOrder, tournament.promotionPanel);
    GameObject& frame = DialogFrame(scene, root, kPromotionFrameSize);
    DialogCloseButton(scene, frame, [&tournament] { tournament.PromotionPanelClose(); });
    // The title, icon, league name and text are kept because they depend on the result; they have
    // no content of their own here apart from the icon's starting sprite.
    tournament.promotionTitle = &Label(scene, frame,
                                       {.name = "PromotionTitle",
                                        .anchor = {0.5f, 1.0f},
                                        .size = {700.0f, 90.0f},
                                        .position = {0.0f, -90.0f},
                                        .fontSize = kTitleFontSize,
                                        .color = values::kHighlightColor,
                                        .bestFit = true});
    GameObject& icon = Rectangle(scene, frame,
                                 {.name = "PromotionIcon",
                                  .anchor = {0.5f, 1.0f},
                                  .size = kPromotionIconSize,
                                  .position = {0.0f, -260.0f}});
    tournament.promotionIcon = &Fill(icon, "icon/star", engine::Color::White());
    tournament.promotionLeagueNameText = &Label(scene, frame,
                                                {.name = "PromotionLeagueNameText",
                                                 .anchor = {0.5f, 1.0f},
                                                 .size = {700.0f, 70.0f},
                                                 .position = {0.0f, -400.0f},
                                                 .fontSize = kFontSize,
                                                 .bestFit = true});
    tournament.promotionText = &Label(scene, frame,
                                      {.name = "PromotionText",
                                       .anchor = {0.5f, 1.0f},
                                       .size = {760.0f, 180.0f},
                                       .position = {0.0f, -540.0f},
                                       .fontSize = kSmallFontSize});
    Action(scene, frame, "OkButton", "OK", {0.0f, 60.0f}, kSmallActionSize, values::kButtonColor,
           [&tournament] { tournament.PromotionPanelClose(); });
}

}  // namespace

// Meant to run once per scene: a second call would create a second set of objects and point the
// manager's fields at it, leaving the first set without an owner that updates it. The manager's
// methods that use these fields need this to have run first.
void Build(engine::Scene& scene, const SceneManagers& managers) {
    TournamentManager& tournament = managers.tournamentManager;

    GameObject& root =
        WindowRoot(scene, "TournamentPanel", kTournamentPanelSortingOrder, tournament.tournamentPanel);
    GameObject& frame = DialogFrame(scene, root, kFrameSize);
    DialogCloseButton(scene, frame, [&tournament] { tournament.TournamentPanelCloseClicked(); });
    // Title and remaining time hang on the frame and not on a page, so they stay visible whichever
    // view is active. The pages therefore start their own contents lower, at about -200.
    Line(scene, frame, "Title", -40.0f, "Tournament", values::kHighlightColor, kTitleFontSize, 80.0f);
    tournament.timeLeftText =
        &Line(scene, frame, "TimeLeftText", -130.0f, "", values::kLabelColor, kSmallFontSize, 56.0f);

    // The order sets the order of the frame's children: templates first, then the four views, and
    // the prestige pages last. The views do not need each other while they are being built; what
    // they share is the frame and the manager.
    BuildRowTemplates(scene, frame, tournament);
    BuildStartView(scene, frame, tournament);
    BuildProgressView(scene, frame, tournament);
    BuildAllPrizesView(scene, frame, tournament);
    BuildFinishedView(scene, frame, tournament);
    BuildPrestigeSubPanels(scene, frame, tournament);

    // This window and the button below have their own roots, so their sorting orders place them on
    // the screen and not their position in this sequence.
    BuildPromotionWindow(scene, tournament);
    BuildButton(scene, tournament);
}

}  // namespace game::tournament_panels
