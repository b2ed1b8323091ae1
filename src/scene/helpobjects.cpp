/*
 * Builds the tip window, the rate prompt, the tip arrows and two offer buttons, and files pointers
 * to them in the managers that use them later. Two of the builders behind Build make windows of
 * their own through WindowRoot; the other two hang their objects on the canvas passed in, apart
 * from one arrow that goes into the ball upgrade panel. Clicks come back through listeners that
 * hold references to the managers, so the managers have to outlive the buttons.
 */
#include "scene/helpobjects.h"

#include <cassert>
#include <cstddef>
#include <string>
#include <utility>

#include "collection/Boosts.h"
#include "core/Main.h"
#include "engine/Button.h"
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
#include "ui/Sounds.h"
#include "ui/UIManager.h"
#include "ui/Window.h"

namespace game::help_objects {
namespace {

namespace values = scene_values;
using engine::GameObject;
using engine::Vector2;
using interface_parts::ButtonAt;
using interface_parts::DialogCloseButton;
using interface_parts::DialogFrame;
using interface_parts::Fill;
using interface_parts::Label;
using interface_parts::Rectangle;
using interface_parts::WindowRoot;

// Tips, tip arrows and the rating prompt
void BuildTipPanel(engine::Scene& scene, UIManager& uiManager) {
    GameObject& root = WindowRoot(scene, "TipPanel", values::kTipPanelSortingOrder, uiManager.tipPanel);
    // The offset clears the tip arrows that stand right on the bottom bar. With a bar of 200, an
    // arrow 100 high and a gap of 20, such an arrow is centred at 250 and reaches from 200 to 300,
    // and the frame is placed at 320.
    GameObject& frame = Rectangle(
        scene, root,
        {.name = "Panel",
         .anchor = {0.5f, 0.0f},
         .size = values::kTipPanelSize,
         .position = {0.0f, values::kBottomBarHeight + values::kTipArrowSize.y + values::kTipPanelGap}});
    Fill(frame, "ui/panel", values::kTipPanelColor);
    Label(scene, frame,
          {.name = "Title",
           .anchor = {0.0f, 1.0f},
           .size = {values::kTipPanelSize.x * 0.5f, values::kDialogCloseSize},
           .position = {values::kTipPanelGap, -values::kTipPanelGap},
           .fontSize = values::kTipTitleFontSize,
           .color = values::kTipTitleColor,
           .alignment = engine::TextAnchor::MiddleLeft,
           .text = values::kTipTitle});
    // Built without a text, unlike the title: whoever shows a tip writes it through this pointer.
    uiManager.tipPanelText = &Label(scene, frame,
                                    {.name = "TipText",
                                     .size = values::kTipTextSize,
                                     .position = {0.0f, values::kTipTextY},
                                     .fontSize = values::kTipFontSize,
                                     .color = values::kLabelColor});
    DialogCloseButton(scene, frame, [&uiManager] { uiManager.TipPanelClose(); });
}

// The texts are fixed, so only the window itself is handed to the manager. Neither listener hides
// the panel; both leave that to the manager's methods.
void BuildRateGamePanel(engine::Scene& scene, UIManager& uiManager) {
    GameObject& root =
        WindowRoot(scene, "RateGamePanel", values::kRateGamePanelSortingOrder, uiManager.rateGamePanel);
    GameObject& frame = DialogFrame(scene, root, values::kRateGamePanelSize);
    Label(scene, frame,
          {.name = "Title",
           .anchor = {0.5f, 1.0f},
           .size = values::kRateGameTitleSize,
           .position = {0.0f, -values::kRateGameMargin},
           .fontSize = values::kRateGameTitleFontSize,
           .color = values::kLabelColor,
           .text = values::kRateGameTitle});
    Label(scene, frame,
          {.name = "Text",
           .size = values::kRateGameTextSize,
           .position = {0.0f, values::kRateGameTextY},
           .fontSize = values::kRateGameFontSize,
           .color = values::kLabelColor,
           .text = values::kRateGameText});

    GameObject& rate = ButtonAt(scene, frame,
                                {.name = "RateButton",
                                 .anchor = {0.5f, 0.0f},
                                 .size = values::kRateGameButtonSize,
                                 .position = {0.0f, values::kRateGameMargin}},
                                "ui/button", values::kButtonColor, [&uiManager] { uiManager.RateGame(); })
                           .GetGameObject();
    Label(scene, rate,
          {.name = "Label",
           .size = values::kRateGameButtonSize,
           .fontSize = values::kRateGameTitleFontSize,
           .color = values::kLabelColor,
           .text = values::kRateGameButtonText});
    DialogCloseButton(scene, frame, [&uiManager] { uiManager.RateGamePanelClose(); });
}

// Where each used arrow stands: its anchor on the screen, its offset from there and its glyph.
constexpr std::size_t kBallDetailTipArrow = 5;
// One row of the table in BuildTipArrows, filled in the order of these fields. Anchor and position
// have the same type, so swapping them still compiles and misplaces the arrow.
struct TipArrowPlace {
    // Index into Main::tipArrow, not the row's place in the table: the used numbers have gaps.
    std::size_t entry = 0;
    Vector2 anchor;
    Vector2 position;
    const char* glyph = nullptr;
};

// Makes one hidden label per table row and files it in Main::tipArrow under the row's entry. The
// assert is gone in a build with NDEBUG, so the caller has to keep the building order by itself.
void BuildTipArrows(engine::Scene& scene, GameObject& canvas, UIManager& uiManager, Main& main) {
    assert(uiManager.ballUpgradePanel != nullptr && "arrow 5 points into the ball upgrade panel");
    // The same division that the bottom bar uses for its tabs, as a fraction of the width, so the
    // arrows stay over the tabs at any width. With five tabs, one is 0.2 wide and the centre of
    // tab 3 is 0.2 * 3.5 = 0.7.
    const float tabWidth = 1.0f / static_cast<float>(UIManager::kBottomTabs);
    const auto tabCentre = [tabWidth](std::size_t tab) {
        return tabWidth * (static_cast<float>(tab) + 0.5f);
    };
    const float overTabs = values::kBottomBarHeight + values::kTipArrowSize.y * 0.5f;
    // Repeats the placement of the ad-boost button in BuildHudOffers, so a change there has to be
    // made here too.
    const float adBoostBottom = values::kTopBarHeight + values::kHudButtonGap + values::kAdBoostButtonSize.y;
    // Arrows 3, 4 and 7 point down at tabs 1, 3 and 0, which BuildBottomBar binds to the cards,
    // prestige and ball upgrade panels. Arrow 1 hangs from the top right corner, hence its
    // negative offsets, and points up at the ad-boost button.
    const TipArrowPlace places[] = {
        {1,
         {1.0f, 1.0f},
         {-values::kHudButtonGap - values::kAdBoostButtonSize.x * 0.5f,
          -adBoostBottom - values::kTipArrowSize.y * 0.5f},
         values::kTipArrowUp},
        {2,
         {values::kPerkBarArrowAnchorX, 0.0f},
         {0.0f, overTabs + values::kPerkBarHeight},
         values::kTipArrowDown},
        {3, {tabCentre(1), 0.0f}, {0.0f, overTabs}, values::kTipArrowDown},
        {4, {tabCentre(3), 0.0f}, {0.0f, overTabs}, values::kTipArrowDown},
        {kBallDetailTipArrow, {0.0f, 1.0f}, values::kBallDetailArrowPosition, values::kTipArrowUp},
        {7, {tabCentre(0), 0.0f}, {0.0f, overTabs}, values::kTipArrowDown},
    };

    // Filling with null drops the pointers of an earlier build and marks the entries without an
    // arrow: 0 and 6 stay null, so a reader has to check. The count must be at least 8, since
    // entry 7 is written below with no range check.
    main.tipArrow.assign(values::kTipArrowCount, nullptr);
    for (const TipArrowPlace& place : places) {
        // Arrow 5 becomes a child of the panel, so its anchor and position are measured in the
        // panel and not in the canvas.
        GameObject& parent =
            place.entry == kBallDetailTipArrow ? uiManager.ballUpgradePanel->GetGameObject() : canvas;
        engine::Text& arrow = Label(scene, parent,
                                    {.name = "TipArrow " + std::to_string(place.entry),
                                     .anchor = place.anchor,
                                     .pivot = Vector2{0.5f, 0.5f},
                                     .size = values::kTipArrowSize,
                                     .position = place.position,
                                     .fontSize = values::kTipArrowFontSize,
                                     .color = values::kTipArrowColor,
                                     .text = place.glyph});
        arrow.GetGameObject().SetActive(false);
        main.tipArrow[place.entry] = &arrow.GetGameObject();
    }
}

// The ad-boost button and the starter-pack icon under the top bar. A click opens the ad-boost window once
// it is in the scene; until then, and on the starter-pack icon, whose advert comes with the pack offers,
// a click only plays the click sound.
void BuildHudOffers(engine::Scene& scene, GameObject& canvas, UIManager& uiManager, Boosts& boosts,
                    Sounds& sounds) {
    const float top = -values::kTopBarHeight - values::kHudButtonGap;
    GameObject& adBoost = Rectangle(scene, canvas,
                                    {.name = "AdBoostMainButton",
                                     .anchor = {1.0f, 1.0f},
                                     .size = values::kAdBoostButtonSize,
                                     .position = {-values::kHudButtonGap, top}});
    boosts.adBoostMainButtonImage = &Fill(adBoost, "ui/button", values::kButtonColor);
    // The window is looked up at each click and not when the listener is made, so a panel built
    // after this button is found with no rebinding.
    adBoost.AddComponent<engine::Button>().AddListener([&boosts, &sounds] {
        if (boosts.adBoostPanel != nullptr) {
            boosts.AdBoostPanelOpen();
        } else {
            sounds.Sound0();
        }
    });
    // Each of the two lines takes half of the button's height. A button 120 high gets lines of 60,
    // placed at 30 and -30 from its middle.
    const Vector2 line{values::kAdBoostButtonSize.x, values::kAdBoostButtonSize.y * 0.5f};
    boosts.adBoostMainTopText = &Label(scene, adBoost,
                                       {.name = "TopText",
                                        .size = line,
                                        .position = {0.0f, line.y * 0.5f},
                                        .fontSize = values::kHudButtonFontSize,
                                        .color = values::kLabelColor,
                                        .text = values::kAdBoostButtonTitle});
    boosts.adBoostMainBottomText =
        &Label(scene, adBoost,
               {.name = "BottomText",
                .size = line,
                .position = {0.0f, -line.y * 0.5f},
                .fontSize = values::kHudButtonFontSize,
                .color = values::kLabelColor,
                .text = scene.GetEngine().GetLocalization().Get(values::kAdBoostInactiveTerm)});
    adBoost.SetActive(false);
    boosts.adBoostMainButtonObject = &adBoost;

    GameObject& starterPack = Rectangle(scene, canvas,
                                        {.name = "StarterPackAdTopIcon",
                                         .anchor = {0.0f, 1.0f},
                                         .size = values::kStarterPackIconSize,
                                         .position = {values::kHudButtonGap, top}});
    Fill(starterPack, "ui/button", values::kStarterPackIconColor);
    starterPack.AddComponent<engine::Button>().AddListener([&sounds] { sounds.Sound0(); });
    // The line height is borrowed from the ad-boost button, so resizing that button also moves
    // this icon's glyph and caption. With a line of 60 the glyph is placed at 24 and the caption
    // at -30.
    GameObject& glyph =
        Rectangle(scene, starterPack,
                  {.name = "Icon", .size = values::kStarterPackGlyphSize, .position = {0.0f, line.y * 0.4f}});
    // Keeps the glyph out of pointer hits, so that a click on it goes to the icon's button
    // beneath.
    Fill(glyph, "icon/gem", engine::Color::White()).raycastTarget = false;
    Label(scene, starterPack,
          {.name = "Caption",
           .size = {values::kStarterPackIconSize.x, line.y},
           .position = {0.0f, -line.y * 0.5f},
           .fontSize = values::kHudButtonFontSize,
           .color = values::kLabelColor,
           .text = values::kStarterPackIconText});
    starterPack.SetActive(false);
    uiManager.starterPackAdTopIconObject = &starterPack;
}
// end Tips, tip arrows and the rating prompt

}  // namespace

// None of the builders reads a field that another has set: the arrow for the ad-boost button can
// come before the button because it is placed from constants.
void Build(engine::Scene& scene, GameObject& canvas, const SceneManagers& managers) {
    BuildTipPanel(scene, managers.uiManager);
    BuildRateGamePanel(scene, managers.uiManager);
    BuildTipArrows(scene, canvas, managers.uiManager, managers.main);
    BuildHudOffers(scene, canvas, managers.uiManager, managers.boosts, managers.sounds);
}

}  // namespace game::help_objects
