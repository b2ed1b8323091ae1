/*
 * Makes the challenge interface's objects once and joins them to Challenge in both directions. Raw
 * pointers to the parts that change are stored in Challenge's fields, and each button gets a
 * listener that holds Challenge by reference and calls one of its methods. After the build only
 * those listeners run, and none of them decides anything itself. Challenge must therefore outlive
 * the buttons, and the scene's objects must outlive any use of the stored pointers. The ball
 * upgrade panel's tiles have to exist beforehand, because the badge markers are hung on them.
 */
#include "scene/challengepanels.h"

#include <cstddef>
#include <functional>
#include <string>

#include "core/Main.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "goals/Challenge.h"
#include "goals/ChallengeTiers.h"
#include "progression/Prestige.h"
#include "scene/SceneManagers.h"
#include "scene/SceneValues.h"
#include "scene/interfaceparts.h"
#include "ui/UIManager.h"
#include "ui/Window.h"

namespace game::challenge_panels {
namespace {

namespace values = scene_values;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vector2;
using interface_parts::BottomButton;
using interface_parts::DialogCloseButton;
using interface_parts::DialogFrame;
using interface_parts::Fill;
using interface_parts::Label;
using interface_parts::Rectangle;
using interface_parts::TopLine;
using interface_parts::WindowRoot;

// The challenge button: under the top bar, right of the missions button, as large as it.
constexpr Vector2 kButtonSize = values::kStarterPackIconSize;
// Worked out at compile time from the button's place in the row, so a change of the row's layout
// moves this button along with the others.
constexpr Vector2 kButtonPosition = values::HudRowButtonPosition(values::kChallengeButtonPlace);
constexpr Vector2 kDotSize{38.0f, 38.0f};
constexpr engine::Color kButtonColor = engine::Color::FromBytes(170, 90, 190);
constexpr engine::Color kDotColor = engine::Color::FromBytes(230, 60, 60);
constexpr engine::Color kErrorColor = engine::Color::FromBytes(240, 110, 110);
constexpr const char* kButtonCaption = "Challenge";

// The windows' frames and their lines.
constexpr Vector2 kFrameSize{960.0f, 1300.0f};
// Lines are 100 units narrower than the 960 frame, which leaves 50 on each side when they are
// centred.
constexpr float kLineWidth = 860.0f;
constexpr float kLineHeight = 70.0f;
constexpr Vector2 kActionSize{380.0f, 110.0f};
constexpr Vector2 kSmallActionSize{260.0f, 100.0f};
constexpr int kTitleFontSize = 52;
constexpr int kFontSize = 38;
constexpr int kSmallFontSize = 30;

// The star panel: a grid of tiles, one per ball kind reached.
constexpr Vector2 kStarFrameSize{960.0f, 1100.0f};
// Twelve tiles in four columns make three rows. The pitches exceed the tile size by 15 both ways,
// so a row spans 3 * 225 + 210 = 885 of the frame's 960 units.
constexpr std::size_t kStarColumns = 4;
constexpr std::size_t kStarTiles = 12;
constexpr Vector2 kStarTileSize{210.0f, 250.0f};
constexpr float kStarPitchX = 225.0f;
constexpr float kStarPitchY = 265.0f;

// The ball tiles' badge marker: a star with the kind's badge count, right of the ball's picture.
constexpr Vector2 kMarkerSize{70.0f, 70.0f};
constexpr Vector2 kMarkerPosition{150.0f, -30.0f};

// One text line at the width and height shared by all the windows. Related lines are placed 70
// units apart, the line height, as with -830, -900 and -970, so they meet without overlapping; a
// closer step would make their boxes collide.
engine::Text& Line(engine::Scene& scene, GameObject& parent, std::string name, float y, std::string text = {},
                   engine::Color color = values::kLabelColor, int fontSize = kFontSize) {
    return TopLine(scene, parent, std::move(name), y, {kLineWidth, kLineHeight}, std::move(text), color,
                   fontSize);
}

// Fixes the font size for the windows' buttons and returns the button, so a caller can keep the
// component itself or go on to its object when it needs something to switch on and off.
engine::Button& Action(engine::Scene& scene, GameObject& parent, std::string name, const char* caption,
                       Vector2 position, Vector2 size, engine::Color color, std::function<void()> onClick) {
    return BottomButton(scene, parent, std::move(name), caption, position, size, color, kFontSize,
                        std::move(onClick));
}

// A page of a window: a plain object over the frame's whole area.
GameObject& Page(engine::Scene& scene, GameObject& frame, std::string name) {
    // No picture is added, so the frame and the lines placed directly on it stay visible behind
    // whichever page is switched on.
    GameObject& page = Rectangle(scene, frame, {.name = std::move(name), .size = kFrameSize});
    return page;
}

// The button hangs from the top left corner of the heads-up display's canvas. Its icon, caption
// and dot are children, so switching the button off hides them too, while the dot can also be
// switched by itself.
void BuildButton(engine::Scene& scene, GameObject& canvas, Challenge& challenge) {
    GameObject& button = Rectangle(scene, canvas,
                                   {.name = "ChallengeButton",
                                    .anchor = {0.0f, 1.0f},
                                    .size = kButtonSize,
                                    .position = kButtonPosition});
    Fill(button, "ui/button", kButtonColor);
    button.AddComponent<engine::Button>().AddListener([&challenge] { challenge.ChallengeButtonTap(); });
    GameObject& icon = Rectangle(
        scene, button,
        {.name = "Icon", .size = values::kStarterPackGlyphSize, .position = {0.0f, kButtonSize.y * 0.2f}});
    // The icon takes no raycasts, so a tap on it reaches the button behind it instead of stopping
    // at the picture.
    Fill(icon, "icon/star", engine::Color::White()).raycastTarget = false;
    // Half the button's height, centred a quarter below the middle: the caption box fills exactly
    // the lower half, and best fit adapts the text to it.
    Label(scene, button,
          {.name = "Caption",
           .size = {kButtonSize.x, kButtonSize.y * 0.5f},
           .position = {0.0f, -kButtonSize.y * 0.25f},
           .fontSize = values::kHudButtonFontSize,
           .bestFit = true,
           .text = kButtonCaption});
    // The centre pivot on a corner anchor puts the dot's middle 6 units inside both edges. With a
    // radius of 19 it stands out 13 units past the top and the right side.
    GameObject& dot = Rectangle(scene, button,
                                {.name = "Notification",
                                 .anchor = {1.0f, 1.0f},
                                 .pivot = Vector2{0.5f, 0.5f},
                                 .size = kDotSize,
                                 .position = {-6.0f, -6.0f}});
    Fill(dot, "ball/0/0", kDotColor).raycastTarget = false;
    dot.SetActive(false);
    button.SetActive(false);
    // Both objects are already off at this point; these pointers are how Challenge can reach them
    // to switch them on.
    challenge.challengeUpperButtonObject = &button;
    challenge.challengeButtonDot = &dot;
}

// The tier table as the prize-detail overlay lists it: one line per tier, its bound, badges and gems.
std::string TierList() {
    std::string list;
    // Counting starts at 1, so row 0 of the table is left out and the printed number equals the
    // row's index. A row 2 with 3 badges and 5 gems becomes "2: ", its label, then "3 badges, 5
    // gems". Each entry ends with a line break, the last one too.
    for (std::size_t tier = 1; tier < challenge_tiers::kTierCount; ++tier) {
        const challenge_tiers::Tier& row = challenge_tiers::kTiers[tier];
        list += std::to_string(tier) + ": " + row.label + "  -  " + std::to_string(row.badges) + " badges, " +
                std::to_string(row.gems) + " gems\n";
    }
    return list;
}

// The main page, the two confirmations and the prize overlay are all children of one frame and
// occupy the same area. Only the main page is left on, so opening the window for the first time
// shows that page; the others wait for a call from Challenge.
void BuildStartWindow(engine::Scene& scene, Challenge& challenge) {
    GameObject& root =
        WindowRoot(scene, "ChallengeStartPanel", kChallengeWindowSortingOrder, challenge.challengeStartPanel);
    GameObject& frame = DialogFrame(scene, root, kFrameSize);
    // Sits on the frame and not on a page, so the window has the same close button whichever page
    // is on.
    DialogCloseButton(scene, frame, [&challenge] { challenge.ChallengeStartPanelClose(); });

    // The world value shows on the main page and on both confirmations.
    Line(scene, frame, "WorldValueCaption", -600.0f, "World value", values::kCaptionColor);
    // Placed on the frame, so a single text serves several pages and needs filling only once. The
    // confirmations keep this band free: their questions stand at -200 and the double page's next
    // caption comes at -760.
    challenge.worldValueText = &Line(scene, frame, "WorldValueText", -670.0f);

    GameObject& main = Page(scene, frame, "ChallengeStartSpecificPanel");
    challenge.challengeStartSpecificPanel = &main;
    challenge.Title = &Line(scene, main, "Title", -90.0f, "", values::kHighlightColor, kTitleFontSize);
    // A block of several lines, so it does not use the one-line helper. The top pivot makes the
    // position its upper edge: it runs from -190 down 420 units to -610.
    challenge.Description = &Label(scene, main,
                                   {.name = "Description",
                                    .anchor = {0.5f, 1.0f},
                                    .pivot = Vector2{0.5f, 1.0f},
                                    .size = {kLineWidth, 420.0f},
                                    .position = {0.0f, -190.0f},
                                    .fontSize = kSmallFontSize,
                                    .alignment = TextAnchor::UpperLeft});
    Line(scene, main, "RewardCaption", -760.0f, "Prestige points: base, badge bonus, total",
         values::kCaptionColor, kSmallFontSize);
    // The three amounts follow the order named in the caption above them, base, badge bonus and
    // total; moving one means changing the caption as well.
    challenge.baseRewardText = &Line(scene, main, "BaseRewardText", -830.0f);
    challenge.bonusRewardText = &Line(scene, main, "BonusRewardText", -900.0f);
    challenge.totalRewardText = &Line(scene, main, "TotalRewardText", -970.0f, "", values::kHighlightColor);
    // The message is fixed here, so showing or hiding its object is enough to report the refusal.
    // It starts hidden because the page itself starts visible.
    challenge.challengeJoinErrorText = &Line(scene, main, "ChallengeJoinErrorText", -1050.0f,
                                             "Finish your tournament first", kErrorColor, kSmallFontSize);
    challenge.challengeJoinErrorText->GetGameObject().SetActive(false);
    // The two buttons share the bottom row. This one spans -350 to -90 and the wider one beside it
    // 10 to 390, which leaves 100 units between them.
    Action(scene, main, "PrizeDetailButton", "Prizes", {-220.0f, 60.0f}, kSmallActionSize, values::kRowColor,
           [&challenge] { challenge.ChallengePrizeDetailPanelOpen(); });
    // Begin starts nothing; it only asks for the confirmation. StartChallenge is reached from the
    // Start buttons of the two confirmation pages.
    Action(scene, main, "BeginButton", "Begin", {200.0f, 60.0f}, kActionSize, values::kButtonColor,
           [&challenge] { challenge.ChallengeStartAreYouSureOpen(); });

    GameObject& sure = Page(scene, frame, "ChallengeStartAreYouSurePanel");
    challenge.challengeStartAreYouSurePanel = &sure;
    Line(scene, sure, "Question", -200.0f, "Start the challenge? Your run ends with a prestige now.",
         values::kHighlightColor);
    challenge.challengeStartButton =
        &Action(scene, sure, "ChallengeStartButton", "Start", {0.0f, 420.0f}, kActionSize,
                values::kButtonColor, [&challenge] { challenge.StartChallenge(); });
    // The 50 is caption text only and is repeated in the question on the double page. Both strings
    // have to be changed together, and in step with the price the game charges.
    challenge.challengeDoubleCreditsButton =
        &Action(scene, sure, "ChallengeDoubleCreditsButton", "Double points (50 gems)", {0.0f, 260.0f},
                kActionSize, values::kRowColor, [&challenge] { challenge.DoubleCreditsPanelOpen(); });
    Action(scene, sure, "BackButton", "Back", {0.0f, 60.0f}, kSmallActionSize, values::kRowColor,
           [&challenge] { challenge.ChallengeStartAreYouSureClose(); });
    sure.SetActive(false);

    GameObject& twice = Page(scene, frame, "DoubleCreditsPanel");
    challenge.doubleCreditsPanel = &twice;
    Line(scene, twice, "Question", -200.0f, "Start with the double prestige for 50 gems?",
         values::kHighlightColor);
    Line(scene, twice, "AmountCaption", -760.0f, "Prestige points", values::kCaptionColor);
    challenge.doubleCreditsAmountText =
        &Line(scene, twice, "DoubleCreditsAmountText", -830.0f, "", values::kHighlightColor, kTitleFontSize);
    // The same call as the plain Start button, without an argument. The tap does not say that
    // double points were chosen, so StartChallenge can learn that only from state held elsewhere.
    Action(scene, twice, "StartButton", "Start", {0.0f, 260.0f}, kActionSize, values::kButtonColor,
           [&challenge] { challenge.StartChallenge(); });
    Action(scene, twice, "BackButton", "Back", {0.0f, 60.0f}, kSmallActionSize, values::kRowColor,
           [&challenge] { challenge.DoubleCreditsPanelClose(); });
    twice.SetActive(false);

    // Unlike the pages, this one gets a picture of its own, because it is laid over a page that
    // stays where it is and has to cover it.
    GameObject& prizes = Rectangle(scene, frame, {.name = "ChallengePrizeDetailPanel", .size = kFrameSize});
    Fill(prizes, "ui/panel", values::kRowColor);
    Line(scene, prizes, "Caption", -60.0f, "Prizes by world value", values::kHighlightColor);
    // The box runs from -110 to -1110 in a frame 1300 high, leaving 190 units for the OK button.
    // Best fit adapts the text size to the box, which matters if the tier table grows. The text is
    // made once, during the build.
    Label(scene, prizes,
          {.name = "Tiers",
           .anchor = {0.5f, 1.0f},
           .pivot = Vector2{0.5f, 1.0f},
           .size = {kLineWidth, 1000.0f},
           .position = {0.0f, -110.0f},
           .fontSize = 28,
           .alignment = TextAnchor::UpperLeft,
           .bestFit = true,
           .text = TierList()});
    Action(scene, prizes, "CloseButton", "OK", {0.0f, 40.0f}, kSmallActionSize, values::kButtonColor,
           [&challenge] { challenge.ChallengePrizeDetailPanelClose(); });
    prizes.SetActive(false);
    challenge.challengePrizeDetailPanel = &prizes;
}

// Two pages on one frame: the running challenge's figures, left on, and the end-early
// confirmation, left off. The captions are fixed here, while the value texts stay empty until they
// are filled through the pointers stored in Challenge.
void BuildProgressWindow(engine::Scene& scene, Challenge& challenge) {
    GameObject& root = WindowRoot(scene, "ChallengeProgressPanel", kChallengeWindowSortingOrder,
                                  challenge.challengeProgressPanel);
    GameObject& frame = DialogFrame(scene, root, kFrameSize);
    DialogCloseButton(scene, frame, [&challenge] { challenge.ChallengeProgressPanelClose(); });

    GameObject& main = Page(scene, frame, "ChallengeProgressSpecificPanel");
    challenge.challengeProgressSpecificPanel = &main;
    Line(scene, main, "Title", -90.0f, "Challenge", values::kHighlightColor, kTitleFontSize);
    Line(scene, main, "TimeCaption", -190.0f, "Time remaining", values::kCaptionColor);
    challenge.progressTimeRemainingText =
        &Line(scene, main, "ProgressTimeRemainingText", -260.0f, "", values::kLabelColor, kTitleFontSize);
    Line(scene, main, "ValueCaption", -350.0f, "World value", values::kCaptionColor);
    challenge.progressCurrentGalaxyValueText = &Line(scene, main, "ProgressCurrentGalaxyValueText", -420.0f);

    // Half the line width is 430, so the column centres lie at -215 and 215 and each column is 410
    // wide. They cover -420 to -10 and 10 to 420, with a gap of 20 in the middle.
    const float half = kLineWidth * 0.5f;
    // Returns a pointer so that one helper serves both uses: a caption sets its text on the spot,
    // a value is stored in Challenge. It captures the locals by reference and is called only
    // inside this function, so they are still alive.
    auto column = [&](const char* name, float x, float y, engine::Color color) -> engine::Text* {
        return &Label(scene, main,
                      {.name = name,
                       .anchor = {0.5f, 1.0f},
                       .size = {half - 20.0f, kLineHeight},
                       .position = {x, y},
                       .fontSize = kFontSize,
                       .color = color,
                       .bestFit = true});
    };
    const float left = -half * 0.5f;
    const float right = half * 0.5f;
    column("CurrentTierCaption", left, -520.0f, values::kCaptionColor)->text = "This tier";
    column("NextTierCaption", right, -520.0f, values::kCaptionColor)->text = "Next tier";
    challenge.currentTierGalaxyValueText =
        column("CurrentTierGalaxyValueText", left, -590.0f, values::kLabelColor);
    challenge.nextTierGalaxyValueText =
        column("NextTierGalaxyValueText", right, -590.0f, values::kLabelColor);
    // The caption stands at x 0, between the columns, because it names the figures of both tiers
    // in the row beneath it.
    column("GemsCaption", 0.0f, -660.0f, values::kCaptionColor)->text = "Gems";
    challenge.currentTierDarkMatter = column("CurrentTierDarkMatter", left, -730.0f, values::kGemColor);
    challenge.nextTierDarkMatter = column("NextTierDarkMatter", right, -730.0f, values::kGemColor);
    column("BadgesCaption", 0.0f, -800.0f, values::kCaptionColor)->text = "Badges";
    challenge.currentTierBadges = column("CurrentTierBadges", left, -870.0f, values::kHighlightColor);
    challenge.nextTierBadges = column("NextTierBadges", right, -870.0f, values::kHighlightColor);

    // End early and Claim have the same position and size, so at most one of them may be on at a
    // time. Code that shows one must hide the other, or they lie on top of each other. The objects
    // are stored rather than the buttons, since it is the objects that are switched.
    challenge.endChallengeEarlyButtonObject =
        &Action(scene, main, "EndChallengeEarlyButton", "End early", {0.0f, 80.0f}, kActionSize,
                values::kRowColor, [&challenge] { challenge.ChallengeEndEarlyAreYouSurePanelOpen(); })
             .GetGameObject();
    challenge.challengeRewardClaimButtonObject =
        &Action(scene, main, "ChallengeRewardClaimButton", "Claim", {0.0f, 80.0f}, kActionSize,
                values::kButtonColor, [&challenge] { challenge.RewardCollect(); })
             .GetGameObject();
    // End early is the one left on, which matches a challenge still running.
    challenge.challengeRewardClaimButtonObject->SetActive(false);

    GameObject& early = Page(scene, frame, "ChallengeEndEarlyAreYouSurePanel");
    challenge.challengeEndEarlyAreYouSurePanel = &early;
    Line(scene, early, "Question", -300.0f, "End the challenge now? The world value reached so far counts.",
         values::kHighlightColor);
    // Only this button ends the challenge early; the one on the main page merely opens this
    // confirmation.
    Action(scene, early, "ConfirmButton", "End now", {0.0f, 260.0f}, kActionSize, values::kButtonColor,
           [&challenge] { challenge.ChallengeEnd(); });
    Action(scene, early, "BackButton", "Back", {0.0f, 60.0f}, kSmallActionSize, values::kRowColor,
           [&challenge] { challenge.ChallengeEndEarlyAreYouSurePanelClose(); });
    early.SetActive(false);
}

// The tiles are not tied to ball kinds here. Slots are filled from outside with whichever kinds
// have something to show, so a slot number is a place in the grid and not a kind.
void BuildStarPanel(engine::Scene& scene, Challenge& challenge) {
    GameObject& root = WindowRoot(scene, "StarPanel", kStarPanelSortingOrder, challenge.starPanel);
    GameObject& frame = DialogFrame(scene, root, kStarFrameSize);
    DialogCloseButton(scene, frame, [&challenge] { challenge.StarPanelClose(); });
    Line(scene, frame, "Title", -80.0f, "Badges earned", values::kHighlightColor, kTitleFontSize);
    // Centres the row around x 0: -225 * 3 * 0.5 = -337.5, which puts the columns at -337.5,
    // -112.5, 112.5 and 337.5.
    const float firstX = -kStarPitchX * (static_cast<float>(kStarColumns) - 1.0f) * 0.5f;
    for (std::size_t slot = 0; slot < kStarTiles; ++slot) {
        const float x = firstX + kStarPitchX * static_cast<float>(slot % kStarColumns);
        // The division is done on whole numbers before the cast, so it drops the remainder and
        // gives the row. Slot 6 is column 2 of row 1: x is 112.5 and y is -160 - 265 = -425.
        // Casting first would give row 1.5 and a slanted grid.
        const float y = -160.0f - kStarPitchY * static_cast<float>(slot / kStarColumns);
        GameObject& tile = Rectangle(scene, frame,
                                     {.name = "StarPanelTile " + std::to_string(slot),
                                      .anchor = {0.5f, 1.0f},
                                      .pivot = Vector2{0.5f, 1.0f},
                                      .size = kStarTileSize,
                                      .position = {x, y}});
        Fill(tile, "ui/panel", values::kRowColor).raycastTarget = false;
        GameObject& image =
            Rectangle(scene, tile, {.name = "Image", .size = {100.0f, 100.0f}, .position = {0.0f, 40.0f}});
        // A starting picture only. The image is stored per slot so that its sprite can be replaced
        // by that of the ball being shown.
        engine::Image& picture = Fill(image, "ball/0/0", engine::Color::White());
        picture.raycastTarget = false;
        // The four arrays run in parallel: the same index in each belongs to one tile. Each needs
        // room for at least kStarTiles entries, as the loop writes all of them.
        challenge.starPanelTile[slot] = &tile;
        challenge.starPanelResourceImage[slot] = &picture;
        challenge.starPanelStarCountText[slot] = &Label(scene, tile,
                                                        {.name = "Count",
                                                         .size = {kStarTileSize.x, 50.0f},
                                                         .position = {0.0f, -45.0f},
                                                         .fontSize = kFontSize,
                                                         .color = values::kHighlightColor});
        challenge.rewardBallNameText[slot] = &Label(scene, tile,
                                                    {.name = "Name",
                                                     .size = {kStarTileSize.x - 10.0f, 50.0f},
                                                     .position = {0.0f, -95.0f},
                                                     .fontSize = kSmallFontSize,
                                                     .bestFit = true});
        // Every tile starts off, so a slot that is never filled shows nothing instead of an empty
        // tile with the starting picture.
        tile.SetActive(false);
    }
    // At -450 this line lies within the second row of tiles, which spans -425 to -675, so it
    // should be on only while the tiles are off.
    engine::Text& none = Line(scene, frame, "NoResourceStarsText", -450.0f,
                              "No badges this time: reach a higher world value in your next challenge.",
                              values::kCaptionColor);
    none.GetGameObject().SetActive(false);
    challenge.starPanelNoResourceStarsTextObject = &none.GetGameObject();
    Action(scene, frame, "OkButton", "OK", {0.0f, 50.0f}, kSmallActionSize, values::kButtonColor,
           [&challenge] { challenge.StarPanelClose(); });
}

// A badge marker on each ball tile of the upgrade panel, hidden until the kind has a badge.
void BuildBadgeMarkers(engine::Scene& scene, UIManager& uiManager, Challenge& challenge) {
    // Stops at the shorter of the two lists: with 10 badge slots and 8 tiles, kinds 0 to 7 are
    // handled. An empty tile list gives no markers and no error.
    for (std::size_t kind = 0;
         kind < Challenge::kBadgeSlots && kind < uiManager.ballUpgradePanelTileObject.size(); ++kind) {
        GameObject* tile = uiManager.ballUpgradePanelTileObject[kind];
        if (tile == nullptr) {
            // A kind without a tile is passed over and its two entries in Challenge are left
            // untouched, so code using them must allow for a kind that has no marker.
            continue;
        }
        // As a child of the tile the marker moves and disappears with it. The index is the ball
        // kind, shared by the tile list and both badge arrays.
        GameObject& marker = Rectangle(scene, *tile,
                                       {.name = "ResourceBadge",
                                        .anchor = {0.0f, 0.5f},
                                        .size = kMarkerSize,
                                        .position = kMarkerPosition});
        Fill(marker, "icon/star", values::kHighlightColor).raycastTarget = false;
        challenge.resourceBadgeBenefitText[kind] = &Label(scene, marker,
                                                          {.name = "Count",
                                                           .size = kMarkerSize,
                                                           .fontSize = kSmallFontSize,
                                                           .color = engine::Color::Black(),
                                                           .bestFit = true});
        marker.SetActive(false);
        challenge.resourceBadgeObject[kind] = &marker;
    }
}

}  // namespace

// The references to the main game and to prestige are set before any button exists, so no tap can
// reach Challenge without them. The markers depend on the ball upgrade panel: run before that
// panel is built, this would leave them out silently.
void Build(engine::Scene& scene, GameObject& canvas, const SceneManagers& managers) {
    Challenge& challenge = managers.challenge;
    challenge.main = &managers.main;
    challenge.prestige = &managers.prestige;
    BuildButton(scene, canvas, challenge);
    BuildStartWindow(scene, challenge);
    BuildProgressWindow(scene, challenge);
    BuildStarPanel(scene, challenge);
    BuildBadgeMarkers(scene, managers.uiManager, challenge);
}

}  // namespace game::challenge_panels
