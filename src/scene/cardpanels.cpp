/*
 * Creates the objects of the card panel, the card detail panel and four small dialogs, and stores
 * pointers to their changeable parts in Cards and UIManager. Build first gives Cards its colours
 * and star sprites, then calls one builder per window; these share the small helpers for pictures,
 * insets, buttons, star rows and dialogs. Clicks travel the other way: the listeners capture the
 * managers by reference and call their methods, so both managers must outlive the buttons. Many
 * parts start blank or hidden. Order matters in two places: window pointers are copied into
 * UIManager after the window exists, and the level-gate buttons are added after the tiles they
 * cover.
 */
#include "scene/cardpanels.h"

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

#include "collection/Cards.h"
#include "collection/cardtable.h"
#include "engine/Button.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "scene/SceneManagers.h"
#include "scene/SceneValues.h"
#include "scene/interfaceparts.h"
#include "ui/IntSelect.h"
#include "ui/TapAndHold.h"
#include "ui/UIManager.h"
#include "ui/Window.h"

namespace game::card_panels {
namespace {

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
using scene_values::kButtonColor;
using scene_values::kCaptionColor;
using scene_values::kHighlightColor;
using scene_values::kLockedColor;
using scene_values::kRowColor;

// The card panel fills the screen between the top bar and the bottom tab bar. Its slots stand in a grid
// of five columns, the inventory in one of six, both laid out from the panel's top-left corner.
constexpr float kHeaderHeight = 90.0f;
constexpr float kCaptionHeight = 50.0f;
// Five tiles from the left margin of 26 end at 26 + 4 * 208 + 196 = 1054, which leaves 26 on the
// right of the 1080 wide reference. Changing the columns, size or pitch therefore also means
// changing the margin in BuildSlot.
constexpr std::size_t kSlotColumns = 5;
constexpr Vector2 kSlotSize{196.0f, 140.0f};
constexpr Vector2 kSlotPitch{208.0f, 150.0f};
constexpr float kSlotsTop = kHeaderHeight + kCaptionHeight;
// Six tiles from the left margin of 28 end at 28 + 5 * 172 + 164 = 1052, so the right margin is 28
// as well. The left margin is a literal in BuildInventoryTile.
constexpr std::size_t kInventoryColumns = 6;
constexpr Vector2 kTileSize{164.0f, 170.0f};
constexpr Vector2 kTilePitch{172.0f, 178.0f};
// Room is kept for three rows of slots, 15 in all: 140 + 3 * 150 + 5 = 595. A fourth row would run
// into the hint and the collection below it, because this offset does not depend on
// Cards::kSlotCount.
constexpr float kHintTop = kSlotsTop + 3.0f * kSlotPitch.y + 5.0f;
constexpr float kHintHeight = 45.0f;
constexpr float kInventoryCaptionTop = kHintTop + kHintHeight;
// The offsets chain downwards, so the first inventory row lands at 595 + 45 + 50 = 690. A change
// to the header, a caption or the slot pitch moves the collection with it.
constexpr float kInventoryTop = kInventoryCaptionTop + kCaptionHeight;
constexpr Vector2 kBuyButtonSize{520.0f, 110.0f};
constexpr float kBuyButtonBottom = 20.0f;
constexpr float kTileInset = 6.0f;
constexpr Vector2 kSmallGemSize{44.0f, 44.0f};

// The detail panel: its parts hang from the top of its frame, so that a taller layout only adds room at
// the bottom for the mastery sub-panel.
constexpr float kDetailWidth = 980.0f;
// The short height ends just below the alert line (920 + 60 = 980). The tall height has to hold
// the mastery sub-panel too, which ends at 1000 + 520 = 1520 and so keeps 40 units below it.
constexpr float kDetailShortHeight = 1000.0f;
constexpr float kDetailTallHeight = 1560.0f;
constexpr float kDetailHeaderHeight = 110.0f;
constexpr Vector2 kArtworkBoxSize{240.0f, 290.0f};
// Horizontal positions are measured from the frame's centre. The artwork box covers -460 to -220
// and the description -180 to 440, both inside the frame's half width of 490.
constexpr float kArtworkBoxX = -340.0f;
constexpr float kArtworkBoxTop = 135.0f;
constexpr Vector2 kDescriptionSize{620.0f, 200.0f};
constexpr float kDescriptionX = 130.0f;
constexpr float kDescriptionTop = 200.0f;
constexpr Vector2 kLevelListSize{440.0f, 320.0f};
// The lists end at 520 + 320 = 840, just above the copies line at 860. A seventh row of 50 would
// not fit, since six rows and the 10 unit top margin already use 310 of the 320.
constexpr float kLevelListTop = 520.0f;
constexpr float kFirstListWidth = 360.0f;
constexpr float kFirstListX = -230.0f;
constexpr float kSecondListX = 230.0f;
constexpr float kWideSecondListWidth = 540.0f;
// The wide arrangement moves the first list left, to -470 to -110, so that the second can grow to
// 540 and cover -60 to 480. The first list keeps its width of 360; only the second list's width is
// part of a layout.
constexpr float kWideFirstListX = -290.0f;
constexpr float kWideSecondListX = 210.0f;
constexpr float kLevelRowHeight = 50.0f;
constexpr float kCopiesTop = 860.0f;
constexpr float kAlertTop = 920.0f;
constexpr float kMasteryTop = 1000.0f;
constexpr Vector2 kMasterySize{900.0f, 520.0f};
constexpr Vector2 kMasteryRowSize{420.0f, 60.0f};
constexpr Vector2 kMasteryButtonSize{360.0f, 110.0f};

// The small dialogs.
constexpr Vector2 kIntroSize{900.0f, 760.0f};
constexpr Vector2 kMasteryInfoSize{900.0f, 720.0f};
constexpr Vector2 kAvailableSize{860.0f, 600.0f};
constexpr Vector2 kNotEnoughGemsSize{820.0f, 620.0f};
constexpr Vector2 kDialogButtonSize{420.0f, 120.0f};
// Serves as the distance of a dialog's title from the frame's top and of its button from the
// frame's bottom.
constexpr float kDialogMargin = 40.0f;
constexpr Vector2 kDialogIconSize{130.0f, 130.0f};

constexpr int kTitleFontSize = 52;
constexpr int kFontSize = 36;
constexpr int kSmallFontSize = 26;
constexpr int kTileFontSize = 24;

// The cards' colours: the rarities, the background colours by colour index, the level lists' text and
// the stars (normal, mastery).
constexpr engine::Color kCommonColor = engine::Color::FromBytes(150, 160, 185);
constexpr engine::Color kRareColor = engine::Color::FromBytes(80, 150, 255);
constexpr engine::Color kEpicColor = engine::Color::FromBytes(190, 100, 255);
// Build copies these four entries one by one into Cards::cardBGColors, so a fifth colour has to be
// added there as well.
constexpr engine::Color kCardBackgroundColors[] = {
    engine::Color::FromBytes(48, 70, 120), engine::Color::FromBytes(110, 50, 60),
    engine::Color::FromBytes(50, 100, 70), engine::Color::FromBytes(120, 90, 40)};
constexpr engine::Color kTextGreyColor = engine::Color::FromBytes(130, 136, 160);
constexpr engine::Color kTextWhiteColor = engine::Color::White();
constexpr engine::Color kTextBlueColor = engine::Color::FromBytes(110, 190, 255);
constexpr engine::Color kStarColor = engine::Color::White();
constexpr engine::Color kMasteryStarColor = engine::Color::FromBytes(120, 200, 255);
// The fourth byte is the opacity: 220 of 255 lets the card beneath show faintly, while the 235 of
// the next colour hides more of it.
constexpr engine::Color kCoverColor = engine::Color::FromBytes(20, 22, 36, 220);
constexpr engine::Color kNotAvailableColor = engine::Color::FromBytes(20, 22, 36, 235);

// Our texts.
constexpr const char* kPanelTitle = "Cards";
constexpr const char* kSlotsCaption = "Active cards";
constexpr const char* kInventoryCaption = "Collection";
constexpr const char* kEmptySlotText = "Empty";
constexpr const char* kHintText = "Press and hold a card to see its details";
constexpr const char* kCopiesCaption = "Copies";
constexpr const char* kMasteryMaxText = "MAX";
constexpr const char* kIntroTitle = "Cards";
// The 40 in this text and in the button's text is written out by hand. Both have to be edited
// together with the amount that CardClaimIntroBonus pays out.
constexpr const char* kIntroText =
    "Cards make your balls stronger. Buy cards with gems, put them into your active slots and collect "
    "copies to raise their level. Here are 40 gems for your first cards!";
constexpr const char* kIntroButton = "Claim 40";
constexpr const char* kMasteryInfoTitle = "Mastery";
// The levels named here match the detail panel, whose two lists of six rows run from level 1 to
// level 12, and the six rows of the mastery sub-panel.
constexpr const char* kMasteryInfoText =
    "A card at level 6 can learn mastery. Each mastery level strengthens the card's second effect, and "
    "once a card has a mastery level it can rise beyond level 6, up to level 12.";
constexpr const char* kAvailableTitle = "Not available yet";
// Indexed by rarity in the same order as rarityColors in BuildAvailableCardDetailPanel: common,
// rare, epic.
constexpr const char* kRarityCaptions[] = {"Common card", "Rare card", "Epic card"};
constexpr const char* kNotEnoughGemsTitle = "Not enough gems";
constexpr const char* kNotEnoughGemsText = "You do not have enough gems for this purchase.";
constexpr const char* kOkText = "OK";

// The long press that opens a card's detail, in seconds of game time.
constexpr float kHoldSeconds = 0.5f;

// Pieces
// -------------------------------------------------------------------------------------------------------

engine::Image& Picture(engine::Scene& scene, GameObject& parent, const char* sprite, const RectDef& rect) {
    // White as the tint leaves the sprite's own colours unchanged; callers that need a colour set
    // it later through the returned image.
    engine::Image& image = Fill(Rectangle(scene, parent, rect), sprite, engine::Color::White());
    // Pictures are decoration laid over tiles and buttons. If they took raycasts, a click on an
    // icon would stop at the icon instead of counting for the button below.
    image.raycastTarget = false;
    return image;
}

// A child stretched over its parent, inset on every side.
GameObject& Inset(engine::Scene& scene, GameObject& parent, std::string name, float inset) {
    GameObject& object = Child(scene, parent, std::move(name));
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.Stretch();
    // With the anchors stretched, sizeDelta is the difference from the parent's size, so twice the
    // inset is taken off to leave one inset on each side. An inset of 6 in a 164 x 170 tile gives
    // 152 x 158.
    rect.sizeDelta = {-2.0f * inset, -2.0f * inset};
    return object;
}

// Makes a button with a centred caption that shrinks to fit and stays 10 units clear of either
// side. Pass `label` when the caption changes later: it receives the caption's address, and the
// scene still owns the text.
engine::Button& TextButton(engine::Scene& scene, GameObject& parent, const RectDef& rect, engine::Color color,
                           const char* text, std::function<void()> onClick, engine::Text** label = nullptr) {
    engine::Button& button = ButtonAt(scene, parent, rect, "ui/button", color, std::move(onClick));
    engine::Text& caption = Label(scene, button.GetGameObject(),
                                  {.name = "Label",
                                   .size = {rect.size.x - 20.0f, rect.size.y},
                                   .fontSize = kFontSize,
                                   .bestFit = true,
                                   .text = text});
    if (label != nullptr) {
        *label = &caption;
    }
    return button;
}

// A row of six stars, centred at `y` below the parent's top.
Cards::StarRow Stars(engine::Scene& scene, GameObject& parent, float y, float size) {
    Cards::StarRow row;
    // Neighbouring stars stand 1.1 sizes apart, and the first is placed half the row's span left
    // of the centre. For a size of 20 the pitch is 22 and the six centres fall at -55, -33, -11,
    // 11, 33 and 55.
    const float pitch = size * 1.1f;
    const float left = -pitch * (static_cast<float>(Cards::kStars) - 1.0f) * 0.5f;
    for (std::size_t star = 0; star < Cards::kStars; ++star) {
        engine::Image& image = Picture(scene, parent, "icon/star",
                                       {.name = "Star " + std::to_string(star),
                                        .anchor = {0.5f, 1.0f},
                                        .pivot = Vector2{0.5f, 0.5f},
                                        .size = {size, size},
                                        .position = {left + pitch * static_cast<float>(star), -y}});
        // Both pointers lead to the same star: the object to show or hide it, the image to change
        // its sprite and colour.
        row.objects[star] = &image.GetGameObject();
        row.images[star] = &image;
        // A row starts with no star showing, so a card that has not been filled in yet displays no
        // level.
        image.GetGameObject().SetActive(false);
    }
    return row;
}

// A window on its own canvas: a dimmed backdrop over the whole screen (it takes the clicks meant for what
// lies behind) and a centred frame. Returns the frame; the window is closed.
GameObject& Dialog(engine::Scene& scene, std::string name, int sortingOrder, Vector2 size, Window*& field) {
    // WindowRoot receives `field` by reference and stores the new window there, so the caller's
    // manager field must not be read before this call returns.
    return DialogFrame(scene, WindowRoot(scene, std::move(name), sortingOrder, field), size);
}

// The title keeps 100 units free on either side of the frame. `width` is the frame's full width,
// passed in because the helper does not read it back from the frame.
engine::Text& DialogTitle(engine::Scene& scene, GameObject& frame, float width, const std::string& text) {
    return Label(scene, frame,
                 {.name = "Title",
                  .anchor = {0.5f, 1.0f},
                  .pivot = Vector2{0.5f, 1.0f},
                  .size = {width - 200.0f, 90.0f},
                  .position = {0.0f, -kDialogMargin},
                  .fontSize = kTitleFontSize,
                  .color = kHighlightColor,
                  .bestFit = true,
                  .text = text});
}

// `top` is a positive distance below the frame's top edge. It is negated for the position because
// y grows upwards.
engine::Text& DialogText(engine::Scene& scene, GameObject& frame, Vector2 size, float top,
                         const std::string& text) {
    return Label(scene, frame,
                 {.name = "Text",
                  .anchor = {0.5f, 1.0f},
                  .pivot = Vector2{0.5f, 1.0f},
                  .size = size,
                  .position = {0.0f, -top},
                  .fontSize = kFontSize,
                  .text = text});
}

// The button hangs from the frame's bottom edge, so the caller has to leave the lowest 160 units
// free (a margin of 40 and a height of 120). In the 600 high availability dialog the text ends at
// 400 and the button starts at 440.
engine::Button& DialogButton(engine::Scene& scene, GameObject& frame, const char* text,
                             std::function<void()> onClick) {
    return TextButton(scene, frame,
                      {.name = "Button",
                       .anchor = {0.5f, 0.0f},
                       .pivot = Vector2{0.5f, 0.0f},
                       .size = kDialogButtonSize,
                       .position = {0.0f, kDialogMargin}},
                      kButtonColor, text, std::move(onClick));
}

// The card panel
// -------------------------------------------------------------------------------------------------------

// The face of a card: its rarity-tinted frame, the background colour, the artwork, the name and the
// stars, filling `parent`.
struct CardFace {
    // These pointers refer to components owned by the scene. The struct only carries them from
    // Face to the builder, which copies them into a slot view or an inventory view.
    engine::Image* cardImage = nullptr;
    engine::Image* bgColorImage = nullptr;
    engine::Image* artworkImage = nullptr;
    engine::Text* name = nullptr;
    Cards::StarRow stars;
};

// Shared by slots and inventory tiles, which differ only in the measures passed. `nameTop` is the
// upper edge of the name, but `starsTop` is the centre line of the stars: in a slot the artwork
// covers 10 to 62, the name 66 to 106 and the stars 108 to 128 of 140 units.
CardFace Face(engine::Scene& scene, GameObject& parent, Vector2 size, float artwork, float nameTop,
              float starsTop, float starSize) {
    CardFace face;
    // The frame image goes on `parent` itself, the object to which the callers add their Button.
    // Unlike the background and the artwork, its raycast target is not switched off here.
    face.cardImage = &Fill(parent, "ui/panel", kCommonColor);
    GameObject& background = Inset(scene, parent, "Background", kTileInset);
    // The frame's tint and this colour are only starting values; both images are handed back so
    // that the card's own rarity and colour can be applied.
    face.bgColorImage = &Fill(background, "white", kCardBackgroundColors[0]);
    face.bgColorImage->raycastTarget = false;
    face.artworkImage = &Picture(scene, parent, "icon/card",
                                 {.name = "Artwork",
                                  .anchor = {0.5f, 1.0f},
                                  .pivot = Vector2{0.5f, 1.0f},
                                  .size = {artwork, artwork},
                                  .position = {0.0f, -10.0f}});
    face.name = &Label(scene, parent,
                       {.name = "Name",
                        .anchor = {0.5f, 1.0f},
                        .pivot = Vector2{0.5f, 1.0f},
                        .size = {size.x - 2.0f * kTileInset - 4.0f, 40.0f},
                        .position = {0.0f, -nameTop},
                        .fontSize = kTileFontSize,
                        .bestFit = true});
    face.stars = Stars(scene, parent, starsTop, starSize);
    return face;
}

// Builds one active slot as a tile with three full-size layers: the empty caption, the card and
// the lock. Their objects go into cards.slotViews[slot], which lets Cards switch between the
// states without rebuilding anything.
void BuildSlot(engine::Scene& scene, GameObject& panel, Cards& cards, std::size_t slot) {
    const int index = static_cast<int>(slot);
    // The remainder gives the column and the quotient the row. Slot 7 is column 2 of row 1, so x =
    // 26 + 2 * 208 = 442 and y = 140 + 150 = 290.
    const float x = 26.0f + kSlotPitch.x * static_cast<float>(slot % kSlotColumns);
    const float y = kSlotsTop + kSlotPitch.y * static_cast<float>(slot / kSlotColumns);
    GameObject& tile = Rectangle(scene, panel,
                                 {.name = "Slot " + std::to_string(slot),
                                  .anchor = {0.0f, 1.0f},
                                  .size = kSlotSize,
                                  .position = {x, -y}});
    Fill(tile, "ui/slot", kRowColor);

    Cards::SlotView& view = cards.slotViews[slot];
    view.slotObject = &tile;
    GameObject& empty = Inset(scene, tile, "SelectCover", 0.0f);
    Label(scene, empty,
          {.name = "Caption",
           .size = kSlotSize,
           .fontSize = kSmallFontSize,
           .color = kCaptionColor,
           .text = kEmptySlotText});
    view.selectCover = &empty;

    // The card in the slot: a tap takes it out, a long press opens its detail. The tap that ends a long
    // press leaves the selection to the detail it opened.
    GameObject& card = Inset(scene, tile, "Card", 0.0f);
    const CardFace face = Face(scene, card, kSlotSize, 52.0f, 66.0f, 118.0f, 20.0f);
    // The slot number is captured by value because it is a local of this builder, while Cards is
    // captured by reference and used long after the builder has returned.
    card.AddComponent<engine::Button>().AddListener([&cards, index] {
        if (!cards.cardDetailPanelOpenBool) {
            // cardInt is a static of IntSelect, shared by whatever reads the selection, and here
            // it receives a slot number, not a card number. It has to be written before
            // CardPickActive, which takes no argument.
            IntSelect::cardInt = index;
        }
        cards.CardPickActive();
    });
    auto& hold = card.AddComponent<TapAndHold>();
    hold.cards = &cards;
    // For a slot, `number` is the slot's position. activeCardBool marks this case; the inventory
    // tiles leave it alone and store a card index in the same field.
    hold.number = index;
    hold.activeCardBool = true;
    hold.requiredHoldTime = kHoldSeconds;
    view.cardObject = &card;
    view.cardImage = face.cardImage;
    view.bgColorImage = face.bgColorImage;
    view.artworkImage = face.artworkImage;
    view.name = face.name;
    view.stars = face.stars;
    card.SetActive(false);

    // The lock: its button buys the slot at the price that this slot's place in the row sets.
    GameObject& lock = Inset(scene, tile, "LockCover", 0.0f);
    Fill(lock, "ui/slot", kLockedColor);
    // SlotUnlock is called without the slot number, so the same call comes from whichever lock is
    // pressed and Cards itself has to determine which slot is bought.
    lock.AddComponent<engine::Button>().AddListener([&cards] { cards.SlotUnlock(); });
    Picture(scene, lock, "icon/lock",
            {.name = "Lock",
             .anchor = {0.5f, 1.0f},
             .pivot = Vector2{0.5f, 1.0f},
             .size = {54.0f, 54.0f},
             .position = {0.0f, -12.0f}});
    // Read once while building, so the label does not follow later changes. The price table needs
    // an entry for each slot up to Cards::kSlotCount.
    const int cost = card_table::kSlotUnlockCost[slot];
    // The price and the gem meet near the tile's centre: the text is right-aligned and ends at x =
    // 20, the gem starts at 26. Longer prices grow to the left and keep the gap of 6.
    Label(scene, lock,
          {.name = "Cost",
           .anchor = {0.5f, 0.0f},
           .pivot = Vector2{1.0f, 0.0f},
           .size = {120.0f, 50.0f},
           .position = {20.0f, 12.0f},
           .fontSize = kFontSize,
           .color = kHighlightColor,
           .alignment = TextAnchor::MiddleRight,
           .text = std::to_string(cost)});
    Picture(scene, lock, "icon/gem",
            {.name = "Gem",
             .anchor = {0.5f, 0.0f},
             .pivot = Vector2{0.0f, 0.0f},
             .size = kSmallGemSize,
             .position = {26.0f, 15.0f}});
    view.lockCover = &lock;
    // After the build only the first slot's tile is showing; the others exist but stay inactive
    // until they are switched on.
    tile.SetActive(slot == 0);
}

// `card` and `place` are separate numbers: `card` is the card's index and selects the view,
// `place` is only the position in the grid. A card with index 11 built third goes into
// inventoryViews[11] but stands at place 2, at x = 28 + 2 * 172 = 372 and y = 690.
void BuildInventoryTile(engine::Scene& scene, GameObject& panel, Cards& cards, std::size_t card,
                        std::size_t place) {
    const int index = static_cast<int>(card);
    const float x = 28.0f + kTilePitch.x * static_cast<float>(place % kInventoryColumns);
    const float y = kInventoryTop + kTilePitch.y * static_cast<float>(place / kInventoryColumns);
    GameObject& tile = Rectangle(scene, panel,
                                 {.name = "Card " + std::to_string(card),
                                  .anchor = {0.0f, 1.0f},
                                  .size = kTileSize,
                                  .position = {x, -y}});
    Cards::InventoryView& view = cards.inventoryViews[card];
    const CardFace face = Face(scene, tile, kTileSize, 64.0f, 80.0f, 128.0f, 22.0f);
    view.cardObject = &tile;
    view.cardImage = face.cardImage;
    view.bgColorImage = face.bgColorImage;
    view.artworkImage = face.artworkImage;
    view.name = face.name;
    view.stars = face.stars;

    // A tap puts the card into a slot or takes it out; a long press opens its detail.
    auto& select = tile.AddComponent<IntSelect>();
    select.numberSelect = index;
    auto& button = tile.AddComponent<engine::Button>();
    // CardSelect has to run first, because CardPickInventory takes no argument and depends on the
    // selection made before it. The listener keeps a reference to the tile's IntSelect, so that
    // component must keep its address while further components are added to the tile.
    button.AddListener([&cards, &select] {
        select.CardSelect();
        cards.CardPickInventory();
    });
    view.button = &button;
    auto& hold = tile.AddComponent<TapAndHold>();
    hold.cards = &cards;
    // Here the number is a card index, in contrast to the slots, where the same field holds a slot
    // position.
    hold.number = index;
    hold.requiredHoldTime = kHoldSeconds;

    view.countText = &Label(scene, tile,
                            {.name = "Count",
                             .anchor = {0.5f, 0.0f},
                             .pivot = Vector2{0.5f, 0.0f},
                             .size = {kTileSize.x - 20.0f, 30.0f},
                             .position = {0.0f, 8.0f},
                             .fontSize = kTileFontSize,
                             .color = kHighlightColor,
                             .bestFit = true});
    engine::Image& marker = Picture(
        scene, tile, "icon/tick",
        {.name = "ActiveMarker", .anchor = {1.0f, 1.0f}, .size = {40.0f, 40.0f}, .position = {-6.0f, -6.0f}});
    view.activeMarker = &marker.GetGameObject();
    view.activeMarker->SetActive(false);

    GameObject& cover = Inset(scene, tile, "Cover", 0.0f);
    // The cover takes no raycasts of its own, so a press on a covered card is still meant for the
    // tile's button and long press. The level-gate cover works the other way and brings its own
    // button.
    Fill(cover, "ui/panel", kCoverColor).raycastTarget = false;
    Label(scene, cover,
          {.name = "Unknown",
           .size = kTileSize,
           .fontSize = kTitleFontSize,
           .color = kCaptionColor,
           .text = "?"});
    view.cover = &cover;
}

// The buttons over the gated cards: each names the level the card waits for and opens its explanation.
void BuildNotAvailableButton(engine::Scene& scene, Cards& cards, const card_table::LevelGate& gate,
                             std::function<void()> onClick) {
    // The gate's card index is used without a range check, so each gate in the table must name a
    // card below Cards::kCardCount.
    const auto card = static_cast<std::size_t>(gate.card);
    GameObject* tile = cards.inventoryViews[card].cardObject;
    // A card without a tile gets no button. This also means that calling this before the inventory
    // is built would silently leave the gated cards uncovered.
    if (tile == nullptr) {
        return;
    }
    GameObject& object = Inset(scene, *tile, "NotAvailable", 0.0f);
    // The raycast target is left on here, since this image is the clickable area of the button
    // added next.
    Fill(object, "ui/panel", kNotAvailableColor);
    object.AddComponent<engine::Button>().AddListener(std::move(onClick));
    Picture(scene, object, "icon/lock",
            {.name = "Lock",
             .anchor = {0.5f, 1.0f},
             .pivot = Vector2{0.5f, 1.0f},
             .size = {60.0f, 60.0f},
             .position = {0.0f, -20.0f}});
    // The gate stores the level that has to be exceeded, so the text shows one more: a gate with
    // `above` at 10 reads "Level 11".
    Label(scene, object,
          {.name = "Level",
           .anchor = {0.5f, 0.0f},
           .pivot = Vector2{0.5f, 0.0f},
           .size = {kTileSize.x - 16.0f, 60.0f},
           .position = {0.0f, 20.0f},
           .fontSize = kTileFontSize,
           .color = kCaptionColor,
           .bestFit = true,
           .text = "Level " + std::to_string(static_cast<long long>(gate.above) + 1)});
    // Stored by card index like the inventory views, so the entries of cards without a gate are
    // not touched here.
    cards.notAvailableButtonObject[card] = &object;
}

// Lays the panel out from top to bottom: header, slots, hint, collection, and the buy button at
// the bottom edge. The level-gate buttons come after the collection because they are attached to
// its tiles.
void BuildCardPanel(engine::Scene& scene, Cards& cards) {
    GameObject& root = WindowRoot(scene, "CardPanel", kCardPanelSortingOrder, cards.cardPanel);
    GameObject& panel = MainPanelBackground(scene, root);
    MainPanelHeader(scene, panel, kHeaderHeight, kTitleFontSize, kPanelTitle,
                    [&cards] { cards.CardPanelClose(); });
    // `y` is the distance below the panel's top, given as a positive number and negated inside, as
    // with the dialog texts.
    const auto caption = [&](const char* name, const char* text, float y) {
        Label(scene, panel,
              {.name = name,
               .anchor = {0.0f, 1.0f},
               .size = {600.0f, kCaptionHeight},
               .position = {30.0f, -y},
               .fontSize = kFontSize,
               .color = kCaptionColor,
               .alignment = TextAnchor::MiddleLeft,
               .text = text});
    };
    caption("SlotsCaption", kSlotsCaption, kHeaderHeight);
    for (std::size_t slot = 0; slot < Cards::kSlotCount; ++slot) {
        BuildSlot(scene, panel, cards, slot);
    }
    engine::Text& hint = Label(scene, panel,
                               {.name = "TapAndHoldHint",
                                .anchor = {0.5f, 1.0f},
                                .pivot = Vector2{0.5f, 1.0f},
                                .size = {1000.0f, kHintHeight},
                                .position = {0.0f, -kHintTop},
                                .fontSize = kSmallFontSize,
                                .color = kHighlightColor,
                                .text = kHintText});
    cards.tapAndHoldTextObject = &hint.GetGameObject();
    // The hint starts hidden although its strip of 45 units stays reserved, so showing it does not
    // shift the collection.
    cards.tapAndHoldTextObject->SetActive(false);

    caption("InventoryCaption", kInventoryCaption, kInventoryCaptionTop);
    // The coded cards in catalogue order; the other indices get a tile that the catalogue hides.
    std::size_t place = 0;
    // Each index in the catalogue has to be distinct and below Cards::kCardCount: a repeated one
    // would overwrite the first tile's view and leave that tile on the panel with nothing pointing
    // to its parts.
    for (const card_table::CardDef& def : card_table::kCards) {
        BuildInventoryTile(scene, panel, cards, static_cast<std::size_t>(def.index), place++);
    }
    for (std::size_t card = 0; card < Cards::kCardCount; ++card) {
        // A null cardObject means that the catalogue loop built no tile for this index, which
        // relies on the views being null when the build starts. The filler tiles give the
        // remaining indices valid pointers, and as `place` counts on, they stand behind the
        // catalogue's cards.
        if (cards.inventoryViews[card].cardObject == nullptr) {
            BuildInventoryTile(scene, panel, cards, card, place++);
            cards.inventoryViews[card].cardObject->SetActive(false);
        }
    }
    // The gates are matched to their handlers by position in kLevelGates, not by card index.
    // Reordering the table without these four calls would open the wrong explanation; note that
    // card 28 comes before card 27.
    BuildNotAvailableButton(scene, cards, card_table::kLevelGates[0],
                            [&cards] { cards.OpenAvailableCardDetail_Card11(); });
    BuildNotAvailableButton(scene, cards, card_table::kLevelGates[1],
                            [&cards] { cards.OpenAvailableCardDetail_Card13(); });
    BuildNotAvailableButton(scene, cards, card_table::kLevelGates[2],
                            [&cards] { cards.OpenAvailableCardDetail_Card28(); });
    BuildNotAvailableButton(scene, cards, card_table::kLevelGates[3],
                            [&cards] { cards.OpenAvailableCardDetail_Card27(); });

    // The "20" is only the first text. The last argument stores the caption in buyCardButtonText,
    // through which the displayed price can be changed.
    engine::Button& buy = TextButton(
        scene, panel,
        {.name = "BuyCardButton",
         .anchor = {0.5f, 0.0f},
         .pivot = Vector2{0.5f, 0.0f},
         .size = kBuyButtonSize,
         .position = {0.0f, kBuyButtonBottom}},
        kButtonColor, "20", [&cards] { cards.BuyCard(); }, &cards.buyCardButtonText);
    Picture(scene, buy.GetGameObject(), "icon/gem",
            {.name = "Gem", .anchor = {1.0f, 0.5f}, .size = {64.0f, 64.0f}, .position = {-30.0f, 0.0f}});
    Label(scene, buy.GetGameObject(),
          {.name = "Caption",
           .anchor = {0.0f, 0.5f},
           .size = {150.0f, 60.0f},
           .position = {20.0f, 0.0f},
           .fontSize = kSmallFontSize,
           .alignment = TextAnchor::MiddleLeft,
           .text = "Buy card"});
    cards.buyCardButton = &buy;
}

// The detail panel
// -------------------------------------------------------------------------------------------------------

// One of the two level lists: six rows of a "Level n" label and the level's text.
engine::RectTransform& LevelList(engine::Scene& scene, GameObject& frame, Cards& cards, std::size_t first,
                                 float x, float width, GameObject*& object) {
    GameObject& list = Rectangle(scene, frame,
                                 {.name = "Levels " + std::to_string(first + 1),
                                  .anchor = {0.5f, 1.0f},
                                  .pivot = Vector2{0.5f, 1.0f},
                                  .size = {width, kLevelListSize.y},
                                  .position = {x, -kLevelListTop}});
    Fill(list, "ui/slot", kRowColor).raycastTarget = false;
    // Hands the list's object back next to the returned RectTransform: the object serves to show
    // or hide the list, the transform to move and resize it.
    object = &list;
    for (std::size_t row = 0; row < Cards::kLevelRows; ++row) {
        // `first` is 0 for the left list and Cards::kLevelRows for the right one. Row 2 of the
        // right list is entry 8 and reads "Level 9", so both lists fill one shared array without
        // overlapping.
        const std::size_t entry = first + row;
        const float y = -10.0f - kLevelRowHeight * static_cast<float>(row);
        cards.detail.levelLabels[entry] = &Label(scene, list,
                                                 {.name = "Label " + std::to_string(entry + 1),
                                                  .anchor = {0.0f, 1.0f},
                                                  .size = {150.0f, kLevelRowHeight},
                                                  .position = {16.0f, y},
                                                  .fontSize = kSmallFontSize,
                                                  .color = kTextGreyColor,
                                                  .alignment = TextAnchor::MiddleLeft,
                                                  .text = "Level " + std::to_string(entry + 1)});
        // The value fills the rest of the row, so a wider list gives the longer texts room.
        GameObject& cell = Rectangle(scene, list,
                                     {.name = "Value " + std::to_string(entry + 1),
                                      .anchor = {0.0f, 1.0f},
                                      .anchorMax = Vector2{1.0f, 1.0f},
                                      .pivot = Vector2{1.0f, 1.0f},
                                      .size = {-176.0f, kLevelRowHeight},
                                      .position = {-16.0f, y}});
        // The cell is anchored to both sides of the list, so its width is the list's width less
        // 176. It measures 184 in the first list and 264 in the second, and grows to 364 when the
        // wide layout sets the second list to 540.
        auto& value = cell.AddComponent<engine::Text>();
        value.fontSize = kSmallFontSize;
        value.color = kTextGreyColor;
        value.bold = true;
        value.alignment = TextAnchor::MiddleRight;
        value.bestFit = true;
        // Long level texts may shrink to half size, 13 instead of 26, before they no longer fit.
        value.resizeTextMinSize = kSmallFontSize / 2;
        value.raycastTarget = false;
        cards.detail.levelValues[entry] = &value;
    }
    // Dereferenced without a test, which requires that Rectangle gave the list a RectTransform.
    return *list.GetComponent<engine::RectTransform>();
}

// The sub-panel occupies the strip of the detail frame from 1000 to 1520 below its top. That strip
// lies outside the short frame, so the sub-panel belongs with one of the two layouts of height
// 1560.
void BuildMasterySubPanel(engine::Scene& scene, GameObject& frame, Cards& cards) {
    Cards::DetailView& detail = cards.detail;
    GameObject& panel = Rectangle(scene, frame,
                                  {.name = "MasterySubPanel",
                                   .anchor = {0.5f, 1.0f},
                                   .pivot = Vector2{0.5f, 1.0f},
                                   .size = kMasterySize,
                                   .position = {0.0f, -kMasteryTop}});
    Fill(panel, "ui/panel", kRowColor).raycastTarget = false;
    detail.masterySubPanel = &panel;
    detail.masteryTitle = &Label(scene, panel,
                                 {.name = "Title",
                                  .anchor = {0.5f, 1.0f},
                                  .pivot = Vector2{0.5f, 1.0f},
                                  .size = {kMasterySize.x - 40.0f, 70.0f},
                                  .position = {0.0f, -14.0f},
                                  .fontSize = kFontSize,
                                  .color = kHighlightColor,
                                  .bestFit = true});
    // Mastery levels 1-3 in the left column, 4-6 in the right.
    for (std::size_t row = 0; row < Cards::kLevelRows; ++row) {
        // The row number picks the column and its remainder by three the line. Row 4 (mastery 5)
        // goes to the right at x = 210 + 10 = 220 and y = -100 - 60 = -160. The two columns keep
        // 20 units between them.
        const float x = row < 3 ? -kMasteryRowSize.x * 0.5f - 10.0f : kMasteryRowSize.x * 0.5f + 10.0f;
        const float y = -100.0f - kMasteryRowSize.y * static_cast<float>(row % 3);
        GameObject& line = Rectangle(scene, panel,
                                     {.name = "Mastery " + std::to_string(row + 1),
                                      .anchor = {0.5f, 1.0f},
                                      .pivot = Vector2{0.5f, 1.0f},
                                      .size = kMasteryRowSize,
                                      .position = {x, y}});
        // The row's object is kept in addition to its two texts, so that a whole line can be
        // switched at once.
        detail.masteryRows[row] = &line;
        detail.masteryLabels[row] = &Label(scene, line,
                                           {.name = "Label",
                                            .anchor = {0.0f, 0.5f},
                                            .size = {200.0f, kMasteryRowSize.y},
                                            .position = {10.0f, 0.0f},
                                            .fontSize = kSmallFontSize,
                                            .color = kTextGreyColor,
                                            .alignment = TextAnchor::MiddleLeft,
                                            .text = "Mastery " + std::to_string(row + 1)});
        detail.masteryValues[row] = &Label(scene, line,
                                           {.name = "Value",
                                            .anchor = {1.0f, 0.5f},
                                            .size = {200.0f, kMasteryRowSize.y},
                                            .position = {-10.0f, 0.0f},
                                            .fontSize = kSmallFontSize,
                                            .color = kTextGreyColor,
                                            .alignment = TextAnchor::MiddleRight,
                                            .bestFit = true});
    }

    // Put together by hand and not with TextButton, because its right end shows one of two
    // contents: the price with a gem, or the text for the highest mastery. The button's centre is
    // at -200 and that of the info button at 200, which leaves 40 between them.
    GameObject& buy = Rectangle(scene, panel,
                                {.name = "BuyMasteryButton",
                                 .anchor = {0.5f, 0.0f},
                                 .pivot = Vector2{0.5f, 0.0f},
                                 .size = kMasteryButtonSize,
                                 .position = {-kMasteryButtonSize.x * 0.5f - 20.0f, 30.0f}});
    Fill(buy, "ui/button", kButtonColor);
    detail.buyMasteryButton = &buy.AddComponent<engine::Button>();
    detail.buyMasteryButton->AddListener([&cards] { cards.BuyMastery(); });
    Label(scene, buy,
          {.name = "Caption",
           .anchor = {0.0f, 0.5f},
           .size = {150.0f, 60.0f},
           .position = {20.0f, 0.0f},
           .fontSize = kSmallFontSize,
           .alignment = TextAnchor::MiddleLeft,
           .text = "Mastery"});
    engine::Text& cost = Label(scene, buy,
                               {.name = "Cost",
                                .anchor = {1.0f, 0.5f},
                                .size = {110.0f, 60.0f},
                                .position = {-80.0f, 0.0f},
                                .fontSize = kFontSize,
                                .alignment = TextAnchor::MiddleRight,
                                .text = std::to_string(card_table::kMasteryCost)});
    // The price and the gem are stored as two objects because both have to disappear when the MAX
    // text takes their place.
    detail.buyMasteryCostObject = &cost.GetGameObject();
    detail.buyMasteryGemObject =
        &Picture(scene, buy, "icon/gem",
                 {.name = "Gem", .anchor = {1.0f, 0.5f}, .size = {56.0f, 56.0f}, .position = {-20.0f, 0.0f}})
             .GetGameObject();
    engine::Text& maxed = Label(scene, buy,
                                {.name = "MaxReached",
                                 .anchor = {1.0f, 0.5f},
                                 .size = {160.0f, 60.0f},
                                 .position = {-20.0f, 0.0f},
                                 .fontSize = kFontSize,
                                 .color = kHighlightColor,
                                 .alignment = TextAnchor::MiddleRight,
                                 .text = kMasteryMaxText});
    detail.masteryMaxReachedObject = &maxed.GetGameObject();
    // The initial state is the price with its gem; the MAX text shares their space and would
    // otherwise be drawn together with them.
    detail.masteryMaxReachedObject->SetActive(false);

    // TextButton writes the caption's address into this local, which is then stored in the detail
    // view. The caption starts empty, so the button shows no text until one is set.
    engine::Text* moreInfo = nullptr;
    TextButton(
        scene, panel,
        {.name = "MoreInfoButton",
         .anchor = {0.5f, 0.0f},
         .pivot = Vector2{0.5f, 0.0f},
         .size = kMasteryButtonSize,
         .position = {kMasteryButtonSize.x * 0.5f + 20.0f, 30.0f}},
        scene_values::kTipPanelColor, "", [&cards] { cards.OpenMasteryDetailPanel(); }, &moreInfo);
    detail.moreInfoText = moreInfo;
    // Hidden at first, to agree with the short frame height that the detail panel is built with.
    panel.SetActive(false);
}

// Builds one window that is reused for whichever card is opened. Only its frame, captions and row
// labels are fixed here; the card-specific texts, images and stars are reached through
// cards.detail.
void BuildDetailPanel(engine::Scene& scene, Cards& cards) {
    GameObject& frame = Dialog(scene, "CardDetailPanel", kCardDetailPanelSortingOrder,
                               {kDetailWidth, kDetailShortHeight}, cards.cardDetailPanel);
    Cards::DetailView& detail = cards.detail;
    // The frame's transform is kept because changing the layout changes the frame's height. The
    // parts are anchored to the top centre, so they hold their distance from the upper edge when
    // it does.
    detail.generalPanel = frame.GetComponent<engine::RectTransform>();

    GameObject& header = Rectangle(scene, frame,
                                   {.name = "Header",
                                    .anchor = {0.5f, 1.0f},
                                    .pivot = Vector2{0.5f, 1.0f},
                                    .size = {kDetailWidth, kDetailHeaderHeight}});
    // backgroundImage is the strip behind the name, not the background of the whole window;
    // bgColorImage, set further down, is the box behind the artwork.
    detail.backgroundImage = &Fill(header, "white", kCommonColor);
    detail.backgroundImage->raycastTarget = false;
    detail.name = &Label(scene, header,
                         {.name = "Name",
                          .size = {kDetailWidth - 220.0f, kDetailHeaderHeight},
                          .fontSize = kTitleFontSize,
                          .bestFit = true});
    DialogCloseButton(scene, frame, [&cards] { cards.CardDetailPanelClose(); });

    GameObject& artworkBox = Rectangle(scene, frame,
                                       {.name = "ArtworkBox",
                                        .anchor = {0.5f, 1.0f},
                                        .pivot = Vector2{0.5f, 1.0f},
                                        .size = kArtworkBoxSize,
                                        .position = {kArtworkBoxX, -kArtworkBoxTop}});
    detail.bgColorImage = &Fill(artworkBox, "ui/panel", kCardBackgroundColors[0]);
    detail.bgColorImage->raycastTarget = false;
    detail.artworkImage = &Picture(scene, artworkBox, "icon/card",
                                   {.name = "Artwork",
                                    .anchor = {0.5f, 1.0f},
                                    .pivot = Vector2{0.5f, 1.0f},
                                    .size = {180.0f, 180.0f},
                                    .position = {0.0f, -20.0f}});
    // The stars are children of the artwork box, so the 240 counts from the box's top: the artwork
    // ends at 200 and the stars reach from 224 to 256 of its 290 units.
    detail.stars = Stars(scene, artworkBox, 240.0f, 32.0f);

    detail.rarityText = &Label(scene, frame,
                               {.name = "Rarity",
                                .anchor = {0.5f, 1.0f},
                                .pivot = Vector2{0.5f, 1.0f},
                                .size = {kDescriptionSize.x, 60.0f},
                                .position = {kDescriptionX, -kArtworkBoxTop},
                                .fontSize = kFontSize,
                                .alignment = TextAnchor::MiddleLeft});
    detail.descriptionText = &Label(scene, frame,
                                    {.name = "Description",
                                     .anchor = {0.5f, 1.0f},
                                     .pivot = Vector2{0.5f, 1.0f},
                                     .size = kDescriptionSize,
                                     .position = {kDescriptionX, -kDescriptionTop},
                                     .fontSize = kFontSize,
                                     .alignment = TextAnchor::UpperLeft});
    // The text and its transform are stored separately: the text receives the description, the
    // transform is needed for the description values of a layout.
    detail.descriptionRect = detail.descriptionText->GetGameObject().GetComponent<engine::RectTransform>();

    // LevelList requires somewhere to put the list's object. For the first list it is dropped,
    // since only the second has a field for its object in the detail view.
    GameObject* firstListObject = nullptr;
    detail.firstList = &LevelList(scene, frame, cards, 0, kFirstListX, kFirstListWidth, firstListObject);
    detail.secondList = &LevelList(scene, frame, cards, Cards::kLevelRows, kSecondListX, kLevelListSize.x,
                                   detail.secondListObject);

    Label(scene, frame,
          {.name = "CopiesCaption",
           .anchor = {0.5f, 1.0f},
           .pivot = Vector2{1.0f, 1.0f},
           .size = {300.0f, 60.0f},
           .position = {-10.0f, -kCopiesTop},
           .fontSize = kFontSize,
           .color = kCaptionColor,
           .alignment = TextAnchor::MiddleRight,
           .text = kCopiesCaption});
    detail.copyCountText = &Label(scene, frame,
                                  {.name = "CopyCount",
                                   .anchor = {0.5f, 1.0f},
                                   .pivot = Vector2{0.0f, 1.0f},
                                   .size = {400.0f, 60.0f},
                                   .position = {10.0f, -kCopiesTop},
                                   .fontSize = kFontSize,
                                   .alignment = TextAnchor::MiddleLeft,
                                   .bestFit = true});
    detail.alertText = &Label(scene, frame,
                              {.name = "Alert",
                               .anchor = {0.5f, 1.0f},
                               .pivot = Vector2{0.5f, 1.0f},
                               .size = {800.0f, 60.0f},
                               .position = {0.0f, -kAlertTop},
                               .fontSize = kFontSize,
                               .color = kHighlightColor});
    detail.alertObject = &detail.alertText->GetGameObject();
    // The alert keeps its place between the copies line and the frame's lower edge but starts
    // hidden, so it appears without moving anything.
    detail.alertObject->SetActive(false);

    BuildMasterySubPanel(scene, frame, cards);

    // This layout repeats the values used for building the parts above, so applying it restores
    // the panel as built. The y values are negative because they are positions below the frame's
    // top.
    const Cards::DetailLayout shortLayout{.panelHeight = kDetailShortHeight,
                                          .secondListWidth = kLevelListSize.x,
                                          .firstListX = kFirstListX,
                                          .firstListY = -kLevelListTop,
                                          .secondListX = kSecondListX,
                                          .secondListY = -kLevelListTop,
                                          .descriptionHeight = kDescriptionSize.y,
                                          .descriptionX = kDescriptionX,
                                          .descriptionY = -kDescriptionTop};
    // The wide layout differs from the short one in the frame's height, both list positions and
    // the second list's width; the description and the vertical positions are inherited by the
    // copy.
    Cards::DetailLayout wideLayout = shortLayout;
    wideLayout.panelHeight = kDetailTallHeight;
    wideLayout.secondListWidth = kWideSecondListWidth;
    wideLayout.firstListX = kWideFirstListX;
    wideLayout.secondListX = kWideSecondListX;
    // The tall layout changes only the frame's height, so the lists stay where the short layout
    // has them and the extra 560 units open up below.
    Cards::DetailLayout tallLayout = shortLayout;
    tallLayout.panelHeight = kDetailTallHeight;
    // The layouts are told apart by position alone: 0 is short, 1 is wide and 2 is tall. Whatever
    // picks a layout depends on this order.
    cards.detailLayouts = {shortLayout, wideLayout, tallLayout};
}

// The small windows
// -------------------------------------------------------------------------------------------------------

void BuildIntroPanel(engine::Scene& scene, Cards& cards) {
    // The intro dialog gets no close button, so the claim button is the only control built into
    // its frame. The text ends 560 below the top and the button starts at 600.
    GameObject& frame =
        Dialog(scene, "CardIntroPanel", kCardIntroPanelSortingOrder, kIntroSize, cards.cardIntroPanel);
    DialogTitle(scene, frame, kIntroSize.x, kIntroTitle);
    Picture(scene, frame, "icon/card",
            {.name = "Icon",
             .anchor = {0.5f, 1.0f},
             .pivot = Vector2{0.5f, 1.0f},
             .size = kDialogIconSize,
             .position = {0.0f, -150.0f}});
    DialogText(scene, frame, {kIntroSize.x - 100.0f, 260.0f}, 300.0f, kIntroText);
    DialogButton(scene, frame, kIntroButton, [&cards] { cards.CardClaimIntroBonus(); });
}

// Needs both managers because both hold a pointer to this window, while opening and closing go
// through Cards.
void BuildMasteryDetailPanel(engine::Scene& scene, Cards& cards, UIManager& uiManager) {
    GameObject& frame = Dialog(scene, "MasteryDetailPanel", kMasteryDetailPanelSortingOrder, kMasteryInfoSize,
                               cards.masteryDetailPanel);
    // Has to follow Dialog, which fills cards.masteryDetailPanel; copied earlier, UIManager would
    // keep the pointer's previous value.
    uiManager.MasteryMoreInfo = cards.masteryDetailPanel;
    DialogTitle(scene, frame, kMasteryInfoSize.x, kMasteryInfoTitle);
    Picture(scene, frame, "icon/star",
            {.name = "Icon",
             .anchor = {0.5f, 1.0f},
             .pivot = Vector2{0.5f, 1.0f},
             .size = kDialogIconSize,
             .position = {0.0f, -150.0f}});
    DialogText(scene, frame, {kMasteryInfoSize.x - 100.0f, 240.0f}, 300.0f, kMasteryInfoText);
    DialogCloseButton(scene, frame, [&cards] { cards.CloseMasteryDetailPanel(); });
    // The OK button and the corner button call the same method, so there is a single way of
    // closing to maintain.
    DialogButton(scene, frame, kOkText, [&cards] { cards.CloseMasteryDetailPanel(); });
}

// One dialog serves all the gated cards. What varies is which rarity line is shown and the
// requirement text, and both are reachable through Cards.
void BuildAvailableCardDetailPanel(engine::Scene& scene, Cards& cards) {
    GameObject& frame = Dialog(scene, "AvailableCardDetailPanel", kAvailableCardDetailPanelSortingOrder,
                               kAvailableSize, cards.availableCardDetailPanel);
    DialogTitle(scene, frame, kAvailableSize.x, kAvailableTitle);
    const engine::Color rarityColors[] = {kCommonColor, kRareColor, kEpicColor};
    // The loop runs over the size of the Cards array, while the colours and captions have three
    // entries each. The array must not grow beyond three without extending both.
    for (std::size_t rarity = 0; rarity < cards.availableCardSubPanels.size(); ++rarity) {
        engine::Text& label = Label(scene, frame,
                                    {.name = std::string("SubPanel ") + std::to_string(rarity),
                                     .anchor = {0.5f, 1.0f},
                                     .pivot = Vector2{0.5f, 1.0f},
                                     .size = {kAvailableSize.x - 100.0f, 70.0f},
                                     .position = {0.0f, -150.0f},
                                     .fontSize = kFontSize,
                                     .color = rarityColors[rarity],
                                     .text = kRarityCaptions[rarity]});
        cards.availableCardSubPanels[rarity] = &label.GetGameObject();
        // The rarity lines lie on top of each other at the same position, so they all start hidden
        // and at most one should be shown at a time.
        label.GetGameObject().SetActive(false);
    }
    // Created empty, because the requirement depends on the card whose gate button was pressed.
    cards.availableCardRequirementText =
        &DialogText(scene, frame, {kAvailableSize.x - 100.0f, 160.0f}, 240.0f, "");
    DialogCloseButton(scene, frame, [&cards] { cards.CloseAvailableCardDetailPanel(); });
    DialogButton(scene, frame, kOkText, [&cards] { cards.CloseAvailableCardDetailPanel(); });
}

// Takes no Cards: the window's pointer and its close method belong to UIManager, which keeps the
// dialog usable for purchases other than cards.
void BuildNotEnoughGemsPanel(engine::Scene& scene, UIManager& uiManager) {
    GameObject& frame = Dialog(scene, "NotEnoughGemsPanel", kNotEnoughGemsPanelSortingOrder,
                               kNotEnoughGemsSize, uiManager.notEnoughGemsPanel);
    DialogTitle(scene, frame, kNotEnoughGemsSize.x, kNotEnoughGemsTitle);
    Picture(scene, frame, "icon/gem",
            {.name = "Icon",
             .anchor = {0.5f, 1.0f},
             .pivot = Vector2{0.5f, 1.0f},
             .size = kDialogIconSize,
             .position = {0.0f, -150.0f}});
    DialogText(scene, frame, {kNotEnoughGemsSize.x - 100.0f, 140.0f}, 300.0f, kNotEnoughGemsText);
    DialogCloseButton(scene, frame, [&uiManager] { uiManager.NotEnoughGemsPanelClose(); });
    DialogButton(scene, frame, kOkText, [&uiManager] { uiManager.NotEnoughGemsPanelClose(); });
}

}  // namespace

// Expects the managers to exist already and fills their fields directly. The values set first
// (sprites and colours) do not depend on the windows, but the pointers stored afterwards are
// available only once the matching builder has run.
void Build(engine::Scene& scene, const SceneManagers& managers) {
    Cards& cards = managers.cards;
    UIManager& uiManager = managers.uiManager;
    // Entry 0 is the normal star and entry 1 the mastery star, in step with StarsColor on the next
    // line. Both use the same sprite, so only the colour tells them apart.
    cards.StarsSprite = {"icon/star", "icon/star"};
    cards.StarsColor = {kStarColor, kMasteryStarColor};
    cards.cardBGColors = {kCardBackgroundColors[0], kCardBackgroundColors[1], kCardBackgroundColors[2],
                          kCardBackgroundColors[3]};
    cards.commonColor = kCommonColor;
    cards.rareColor = kRareColor;
    cards.epicColor = kEpicColor;
    cards.textGreyColor = kTextGreyColor;
    cards.textWhiteColor = kTextWhiteColor;
    cards.textBlueColor = kTextBlueColor;

    BuildCardPanel(scene, cards);
    // Both managers refer to the same window. The copy has to come after BuildCardPanel, which is
    // where cards.cardPanel receives its value.
    uiManager.cardPanel = cards.cardPanel;
    BuildDetailPanel(scene, cards);
    BuildIntroPanel(scene, cards);
    BuildMasteryDetailPanel(scene, cards, uiManager);
    BuildAvailableCardDetailPanel(scene, cards);
    BuildNotEnoughGemsPanel(scene, uiManager);
}

}  // namespace game::card_panels
