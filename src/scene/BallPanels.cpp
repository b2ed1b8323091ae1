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
using interface_parts::CanvasRoot;
using interface_parts::Child;
using interface_parts::Fill;

// Layout, in canvas units. The upgrade panel fills the screen between the top bar and the bottom tab bar;
// its rows are laid out from the top of the panel, one pitch apart.
constexpr float kHeaderHeight = 90.0f;
constexpr float kCaptionHeight = 50.0f;
constexpr float kTilePitch = 140.0f;
constexpr Vector2 kTileSize{1050.0f, 130.0f};
constexpr Vector2 kIconSize{110.0f, 110.0f};
constexpr float kRowButtonHeight = 116.0f;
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
constexpr float kCloseSize = 80.0f;

constexpr Vector2 kDetailPanelSize{960.0f, 1560.0f};
constexpr Vector2 kChooseBallPanelSize{1020.0f, 1400.0f};
constexpr Vector2 kOfferSize{480.0f, 960.0f};
constexpr Vector2 kSkinsPanelSize{1000.0f, 700.0f};
constexpr float kSkinTabPitch = 80.0f;
constexpr Vector2 kSkinTabSize{74.0f, 90.0f};
constexpr Vector2 kSkinTabIconSize{56.0f, 56.0f};
constexpr float kSkinButtonPitch = 260.0f;
constexpr Vector2 kSkinButtonSize{220.0f, 220.0f};
constexpr Vector2 kSkinBallSize{150.0f, 150.0f};

constexpr int kTitleFontSize = 52;
constexpr int kNameFontSize = 40;
constexpr int kFontSize = 36;
constexpr int kQuantityFontSize = 32;

constexpr engine::Color kRowColor = engine::Color::FromBytes(52, 58, 92);
constexpr engine::Color kLockRowColor = engine::Color::FromBytes(30, 32, 52);
constexpr engine::Color kButtonColor = engine::Color::FromBytes(70, 150, 90);
constexpr engine::Color kPrestigeButtonColor = engine::Color::FromBytes(200, 150, 40);
constexpr engine::Color kDestroyButtonColor = engine::Color::FromBytes(170, 60, 60);
constexpr engine::Color kArrowButtonColor = engine::Color::FromBytes(90, 100, 150);
constexpr engine::Color kDimColor = engine::Color::FromBytes(0, 0, 0, 150);
constexpr engine::Color kCaptionColor = engine::Color::FromBytes(180, 188, 220);
constexpr engine::Color kCostColor = engine::Color::FromBytes(255, 236, 140);
constexpr engine::Color kWarningColor = engine::Color::FromBytes(255, 140, 120);

// Builders of the small pieces.
// -------------------------------------------------------------------------------------------------------

engine::RectTransform& Rect(GameObject& object, Vector2 anchor, Vector2 pivot, Vector2 position,
                            Vector2 size) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

// A label stretched over its parent's rect (or placed as given), not a click target.
engine::Text& Label(engine::Scene& scene, GameObject& parent, std::string name, Vector2 anchor, Vector2 pivot,
                    Vector2 position, Vector2 size, TextAnchor alignment, int fontSize,
                    engine::Color color = engine::Color::White()) {
    GameObject& object = Child(scene, parent, std::move(name));
    Rect(object, anchor, pivot, position, size);
    auto& text = object.AddComponent<engine::Text>();
    text.alignment = alignment;
    text.fontSize = fontSize;
    text.color = color;
    text.bold = true;
    text.raycastTarget = false;
    return text;
}

// A label whose figures grow with the game (prices, levels, counts): it shrinks to fit its box, down to
// this share of its size.
constexpr float kBestFitMinShare = 0.5f;

engine::Text& ShrinkToFit(engine::Text& text) {
    text.bestFit = true;
    text.resizeTextMinSize = static_cast<int>(static_cast<float>(text.fontSize) * kBestFitMinShare);
    return text;
}

engine::Text& Caption(engine::Scene& scene, GameObject& parent, std::string name, Vector2 anchor,
                      Vector2 pivot, Vector2 position, Vector2 size, TextAnchor alignment, int fontSize,
                      const char* text, engine::Color color = kCaptionColor) {
    engine::Text& label =
        Label(scene, parent, std::move(name), anchor, pivot, position, size, alignment, fontSize, color);
    label.text = text;
    return label;
}

engine::Button& ButtonAt(engine::Scene& scene, GameObject& parent, std::string name, Vector2 anchor,
                         Vector2 pivot, Vector2 position, Vector2 size, const char* sprite,
                         engine::Color color, std::function<void()> onClick) {
    GameObject& object = Child(scene, parent, std::move(name));
    Rect(object, anchor, pivot, position, size);
    Fill(object, sprite, color);
    auto& button = object.AddComponent<engine::Button>();
    button.AddListener(std::move(onClick));
    return button;
}

// A button with one centred caption.
engine::Button& TextButton(engine::Scene& scene, GameObject& parent, std::string name, Vector2 anchor,
                           Vector2 position, Vector2 size, engine::Color color, const char* text,
                           std::function<void()> onClick) {
    engine::Button& button = ButtonAt(scene, parent, std::move(name), anchor, anchor, position, size,
                                      "ui/button", color, std::move(onClick));
    Caption(scene, button.GetGameObject(), "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size,
            TextAnchor::MiddleCenter, kFontSize, text, engine::Color::White());
    return button;
}

engine::Button& CloseButton(engine::Scene& scene, GameObject& panel, std::function<void()> onClose) {
    return ButtonAt(scene, panel, "CloseButton", {1.0f, 1.0f}, {1.0f, 1.0f}, {-15.0f, -15.0f},
                    {kCloseSize, kCloseSize}, "icon/close", engine::Color::White(), std::move(onClose));
}

// A root object with a canvas of its own and a Window on it, stretched over the screen, closed.
GameObject& WindowRoot(engine::Scene& scene, std::string name, int sortingOrder, Window*& field) {
    GameObject& root = CanvasRoot(scene, std::move(name), sortingOrder);
    field = &root.AddComponent<Window>();
    root.SetActive(false);
    return root;
}

// A dimmed full-screen backdrop (it takes the clicks meant for what lies behind) and a centred frame.
GameObject& Dialog(engine::Scene& scene, GameObject& root, Vector2 size) {
    GameObject& dim = Child(scene, root, "Dim");
    dim.AddComponent<engine::RectTransform>().Stretch();
    Fill(dim, "white", kDimColor);
    GameObject& frame = Child(scene, root, "Panel");
    Rect(frame, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
    Fill(frame, "white", BallPanels::kPanelColor);
    return frame;
}

// A row button with two lines: a value on the left and a level on the right above, the cost on the left
// and the quantity one click buys on the right below.
struct RowButton {
    engine::Button* button = nullptr;
    engine::Text* topLeft = nullptr;
    engine::Text* topRight = nullptr;
    engine::Text* cost = nullptr;
    engine::Text* quantity = nullptr;
};

RowButton MakeRowButton(engine::Scene& scene, GameObject& tile, std::string name, float x, float width,
                        engine::Color color, std::function<void()> onClick) {
    RowButton row;
    row.button = &ButtonAt(scene, tile, std::move(name), {0.0f, 0.5f}, {0.0f, 0.5f}, {x, 0.0f},
                           {width, kRowButtonHeight}, "ui/button", color, std::move(onClick));
    GameObject& object = row.button->GetGameObject();
    // Each line is shared by a left and a right label, each in its own part of the line so that long
    // figures shrink instead of running into their neighbour; the cost takes the larger part beside the
    // short quantity.
    const float line = width - 2.0f * kButtonPadding;
    const float lineHeight = kRowButtonHeight * 0.5f;
    const float valueWidth = line * kValueShare;
    const float costWidth = line * kCostShare;
    const float topY = kRowButtonHeight * 0.25f;
    const float bottomY = -kRowButtonHeight * 0.25f;
    auto part = [&](const char* name, float y, float partWidth, bool left, int fontSize,
                    engine::Color color) -> engine::Text* {
        const Vector2 anchor{left ? 0.0f : 1.0f, 0.5f};
        const float x = left ? kButtonPadding : -kButtonPadding;
        return &ShrinkToFit(Label(scene, object, name, anchor, anchor, {x, y}, {partWidth, lineHeight},
                                  left ? TextAnchor::MiddleLeft : TextAnchor::MiddleRight, fontSize, color));
    };
    const engine::Color white = engine::Color::White();
    row.topLeft = part("Value", topY, valueWidth, true, kFontSize, white);
    row.topRight = part("Level", topY, line - valueWidth, false, kFontSize, white);
    row.cost = part("Cost", bottomY, costWidth, true, kFontSize, kCostColor);
    row.quantity = part("Quantity", bottomY, line - costWidth, false, kQuantityFontSize, white);
    return row;
}

// The upgrade panel.
// -------------------------------------------------------------------------------------------------------

void BuildTile(engine::Scene& scene, GameObject& list, UIManager& uiManager, Main& main, std::size_t kind) {
    const int kindIndex = static_cast<int>(kind);
    GameObject& tile = Child(scene, list, "BallTile " + std::to_string(kind));
    tile.SetTag("BallTile");
    Rect(tile, {0.5f, 1.0f}, {0.5f, 1.0f}, {}, kTileSize);
    // The whole row takes presses: a long press anywhere on it opens the detail window for its kind.
    Fill(tile, "white", kRowColor);
    tile.AddComponent<IntSelect>();
    tile.AddComponent<TapAndHoldBallDetail>().AddLongClickListener([&uiManager, kindIndex] {
        IntSelect::ballUpgradeSelect = kindIndex;
        uiManager.BallDetailPanelOpen();
    });

    // The ball's picture opens the detail window for its kind.
    engine::Button& icon = ButtonAt(scene, tile, "Image", {0.0f, 0.5f}, {0.0f, 0.5f}, {10.0f, 0.0f},
                                    kIconSize, "white", engine::Color::White(), [&uiManager, kindIndex] {
                                        IntSelect::ballUpgradeSelect = kindIndex;
                                        uiManager.BallDetailPanelOpen();
                                    });
    uiManager.ballUpgradePanelImage[kind] = icon.GetGameObject().GetComponent<engine::Image>();
    GameObject& mark = Child(scene, icon.GetGameObject(), "LeadershipBestSpeedMark");
    Rect(mark, {1.0f, 1.0f}, {0.5f, 0.5f}, {-8.0f, -8.0f}, {44.0f, 44.0f});
    Fill(mark, "icon/star", kCostColor).raycastTarget = false;
    mark.SetActive(false);
    uiManager.LeadershipBestSpeedMark_Image[kind] = &mark;

    const Vector2 infoLine{kInfoWidth, kTileSize.y * 0.5f};
    uiManager.ballUpgradeNameText[kind] =
        &ShrinkToFit(Label(scene, tile, "Name", {0.0f, 0.5f}, {0.0f, 0.5f}, {kInfoX, kTileSize.y * 0.25f},
                           infoLine, TextAnchor::MiddleLeft, kNameFontSize));
    Caption(scene, tile, "CountCaption", {0.0f, 0.5f}, {0.0f, 0.5f}, {kInfoX, -kTileSize.y * 0.25f}, infoLine,
            TextAnchor::MiddleLeft, kFontSize, "Balls");
    uiManager.ballsTypeActiveText[kind] =
        &ShrinkToFit(Label(scene, tile, "Count", {0.0f, 0.5f}, {0.0f, 0.5f}, {kInfoX, -kTileSize.y * 0.25f},
                           infoLine, TextAnchor::MiddleRight, kFontSize));

    auto select = [kindIndex] { IntSelect::ballUpgradeSelect = kindIndex; };
    const RowButton buy =
        MakeRowButton(scene, tile, "NewBallButton", kBuyX, kBuyWidth, kButtonColor, [&main, select] {
            select();
            main.NewBall(false);
        });
    buy.topLeft->text = "Buy";
    uiManager.ballNewballButton[kind] = buy.button;
    uiManager.ballNewBallCostText[kind] = buy.cost;
    uiManager.ballNewballUpgradeLevels[kind] = buy.quantity;

    const RowButton speed =
        MakeRowButton(scene, tile, "SpeedButton", kSpeedX, kSpeedWidth, kButtonColor, [&main, select] {
            select();
            main.SpeedUpgrade();
        });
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
    uiManager.ballPowerButton[kind] = power.button;
    uiManager.ballPowerUpgradeText[kind] = power.topLeft;
    uiManager.ballPowerLevelText[kind] = power.topRight;
    uiManager.ballPowerUpgradeCostText[kind] = power.cost;
    uiManager.ballPowerUpgradeLevels[kind] = power.quantity;

    // The ball prestige, offered over the picture and the name when the speed level allows one.
    engine::Button& prestige =
        ButtonAt(scene, tile, "PrestigeButton", {0.0f, 0.5f}, {0.0f, 0.5f}, {6.0f, 0.0f},
                 {kBuyX - 14.0f, kRowButtonHeight}, "ui/button", kPrestigeButtonColor, [&main, select] {
                     select();
                     main.BallPrestige();
                 });
    GameObject& prestigeObject = prestige.GetGameObject();
    const Vector2 prestigeLine{kBuyX - 14.0f - 2.0f * kButtonPadding, kRowButtonHeight * 0.5f};
    uiManager.ballPrestigeTitleText[kind] = &ShrinkToFit(
        Label(scene, prestigeObject, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, kRowButtonHeight * 0.25f},
              prestigeLine, TextAnchor::MiddleCenter, kFontSize));
    uiManager.ballPrestigeCostText[kind] = &ShrinkToFit(
        Label(scene, prestigeObject, "Cost", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -kRowButtonHeight * 0.25f},
              prestigeLine, TextAnchor::MiddleCenter, kFontSize));
    prestigeObject.SetActive(false);
    uiManager.ballPrestigeButton[kind] = &prestige;
    uiManager.ballPrestigeButtonObject[kind] = &prestigeObject;

    tile.SetActive(false);
    uiManager.ballUpgradePanelTileObject[kind] = &tile;
}

void BuildUpgradePanel(engine::Scene& scene, UIManager& uiManager, Main& main) {
    GameObject& root = WindowRoot(scene, "BallUpgradePanel", BallPanels::kUpgradePanelSortingOrder,
                                  uiManager.ballUpgradePanel);
    const float top = scene_values::kTopBarHeight;
    GameObject& panel = Child(scene, root, "Background");
    auto& panelRect = panel.AddComponent<engine::RectTransform>();
    panelRect.Stretch();
    panelRect.sizeDelta = {0.0f, -(top + scene_values::kBottomBarHeight)};
    panelRect.anchoredPosition = {0.0f, (scene_values::kBottomBarHeight - top) * 0.5f};
    Fill(panel, "white", BallPanels::kPanelColor);

    Caption(scene, panel, "Title", {0.0f, 1.0f}, {0.0f, 1.0f}, {30.0f, 0.0f}, {400.0f, kHeaderHeight},
            TextAnchor::MiddleLeft, kTitleFontSize, "Balls", engine::Color::White());
    uiManager.ballCountText = &Label(scene, panel, "BallCount", {0.5f, 1.0f}, {0.5f, 1.0f}, {},
                                     {360.0f, kHeaderHeight}, TextAnchor::MiddleCenter, kNameFontSize);
    CloseButton(scene, panel, [&uiManager] { uiManager.BallUpgradePanelClose(); });

    const float captionY = -kHeaderHeight;
    const Vector2 tileLeft{(scene_values::kCanvasReferenceWidth - kTileSize.x) * 0.5f, captionY};
    auto columnCaption = [&](const char* name, const char* text, float x, float width) {
        Caption(scene, panel, name, {0.0f, 1.0f}, {0.0f, 1.0f}, {tileLeft.x + x, captionY},
                {width, kCaptionHeight}, TextAnchor::MiddleCenter, kFontSize, text);
    };
    columnCaption("BuyCaption", "New ball", kBuyX, kBuyWidth);
    columnCaption("SpeedCaption", "Speed", kSpeedX, kSpeedWidth);
    columnCaption("PowerCaption", "Power", kPowerX, kPowerWidth);

    for (std::size_t kind = 0; kind < UIManager::kKinds; ++kind) {
        BuildTile(scene, panel, uiManager, main, kind);
    }
    uiManager.ballTileFirstPosition = {0.0f, captionY - kCaptionHeight};
    uiManager.ballTilePitch = kTilePitch;

    // The locked row: the price of the next kind; it opens the choice of the two offered kinds.
    engine::Button& lock =
        ButtonAt(scene, panel, "BallTileLocked", {0.5f, 1.0f}, {0.5f, 1.0f}, {}, kTileSize, "white",
                 kLockRowColor, [&uiManager] { uiManager.ChooseBallPanelOpen(); });
    GameObject& lockObject = lock.GetGameObject();
    GameObject& lockIcon = Child(scene, lockObject, "LockIcon");
    Rect(lockIcon, {0.0f, 0.5f}, {0.0f, 0.5f}, {10.0f, 0.0f}, kIconSize);
    Fill(lockIcon, "icon/lock", engine::Color::White()).raycastTarget = false;
    Caption(scene, lockObject, "Caption", {0.0f, 0.5f}, {0.0f, 0.5f}, {kInfoX, 0.0f}, {500.0f, kTileSize.y},
            TextAnchor::MiddleLeft, kNameFontSize, "Unlock a new ball", engine::Color::White());
    uiManager.ballUpgradePanelLockCostText =
        &ShrinkToFit(Label(scene, lockObject, "Cost", {1.0f, 0.5f}, {1.0f, 0.5f}, {-30.0f, 0.0f},
                           {400.0f, kTileSize.y}, TextAnchor::MiddleRight, kNameFontSize, kCostColor));
    lockObject.SetActive(false);
    uiManager.ballUpgradePanelLockObject = &lockObject;
}

// The detail window.
// -------------------------------------------------------------------------------------------------------

void BuildDetailPanel(engine::Scene& scene, UIManager& uiManager, Main& main) {
    GameObject& root =
        WindowRoot(scene, "BallDetailPanel", BallPanels::kDetailPanelSortingOrder, uiManager.ballDetailPanel);
    GameObject& panel = Dialog(scene, root, kDetailPanelSize);
    CloseButton(scene, panel, [&uiManager] { uiManager.BallDetailPanelClose(); });

    GameObject& image = Child(scene, panel, "BallImage");
    Rect(image, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -60.0f}, {220.0f, 220.0f});
    uiManager.ballDetailImage = &Fill(image, "white", engine::Color::White());
    uiManager.ballDetailImage->raycastTarget = false;
    GameObject& specialization = Child(scene, image, "SpecializationIcon");
    Rect(specialization, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {70.0f, 70.0f});
    Fill(specialization, "icon/card", kCostColor).raycastTarget = false;
    specialization.SetActive(false);
    uiManager.ballDetailSpecializationIconObject = &specialization;
    TextButton(scene, panel, "LeftButton", {0.5f, 1.0f}, {-300.0f, -170.0f}, {120.0f, 120.0f},
               kArrowButtonColor, "<", [&uiManager] { uiManager.BallDetailPanelLeftButton(); });
    TextButton(scene, panel, "RightButton", {0.5f, 1.0f}, {300.0f, -170.0f}, {120.0f, 120.0f},
               kArrowButtonColor, ">", [&uiManager] { uiManager.BallDetailPanelRightButton(); });

    const float width = kDetailPanelSize.x - 80.0f;
    uiManager.ballDetailName = &Label(scene, panel, "Name", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -300.0f},
                                      {width, 80.0f}, TextAnchor::MiddleCenter, kTitleFontSize);
    uiManager.ballDetailDescription =
        &Label(scene, panel, "Description", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -390.0f}, {width, 160.0f},
               TextAnchor::UpperCenter, kFontSize, kCaptionColor);

    // Five statistics, a caption on the left and the value on the right.
    const std::array<const char*, UIManager::kBallDetailLabels> captions = {"", "Balls", "Speed", "Power",
                                                                            "Damage share"};
    constexpr float kFirstStatY = -580.0f;
    constexpr float kStatPitch = 110.0f;
    for (std::size_t label = 0; label < UIManager::kBallDetailLabels; ++label) {
        const float y = kFirstStatY - kStatPitch * static_cast<float>(label);
        GameObject& line = Child(scene, panel, "Statistic " + std::to_string(label));
        Rect(line, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, y}, {width, 96.0f});
        Fill(line, "white", kRowColor).raycastTarget = false;
        engine::Text& caption =
            Caption(scene, line, "Caption", {0.0f, 0.5f}, {0.0f, 0.5f}, {30.0f, 0.0f}, {width * 0.6f, 96.0f},
                    TextAnchor::MiddleLeft, kNameFontSize, captions[label]);
        if (label == 0) {
            uiManager.damageDealtText = &caption;
        } else if (label == 4) {
            uiManager.ballPercentageDamageTitle = &caption;
        }
        uiManager.ballDetailText[label] =
            &ShrinkToFit(Label(scene, line, "Value", {1.0f, 0.5f}, {1.0f, 0.5f}, {-30.0f, 0.0f},
                               {width * 0.5f, 96.0f}, TextAnchor::MiddleRight, kNameFontSize));
    }

    const Vector2 destroySize{400.0f, 120.0f};
    uiManager.ballDetailDestroyBallButton =
        &TextButton(scene, panel, "DestroyBallButton", {0.5f, 0.0f}, {-220.0f, 110.0f}, destroySize,
                    kDestroyButtonColor, "Destroy 1", [&main] { main.DestroyBallButton(); });
    uiManager.DestroyAllBalls_Button =
        &TextButton(scene, panel, "DestroyAllBallsButton", {0.5f, 0.0f}, {220.0f, 110.0f}, destroySize,
                    kDestroyButtonColor, "Destroy all", [&main] { main.DestroyAllBallsButton(); });
}

// The choose-ball panel.
// -------------------------------------------------------------------------------------------------------

void BuildOffer(engine::Scene& scene, GameObject& panel, UIManager& uiManager, Main& main,
                std::size_t offer) {
    const int offerIndex = static_cast<int>(offer);
    const float x = (offer == 0 ? -1.0f : 1.0f) * (kOfferSize.x * 0.5f + 10.0f);
    GameObject& tile = Child(scene, panel, "Offer " + std::to_string(offer));
    Rect(tile, {0.5f, 1.0f}, {0.5f, 1.0f}, {x, -120.0f}, kOfferSize);
    Fill(tile, "white", kRowColor).raycastTarget = false;
    uiManager.chooseBallPanelTileObject[offer] = &tile;

    GameObject& image = Child(scene, tile, "BallImage");
    Rect(image, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -30.0f}, {180.0f, 180.0f});
    uiManager.chooseBallPanelImage[offer] = &Fill(image, "white", engine::Color::White());
    uiManager.chooseBallPanelImage[offer]->raycastTarget = false;

    GameObject& badge = Child(scene, tile, "Badge");
    Rect(badge, {1.0f, 1.0f}, {1.0f, 1.0f}, {-20.0f, -20.0f}, {110.0f, 70.0f});
    Fill(badge, "ui/slot", kPrestigeButtonColor).raycastTarget = false;
    uiManager.chooseBallBadgeCountText[offer] = &Label(scene, badge, "Count", {0.5f, 0.5f}, {0.5f, 0.5f}, {},
                                                       {110.0f, 70.0f}, TextAnchor::MiddleCenter, kFontSize);
    badge.SetActive(false);
    uiManager.chooseBallBadgeObject[offer] = &badge;

    const float width = kOfferSize.x - 40.0f;
    uiManager.chooseBallPanelBallNameText[offer] =
        &Label(scene, tile, "Name", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -230.0f}, {width, 70.0f},
               TextAnchor::MiddleCenter, kTitleFontSize);
    uiManager.chooseBallPanelDescriptionText[offer] =
        &Label(scene, tile, "Description", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -310.0f}, {width, 260.0f},
               TextAnchor::UpperCenter, kFontSize, kCaptionColor);

    auto statistic = [&](const char* name, const char* caption, float y) -> engine::Text* {
        Caption(scene, tile, std::string(name) + "Caption", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, y},
                {width, 60.0f}, TextAnchor::MiddleLeft, kNameFontSize, caption);
        return &ShrinkToFit(Label(scene, tile, name, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, y}, {width, 60.0f},
                                  TextAnchor::MiddleRight, kNameFontSize));
    };
    uiManager.chooseBallPanelSpeedText[offer] = statistic("Speed", "Speed", -600.0f);
    uiManager.chooseBallPanelPowerText[offer] = statistic("Power", "Power", -680.0f);

    uiManager.chooseBallPanelSelectButton[offer] =
        &TextButton(scene, tile, "SelectButton", {0.5f, 0.0f}, {0.0f, 90.0f}, {380.0f, 120.0f}, kButtonColor,
                    "Select", [&main, offerIndex] {
                        IntSelect::ballUpgradeSelect = offerIndex;
                        main.ChooseNewBall();
                    });
}

void BuildChooseBallPanel(engine::Scene& scene, UIManager& uiManager, Main& main) {
    GameObject& root = WindowRoot(scene, "ChooseBallPanel", BallPanels::kChooseBallPanelSortingOrder,
                                  uiManager.chooseBallPanel);
    GameObject& panel = Dialog(scene, root, kChooseBallPanelSize);
    Caption(scene, panel, "Title", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -20.0f}, {700.0f, 90.0f},
            TextAnchor::MiddleCenter, kTitleFontSize, "Choose a new ball", engine::Color::White());
    CloseButton(scene, panel, [&uiManager] { uiManager.ChooseBallPanelClose(); });
    for (std::size_t offer = 0; offer < UIManager::kBallOffers; ++offer) {
        BuildOffer(scene, panel, uiManager, main, offer);
    }

    Caption(scene, panel, "CostCaption", {0.5f, 0.0f}, {0.5f, 0.0f}, {-150.0f, 190.0f}, {300.0f, 80.0f},
            TextAnchor::MiddleRight, kNameFontSize, "Price");
    uiManager.chooseBallPanelCostText =
        &ShrinkToFit(Label(scene, panel, "Cost", {0.5f, 0.0f}, {0.5f, 0.0f}, {150.0f, 190.0f},
                           {300.0f, 80.0f}, TextAnchor::MiddleLeft, kTitleFontSize, kCostColor));
    engine::Text& maxBalls =
        Caption(scene, panel, "MaxBallsText", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 100.0f}, {900.0f, 70.0f},
                TextAnchor::MiddleCenter, kFontSize, "The ball limit is reached", kWarningColor);
    maxBalls.GetGameObject().SetActive(false);
    uiManager.chooseBallMaxBallsTextObject = &maxBalls.GetGameObject();
    engine::Text& noNewBalls =
        Caption(scene, panel, "NoNewBalls", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {900.0f, 200.0f},
                TextAnchor::MiddleCenter, kTitleFontSize, "Every ball is unlocked", engine::Color::White());
    noNewBalls.GetGameObject().SetActive(false);
    uiManager.chooseBallPanelNoNewBallsObject = &noNewBalls.GetGameObject();
}

// The skins window: a row of tabs, one per kind, and under it the skin buttons of every kind in one place
// (the skin selection shows only the selected kind's), each with a check mark.
// -------------------------------------------------------------------------------------------------------

void BuildSkinsWindow(engine::Scene& scene, UIManager& uiManager, SelectBallsSkin& skins) {
    GameObject& root = WindowRoot(scene, "SkinsOptionsPanel", BallPanels::kSkinsPanelSortingOrder,
                                  uiManager.skinsOptionsPanel);
    GameObject& panel = Dialog(scene, root, kSkinsPanelSize);
    uiManager.skinsOptionsPanelTitle =
        &Label(scene, panel, "Title", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -20.0f}, {700.0f, 90.0f},
               TextAnchor::MiddleCenter, kTitleFontSize);
    CloseButton(scene, panel, [&uiManager] { uiManager.SkinsOptionsPanelClose(); });

    using TabHandler = void (SelectBallsSkin::*)();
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

    const float tabsLeft = -0.5f * kSkinTabPitch * static_cast<float>(SelectBallsSkin::kKinds - 1);
    for (std::size_t kind = 0; kind < SelectBallsSkin::kKinds; ++kind) {
        const int kindIndex = static_cast<int>(kind);
        const std::string picture =
            skins.GetBallSkins(kindIndex).empty() ? "white" : skins.GetBallSkins(kindIndex)[0];
        const Vector2 tabPosition{tabsLeft + kSkinTabPitch * static_cast<float>(kind), -150.0f};
        engine::Button& tab = ButtonAt(scene, panel, "Tab" + std::to_string(kind), {0.5f, 1.0f}, {0.5f, 0.5f},
                                       tabPosition, kSkinTabSize, "ui/button", kArrowButtonColor,
                                       [&skins, handler = kTabHandlers[kind]] { (skins.*handler)(); });
        GameObject& icon = Child(scene, tab.GetGameObject(), "Icon");
        Rect(icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, kSkinTabIconSize);
        engine::Image& iconImage = Fill(icon, "white", engine::Color::White());
        iconImage.sprite = picture;
        iconImage.raycastTarget = false;
        GameObject& highlight = Child(scene, tab.GetGameObject(), "Highlight");
        Rect(highlight, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 4.0f}, {kSkinTabSize.x - 12.0f, 8.0f});
        engine::Image& highlightImage = Fill(highlight, "white", kCostColor);
        highlightImage.raycastTarget = false;
        highlight.SetActive(false);
        skins.SelectedBallAba_Button[kind] = &tab;
        skins.SelectedBallAba_Image[kind] = &highlightImage;
        tab.GetGameObject().SetActive(false);

        const std::vector<TabHandler>& handlers = skinHandlers[kind];
        const std::vector<std::string>& pictures = skins.GetBallSkins(kindIndex);
        const float skinsLeft = -0.5f * kSkinButtonPitch * static_cast<float>(handlers.size() - 1);
        for (std::size_t skin = 0; skin < handlers.size() && skin < pictures.size(); ++skin) {
            const Vector2 position{skinsLeft + kSkinButtonPitch * static_cast<float>(skin), 60.0f};
            engine::Button& button =
                ButtonAt(scene, panel, "Skin" + std::to_string(kind) + "_" + std::to_string(skin),
                         {0.5f, 0.5f}, {0.5f, 0.5f}, position, kSkinButtonSize, "ui/slot", kRowColor,
                         [&skins, handler = handlers[skin]] { (skins.*handler)(); });
            GameObject& ball = Child(scene, button.GetGameObject(), "Ball");
            Rect(ball, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, kSkinBallSize);
            engine::Image& ballImage = Fill(ball, "white", engine::Color::White());
            ballImage.sprite = pictures[skin];
            ballImage.raycastTarget = false;
            GameObject& mark = Child(scene, button.GetGameObject(), "CheckMark");
            Rect(mark, {1.0f, 0.0f}, {1.0f, 0.0f}, {-10.0f, 10.0f}, {70.0f, 70.0f});
            engine::Image& markImage = Fill(mark, "icon/tick", engine::Color::White());
            markImage.raycastTarget = false;
            mark.SetActive(false);
            skins.GetBallSelectSkin_Button(kindIndex).push_back(&button);
            skins.GetBallSelectSkin_Image(kindIndex).push_back(&markImage);
            button.GetGameObject().SetActive(false);
        }
    }
}

}  // namespace

void BallPanels::Build(engine::Scene& scene, UIManager& uiManager, Main& main) {
    BuildUpgradePanel(scene, uiManager, main);
    BuildChooseBallPanel(scene, uiManager, main);
    BuildDetailPanel(scene, uiManager, main);
    if (main.selectBallsSkin != nullptr) {
        BuildSkinsWindow(scene, uiManager, *main.selectBallsSkin);
    }
}

}  // namespace game
