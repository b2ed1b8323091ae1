/*
 * Builds the heads-up display, the tap circle and the offline earnings window, and files pointers
 * to their parts in the managers, which change them during play. BuildInterface creates and
 * returns the canvas that BuildBottomBar and BuildBuyMultiplier need, so it comes before them; the
 * brick pool in Main must be filled earlier still, because the brick labels are counted from it.
 * Input flows the other way: button listeners and the playfield's pointer event hold references to
 * managers, components or objects and call one method each, so those targets must outlive the
 * bindings.
 */
#include "scene/hud.h"

#include <cstddef>
#include <string>
#include <utility>

#include "collection/Boosts.h"
#include "collection/Cards.h"
#include "core/BuyMultiplier.h"
#include "core/CashCounter.h"
#include "core/CashPopUp.h"
#include "core/LevelsPerSecond.h"
#include "core/Main.h"
#include "engine/Button.h"
#include "engine/CircleCollider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/ParticleSystem.h"
#include "engine/PhysicsSystem.h"
#include "engine/RectTransform.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "persistence/SaveLoad.h"
#include "playfield/TapCircle.h"
#include "progression/Prestige.h"
#include "scene/SceneManagers.h"
#include "scene/SceneValues.h"
#include "scene/interfaceparts.h"
#include "services/Ads.h"
#include "ui/AnimText.h"
#include "ui/DebugConsole.h"
#include "ui/UIManager.h"
#include "ui/Window.h"

namespace game::hud {
namespace {

namespace values = scene_values;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using interface_parts::ButtonAt;
using interface_parts::CanvasRoot;
using interface_parts::Child;
using interface_parts::DialogFrame;
using interface_parts::Fill;
using interface_parts::Label;
using interface_parts::Rectangle;
using interface_parts::WindowRoot;

// The heads-up display: the top bar with the cash, gem and level labels, and a label per brick. Returns the
// interface canvas.
GameObject& BuildHud(engine::Scene& scene, UIManager& uiManager, Main& main) {
    // The sorting order of 10 keeps the display under the offline earnings window, which uses 50.
    GameObject& hud = CanvasRoot(scene, "HUD", 10);

    // The labels get a parent of their own, stretched over the whole canvas, so an anchor of (0,
    // 0) on a label means the canvas's lower left corner.
    GameObject& brickLabels = Child(scene, hud, "BrickLabels");
    brickLabels.AddComponent<engine::RectTransform>().Stretch();
    // The two lists run in parallel, and both follow the brick pool: entry i of each belongs to
    // main.brickObject[i]. Clearing them first keeps a second build from appending after old
    // pointers, which would break that match.
    uiManager.brickText.clear();
    uiManager.brickTextObject.clear();
    // The pool's size at this moment decides how many labels exist. An empty pool gives no labels
    // and no error, and bricks added later would have none.
    for (std::size_t index = 0; index < main.brickObject.size(); ++index) {
        // The centred pivot makes a label's position its middle, so a label set to a brick's point
        // is centred on the brick.
        engine::Text& label = Label(scene, brickLabels,
                                    {.name = "BrickText " + std::to_string(index),
                                     .anchor = {0.0f, 0.0f},
                                     .pivot = Vector2{0.5f, 0.5f},
                                     .size = {140.0f, 60.0f},
                                     .fontSize = values::kBrickLabelFontSize,
                                     .color = values::kLabelColor});
        label.GetGameObject().SetActive(false);
        uiManager.brickText.push_back(&label);
        uiManager.brickTextObject.push_back(&label.GetGameObject());
    }

    // The anchors span the full width, and for a stretched side the size is what is added to that
    // span. A width of 0 therefore means exactly as wide as the canvas, while the height is the
    // constant itself.
    GameObject& topBar = Rectangle(scene, hud,
                                   {.name = "TopBar",
                                    .anchor = {0.0f, 1.0f},
                                    .anchorMax = Vector2{1.0f, 1.0f},
                                    .pivot = Vector2{0.5f, 1.0f},
                                    .size = {0.0f, values::kTopBarHeight}});
    auto& background = topBar.AddComponent<engine::Image>();
    background.sprite = "white";
    background.color = values::kTopBarColor;

    // The balances and the level grow with the game: they shrink to fit the bar rather than overflow it.
    // The gem icon and the gem count stand side by side, meeting at the bar's centre.
    const Vector2 labelSize{330.0f, values::kTopBarHeight};
    engine::Text& cash = Label(scene, topBar,
                               {.name = "CashText",
                                .anchor = {0.0f, 0.5f},
                                .size = labelSize,
                                .position = {30.0f, 0.0f},
                                .fontSize = values::kHudFontSize,
                                .color = values::kCashColor,
                                .alignment = engine::TextAnchor::MiddleLeft,
                                .bestFit = true});
    engine::Text& gems = Label(scene, topBar,
                               {.name = "GemText",
                                .anchor = {0.5f, 0.5f},
                                .pivot = Vector2{0.0f, 0.5f},
                                .size = labelSize,
                                .fontSize = values::kHudFontSize,
                                .color = values::kGemColor,
                                .alignment = engine::TextAnchor::MiddleLeft,
                                .bestFit = true});
    // Mirrors the cash label: anchored at the right edge, so the margin of 30 is negative, and
    // aligned right so that a longer text grows towards the centre.
    engine::Text& level = Label(scene, topBar,
                                {.name = "LevelText",
                                 .anchor = {1.0f, 0.5f},
                                 .size = labelSize,
                                 .position = {-30.0f, 0.0f},
                                 .fontSize = values::kHudFontSize,
                                 .color = values::kLabelColor,
                                 .alignment = engine::TextAnchor::MiddleRight,
                                 .bestFit = true});
    uiManager.cashText = &cash;
    uiManager.gemText = &gems;
    uiManager.gemTextObject = &gems.GetGameObject();
    uiManager.levelText = &level;
    // The pivot on the right edge and the negative offset make the icon end kGemIconGap to the
    // left of the centre, where the gem count's box begins. A wider icon grows to the left and
    // does not push into the count.
    GameObject& gemIcon = Rectangle(scene, topBar,
                                    {.name = "GemIcon",
                                     .anchor = {0.5f, 0.5f},
                                     .pivot = Vector2{1.0f, 0.5f},
                                     .size = values::kGemIconSize,
                                     .position = {-values::kGemIconGap, 0.0f}});
    auto& gemImage = gemIcon.AddComponent<engine::Image>();
    gemImage.sprite = "icon/gem";
    gemImage.raycastTarget = false;

    // The counter sits on a child object and not on the cash label itself, so switching it off
    // stops the counting without hiding the cash. The manager gets the object, which is what it
    // has to switch, and not the component.
    GameObject& counter = Child(scene, cash.GetGameObject(), "CashCounter");
    auto& cashCounter = counter.AddComponent<CashCounter>();
    cashCounter.main = &main;
    cashCounter.uiManager = &uiManager;
    counter.SetActive(false);
    uiManager.cashCounter = &counter;
    return hud;
}

// The wait for a rewarded video: the waiting panel with its cancel button, and the error panel shown when
// the wait gives up, which a click dismisses. All hidden until the ad part shows them.
void BuildAdWaitPanels(engine::Scene& scene, GameObject& canvas, Main& main, Ads& ads) {
    // The cancel button is switched off on its own as well as with its panel. Showing the panel
    // alone therefore does not bring up the button: the ad part, which gets a pointer to each, has
    // to switch on both.
    GameObject& waiting = Child(scene, canvas, "AdWaitingPanel");
    waiting.AddComponent<engine::RectTransform>().Stretch();
    GameObject& cancel = Child(scene, waiting, "AdWaitingCancelButton");
    cancel.AddComponent<engine::RectTransform>().Stretch();
    cancel.AddComponent<engine::Button>().AddListener([&main] { main.AdLoadingCancel(); });
    cancel.SetActive(false);
    waiting.SetActive(false);

    GameObject& error = Child(scene, canvas, "AdErrorPanel");
    error.AddComponent<engine::RectTransform>().Stretch();
    // The capture refers to the game object itself and not to the local name, so it stays valid
    // after this function returns, for as long as the scene keeps the object.
    error.AddComponent<engine::Button>().AddListener([&error] { error.SetActive(false); });
    error.SetActive(false);

    ads.adWaitingPanel = &waiting;
    ads.adWaitingCancelButtonObject = &cancel;
    ads.adErrorPanel = &error;
}

// Gem pop-up and debug console: the pop-up over a tapped gem brick (placed by screen point, hidden until a
// tap), and the console: a canvas of its own over everything, a dark panel with the log, closed.
void BuildGemPopUpAndConsole(engine::Scene& scene, GameObject& canvas, Main& main) {
    // The component lives on an object of its own, apart from the graphic it shows. The graphic
    // can be switched off between taps while the component stays active.
    auto& popUp = scene.CreateObject("CashPopUp").AddComponent<CashPopUp>();
    // Anchored at the lower left corner with a centred pivot, so a position counted from that
    // corner puts the middle of the pop-up on the point.
    GameObject& gem = Rectangle(scene, canvas,
                                {.name = "GemPopUp",
                                 .anchor = {0.0f, 0.0f},
                                 .pivot = Vector2{0.5f, 0.5f},
                                 .size = values::kGemPopUpSize});
    Label(scene, gem,
          {.name = "Text",
           .size = values::kGemPopUpSize,
           .fontSize = values::kGemPopUpFontSize,
           .color = values::kGemColor,
           .text = values::kGemPopUpText});
    gem.SetActive(false);
    popUp.main = &main;
    popUp.gemPopUpObject = &gem;

    GameObject& root = CanvasRoot(scene, "DebugConsole", values::kDebugConsoleSortingOrder);
    // The console sits on the root, which stays active, and only the panel below it is switched
    // off. Were the component on the panel, closing the console would also switch off the code
    // that has to open it again.
    auto& console = root.AddComponent<DebugConsole>();
    GameObject& panel = Child(scene, root, "Panel");
    panel.AddComponent<engine::RectTransform>().Stretch();
    auto& background = panel.AddComponent<engine::Image>();
    background.sprite = "white";
    background.color = values::kDebugConsoleColor;
    GameObject& text = Child(scene, panel, "Log");
    text.AddComponent<engine::RectTransform>().Stretch();
    auto& log = text.AddComponent<engine::Text>();
    log.fontSize = values::kDebugConsoleFontSize;
    log.color = engine::Color::White();
    // The log is stretched over the whole panel, so it is kept out of pointer hits, where it would
    // otherwise cover everything under it.
    log.raycastTarget = false;
    panel.SetActive(false);
    console.consoleObject = &panel;
    console.logText = &log;
    main.debugConsole = &console;
}

// The level advance's banners over the playfield (the stage bonus; the skip and warp banner with its two
// lines, hidden until a skip or warp) and the levels-per-second label under the top bar.
void BuildLevelAdvanceInterface(engine::Scene& scene, GameObject& canvas, UIManager& uiManager,
                                LevelsPerSecond& levelsPerSecond) {
    const Vector2 bannerSize{values::kBannerWidth, values::kBannerLineHeight};
    // Hidden by an alpha of 0 and not by switching the object off, so the AnimText added to it
    // below stays active and can work on the text's colour. The skip and warp banner is hidden the
    // other way, through SetActive.
    engine::Text& stageBonus = Label(scene, canvas,
                                     {.name = "StageCompleteText",
                                      .size = {values::kBannerWidth, values::kBannerLineHeight * 2.0f},
                                      .position = {0.0f, values::kStageBonusBannerY},
                                      .fontSize = values::kBannerFontSize,
                                      .color = values::kLabelColor.WithAlpha(0.0f)});
    auto& stageBonusBanner = stageBonus.GetGameObject().AddComponent<AnimText>();
    stageBonusBanner.text = &stageBonus;
    // The field takes the AnimText component, not the game object, unlike stageSkippedTextObject
    // below.
    uiManager.stageCompleteTextObject = &stageBonusBanner;

    GameObject& skipped = Rectangle(scene, canvas,
                                    {.name = "StageSkippedText",
                                     .size = {values::kBannerWidth, values::kBannerLineHeight * 2.0f},
                                     .position = {0.0f, values::kSkipBannerY}});
    uiManager.stageSkippedTopText = &Label(scene, skipped,
                                           {.name = "TopText",
                                            .anchor = {0.5f, 1.0f},
                                            .size = bannerSize,
                                            .position = {0.0f, -values::kBannerLineHeight * 0.5f},
                                            .fontSize = values::kBannerFontSize,
                                            .color = values::kLabelColor});
    uiManager.stageSkippedBottomText = &Label(scene, skipped,
                                              {.name = "BottomText",
                                               .anchor = {0.5f, 0.0f},
                                               .size = bannerSize,
                                               .position = {0.0f, values::kBannerLineHeight * 0.5f},
                                               .fontSize = values::kBannerFontSize,
                                               .color = values::kCashColor});
    skipped.SetActive(false);
    uiManager.stageSkippedTextObject = &skipped;

    levelsPerSecond.LevelsInSecond_Text =
        &Label(scene, canvas,
               {.name = "LevelsInSecondText",
                .anchor = {0.0f, 1.0f},
                .size = {330.0f, 50.0f},
                // On the left under the row of buttons below the top bar, clear of the league line in the
                // middle and of the ad-boost button on the right.
                .position = {30.0f, -values::kPlayfieldTopInset},
                .fontSize = values::kSmallFontSize,
                .color = values::kLabelColor,
                .alignment = engine::TextAnchor::MiddleLeft,
                .bestFit = true});
}

// The buy-quantity selector: its button (hidden until the first prestige) and the options panel of the
// four quantities, which rests at the closed anchor off the right edge until opened.
BuyMultiplier& BuildBuyMultiplierPanel(engine::Scene& scene, GameObject& canvas) {
    // The component goes on a stretched root that stays active. The selector can be hidden while
    // BuyMultiplier goes on running, and the edge anchors of the children are those of the canvas.
    GameObject& root = Child(scene, canvas, "BuyMultiplier");
    root.AddComponent<engine::RectTransform>().Stretch();
    auto& buyMultiplier = root.AddComponent<BuyMultiplier>();

    GameObject& background = Child(scene, root, "OptionsBackground");
    background.AddComponent<engine::RectTransform>().Stretch();
    auto& backgroundImage = background.AddComponent<engine::Image>();
    backgroundImage.sprite = "white";
    backgroundImage.color = values::kOptionsBackgroundColor;
    // This image covers the whole canvas. Taking it out of pointer hits keeps it from swallowing
    // the clicks meant for the display behind it.
    backgroundImage.raycastTarget = false;

    // An empty rectangle that only marks a place. It has the same anchor, pivot and size as the
    // options panel below, so the two differ in position alone and one can be moved onto the other
    // by copying it. Change those settings in both or in neither.
    GameObject& closedAnchor = Rectangle(scene, root,
                                         {.name = "OptionsClosedAnchor",
                                          .anchor = {1.0f, 0.0f},
                                          .pivot = Vector2{0.0f, 0.0f},
                                          .size = values::kBuyOptionsSize,
                                          .position = values::kBuyOptionsClosedPosition});

    // Created at the open position; the closed one is known only through the anchor above.
    // BuyMultiplier gets both rectangles.
    GameObject& options = Rectangle(scene, root,
                                    {.name = "OptionsPanel",
                                     .anchor = {1.0f, 0.0f},
                                     .pivot = Vector2{0.0f, 0.0f},
                                     .size = values::kBuyOptionsSize,
                                     .position = values::kBuyOptionsOpenPosition});
    const char* const labels[] = {"x1", "x5", "x10", "Max"};
    // Runs in parallel with the labels: the entry at each index must select the quantity that the
    // label at that index names. A fifth option would need a new entry in both arrays, a new
    // divisor for the width and a new loop limit.
    void (BuyMultiplier::*const choices[])() = {&BuyMultiplier::Selectx1, &BuyMultiplier::Selectx5,
                                                &BuyMultiplier::Selectx10, &BuyMultiplier::SelectMax};
    // The options share the panel's width evenly, each starting where the one before it ends. In a
    // panel 400 wide each is 100, and option 2, labelled x10, starts at 200.
    const float optionWidth = values::kBuyOptionsSize.x / 4.0f;
    for (std::size_t option = 0; option < 4; ++option) {
        GameObject& button = Rectangle(scene, options,
                                       {.name = std::string("Option ") + labels[option],
                                        .anchor = {0.0f, 0.5f},
                                        .size = {optionWidth, values::kBuyOptionsSize.y},
                                        .position = {optionWidth * static_cast<float>(option), 0.0f}});
        Fill(button, values::kBuyNormalButtonSprite, values::kSecondaryButtonColor);
        // Copied out of the array so that the listener can hold it by value. The array is local
        // and is gone by the time of the first click.
        const auto choice = choices[option];
        button.AddComponent<engine::Button>().AddListener(
            [&buyMultiplier, choice] { (buyMultiplier.*choice)(); });
        Label(scene, button,
              {.name = "Label",
               .size = {optionWidth, values::kBuyOptionsSize.y},
               .fontSize = values::kSmallFontSize,
               .color = values::kLabelColor,
               .text = labels[option]});
    }

    GameObject& selector = Rectangle(scene, root,
                                     {.name = "SelectedButton",
                                      .anchor = {1.0f, 0.0f},
                                      .size = values::kBuySelectorSize,
                                      .position = values::kBuySelectorPosition});
    // Tinted, since the button sprites are light and the label is white.
    Fill(selector, values::kBuyNormalButtonSprite, values::kSecondaryButtonColor);
    auto& selectorButton = selector.AddComponent<engine::Button>();
    selectorButton.AddListener([&buyMultiplier] { buyMultiplier.OptionsPanelToggle(); });
    // Starts with the text of the first option, before any choice has been made.
    engine::Text& selectedText = Label(scene, selector,
                                       {.name = "SelectedText",
                                        .size = values::kBuySelectorSize,
                                        .fontSize = values::kSmallFontSize,
                                        .color = values::kLabelColor,
                                        .text = "x1"});
    selector.SetActive(false);

    // The normal sprite is the one the option buttons and the selector were just filled with, so
    // the component's idea of the normal look agrees with what is on the screen. Change it in all
    // of these places together.
    buyMultiplier.normalButtonSprite = values::kBuyNormalButtonSprite;
    buyMultiplier.activeButtonSprite = values::kBuyActiveButtonSprite;
    buyMultiplier.optionsBackground = &backgroundImage;
    buyMultiplier.optionsPanel = options.GetComponent<engine::RectTransform>();
    buyMultiplier.optionsClosedAnchor = closedAnchor.GetComponent<engine::RectTransform>();
    buyMultiplier.selectedButton = &selectorButton;
    buyMultiplier.selectedText = &selectedText;
    return buyMultiplier;
}

// Offline earnings window
// The window that holds the cash earned while the game was away until the player claims it: the time
// away, the cash owed, the levels gained (shown while the idle-levels badge is owned) with the level limit,
// and the claim button. A dimmed backdrop takes the clicks meant for what lies behind; canvas units.
constexpr int kIdlePanelSortingOrder = 50;
// The height is nearly used up. The last row is placed 720 below the top and is 70 high, the claim
// button is 130 high and placed 50 above the bottom: 720 + 70 + 130 + 50 = 970 of 980. Another row
// needs a taller panel or tighter offsets.
constexpr Vector2 kIdlePanelSize{900.0f, 980.0f};
// Leaves 50 units on each side of the 900 wide panel for a centred row.
constexpr Vector2 kIdleRowSize{800.0f, 70.0f};
constexpr Vector2 kIdleClaimButtonSize{420.0f, 130.0f};
constexpr int kIdleTitleFontSize = 56;
constexpr int kIdleCashFontSize = 64;
constexpr int kIdleFontSize = 40;

}  // namespace

// BuildHud has to run first, since the other three add their objects to the canvas it makes. The
// canvas is returned so that the later builders can use the same one.
GameObject& BuildInterface(engine::Scene& scene, const SceneManagers& managers) {
    GameObject& canvas = BuildHud(scene, managers.uiManager, managers.main);
    BuildAdWaitPanels(scene, canvas, managers.main, managers.ads);
    BuildGemPopUpAndConsole(scene, canvas, managers.main);
    BuildLevelAdvanceInterface(scene, canvas, managers.uiManager, managers.levelsPerSecond);
    return canvas;
}

// The bottom tab bar of the heads-up display: one tab per main panel (balls, cards, boosts, prestige,
// store), each a button with its icon (the inner image that the interface manager tints for the open tab)
// and caption. The store tab stays switched off until the store is in the scene.
void BuildBottomBar(engine::Scene& scene, GameObject& canvas, const SceneManagers& managers) {
    UIManager& uiManager = managers.uiManager;
    GameObject& bar = Rectangle(scene, canvas,
                                {.name = "BottomBar",
                                 .anchor = {0.0f, 0.0f},
                                 .anchorMax = Vector2{1.0f, 0.0f},
                                 .pivot = Vector2{0.5f, 0.0f},
                                 .size = {0.0f, values::kBottomBarHeight}});
    auto& background = bar.AddComponent<engine::Image>();
    background.sprite = "white";
    background.color = values::kBottomBarColor;
    uiManager.bottomBarObject = &bar;
    // The manager gets both colours here, while each icon below starts with the inactive one. No
    // tab looks open until the manager tints it.
    uiManager.bottomButtonActiveColor = values::kBottomTabActiveColor;
    uiManager.bottomButtonInactiveColor = values::kBottomTabInactiveColor;

    const float tabWidth = 1.0f / static_cast<float>(UIManager::kBottomTabs);
    for (std::size_t tab = 0; tab < UIManager::kBottomTabs; ++tab) {
        // With five tabs, tab 2 spans 0.4 to 0.6 of the width, which is 216 units on a canvas of
        // 1080. The negative size below takes the inset off each side of that span: an inset of 6
        // leaves a button 204 wide, with 12 units between neighbours.
        const float left = tabWidth * static_cast<float>(tab);
        const float inset = values::kBottomTabInset;
        GameObject& button =
            Rectangle(scene, bar,
                      {.name = std::string("BottomButton ") + values::kBottomTabCaptions[tab],
                       .anchor = {left, 0.0f},
                       .anchorMax = Vector2{left + tabWidth, 1.0f},
                       .pivot = Vector2{0.5f, 0.5f},
                       .size = {-2.0f * inset, -2.0f * inset}});
        auto& image = button.AddComponent<engine::Image>();
        image.sprite = "ui/button";
        image.color = values::kBottomTabColor;
        auto& control = button.AddComponent<engine::Button>();

        GameObject& icon = Rectangle(scene, button,
                                     {.name = "Icon",
                                      .size = values::kBottomTabIconSize,
                                      .position = {0.0f, values::kBottomTabIconY}});
        auto& inner = icon.AddComponent<engine::Image>();
        inner.sprite = values::kBottomTabIcons[tab];
        inner.preserveAspect = true;
        // The icon lies over the button, so it is left out of pointer hits and the button takes
        // the click.
        inner.raycastTarget = false;
        inner.color = values::kBottomTabInactiveColor;
        // The caption has a fixed size and does not stretch with the tab, so its width is worked
        // out from the reference width: 1080 * 0.2 = 216 with five tabs.
        Label(scene, button,
              {.name = "Caption",
               .size = {values::kCanvasReferenceWidth * tabWidth, 50.0f},
               .position = {0.0f, values::kBottomTabCaptionY},
               .fontSize = values::kBottomTabFontSize,
               .color = values::kLabelColor,
               .text = values::kBottomTabCaptions[tab]});

        // Both pointers are stored for each tab, also for one that is switched off below, so a
        // loop over all tabs finds no gap in these arrays. The index is the tab's number, the same
        // one that picks the listener.
        uiManager.bottomButtonImage[tab] = &image;
        uiManager.bottomButtonInnerImage[tab] = &inner;
        // Fixes which panel belongs to which number, and has to keep the order of the captions and
        // icons, which are read by the same index. The tip arrows in helpobjects.cpp also count on
        // it: they point at tabs 0, 1 and 3.
        switch (tab) {
            case 0:
                control.AddListener([&uiManager] { uiManager.BallUpgradePanelOpen(); });
                break;
            case 1:
                // The capture binds to the manager itself and not to the managers structure, so
                // that structure need not outlive this call.
                control.AddListener([&cards = managers.cards] { cards.CardPanelOpen(); });
                break;
            case 2:
                control.AddListener([&boosts = managers.boosts] { boosts.BoostPanelOpen(); });
                break;
            case 3:
                control.AddListener([&prestige = managers.prestige] { prestige.PrestigePanelOpen(); });
                break;
            // Any number from 4 up lands here: the tab is built and stored like the rest but gets
            // no listener and is switched off. A new panel needs a case of its own.
            default:
                // The store tab waits for the store.
                button.SetActive(false);
                break;
        }
    }
}

// The tap circle: a trigger circle on a dynamic body (static bricks are only seen from one), on a layer of
// its own that meets nothing but the bricks, switched off until a tap; the tap effects beside it; and the
// playfield's pointer-down event bound to the interface manager's tap.
void BuildTapCircle(engine::Scene& scene, const SceneManagers& managers) {
    UIManager& uiManager = managers.uiManager;
    engine::PhysicsSystem& physics = scene.GetEngine().GetPhysics();
    // The bricks' layer is left out, and that is what lets the circle meet them. The rule is set
    // in the engine's physics system for whole layers, not for this object, so a layer added later
    // meets the circle until it is listed here too.
    for (int layer :
         {values::kDefaultLayer, values::kBallLayer, values::kWallLayer, values::kTapCircleLayer}) {
        physics.IgnoreLayerCollision(values::kTapCircleLayer, layer);
    }
    GameObject& object = scene.CreateObject("TapCircle");
    object.SetLayer(values::kTapCircleLayer);
    object.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::BodyType::Dynamic);
    auto& collider = object.AddComponent<engine::CircleCollider2D>();
    collider.SetRadius(values::kTapCircleRadius);
    // As a trigger the circle reports what it overlaps without pushing it, so a tap does not shove
    // a body aside.
    collider.SetIsTrigger(true);
    auto& tapCircle = object.AddComponent<TapCircle>();
    tapCircle.main = &managers.main;
    tapCircle.uiManager = &uiManager;
    tapCircle.sounds = &managers.sounds;
    tapCircle.missions = &managers.missions;
    // Switched off last, when its body, collider and the pointers to its managers are all in
    // place, so the first tap can simply switch it on.
    object.SetActive(false);
    uiManager.tapCircleObject = &object;
    uiManager.tapCircleCollider = &collider;

    // Emptied first so that a second build does not leave old effects at the front of the list.
    uiManager.tapParticles.clear();
    for (std::size_t index = 0; index < values::kTapParticleCount; ++index) {
        GameObject& effect = scene.CreateObject("TapParticles " + std::to_string(index));
        auto& particles = effect.AddComponent<engine::ParticleSystem>();
        // Each effect is a single puff. It does not start by itself, does not loop and has no
        // steady rate, so its 8 particles come from the burst alone. At a speed of 3 for 0.3
        // seconds, a particle gets about 0.9 world units away.
        particles.playOnAwake = false;
        particles.loop = false;
        particles.duration = 0.1f;
        particles.burstCount = 8;
        particles.rateOverTime = 0.0f;
        particles.startLifetime = 0.3f;
        particles.startSpeed = 3.0f;
        particles.startSize = 0.12f;
        particles.startColor = values::kTapParticleColor;
        effect.SetActive(false);
        uiManager.tapParticles.push_back(&particles);
    }
    // The event's world point is dropped, since TapArea takes no argument. What Subscribe returns
    // is kept in the manager, the same object that the handler calls.
    uiManager.tapAreaBinding = scene.GetEngine().GetInput().onPlayfieldPointerDown.Subscribe(
        [&uiManager](Vector3 /*worldPoint*/) { uiManager.TapArea(); });
}

// The panel builder sets the component's pointers to its own parts, and this function adds the
// managers. Both halves are needed before the selector is shown, because its listeners call
// straight into the component.
void BuildBuyMultiplier(engine::Scene& scene, GameObject& canvas, const SceneManagers& managers) {
    auto& buyMultiplier = BuildBuyMultiplierPanel(scene, canvas);
    buyMultiplier.main = &managers.main;
    buyMultiplier.uiManager = &managers.uiManager;
    buyMultiplier.saveLoad = &managers.saveLoad;
    buyMultiplier.prestige = &managers.prestige;
}

// Titles get their fixed text here, while the value rows are left empty and handed to the manager,
// which has to fill them in before the window is shown. Each row has a fixed offset from the top
// of the frame, so hiding one leaves its space empty and moves nothing up.
void BuildIdlePanel(engine::Scene& scene, const SceneManagers& managers) {
    UIManager& uiManager = managers.uiManager;
    Main& main = managers.main;
    GameObject& root = WindowRoot(scene, "IdlePanel", kIdlePanelSortingOrder, uiManager.idlePanel);
    GameObject& frame = DialogFrame(scene, root, kIdlePanelSize);

    // The return type is spelled out because a plain auto would return a copy of the label, and
    // the pointers stored below would then not lead to the one in the scene. Capturing everything
    // by reference is fine, since the lambda is used only inside this function.
    const auto row = [&](const char* name, float y, engine::Color color, int fontSize) -> engine::Text& {
        return Label(scene, frame,
                     {.name = name,
                      .anchor = {0.5f, 1.0f},
                      .size = kIdleRowSize,
                      .position = {0.0f, y},
                      .fontSize = fontSize,
                      .color = color});
    };
    row("Title", -50.0f, values::kLabelColor, kIdleTitleFontSize).text = "Welcome back!";
    row("TimeGoneTitle", -160.0f, values::kCaptionColor, kIdleFontSize).text = "Time away";
    uiManager.idlePanelTimeGoneText = &row("TimeGoneText", -230.0f, values::kLabelColor, kIdleFontSize);
    row("CashEarnedTitle", -320.0f, values::kCaptionColor, kIdleFontSize).text = "Cash earned";
    uiManager.idlePanelCashEarnedText =
        &row("CashEarnedText", -400.0f, values::kCashColor, kIdleCashFontSize);
    // This title is handed over as a game object, to be switched as a whole, while its value goes
    // over as a text. The two rows of the level limit below are both handed over as texts.
    engine::Text& levelsTitle = row("LevelsGainedDescription", -500.0f, values::kCaptionColor, kIdleFontSize);
    levelsTitle.text = "Levels gained";
    uiManager.idleLevelsGainedDescriptionTextObject = &levelsTitle.GetGameObject();
    uiManager.idleLevelsGainedText = &row("LevelsGainedText", -570.0f, values::kLabelColor, kIdleFontSize);
    engine::Text& limitTitle = row("LevelLimitTitle", -650.0f, values::kCaptionColor, kIdleFontSize);
    limitTitle.text = "Level limit";
    uiManager.LevelLimitTitle = &limitTitle;
    uiManager.LevelLimitValue = &row("LevelLimitValue", -720.0f, values::kLabelColor, kIdleFontSize);

    // The listener only calls IdleCashClaim, and this function adds no close button beside it.
    // Paying out the cash and closing the window are left to what that call does.
    GameObject& claim = ButtonAt(scene, frame,
                                 {.name = "ClaimButton",
                                  .anchor = {0.5f, 0.0f},
                                  .size = kIdleClaimButtonSize,
                                  .position = {0.0f, 50.0f}},
                                 "ui/button", values::kButtonColor, [&main] { main.IdleCashClaim(); })
                            .GetGameObject();
    Label(scene, claim,
          {.name = "Label",
           .size = kIdleClaimButtonSize,
           .fontSize = kIdleTitleFontSize,
           .color = values::kLabelColor,
           .text = "Claim"});
    // The object is stored and not the button component, so the manager can show or hide the
    // button together with its caption.
    uiManager.idleClaimButtonObject = &claim;
}
// end Offline earnings window

}  // namespace game::hud
