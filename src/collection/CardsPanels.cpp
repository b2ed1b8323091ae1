// The card windows of Cards: the card panel with the active slots and the inventory, a card's detail
// with its mastery sub-panel, the mastery information window, the introduction bonus and the panel that
// names the level a gated card needs; and the description text of every card.
#include <string>

#include "collection/Cards.h"
#include "collection/cardtable.h"
#include "core/Main.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Localization.h"
#include "engine/NumberFormat.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "ui/IntSelect.h"
#include "ui/UIManager.h"
#include "ui/Window.h"
#include "ui/widgetstate.h"

namespace game {

namespace {

using widget_state::IsOpen;
using widget_state::SetActive;
using widget_state::SetColor;
using widget_state::SetText;

// Localization terms.
constexpr int kNewCardTerm = 110;
constexpr int kLevelUpTerm = 111;
constexpr int kMaxCopiesTerm = 112;
// Indexed directly by a card's rarity number, so the order has to follow the rarity values in
// card_table. CardDetailPanelOpen checks the range against kRarityCount before it reads here.
constexpr int kRarityTerms[] = {113, 114, 115};
constexpr int kMoreInfoTerm = 686;
constexpr int kRequiredLevelTerm = 806;

// The tutorial tip (and arrow) that points at the card tab.
constexpr std::size_t kCardTip = 3;

// The available-card sub-panels: common gated cards and epic gated cards.
constexpr std::size_t kCommonGateSubPanel = 0;
constexpr std::size_t kRareGateSubPanel = 1;
constexpr std::size_t kEpicGateSubPanel = 2;

// The detail layouts.
constexpr std::size_t kShortLayout = 0;
constexpr std::size_t kWideTallLayout = 1;
constexpr std::size_t kTallLayout = 2;

// These four cards use the wide variant of the tall detail layout once their mastery is shown.
// Nothing else in the detail depends on this list.
bool HasSecondTier(std::size_t card) {
    return card == kCardBallSpeed || card == kCardSplashSize || card == kCardInterest || card == kCardLaser;
}

// The selection and the slot contents are plain ints that may hold no card. Callers test them here
// before casting to std::size_t and indexing the card arrays.
bool ValidCard(int card) {
    return card >= 0 && static_cast<std::size_t>(card) < Cards::kCardCount;
}

}  // namespace

// Any rarity other than rare and epic falls back to the common color, so an unexpected number
// still paints the card.
engine::Color Cards::RarityColor(int rarity) const {
    switch (rarity) {
        case card_table::kRare:
            return rareColor;
        case card_table::kEpic:
            return epicColor;
        default:
            return commonColor;
    }
}

// The caller supplies the text for a card that takes no more copies, because the inventory writes
// a short word and the detail a localized one. Otherwise the result is copies held over copies
// needed at the present level: 3 held with 5 needed gives "3/5". A level outside the table shows 0
// as the need instead of reading past the array.
std::string Cards::CountText(std::size_t card, const std::string& maxed) const {
    if (!CanTakeCopy(card)) {
        return maxed;
    }
    const int level = cardLevel[card];
    const int needed = level >= 0 && static_cast<std::size_t>(level) < kLevelColumns
                           ? cardCountMax[static_cast<std::size_t>(level)]
                           : 0;
    return std::to_string(cardCount[card]) + "/" + std::to_string(needed);
}

// One row of stars shows two ranges of levels. Up to kLevelWithoutMastery the level is the number
// of visible stars, all in look 0. Above it the whole row is visible and the excess turns stars to
// look 1 from the left: two levels above the limit gives two stars in look 1 and the rest in look
// 0. Level 0 hides the row.
void Cards::ShowStars(const StarRow& row, int level) const {
    const int shown = level <= card_table::kLevelWithoutMastery ? level : static_cast<int>(kStars);
    const int mastered =
        level > card_table::kLevelWithoutMastery ? level - card_table::kLevelWithoutMastery : 0;
    for (std::size_t star = 0; star < kStars; ++star) {
        const int position = static_cast<int>(star);
        SetActive(row.objects[star], position < shown);
        if (engine::Image* image = row.images[star]) {
            const std::size_t look = position < mastered ? 1 : 0;
            image->sprite = StarsSprite[look];
            image->color = StarsColor[look];
        }
    }
}

// The card panel
// ----------------------------------------------------------------------------------

void Cards::CardPanelOpen() {
    // The same call works as a toggle: with the panel already open it closes it and skips all the
    // refreshing below. The click and the bottom buttons at the end belong to both directions.
    if (IsOpen(cardPanel)) {
        cardPanel->Close();
        cardPanelOpenBool = false;
    } else {
        // The other windows are closed before this one opens, so that nothing closed here can undo
        // the opening.
        if (uiManager != nullptr) {
            uiManager->CloseAll();
        }
        if (cardPanel != nullptr) {
            cardPanel->Open();
        }
        // The gates depend on the highest level reached, which may have risen since the last
        // opening, so they are computed again before the loop reads cardAvailable.
        CheckAvailableCards();
        for (const card_table::LevelGate& gate : card_table::kLevelGates) {
            const auto card = static_cast<std::size_t>(gate.card);
            SetActive(notAvailableButtonObject[card], !cardAvailable[card]);
        }
        cardPanelOpenBool = true;
        ++cardPanelOpenCount;
        CardPanelUpdate();
        // Only CardClaimIntroBonus sets cardFirstOpenBool in these methods, so the introduction
        // comes back at each opening until its bonus is claimed, not just at the first one.
        if (!cardFirstOpenBool && cardIntroPanel != nullptr) {
            cardIntroPanel->Open();
        }
        // The hint needs at least one bought card to be of use, and it stays away once
        // cardTapAndHoldTip is set.
        SetActive(tapAndHoldTextObject, cardsBoughtTotal >= 1 && !cardTapAndHoldTip);
        if (main != nullptr) {
            // Opening the panel is what the tip asks for, so it is marked as done and its arrow
            // hidden. The arrow list may be shorter than the tip number, hence the size check.
            main->tipBool[kCardTip] = true;
            if (kCardTip < main->tipArrow.size()) {
                SetActive(main->tipArrow[kCardTip], false);
            }
        }
    }
    PlayClick();
    // Comes after cardPanelOpenBool has its new value in both branches, so the buttons are
    // refreshed against the final state.
    if (uiManager != nullptr) {
        uiManager->BottomButtonsUpdate();
    }
}

// Unlike CardPanelOpen this only closes. The flag is cleared even when the window is already shut,
// which keeps the two from drifting apart.
void Cards::CardPanelClose() {
    if (IsOpen(cardPanel)) {
        cardPanel->Close();
    }
    cardPanelOpenBool = false;
    PlayClick();
    if (uiManager != nullptr) {
        uiManager->BottomButtonsUpdate();
    }
}

// Redraws the whole panel from the card state, so anything that changes levels, copies, slots or
// masteries calls it afterwards. The benefits, the gates and the maxed flags are recomputed first,
// gates before flags as in BuyCard, and the views are filled from the result.
void Cards::CardPanelUpdate() {
    if (uiManager != nullptr) {
        uiManager->GemUpdate();
    }
    CalculateBenefits();
    CheckAvailableCards();
    CalculateMaxedFlags();

    // Every unlocked slot, and the first locked one with its lock (and its price).
    for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
        SlotView& view = slotViews[slot];
        const int index = static_cast<int>(slot);
        // With 3 slots unlocked, slots 0 to 2 are open, slot 3 appears under its lock and slot 4
        // onwards is hidden. Once every slot is unlocked no index equals slotsUnlocked, so no lock
        // remains.
        SetActive(view.slotObject, index <= slotsUnlocked);
        const bool unlocked = index < slotsUnlocked;
        SetActive(view.lockCover, !unlocked);
        // Taking a card out clears only the assigned flag and leaves the old number in
        // slotCardInt, so the number means something only together with the flag. The range check
        // guards the array accesses below.
        const bool filled = unlocked && slotCardAssignedBool[slot] && ValidCard(slotCardInt[slot]);
        SetActive(view.selectCover, unlocked && !filled);
        SetActive(view.cardObject, filled);
        // An empty or locked slot keeps its old name and colors. That does no harm because
        // cardObject, which was just hidden, is filled again before it is next shown.
        if (!filled) {
            continue;
        }
        const auto card = static_cast<std::size_t>(slotCardInt[slot]);
        SetText(view.name, cardName[card]);
        if (view.bgColorImage != nullptr) {
            view.bgColorImage->color = cardBGColors[static_cast<std::size_t>(cardBGColorInt[card])];
        }
        if (view.cardImage != nullptr) {
            view.cardImage->color = RarityColor(cardRarity[card]);
        }
        ShowStars(view.stars, cardLevel[card]);
    }

    for (std::size_t card = 0; card < kCardCount; ++card) {
        InventoryView& view = inventoryViews[card];
        // Both flags are required: an unlocked card whose cardCodeComplete is false is treated as
        // not owned and cannot be pressed.
        const bool owned = cardUnlocked[card] && cardCodeComplete[card];
        SetActive(view.cover, !owned);
        if (view.button != nullptr) {
            view.button->interactable = owned;
        }
        // Count, marker and stars are reset explicitly, since the view may still hold what an
        // earlier update wrote.
        if (!owned) {
            SetText(view.countText, "");
            SetActive(view.activeMarker, false);
            ShowStars(view.stars, 0);
            continue;
        }
        SetText(view.countText, CountText(card, "Max"));
        SetText(view.name, cardName[card]);
        if (view.cardImage != nullptr) {
            view.cardImage->color = RarityColor(cardRarity[card]);
        }
        SetActive(view.activeMarker, cardActive[card]);
        ShowStars(view.stars, cardLevel[card]);
    }
}

// The detail panel
// ----------------------------------------------------------------------------------

void Cards::CardDetailPanelOpen() {
    // The card to show comes from the shared selection, not from a parameter, so a caller such as
    // BuyCard must set IntSelect::cardInt first. An invalid selection leaves before the click and
    // before any window changes.
    if (!ValidCard(IntSelect::cardInt)) {
        return;
    }
    const auto card = static_cast<std::size_t>(IntSelect::cardInt);
    const engine::Localization& localization = GetEngine().GetLocalization();
    PlayClick();
    if (uiManager != nullptr && IsOpen(uiManager->tipPanel)) {
        uiManager->tipPanel->Close();
    }
    if (cardDetailPanel != nullptr) {
        cardDetailPanel->Open();
    }
    // While this is set, CardPickInventory and CardPickActive ignore taps, so the selection is not
    // used to move cards behind the open detail.
    cardDetailPanelOpenBool = true;
    SetText(detail.moreInfoText, localization.Get(kMoreInfoTerm));
    SetText(detail.name, cardName[card]);
    ShowStars(detail.stars, cardLevel[card]);

    const int rarity = cardRarity[card];
    const engine::Color rarityColor = RarityColor(rarity);
    if (rarity >= 0 && rarity < card_table::kRarityCount) {
        SetText(detail.rarityText, localization.Get(kRarityTerms[rarity]));
    }
    SetColor(detail.rarityText, rarityColor);
    if (detail.backgroundImage != nullptr) {
        detail.backgroundImage->color = rarityColor;
    }
    if (detail.bgColorImage != nullptr) {
        detail.bgColorImage->color = cardBGColors[static_cast<std::size_t>(cardBGColorInt[card])];
    }

    // Descriptions contain the present level and mastery values, so they are rebuilt before the
    // text of this card is copied into the view. The call rebuilds the texts of the whole card
    // table, not just this one.
    CardDescriptionLoad();
    SetText(detail.descriptionText, cardDescriptionString[card]);

    const int level = cardLevel[card];
    // Row 0 stands for level 1, hence the offset by one: column 0 of the benefit table belongs to
    // level 0 and has no row. The loop fills both lists, and only the row of the present level is
    // highlighted, so a card at level 0 has none.
    for (std::size_t row = 0; row < 2 * kLevelRows; ++row) {
        SetText(detail.levelValues[row], cardBenefitString[card][row + 1]);
        const bool current = static_cast<int>(row) + 1 == level;
        SetColor(detail.levelLabels[row], current ? textWhiteColor : textGreyColor);
        SetColor(detail.levelValues[row], current ? textBlueColor : textGreyColor);
    }
    // For whole levels this is the same threshold as masteryShown below: the second list appears
    // at kLevelWithoutMastery itself, one level before its first row becomes current.
    SetActive(detail.secondListObject, level > card_table::kLevelWithoutMastery - 1);

    SetText(detail.copyCountText, CountText(card, localization.Get(kMaxCopiesTerm)));

    // BuyCard raises these flags and the detail consumes the one it shows, so opening the same
    // card again by hand does not repeat the alert. A new card takes precedence over a level
    // gained.
    if (cardIsNewBool) {
        cardIsNewBool = false;
        SetActive(detail.alertObject, true);
        SetText(detail.alertText, localization.Get(kNewCardTerm));
    } else if (cardIsLevelingUpBool) {
        cardIsLevelingUpBool = false;
        SetActive(detail.alertObject, true);
        SetText(detail.alertText, localization.Get(kLevelUpTerm));
    } else {
        SetActive(detail.alertObject, false);
    }

    // Mastery is offered by card level, whether or not any mastery has been bought yet.
    const bool masteryShown = level >= card_table::kLevelWithoutMastery;
    SetActive(detail.masterySubPanel, masteryShown);
    // The card's level decides first and its kind second. The laser card below
    // kLevelWithoutMastery still gets the short layout, and the wide tall one from that level on.
    const DetailLayout& layout = detailLayouts[!masteryShown         ? kShortLayout
                                               : HasSecondTier(card) ? kWideTallLayout
                                                                     : kTallLayout];
    if (detail.generalPanel != nullptr) {
        // Each layout overwrites only the measures that differ between layouts. The panel's width
        // and horizontal position, for instance, keep the values they already have.
        detail.generalPanel->sizeDelta.y = layout.panelHeight;
        detail.generalPanel->anchoredPosition.y = layout.panelY;
    }
    if (detail.firstList != nullptr) {
        detail.firstList->anchoredPosition = {layout.firstListX, layout.firstListY};
    }
    if (detail.secondList != nullptr) {
        detail.secondList->sizeDelta.x = layout.secondListWidth;
        detail.secondList->anchoredPosition = {layout.secondListX, layout.secondListY};
    }
    if (detail.descriptionRect != nullptr) {
        detail.descriptionRect->sizeDelta.y = layout.descriptionHeight;
        detail.descriptionRect->anchoredPosition = {layout.descriptionX, layout.descriptionY};
    }
    // Fills the mastery texts and buttons even when the sub-panel is hidden, so they are ready for
    // the card now selected.
    MasterySubPanelUpdate();
}

void Cards::CardDetailPanelClose() {
    if (IsOpen(cardDetailPanel)) {
        cardDetailPanel->Close();
    }
    // Clearing the flag lets taps on the inventory and the slots move cards again.
    cardDetailPanelOpenBool = false;
    PlayClick();
}

// Used when the detail opens and again after BuyMastery, always for the card in the shared
// selection. It only reads the mastery state, so the purchase must be booked before the call.
void Cards::MasterySubPanelUpdate() {
    if (!ValidCard(IntSelect::cardInt)) {
        return;
    }
    using engine::NumberFormat;
    const auto card = static_cast<std::size_t>(IntSelect::cardInt);
    const int mastery = cardMasteryLevel[card];
    // A mastery value as the title and the rows write it.
    const auto shown = [card](float value, bool row) -> std::string {
        // The stored values have different units. Maximum balls is an added amount, critical hit a
        // factor of which only the part above 1 is shown (1.25 becomes "25%"), bomb bricks a
        // fraction (0.5 becomes "50%"), and the default a factor with two decimals (1.5 becomes
        // "x1.50" in a row). The row argument adds only the leading sign, which the title leaves
        // out.
        switch (card) {
            case kCardMaxBalls:
                return (row ? "+" : "") + NumberFormat::ToString(value);
            case kCardAssassinBall:
                return NumberFormat::ToString(value) + "%";
            case kCardCriticalHit:
                return NumberFormat::Format((value - 1.0f) * 100.0f, "F0") + "%";
            case kCardBombBricks:
                return NumberFormat::ToString(value * 100.0f) + "%";
            case kCardRageBattery:
                return NumberFormat::ToString(value) + "s";
            default:
                return (row ? "x" : "") + NumberFormat::Format(value, ".00");
        }
    };
    // Before the first purchase the title shows the value of mastery 1, so the player sees what
    // the purchase would bring.
    const int titleMastery = mastery < 1 ? 1 : mastery;
    SetText(detail.masteryTitle,
            MasteryDetailTitle[card] +
                shown(masteryBenefitValue[card][static_cast<std::size_t>(titleMastery)], false));
    for (std::size_t row = 0; row < kLevelRows; ++row) {
        // Without a mastery the rows are hidden and left unfilled. After the first purchase they
        // all appear together, with the bought one highlighted.
        SetActive(detail.masteryRows[row], mastery > 0);
        if (mastery == 0) {
            continue;
        }
        SetText(detail.masteryValues[row], shown(masteryBenefitValue[card][row + 1], true));
        const bool current = static_cast<int>(row) + 1 == mastery;
        SetColor(detail.masteryLabels[row], current ? textWhiteColor : textGreyColor);
        SetColor(detail.masteryValues[row], current ? textBlueColor : textGreyColor);
    }
    // At the top mastery the button is disabled and its price gives way to the notice that the
    // maximum is reached. BuyMastery tests the same limit itself.
    const bool top = mastery >= card_table::kMaxMastery;
    if (detail.buyMasteryButton != nullptr) {
        detail.buyMasteryButton->interactable = !top;
    }
    SetActive(detail.buyMasteryGemObject, !top);
    SetActive(detail.buyMasteryCostObject, !top);
    SetActive(detail.masteryMaxReachedObject, top);
}

void Cards::OpenMasteryDetailPanel() {
    PlayClick();
    if (masteryDetailPanel != nullptr) {
        masteryDetailPanel->Open();
    }
}

void Cards::CloseMasteryDetailPanel() {
    PlayClick();
    if (IsOpen(masteryDetailPanel)) {
        masteryDetailPanel->Close();
    }
}

// The descriptions
// ----------------------------------------------------------------------------------

void Cards::CardDescriptionLoad() {
    using engine::NumberFormat;
    const engine::Localization& localization = GetEngine().GetLocalization();
    const auto t = [&localization](int term) { return localization.Get(term); };
    const auto n = [](float value) { return NumberFormat::Format(value, "#0.00"); };
    // Each text combines the level benefit with the mastery in the way that suits its card, so a
    // new card needs its own case here. A card in the table without one ends up with an empty
    // description.
    for (const card_table::CardDef& def : card_table::kCards) {
        const auto card = static_cast<std::size_t>(def.index);
        const int levelIndex = cardLevel[card];
        // A level outside the table is read as column 0, which keeps the three lookups by level
        // below inside their arrays.
        const std::size_t level = levelIndex >= 0 && static_cast<std::size_t>(levelIndex) < kLevelColumns
                                      ? static_cast<std::size_t>(levelIndex)
                                      : 0;
        // The benefit is needed in two forms: the prepared text where it is shown as it is, and
        // the number where it is first combined with the mastery.
        const std::string& lt = cardBenefitString[card][level];
        const float l = cardBenefit[card][level];
        const float m = Mastery(card);
        const bool mastered = cardMasteryLevel[card] >= 1;
        // A mastery clause: empty below mastery 1.
        const auto clause = [&](int term, const std::string& value) {
            // Cards that use a clause state their mastery as a separate sentence part. Those that
            // fold it into one number do without, so their text keeps the same form at every
            // mastery.
            return mastered ? localization.Format(term, value) : std::string();
        };
        std::string text;
        switch (def.index) {
            case kCardBallSpeed:
                text = t(134) + " " + lt + " " + clause(812, n(m));
                break;
            case kCardBallPower:
                // Level and mastery are multiplied into a single figure: a benefit of 2 with a
                // mastery of 1.5 reads "3.00".
                text = t(135) + " x " + n(l * m);
                break;
            case kCardBrickCash:
                text = t(136) + " " + n(l * m);
                break;
            case kCardStageBonus:
                text = t(137) + " " + n(l * m);
                break;
            case kCardSplashSize:
                text = t(138) + " " + lt + " " + clause(813, n(m));
                break;
            case kCardQualityControl:
                text = t(416) + " " + n(l * m) + " " + t(417);
                break;
            case kCardMaxBalls:
                // The one card here whose mastery is added instead of multiplied: 10 from the
                // level and 5 from the mastery read "15". MasterySubPanelUpdate marks its rows
                // with a plus for the same reason.
                text = t(140) + " " + NumberFormat::Format(l + m, "#0");
                break;
            case kCardCashBrickChance:
                text = t(141) + " " + lt + " " + clause(814, NumberFormat::Format(m, "0.00"));
                break;
            case kCardCashBrickBonus:
                text = t(142) + " " + n(l * m);
                break;
            case kCardPoisonDamage:
                text = t(143) + " " + n(l * m);
                break;
            case kCardStageSkip:
                text = t(144) + " " + lt + " " + clause(815, n(m));
                break;
            case kCardShieldPenetration:
                // The figure comes from ShieldPenetrationValues and not from the benefit table, so
                // a change to cardBenefit does not alter this text.
                text = t(145) + " " + n(static_cast<float>(ShieldPenetrationValues[level]) * m);
                break;
            case kCardPassiveIncome:
                // The product is a fraction and is written as a percentage: 0.05 with a mastery of
                // 2 reads "10.00%".
                text = t(418) + " " + n(l * m * 100.0f) + "% " + t(419);
                break;
            case kCardSplashDamage:
                text = localization.Format(708, NumberFormat::ToString(l * m));
                break;
            case kCardAssassinBall:
                text = t(420) + " " + lt + " " + t(421) + " " + clause(816, NumberFormat::ToString(m) + "%");
                break;
            case kCardPoisonedBricks:
                text = lt + " " + t(148) + " " + clause(817, n(m));
                break;
            case kCardBallSpecialization:
                text = t(149) + " " + n(l * m);
                break;
            case kCardCriticalHit:
                // As in the mastery rows, only the part of the factor above 1 is shown. The
                // percentage is a fixed argument of the sentence and not a clause, so it is
                // written even below mastery 1.
                text = localization.Format(818, lt, NumberFormat::Format((m - 1.0f) * 100.0f, "##0") + "%");
                break;
            case kCardInterest:
                text = localization.Format(709, lt) + " " + clause(819, n(m));
                break;
            case kCardBombBricks:
                text = localization.Format(820, lt, NumberFormat::Format(m * 100.0f, "##0") + "%");
                break;
            case kCardLaser:
                text = t(424) + " " + lt + " " + t(425) + " " + clause(819, n(m));
                break;
            case kCardRageBattery:
                text = localization.Format(710, " x" + lt, NumberFormat::ToString(m));
                break;
            case kCardChallengeBadgePower:
                text = localization.Format(805, lt) + " " + clause(819, n(m));
                break;
            default:
                break;
        }
        cardDescriptionString[card] = text;
    }
}

// The available-card detail panel
// ----------------------------------------------------------------------------------

void Cards::OpenAvailableCardDetail_Card11() {
    // Each of these four entry points takes no argument and passes on its own fixed card. All the
    // work is in OpenAvailableCardDetailPanel.
    OpenAvailableCardDetailPanel(kCardShieldPenetration);
}

void Cards::OpenAvailableCardDetail_Card13() {
    OpenAvailableCardDetailPanel(kCardSplashDamage);
}

void Cards::OpenAvailableCardDetail_Card27() {
    OpenAvailableCardDetailPanel(kCardRageBattery);
}

void Cards::OpenAvailableCardDetail_Card28() {
    OpenAvailableCardDetailPanel(kCardChallengeBadgePower);
}

// Looks the card up in the gate table and opens the panel for the first match. A card without a
// gate falls out of the loop with no click and no window.
void Cards::OpenAvailableCardDetailPanel(int cardIndex) {
    CheckAvailableCards();
    for (const card_table::LevelGate& gate : card_table::kLevelGates) {
        if (gate.card != cardIndex) {
            continue;
        }
        // CheckAvailableCards demands a level strictly above the gate, so the first level that
        // qualifies is one more: a gate above 99 is written as 100.
        const std::string required = engine::NumberFormat::Format(gate.above + 1.0, "F0");
        SetText(availableCardRequirementText,
                GetEngine().GetLocalization().Format(kRequiredLevelTerm, required));
        PlayClick();
        // The sub-panels exclude one another and are all set at each opening, so none stays
        // visible from the card shown before. Any gated card that is not epic uses the common one.
        const bool epic = cardRarity[static_cast<std::size_t>(cardIndex)] == card_table::kEpic;
        SetActive(availableCardSubPanels[kCommonGateSubPanel], !epic);
        SetActive(availableCardSubPanels[kRareGateSubPanel], false);
        SetActive(availableCardSubPanels[kEpicGateSubPanel], epic);
        if (availableCardDetailPanel != nullptr) {
            availableCardDetailPanel->Open();
        }
        return;
    }
}

void Cards::CloseAvailableCardDetailPanel() {
    PlayClick();
    if (IsOpen(availableCardDetailPanel)) {
        availableCardDetailPanel->Close();
    }
}

}  // namespace game
