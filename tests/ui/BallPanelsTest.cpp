// The ball panels on the real scene: the upgrade panel's rows and their buttons, the detail window and the
// choice of a new kind, driven through the interface objects the scene builds.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "art/SpriteArt.h"
#include "collection/Boosts.h"
#include "core/BuyMultiplier.h"
#include "core/Main.h"
#include "engine/Button.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SceneDrawer.h"
#include "engine/SdlRenderer.h"
#include "engine/Text.h"
#include "playfield/BallData.h"
#include "playfield/SelectBallsSkin.h"
#include "support/GameSceneFixture.h"
#include "ui/IntSelect.h"
#include "ui/UIManager.h"
#include "ui/Window.h"

namespace game {
namespace {

// Kind numbers, used as indices into the per-kind arrays of Main, BallData and UIManager.
constexpr std::size_t kBasic = 0;
constexpr std::size_t kPoison = 3;
constexpr std::size_t kCash = 6;
constexpr std::size_t kPierce = 7;
// Covers the purchases made here, yet is small enough for a double to show a price being taken
// off; at 1e300 the subtraction would vanish in rounding.
constexpr double kRich = 1e12;

// Gives each test the real scene with a new game just started. The helpers go through the scene's
// own managers, so a click in a test runs the same handlers as in the game.
class BallPanelsTest : public testsupport::GameSceneFixture {
protected:
    void SetUp() override {
        RunFrames(1);  // the first frame starts a new game
        // The selection is static and outlives the scene, so a value left by an earlier test would
        // carry over.
        IntSelect::ballUpgradeSelect = 0;
    }

    UIManager& Ui() { return *GetMain().uiManager; }
    BallData& Data() { return *GetMain().ballData; }

    // Clicks the ball tab of the bottom bar, which opens and closes the upgrade panel.
    void ClickOpener() {
        // ASSERT macros return without a value, which is why this helper is void.
        ASSERT_NE(Ui().bottomButtonImage[0], nullptr);
        Ui().bottomButtonImage[0]->GetGameObject().GetComponent<engine::Button>()->Click();
    }

    // Unlocks a kind at the next unlock slot without buying it, as a loaded save would have it.
    void Unlock(std::size_t kind) {
        Data().ballUnlocked[kind] = true;
        // The kind takes the current count as its slot and the count then goes up: at a count of 1
        // it gets slot 1 and the count becomes 2. The order of the calls is therefore the order of
        // the unlocks.
        Data().ballSlotPicked[kind] = Data().ballTypesUnlocked++;
    }

    static std::string TextOf(const engine::Text* text) { return text != nullptr ? text->text : "<none>"; }
};

TEST_F(BallPanelsTest, TheOpenerTogglesThePanelWithTheUnlockedRowsAndTheLockedRow) {
    ClickOpener();
    ASSERT_TRUE(Ui().ballUpgradePanel->IsOpen());
    EXPECT_TRUE(Ui().ballUpgradePanelTileObject[kBasic]->ActiveSelf());
    // Kind 0 is the only one a new game has unlocked, so the rows from 1 on must be hidden.
    for (std::size_t kind = 1; kind < UIManager::kKinds; ++kind) {
        EXPECT_FALSE(Ui().ballUpgradePanelTileObject[kind]->ActiveSelf()) << kind;
    }
    EXPECT_EQ(Ui().ballUpgradePanelImage[kBasic]->sprite, "ball/0/0");
    EXPECT_EQ(TextOf(Ui().ballUpgradeNameText[kBasic]), Data().ballName[kBasic]);
    EXPECT_TRUE(Ui().ballUpgradePanelLockObject->ActiveSelf());
    // rfind with start 0 can only match at the very beginning, so a result of 0 means the text
    // starts with "$ ". The amount itself is left open.
    EXPECT_EQ(TextOf(Ui().ballUpgradePanelLockCostText).rfind("$ ", 0), 0u);
    EXPECT_EQ(TextOf(Ui().ballCountText),
              std::to_string(GetMain().ballCount) + "/" + std::to_string(GetMain().ballCountMax));

    ClickOpener();
    EXPECT_FALSE(Ui().ballUpgradePanel->IsOpen());
}

TEST_F(BallPanelsTest, WithTheAdBoostWindowOverThePanelTheOpenerClosesThatWindowFirst) {
    // The window is created here and attached to Boosts. It opens after the upgrade panel, so both
    // are open at the second click, which may close only this one; the third click then reaches
    // the panel.
    Window& adBoost = GetScene().CreateObject("AdBoostPanel").AddComponent<Window>();
    GetMain().boosts->adBoostPanel = &adBoost;
    ClickOpener();
    adBoost.Open();
    ClickOpener();
    EXPECT_FALSE(adBoost.IsOpen());
    EXPECT_TRUE(Ui().ballUpgradePanel->IsOpen());
    ClickOpener();
    EXPECT_FALSE(Ui().ballUpgradePanel->IsOpen());
}

TEST_F(BallPanelsTest, BuySpeedAndPowerChargeTheQuoteAndRefreshTheRow) {
    Main& main = GetMain();
    main.cash = kRich;
    ClickOpener();
    const int countBefore = main.ballTypeCount[kBasic];
    // The quote is copied before the click, because the purchase can set a new price for the next
    // ball.
    const double buyQuote = main.newBallCost[kBasic];
    ASSERT_TRUE(Ui().ballNewballButton[kBasic]->interactable);
    Ui().ballNewballButton[kBasic]->Click();
    EXPECT_EQ(main.ballTypeCount[kBasic], countBefore + 1);
    EXPECT_DOUBLE_EQ(main.cash, kRich - buyQuote);

    const int speedBefore = main.ballSpeedLevel[kBasic];
    const double speedQuote = main.ballSpeedUpgradeCost[kBasic];
    // The ball purchase has already lowered the cash, so the speed upgrade is measured from a
    // fresh reading rather than from kRich.
    const double cashBefore = main.cash;
    Ui().ballSpeedButton[kBasic]->Click();
    EXPECT_EQ(main.ballSpeedLevel[kBasic], speedBefore + 1);
    EXPECT_DOUBLE_EQ(main.cash, cashBefore - speedQuote);
    // No frame has run since the click, so the click itself has to refresh the level label.
    EXPECT_EQ(TextOf(Ui().ballSpeedLevelText[kBasic]), "Lv." + std::to_string(speedBefore + 1));

    const int powerBefore = main.ballPowerLevel[kBasic];
    Ui().ballPowerButton[kBasic]->Click();
    EXPECT_EQ(main.ballPowerLevel[kBasic], powerBefore + 1);
    EXPECT_EQ(TextOf(Ui().ballPowerLevelText[kBasic]), "Lv." + std::to_string(powerBefore + 1));

    // The refresh routine picks up the new ball count.
    RunFrames(40);
    // Unlike the level labels, the count is read only after frames have run, since the periodic
    // refresh is what updates it.
    EXPECT_EQ(TextOf(Ui().ballsTypeActiveText[kBasic]), std::to_string(countBefore + 1));
    EXPECT_EQ(TextOf(Ui().ballNewBallCostText[kBasic]).rfind("$ ", 0), 0u);
    EXPECT_EQ(TextOf(Ui().ballNewballUpgradeLevels[kBasic]), "");  // one ball a click shows no quantity
}

TEST_F(BallPanelsTest, ButtonsAreDisabledWhileTheQuoteIsNotCovered) {
    Main& main = GetMain();
    ClickOpener();
    main.cash = 0.0;
    // The refresh is called directly, so the buttons follow the new cash without any frames
    // running.
    Ui().BallUpgradePanelUpdate();
    EXPECT_FALSE(Ui().ballNewballButton[kBasic]->interactable);
    EXPECT_FALSE(Ui().ballSpeedButton[kBasic]->interactable);
    EXPECT_FALSE(Ui().ballPowerButton[kBasic]->interactable);
    const int count = main.ballTypeCount[kBasic];
    // A click on a disabled button must do nothing, so the count has to stay as it was.
    Ui().ballNewballButton[kBasic]->Click();
    EXPECT_EQ(main.ballTypeCount[kBasic], count);
    // An alpha below 1 is the dimmed look of a button that cannot be pressed.
    EXPECT_LT(Ui().ballNewballButton[kBasic]->GetGameObject().GetComponent<engine::Image>()->color.a, 1.0f);

    // Cash equal to the price is the edge case: it must be enough.
    main.cash = main.newBallCost[kBasic];
    Ui().BallUpgradePanelUpdate();
    EXPECT_TRUE(Ui().ballNewballButton[kBasic]->interactable);
}

TEST_F(BallPanelsTest, ABuyQuantityOfTenShowsOnEveryButton) {
    Main& main = GetMain();
    main.cash = kRich;
    ClickOpener();
    auto* buyMultiplier = GetScene().FindObjectOfType<BuyMultiplier>(true);
    ASSERT_NE(buyMultiplier, nullptr);
    buyMultiplier->Selectx10();
    // The refresh comes after the choice of quantity, so that quotes and labels are worked out for
    // ten.
    Ui().BallUpgradePanelUpdate();
    EXPECT_EQ(main.newBallUpgradeLevels[kBasic], 10);
    EXPECT_EQ(TextOf(Ui().ballNewballUpgradeLevels[kBasic]), "x10");
    EXPECT_EQ(TextOf(Ui().ballSpeedUpgradeLevels[kBasic]), "x10");
    EXPECT_EQ(TextOf(Ui().ballPowerUpgradeLevels[kBasic]), "x10");

    const int countBefore = main.ballTypeCount[kBasic];
    // A single click has to add all ten balls, not one.
    Ui().ballNewballButton[kBasic]->Click();
    EXPECT_EQ(main.ballTypeCount[kBasic], countBefore + 10);
}

// One table row: the count and levels given to a kind, and which of its three buttons must then
// read "Max".
struct CapCase {
    const char* name;
    std::size_t kind;
    int typeCount;
    int speedLevel;
    int powerLevel;
    bool buyMax;
    bool speedMax;
    bool powerMax;
};

TEST_F(BallPanelsTest, CapsReadMaxAndDisableTheirButtonWhateverTheCash) {
    // Neighbouring values mark the edges: 50 Basic balls are capped and 49 are not, Cash power is
    // capped at 199 and not at 198. Pierce is already full at 40 balls and Poison power at 119,
    // while Basic power is still open at 500, so the caps differ by kind.
    const CapCase cases[] = {
        {"fifty balls", kBasic, 50, 1, 1, true, false, false},
        {"forty-nine balls", kBasic, 49, 1, 1, false, false, false},
        {"forty pierce balls", kPierce, 40, 1, 1, true, false, false},
        {"speed 99", kBasic, 1, 99, 1, false, true, false},
        {"cash power 199", kCash, 1, 1, 199, false, false, true},
        {"cash power 198", kCash, 1, 1, 198, false, false, false},
        {"poison power 119", kPoison, 1, 1, 119, false, false, true},
        {"basic power 500", kBasic, 1, 1, 500, false, false, false},
    };
    Main& main = GetMain();
    // Basic is unlocked from the start; the other kinds in the table have to be unlocked before
    // the panel opens.
    for (std::size_t kind : {kPoison, kCash, kPierce}) {
        Unlock(kind);
    }
    ClickOpener();
    for (const CapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // With this much cash and room for 1000 balls, neither the price nor the overall ball
        // limit can be what disables a button; only the cap of the kind is left.
        main.cash = 1e300;
        main.ballCountMax = 1000;
        // The numbers are written straight into Main without making any balls. Values from earlier
        // cases stay on other kinds, which does no harm because each pass checks only its own
        // kind.
        main.ballTypeCount[c.kind] = c.typeCount;
        main.ballSpeedLevel[c.kind] = c.speedLevel;
        main.ballPowerLevel[c.kind] = c.powerLevel;
        Ui().BallUpgradePanelUpdate();
        // Comparing the two truth values checks both directions: "Max" must appear at the cap and
        // must not appear below it.
        EXPECT_EQ(TextOf(Ui().ballNewBallCostText[c.kind]) == "Max", c.buyMax);
        EXPECT_EQ(Ui().ballNewballButton[c.kind]->interactable, !c.buyMax);
        EXPECT_EQ(TextOf(Ui().ballSpeedUpgradeCostText[c.kind]) == "Max", c.speedMax);
        EXPECT_EQ(Ui().ballSpeedButton[c.kind]->interactable, !c.speedMax);
        EXPECT_EQ(TextOf(Ui().ballPowerUpgradeCostText[c.kind]) == "Max", c.powerMax);
        EXPECT_EQ(Ui().ballPowerButton[c.kind]->interactable, !c.powerMax);
    }
}

TEST_F(BallPanelsTest, APrestigeButtonAppearsAtSpeedLevelFortyAndNeedsItsPrice) {
    Main& main = GetMain();
    ClickOpener();
    // At level 40 without cash the button must be visible but not pressable, so showing it and
    // enabling it are tested apart.
    main.ballSpeedLevel[kBasic] = 40;
    main.cash = 0.0;
    Ui().BallUpgradePanelUpdate();
    ASSERT_TRUE(Ui().ballPrestigeButtonObject[kBasic]->ActiveSelf());
    EXPECT_EQ(TextOf(Ui().ballPrestigeTitleText[kBasic]), "Prestige Lv. 1");
    EXPECT_EQ(TextOf(Ui().ballPrestigeCostText[kBasic]).rfind("$ ", 0), 0u);
    EXPECT_FALSE(Ui().ballPrestigeButton[kBasic]->interactable);
    // The price is taken from Main after the refresh at level 40, and having exactly that amount
    // must be enough.
    main.cash = main.ballPrestigeCost[kBasic];
    Ui().BallUpgradePanelUpdate();
    EXPECT_TRUE(Ui().ballPrestigeButton[kBasic]->interactable);
}

// Far into a game the row's figures are long: prices of $100K and more, power of 1K and more beside its
// level. Drawn as the game draws them, every label of the row stays inside its own box, so the value and
// the level, and the cost and the quantity, never run into each other.
TEST_F(BallPanelsTest, TheRowsFiguresFitTheirBoxesAtLargePricesAndLevels) {
    struct Case {
        int owned;
        int speedLevel;
        int powerLevel;
        double power;
        int buyMultiplier;
    };
    // The second case owns 120 balls, past the Basic cap of 50, so it covers the "Max" label too.
    // Both speed levels stay under 40, the level at which the prestige test expects its button.
    const Case cases[] = {{45, 30, 150, 1234.5, 10}, {120, 39, 999, 9.87e50, 100}};
    engine::SdlRendererDef def;
    // The renderer is used only to lay out text with the game's real measurements; the test draws
    // nothing with it.
    def.mode = engine::SdlRendererDef::Mode::Offscreen;
    def.spritePainter = std::make_shared<game::SpriteArt>();
    auto renderer = engine::SdlRenderer::Create(def);
    ASSERT_NE(renderer, nullptr);
    Main& main = GetMain();
    Ui().BallUpgradePanelOpen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.powerLevel);
        main.cash = 1e300;
        main.ballCountMax = 1000;
        main.ballTypeCount[kBasic] = c.owned;
        main.ballSpeedLevel[kBasic] = c.speedLevel;
        main.ballPowerLevel[kBasic] = c.powerLevel;
        main.ballPower[kBasic] = c.power;
        main.buyMultiplier = c.buyMultiplier;
        Ui().BallUpgradePanelUpdate();
        // If the prices were lower, the labels would be short and the checks below would prove
        // little, so the test stops here instead of passing for the wrong reason.
        ASSERT_GE(main.newBallCost[kBasic], 1e5);
        ASSERT_GE(main.ballPowerUpgradeCost[kBasic], 1e5);

        // Drawing the scene yields the list of commands, and the text commands in it carry the
        // boxes that are checked below.
        engine::SceneDrawer drawer;
        engine::DrawList drawList;
        drawer.Draw(GetScene(), GetEngine().GetCamera(), drawList);
        // The drawn extent of a label: where its laid-out text starts and ends across its box.
        auto extent = [&](const engine::Text* label) {
            std::pair<float, float> span{0.0f, 0.0f};
            const engine::Rect box =
                label->GetGameObject().GetComponent<engine::RectTransform>()->ScreenRect();
            int found = 0;
            for (const engine::DrawCommand& command : drawList.Commands()) {
                const auto* text = std::get_if<engine::TextCommand>(&command);
                // A command is matched to its label by text, left edge and width. The text alone
                // would not do, since several quantity labels can read "x10" at once.
                if (text == nullptr || text->text != label->text || text->rect.x != box.x ||
                    text->rect.width != box.width) {
                    continue;
                }
                ++found;
                const engine::SdlRenderer::TextLayout layout = renderer->LayOutText(*text);
                const auto width = static_cast<float>(layout.size.width);
                EXPECT_LE(layout.size.width, static_cast<int>(text->rect.width)) << text->text;
                EXPECT_LE(layout.size.height, static_cast<int>(text->rect.height)) << text->text;
                // Right-aligned text ends at the right edge of its box, other text starts at the
                // left edge. For a box from 100 to 180 and text 50 wide that gives 130 to 180 or
                // 100 to 150.
                span = text->align == engine::TextAlign::Right
                           ? std::pair{text->rect.Right() - width, text->rect.Right()}
                           : std::pair{text->rect.x, text->rect.x + width};
            }
            // Without this check a label that was not drawn would keep the span 0 to 0 and could
            // pass unnoticed.
            EXPECT_EQ(found, 1) << label->text;
            return span;
        };
        // Each pair shares a line of the row, the left label first; the comparison below depends
        // on that order.
        const std::pair<engine::Text*, engine::Text*> neighbours[] = {
            {Ui().ballNewBallCostText[kBasic], Ui().ballNewballUpgradeLevels[kBasic]},
            {Ui().ballSpeedUpgradeText[kBasic], Ui().ballSpeedLevelText[kBasic]},
            {Ui().ballSpeedUpgradeCostText[kBasic], Ui().ballSpeedUpgradeLevels[kBasic]},
            {Ui().ballPowerUpgradeText[kBasic], Ui().ballPowerLevelText[kBasic]},
            {Ui().ballPowerUpgradeCostText[kBasic], Ui().ballPowerUpgradeLevels[kBasic]},
        };
        for (const auto& [left, right] : neighbours) {
            SCOPED_TRACE(left->text + " | " + right->text);
            const auto leftSpan = extent(left);
            // An empty label cannot run into anything. The left one has already been measured
            // against its own box by then.
            if (right->text.empty()) {
                continue;
            }
            // The left text must end before the right one starts; touching is allowed.
            EXPECT_LE(leftSpan.second, extent(right).first);
        }
    }
}

TEST_F(BallPanelsTest, TheDetailWindowShowsTheKindAndItsDestroyButtons) {
    Main& main = GetMain();
    main.cash = kRich;
    ClickOpener();
    // The row's picture opens the window for its kind.
    Ui().ballUpgradePanelImage[kBasic]->GetGameObject().GetComponent<engine::Button>()->Click();
    ASSERT_TRUE(Ui().ballDetailPanel->IsOpen());
    EXPECT_TRUE(Ui().ballDetailPanelOpenFirstTimeBool);
    EXPECT_EQ(TextOf(Ui().ballDetailName), Data().ballName[kBasic]);
    EXPECT_EQ(TextOf(Ui().damageDealtText), "Damage dealt");
    EXPECT_EQ(TextOf(Ui().ballDetailText[1]), std::to_string(main.ballTypeCount[kBasic]));
    // The point must be third from the end, which means two decimals: in "12.50" it is at index 2
    // and the size is 5.
    EXPECT_EQ(TextOf(Ui().ballDetailText[2]).find('.'), TextOf(Ui().ballDetailText[2]).size() - 3);
    EXPECT_TRUE(Ui().ballPercentageDamageTitle->GetGameObject().ActiveSelf());

    // One ball in play: neither destroy button works.
    ASSERT_EQ(main.ballCount, 1);
    // The last ball in play must not be destroyed, so both buttons stay off until a second one
    // exists.
    EXPECT_FALSE(Ui().ballDetailDestroyBallButton->interactable);
    EXPECT_FALSE(Ui().DestroyAllBalls_Button->interactable);

    IntSelect::ballUpgradeSelect = static_cast<int>(kBasic);
    // A second ball lifts the total above one, and the refresh after it has to enable both
    // buttons.
    main.NewBall(false);
    Ui().BallDetailPanelUpdate();
    EXPECT_TRUE(Ui().ballDetailDestroyBallButton->interactable);
    EXPECT_TRUE(Ui().DestroyAllBalls_Button->interactable);
    Ui().ballDetailDestroyBallButton->Click();
    // Gives the removal a frame to take effect before the count is read again.
    RunFrames(1);
    Ui().BallDetailPanelUpdate();
    EXPECT_EQ(TextOf(Ui().ballDetailText[1]), "1");
}

// The damage share follows the damage dealt while the window is open, without waiting for a stage clear.
TEST_F(BallPanelsTest, TheDetailWindowShowsTheCurrentDamageShare) {
    Main& main = GetMain();
    IntSelect::ballUpgradeSelect = static_cast<int>(kBasic);
    Ui().BallDetailPanelOpen();
    // With no damage dealt yet the total is zero, and the share must still read as a plain zero.
    EXPECT_EQ(TextOf(Ui().ballDetailText[4]), "0.00%");

    // Large enough that the few hits of the balls in play meanwhile do not show in two decimals.
    main.ballDamageDealtThisWorld[kBasic] = 3e9;
    main.ballDamageDealtThisWorld[1] = 1e9;
    RunFrames(40, 1.0f / 60.0f);  // past one half-second refresh of the open window
    EXPECT_EQ(TextOf(Ui().ballDetailText[4]), "75.00%");

    // Poison decay counts towards the total as well: 3e9 of 6e9 is 50%.
    main.damageCausedByPoisonDecayThisWorld = 2e9;
    Ui().BallDetailPanelUpdate();
    EXPECT_EQ(TextOf(Ui().ballDetailText[4]), "50.00%");
}

TEST_F(BallPanelsTest, TheDetailWindowTitlesPoisonAndCashAndStepsOverLockedKinds) {
    Main& main = GetMain();
    // With kinds 0, 3 and 6 unlocked, stepping right must go 0, 3, 6 and back to 0, and stepping
    // left from 0 must land on 6.
    Unlock(kPoison);
    Unlock(kCash);
    main.cashEarnedFromCashBallsThisWorld = 1234.0;
    IntSelect::ballUpgradeSelect = static_cast<int>(kBasic);
    Ui().BallDetailPanelOpen();

    Ui().BallDetailPanelRightButton();
    EXPECT_EQ(IntSelect::ballUpgradeSelect, static_cast<int>(kPoison));
    EXPECT_EQ(TextOf(Ui().damageDealtText), "Poison damage");
    EXPECT_FALSE(Ui().ballPercentageDamageTitle->GetGameObject().ActiveSelf());  // no decay damage yet

    Ui().BallDetailPanelRightButton();
    EXPECT_EQ(IntSelect::ballUpgradeSelect, static_cast<int>(kCash));
    EXPECT_EQ(TextOf(Ui().damageDealtText), "Cash earned");
    EXPECT_EQ(TextOf(Ui().ballDetailText[0]).front(), '$');
    // The Cash ball is judged by its earnings, so the window hides its damage share.
    EXPECT_FALSE(Ui().ballDetailText[4]->GetGameObject().ActiveSelf());

    Ui().BallDetailPanelRightButton();  // wraps past 11 to the Basic ball
    EXPECT_EQ(IntSelect::ballUpgradeSelect, static_cast<int>(kBasic));
    Ui().BallDetailPanelLeftButton();
    EXPECT_EQ(IntSelect::ballUpgradeSelect, static_cast<int>(kCash));
}

TEST_F(BallPanelsTest, TheLockedRowOffersTwoKindsAndSelectingOneUnlocksIt) {
    Main& main = GetMain();
    main.cash = kRich;
    ClickOpener();
    Ui().ballUpgradePanelLockObject->GetComponent<engine::Button>()->Click();
    ASSERT_TRUE(Ui().chooseBallPanel->IsOpen());
    // The two offers are read from BallData after the window has opened, so the test holds
    // whichever kinds are on offer.
    const int first = Data().ballCurrentlyAvailableInt1;
    const int second = Data().ballCurrentlyAvailableInt2;
    EXPECT_TRUE(Ui().chooseBallPanelTileObject[0]->ActiveSelf());
    EXPECT_TRUE(Ui().chooseBallPanelTileObject[1]->ActiveSelf());
    EXPECT_FALSE(Ui().chooseBallPanelNoNewBallsObject->ActiveSelf());
    EXPECT_EQ(TextOf(Ui().chooseBallPanelBallNameText[0]), Data().ballName[static_cast<std::size_t>(first)]);
    EXPECT_EQ(TextOf(Ui().chooseBallPanelBallNameText[1]), Data().ballName[static_cast<std::size_t>(second)]);
    EXPECT_EQ(Ui().chooseBallPanelImage[1]->sprite, "ball/" + std::to_string(second) + "/0");
    EXPECT_EQ(TextOf(Ui().chooseBallPanelCostText).front(), '$');
    ASSERT_TRUE(Ui().chooseBallPanelSelectButton[1]->interactable);

    // The price goes by unlock slot and not by kind: one kind is unlocked, so the next slot is 1
    // whichever offer is taken. It is read before the click changes anything.
    const double price = Data().baseNewBallCost[1];
    Ui().chooseBallPanelSelectButton[1]->Click();
    EXPECT_TRUE(Data().ballUnlocked[static_cast<std::size_t>(second)]);
    // Selecting a kind also puts its first ball into play, paid for by the unlock price.
    EXPECT_EQ(main.ballTypeCount[static_cast<std::size_t>(second)], 1);
    EXPECT_DOUBLE_EQ(main.cash, kRich - price);
    EXPECT_FALSE(Ui().chooseBallPanel->IsOpen());
    EXPECT_TRUE(Ui().ballUpgradePanelTileObject[static_cast<std::size_t>(second)]->ActiveSelf());
}

TEST_F(BallPanelsTest, WithoutCashTheOffersCannotBeSelected) {
    // Cash is cleared before the window opens, so its first refresh already sees that nothing can
    // be paid.
    GetMain().cash = 0.0;
    Ui().ChooseBallPanelOpen();
    EXPECT_FALSE(Ui().chooseBallPanelSelectButton[0]->interactable);
    EXPECT_FALSE(Ui().chooseBallPanelSelectButton[1]->interactable);
}

TEST_F(BallPanelsTest, WithOneKindLeftOneOfferIsShownAndWithNoneTheNoNewBallsNotice) {
    // The loop stops one short, which leaves kKinds - 1 as the only locked kind.
    for (std::size_t kind = 1; kind + 1 < UIManager::kKinds; ++kind) {
        Unlock(kind);
    }
    Ui().ChooseBallPanelOpen();
    EXPECT_TRUE(Ui().chooseBallPanelTileObject[0]->ActiveSelf());
    EXPECT_FALSE(Ui().chooseBallPanelTileObject[1]->ActiveSelf());
    Ui().ChooseBallPanelClose();

    // Every kind unlocked: the refresh has no next slot to read and leaves the offers alone.
    Unlock(UIManager::kKinds - 1);
    // Makes sure that no kind is left to unlock; otherwise the checks below would test the wrong
    // state.
    ASSERT_EQ(Data().ballTypesUnlocked, Data().ballsCoded);
    // A marker text: if the opening or a later refresh wrote a price, the word would be gone.
    Ui().chooseBallPanelCostText->text = "unchanged";
    Ui().ChooseBallPanelOpen();
    RunFrames(70);
    EXPECT_EQ(Ui().chooseBallPanelCostText->text, "unchanged");
    EXPECT_TRUE(Ui().chooseBallPanelNoNewBallsObject->ActiveSelf());
    EXPECT_FALSE(Ui().chooseBallPanelTileObject[0]->ActiveSelf());
    EXPECT_FALSE(Ui().chooseBallPanelTileObject[1]->ActiveSelf());

    // The upgrade panel then shows every row in unlock order and no locked row.
    Ui().BallUpgradePanelOpen();
    EXPECT_FALSE(Ui().ballUpgradePanelLockObject->ActiveSelf());
    for (std::size_t kind = 0; kind < UIManager::kKinds; ++kind) {
        EXPECT_TRUE(Ui().ballUpgradePanelTileObject[kind]->ActiveSelf()) << kind;
    }
}

TEST_F(BallPanelsTest, RowsAreOrderedByUnlockPosition) {
    // Cash (6) is unlocked before Poison (3), so ordering the rows by kind number would give a
    // different result from ordering them by unlock.
    Unlock(kCash);
    Unlock(kPoison);
    Ui().BallUpgradePanelOpen();
    auto y = [this](std::size_t kind) {
        return Ui()
            .ballUpgradePanelTileObject[kind]
            ->GetComponent<engine::RectTransform>()
            ->anchoredPosition.y;
    };
    // A larger y is higher up, so the rows run from Basic down to the locked row.
    EXPECT_GT(y(kBasic), y(kCash));
    EXPECT_GT(y(kCash), y(kPoison));
    EXPECT_GT(y(kPoison),
              Ui().ballUpgradePanelLockObject->GetComponent<engine::RectTransform>()->anchoredPosition.y);
}

// The skins window opens with the tabs of the kinds that have an unlocked extra skin; a click on a skin
// button chooses it and moves the check mark.
TEST_F(BallPanelsTest, TheSkinsWindowChoosesASkinByClick) {
    SelectBallsSkin& skins = *GetMain().selectBallsSkin;
    // Unlocks skin 1 of kind 0. Kind 1 gets no extra skin, which is why its tab must stay hidden
    // below.
    skins.UnlockBallSkin(0, 1);
    GetMain().ballFirstTimeUnlockBool[kBasic] = true;
    Ui().SkinsOptionsPanelOpen();
    RunFrames(30);
    EXPECT_TRUE(Ui().skinsOptionsPanel->IsOpen());
    EXPECT_EQ(TextOf(Ui().skinsOptionsPanelTitle), "Skins");
    EXPECT_TRUE(skins.SelectedBallAba_Button[kBasic]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(skins.SelectedBallAba_Button[1]->GetGameObject().ActiveSelf());
    // The list holds the basic skin and the one just unlocked; the position in it is the skin
    // number.
    ASSERT_EQ(skins.BasicBallSelectSkin_Button.size(), 2u);
    EXPECT_TRUE(skins.BasicBallSelectSkin_Image[0]->GetGameObject().ActiveSelf());

    skins.BasicBallSelectSkin_Button[1]->Click();
    EXPECT_EQ(skins.BallsSelectedSkin[kBasic], 1);
    EXPECT_FALSE(skins.BasicBallSelectSkin_Image[0]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(skins.BasicBallSelectSkin_Image[1]->GetGameObject().ActiveSelf());
    // The sprite name is built from the kind and then the skin, so kind 0 with skin 1 gives
    // "ball/0/1".
    EXPECT_EQ(skins.GetSkin(0), "ball/0/1");
}

}  // namespace
}  // namespace game
