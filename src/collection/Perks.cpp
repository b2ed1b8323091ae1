/*
 * Keeps a run's pick counts and turns them into multipliers, milestone levels and offers of new
 * perks. Level progress enters through PerkTierCheck, which turns reached milestones into rewards;
 * NewPerkPick spends one, raises a count and has CalculatePerkBenefits rebuild what depends on it.
 * Benefits are derived from perkCount each time, so the counts are the state that matters.
 * Initialization sets the order: limits first, then benefits and milestones, then the milestone
 * check, and last the draw of choices. While the window is open, a routine redraws it from this
 * state.
 */
#include "collection/Perks.h"

#include <algorithm>
#include <cassert>

#include "core/Main.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Localization.h"
#include "engine/NumberFormat.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "progression/BadgeNumbers.h"
#include "progression/Prestige.h"
#include "ui/IntSelect.h"
#include "ui/Sounds.h"
#include "ui/UIManager.h"
#include "ui/Window.h"
#include "ui/widgetstate.h"

namespace game {

namespace {

using widget_state::SetActive;
using widget_state::SetColor;
using widget_state::SetText;

// How a perk's benefit follows its pick count c: a factor 1 + step c, a price or milestone factor that
// goes down in fixed steps, or an addition step c.
enum class PerkRule { Factor, Stepped, Addition };

// One row of the table below. The row's position is the perk number that also indexes perkCount,
// perkBenefit and the icon arrays, so reordering rows would hand existing picks to other perks.
struct PerkDef {
    int nameTerm;
    int maxPicks;
    PerkRule rule;
    float step;            // per pick (Factor and Addition)
    // Written out rather than computed, so it has to change together with step: 0.25 goes with "x
    // 1.25".
    const char* baseText;  // the text of one pick
    const char*
        prefix;  // the current text: prefix, the value in `format` (Stepped: the step's share), suffix
    const char* format;
    const char* suffix;
};

// The perk table, by perk.
constexpr std::array<PerkDef, Perks::kPerkCount> kPerks{{
    {169, 100, PerkRule::Factor, 0.25f, "x 1.25", "x ", "F2", ""},  // 0 power of every ball kind
    {170, 15, PerkRule::Factor, 0.2f, "x 1.20", "x ", "F2", ""},    // 1 speed of every ball kind
    {171, 3, PerkRule::Stepped, 0.0f, "- 20%", "- ", "", ""},       // 2 power-upgrade cost
    {415, 3, PerkRule::Stepped, 0.0f, "- 20%", "- ", "", ""},       // 3 speed-upgrade cost
    {172, 3, PerkRule::Stepped, 0.0f, "- 20%", "- ", "", ""},       // 4 new-ball cost
    {173, 10, PerkRule::Addition, 5.0f, "+ 5", "+ ", "F0", ""},     // 5 ball cap
    {174, 100, PerkRule::Factor, 0.15f, "x 1.15", "x ", "F2", ""},  // 6 prestige points
    {175, 10, PerkRule::Addition, 2.0f, "+ 2%", "+ ", "F0", "%"},   // 7 cash-brick chance (points)
    {176, 100, PerkRule::Factor, 0.5f, "x 1.50", "x ", "F1", ""},   // 8 cash-brick bonus
    {177, 3, PerkRule::Stepped, 0.0f, "20%", "", "", ""},           // 9 perk milestones
    {178, 100, PerkRule::Factor, 0.6f, "x 1.60", "x ", "F1", ""},   // 10 stage bonus
}};

// The stepped perks' benefit and its share after 1 to 4 picks (the fourth is beyond their most picks).
constexpr std::array<float, 4> kStepBenefits{0.8f, 0.6f, 0.4f, 0.2f};
// Each share is 1 minus the benefit at the same index, so the two arrays change together: index 1
// pairs the factor 0.6 with "40%".
constexpr std::array<const char*, 4> kStepShares{"20%", "40%", "60%", "80%"};

// The milestones of a run, in levels.
constexpr std::array<double, Perks::kMilestoneCount> kPerkMilestones{
    20,     50,     100,    175,    250,    400,    600,    900,    1400,   2000,   2750,   3500,   4500,
    6000,   7500,   10000,  12500,  15000,  20000,  25000,  30000,  35000,  40000,  45000,  50000,  60000,
    70000,  80000,  90000,  100000, 120000, 140000, 160000, 180000, 200000, 225000, 250000, 275000, 300000,
    325000, 350000, 375000, 400000, 425000, 450000, 475000, 500000, 550000, 600000, 650000};

// A level this little below a milestone reaches it.
constexpr double kMilestoneSlack = 0.49;

// Index into Main's tipArrow of the arrow that PerkPanelOpen hides.
constexpr std::size_t kPerkTipArrow = 2;

}  // namespace

// The perk must be 0 to kPerkCount - 1, since it indexes the arrays unchecked; kNoPerk may not be
// passed. The comparison is strict, so a perk with 3 of 3 picks is out of the draw.
bool Perks::IsEligible(int perk) const {
    const auto index = static_cast<std::size_t>(perk);
    return perkCount[index] < perkMaxPickCount[index];
}

void Perks::Initialization() {
    perksCoded = static_cast<int>(kPerkCount);
    for (std::size_t perk = 0; perk < kPerkCount; ++perk) {
        perkMaxPickCount[perk] = kPerks[perk].maxPicks;
        perkBenefitBaseString[perk] = kPerks[perk].baseText;
    }
    PerkRequirements();
    CalculatePerkBenefits();
    PerkTierCheck();
    // A finished draw holds different perks, or kNoPerk in the slots it could not fill, so three
    // zeros can't come from one and mean that nothing has been drawn yet. Stored choices are kept,
    // so loading does not reroll them.
    if (std::all_of(perksAvailableInt.begin(), perksAvailableInt.end(), [](int perk) { return perk == 0; })) {
        GeneratePerkChoices();
    }
}

void Perks::PerkRequirements() {
    assert(prestige != nullptr && "the milestones follow badge 12");
    // Both arrays restart from the unscaled table on every call. Scaling the old values instead
    // would shrink the milestones again each time the benefits are recalculated.
    for (std::size_t tier = 0; tier < kMilestoneCount; ++tier) {
        currentPerkRequirement[tier] = kPerkMilestones[tier];
        previousPerkRequirement[tier] = tier == 0 ? 0.0 : kPerkMilestones[tier - 1];
    }
    prestigeBenefit = prestige->prestigeRewardBenefit[static_cast<std::size_t>(kBadgePerkMilestones)];
    // Scales both arrays alike, so a tier's previous level stays equal to the level of the tier
    // before it. The two factors multiply: milestone 100 with perk 9 at 0.8 and a badge benefit of
    // 0.5 becomes 40.
    const auto scale = [this](double factor) {
        for (std::size_t tier = 0; tier < kMilestoneCount; ++tier) {
            currentPerkRequirement[tier] *= factor;
            previousPerkRequirement[tier] *= factor;
        }
    };
    if (perkCount[kMilestonePerk] >= 1) {
        scale(static_cast<double>(perkBenefit[kMilestonePerk]));
    }
    // A benefit of 0 means no scaling here. Multiplying by it would put every milestone at level
    // 0, and PerkTierCheck would award them all at once.
    if (prestigeBenefit > 0.0f) {
        scale(static_cast<double>(prestigeBenefit));
    }
}

void Perks::CalculatePerkBenefits() {
    assert(main != nullptr && "the perks' benefits feed the game core's formulas");
    for (std::size_t perk = 0; perk < kPerkCount; ++perk) {
        const PerkDef& def = kPerks[perk];
        const int picks = std::max(perkCount[perk], 0);
        const float count = static_cast<float>(picks);
        switch (def.rule) {
            case PerkRule::Factor:
                // Four picks of perk 0 give 1 + 0.25 * 4 = 2, shown as "x 2.00". No picks give the
                // neutral 1.
                perkBenefit[perk] = 1.0f + def.step * count;
                perkBenefitString[perk] =
                    def.prefix + engine::NumberFormat::Format(perkBenefit[perk], def.format) + def.suffix;
                break;
            case PerkRule::Addition:
                // Neutral is 0 here, not 1, because the value is added: three picks of perk 5 give
                // 5 * 3 = 15, shown as "+ 15".
                perkBenefit[perk] = def.step * count;
                perkBenefitString[perk] =
                    def.prefix + engine::NumberFormat::Format(perkBenefit[perk], def.format) + def.suffix;
                break;
            case PerkRule::Stepped:
                // Unpicked: neutral, and the text stays as it was.
                if (picks == 0) {
                    perkBenefit[perk] = 1.0f;
                } else {
                    // Turns picks into an index from 0 and caps it at the last entry. Two picks
                    // give index 1, so the factor is 0.6 and the text of perk 2 is "- 40%"; a
                    // count of 5 would still use index 3.
                    const std::size_t step =
                        std::min(static_cast<std::size_t>(picks), kStepBenefits.size()) - 1;
                    perkBenefit[perk] = kStepBenefits[step];
                    perkBenefitString[perk] = std::string(def.prefix) + kStepShares[step];
                }
                break;
        }
    }
    // Has to follow the loop, because the milestones are scaled with the perk 9 benefit that the
    // loop has just set.
    PerkRequirements();
    main->CalculateCashBrickStats();
    main->CalculateMaxBalls();
    main->BallsStatCalc();
    main->CalculateWorldValue();
    main->StageCompleteBonusCalc();
}

void Perks::PerkTierCheck() {
    assert(main != nullptr && "the milestones follow Main's level");
    main->CalculateWorldValue();
    const double level = main->currentLevel;
    const auto tierIndex = [this] { return static_cast<std::size_t>(perkTier); };
    // One call can award several tiers if the level jumped or the milestones moved closer. With a
    // milestone at 20, level 19.6 is enough, as 20 - 19.6 = 0.4 is below 0.49. The tier is not
    // lowered here when the level falls.
    while (perkTier >= 0 && tierIndex() < kMilestoneCount &&
           currentPerkRequirement[tierIndex()] - level < kMilestoneSlack) {
        ++perkTier;
        ++perkRewardsAvailable;
    }

    // Stays 0 when the last milestone is behind and no reward waits, so the bar is then empty.
    float slider = 0.0f;
    if (perkRewardsAvailable > 0) {
        SetColor(perkButtonImage, perkButtonActiveColor);
        SetColor(perkButtonIconImage, perkButtonActiveColor);
        slider = 1.0f;
    } else {
        SetColor(perkButtonImage, perkButtonInactiveColor);
        SetColor(perkButtonIconImage, perkButtonInactiveColor);
        if (perkTier >= 0 && tierIndex() < kMilestoneCount) {
            const double previous = previousPerkRequirement[tierIndex()];
            const double next = currentPerkRequirement[tierIndex()];
            // Level 35 between milestones 20 and 50 gives 15 / 30 = 0.5. The clamp matters just
            // after a milestone is reached through the slack: level 19.6 lies below the previous
            // milestone 20 and would give a negative fill.
            currentPerkProgressPercent = std::clamp((level - previous) / (next - previous), 0.0, 1.0);
            slider = static_cast<float>(currentPerkProgressPercent);
        }
    }
    if (perkProgressSlider != nullptr) {
        perkProgressSlider->SetFillAmount(slider);
    }
}

void Perks::GeneratePerkChoices() {
    engine::Random& random = GetEngine().GetRandom();
    // Filled with kNoPerk rather than 0, since taken searches the whole array and would otherwise
    // treat perk 0 as already offered.
    std::array<int, kChoiceCount> choices{kNoPerk, kNoPerk, kNoPerk};
    for (std::size_t slot = 0; slot < kChoiceCount; ++slot) {
        const auto taken = [&](int perk) {
            return std::find(choices.begin(), choices.end(), perk) != choices.end();
        };
        // Counts what can still be drawn before drawing. Without the break at 0, the loop below
        // would never end once too few eligible perks are left.
        int remaining = 0;
        for (int perk = 0; perk < static_cast<int>(kPerkCount); ++perk) {
            remaining += IsEligible(perk) && !taken(perk) ? 1 : 0;
        }
        if (remaining == 0) {
            break;
        }
        // Uniform over all perks until an eligible one not yet offered comes up.
        do {
            // The result indexes the count arrays directly, so this relies on Range leaving out
            // its upper bound.
            perkAvailableTempInt = random.Range(0, static_cast<int>(kPerkCount));
        } while (!IsEligible(perkAvailableTempInt) || taken(perkAvailableTempInt));
        choices[slot] = perkAvailableTempInt;
    }
    perksAvailableInt = choices;
}

void Perks::NewPerkPick() {
    if (perkRewardsAvailable <= 0) {
        return;
    }
    // The slot comes from shared selection state, and the stored perk may be kNoPerk, so both are
    // checked before the reward is spent.
    const int slot = IntSelect::perkInt;
    if (slot < 0 || static_cast<std::size_t>(slot) >= kChoiceCount) {
        return;
    }
    const int perk = perksAvailableInt[static_cast<std::size_t>(slot)];
    if (perk < 0 || static_cast<std::size_t>(perk) >= kPerkCount) {
        return;
    }
    --perkRewardsAvailable;
    ++perkCount[static_cast<std::size_t>(perk)];
    CalculatePerkBenefits();
    // Draws after the count was raised, so a perk that has just reached its limit is not offered
    // again.
    GeneratePerkChoices();
    PerkPanelUpdate();
    if (sounds != nullptr) {
        sounds->Sound0();
    }
    // A pick of perk 9 brings milestones closer and may earn further rewards at the same level.
    // The panel is therefore updated once more afterwards to show them.
    PerkTierCheck();
    PerkPanelUpdate();
}

void Perks::PerkDescriptionsLoad() {
    const engine::Localization& localization = GetEngine().GetLocalization();
    for (std::size_t perk = 0; perk < kPerkCount; ++perk) {
        const std::string name = localization.Get(kPerks[perk].nameTerm);
        perkDescription[perk] = name + " " + perkBenefitBaseString[perk];
        perkActiveDescription[perk] = name + " " + perkBenefitString[perk];
    }
}

void Perks::PerkPanelUpdate() {
    // Comes first because the choice and owned-perk texts below are read from the strings it
    // builds.
    PerkDescriptionsLoad();
    const bool rewardWaiting = perkRewardsAvailable > 0;
    const bool allReached = perkTier < 0 || static_cast<std::size_t>(perkTier) >= kMilestoneCount;
    if (!rewardWaiting) {
        SetActive(perkNotReadyObject, true);
        SetText(perkRequirementText,
                allReached ? std::string()
                           : engine::NumberFormat::Format(
                                 currentPerkRequirement[static_cast<std::size_t>(perkTier)], "F0"));
        SetText(perksClaimedText, std::to_string(perkTier));
    } else {
        SetActive(perkNotReadyObject, false);
        for (std::size_t slot = 0; slot < kChoiceCount; ++slot) {
            const int perk = perksAvailableInt[slot];
            const bool offered = perk >= 0 && static_cast<std::size_t>(perk) < kPerkCount;
            SetActive(perkChoiceObject[slot], offered);
            if (offered) {
                SetText(perkChoiceText[slot], perkDescription[static_cast<std::size_t>(perk)]);
                if (perkChoiceImage[slot] != nullptr) {
                    perkChoiceImage[slot]->sprite = perkSprite[static_cast<std::size_t>(perk)];
                }
            }
        }
    }
    if (!allReached) {
        SetActive(perkRequirementTextObject, true);
        SetActive(noMorePerksTextObject, false);
    } else if (!rewardWaiting) {
        SetActive(perkRequirementTextObject, false);
        SetActive(noMorePerksTextObject, true);
    }

    // Counts rows rather than perks, so unowned perks leave no gaps: with only perks 1 and 4
    // owned, perk 4 sits one pitch from the first place, not four.
    std::size_t shown = 0;
    for (std::size_t perk = 0; perk < kPerkCount; ++perk) {
        const bool owned = perkCount[perk] >= 1;
        SetActive(perkOwnedObject[perk], owned);
        if (!owned) {
            continue;
        }
        SetText(perkOwnedText[perk], perkActiveDescription[perk]);
        if (perkOwnedImage[perk] != nullptr) {
            perkOwnedImage[perk]->sprite = perkSprite[perk];
        }
        if (perkOwnedObject[perk] != nullptr) {
            if (auto* rect = perkOwnedObject[perk]->GetComponent<engine::RectTransform>()) {
                const auto row = static_cast<float>(shown);
                rect->anchoredPosition = {perkOwnedFirstPosition.x + row * perkOwnedPitch.x,
                                          perkOwnedFirstPosition.y + row * perkOwnedPitch.y};
            }
        }
        ++shown;
    }
}

void Perks::PerkPanelOpen() {
    assert(uiManager != nullptr && perkPanel != nullptr && "the perk window is part of the scene");
    // Must precede Open, or the perk window would be closed along with the others.
    uiManager->CloseAll();
    perkPanel->Open();
    // Stopping the earlier routine keeps a quick reopening from leaving two refreshes running. The
    // new one starts after Open because it ends as soon as it finds the window closed.
    StopRoutine(kPerkPanelRoutine);
    StartRoutine(kPerkPanelRoutine, PerkPanelUpdateFunction());
    if (sounds != nullptr) {
        sounds->Sound0();
    }
    if (main != nullptr && kPerkTipArrow < main->tipArrow.size()) {
        engine::GameObject* arrow = main->tipArrow[kPerkTipArrow];
        if (arrow != nullptr && arrow->ActiveSelf()) {
            arrow->SetActive(false);
        }
    }
}

void Perks::PerkPanelClose() {
    if (sounds != nullptr) {
        sounds->Sound0();
    }
    if (perkPanel != nullptr && perkPanel->IsOpen()) {
        // The refresh routine is not stopped here; it ends by itself when it next wakes and finds
        // the window closed.
        perkPanel->Close();
    }
}

engine::Routine Perks::PerkPanelUpdateFunction() {
    while (perkPanel != nullptr && perkPanel->IsOpen()) {
        PerkPanelUpdate();
        co_await engine::Wait(kPerkPanelRefreshSeconds);
    }
}

}  // namespace game
