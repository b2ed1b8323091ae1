// Tickets: the grant, and on the real scene the tickets window reached from the boost window, the nine
// kinds spent through the confirmation panel, their requirements, the new draw of the offered ball kinds
// and the two 30-minute timed tickets on game time.
#include "collection/Tickets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "collection/Boosts.h"
#include "collection/Perks.h"
#include "collection/TicketsType_Enum.h"
#include "core/Main.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LogCapture.h"
#include "engine/Text.h"
#include "playfield/BallData.h"
#include "support/GameSceneFixture.h"
#include "ui/UIManager.h"
#include "ui/Window.h"

namespace game {
namespace {

using Kind = TicketsType_Enum;
using engine::LogLevel;

// AddTickets takes the kind as a plain int, while the per-kind arrays are indexed with
// std::size_t. K and S keep those two casts in one place each.
constexpr int K(Kind kind) {
    return static_cast<int>(kind);
}
constexpr std::size_t S(Kind kind) {
    return static_cast<std::size_t>(kind);
}

// Grants of one kind add up: 1 + 2 gives 3. The checks use the raw indexes 6 and 8 instead of S(),
// so they also pin the enum values of ChangeOptions and ChangePerks; renumbering the enum fails
// here.
TEST(TicketsGrantTest, AddsToTheNineKindsAndUnlocksTheWindow) {
    engine::LogCapture log;
    Tickets tickets;
    tickets.AddTickets(K(Kind::ChangeOptions), 1);
    tickets.AddTickets(K(Kind::ChangeOptions), 2);
    tickets.AddTickets(K(Kind::ChangePerks), 1);
    EXPECT_TRUE(tickets.TicketsPanelUnlock);
    EXPECT_EQ(tickets.QuantityValue[6], 3);
    EXPECT_EQ(tickets.QuantityValue[8], 1);

    // A kind outside 0-8 adds nothing, but the window stays unlocked as for any grant.
    Tickets other;
    // -1 and 9 lie just outside the two ends of the range and 19 well beyond it. Each grant logs
    // one warning, hence the count of 3 below.
    for (const int kind : {-1, 9, 19}) {
        other.AddTickets(kind, 5);
    }
    EXPECT_TRUE(other.TicketsPanelUnlock);
    EXPECT_TRUE(
        std::all_of(other.QuantityValue.begin(), other.QuantityValue.end(), [](int n) { return n == 0; }));
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "unknown kind"), 3);
}

// The order matters: the grant of 0 comes first, while the window is still locked, so the flag
// staying false shows that a refused grant does not unlock it. The later -2 must leave the 3
// tickets alone and not take them down to 1.
TEST(TicketsGrantTest, AQuantityOfZeroOrLessIsRefusedAndLogged) {
    engine::LogCapture log;
    Tickets tickets;
    tickets.AddTickets(K(Kind::AdsX2), 0);
    EXPECT_FALSE(tickets.TicketsPanelUnlock) << "nothing was granted";
    tickets.AddTickets(K(Kind::AdsX2), 3);
    tickets.AddTickets(K(Kind::AdsX2), -2);
    EXPECT_EQ(tickets.QuantityValue[7], 3);
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "A grant of 0 tickets of kind 7 was ignored: the quantity must be above 0"),
              1);
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "A grant of -2 tickets of kind 7 was ignored: the quantity must be above 0"),
              1);
}

// Base of the scene tests. Its helpers work through the same buttons a player clicks, so a test
// covers the windows' wiring as well as the ticket's effect, while LockOnly and Offer write the
// ball state directly.
class TicketsTest : public testsupport::GameSceneFixture {
protected:
    void SetUp() override { RunFrames(1); }  // the first frame starts a new game

    Tickets& GetTickets() { return *GetMain().boosts->tickets; }
    Boosts& GetBoosts() { return *GetMain().boosts; }
    BallData& Data() { return *GetMain().ballData; }

    // Game time passes in frames of 0.5 s, so the number of frames is twice the seconds. The added
    // 0.5 makes the cast round to the nearest frame instead of cutting off: 60.0 s gives 120.5,
    // cast to 120 frames.
    void Advance(double seconds) { RunFrames(static_cast<int>(seconds * 2.0 + 0.5), 0.5f); }

    // As the player: the boost tab, the tickets button of the boost window, the kind's button.
    void OpenTicket(Kind kind) {
        // The tab is clicked while the boost window is closed and skipped otherwise, so a test can
        // call this helper repeatedly, as the draw test does round after round.
        if (!GetBoosts().boostPanel->IsOpen()) {
            GetMain()
                .uiManager->bottomButtonImage[2]
                ->GetGameObject()
                .GetComponent<engine::Button>()
                ->Click();
        }
        // Callers grant a ticket before they come here. A failed ASSERT in this helper leaves the
        // helper alone; the calling test carries on with its next line.
        ASSERT_TRUE(GetBoosts().ticketsButtonPanel->ActiveSelf());
        if (GetTickets().ticketsPanel->IsOpen()) {
            GetTickets().TicketsPanelClose();  // opening again shows the tickets granted meanwhile
        }
        GetBoosts().ticketsButtonPanel->GetComponentInChildren<engine::Button>()->Click();
        ASSERT_TRUE(GetTickets().ticketsPanel->IsOpen());
        GetTickets().ticketButton[S(kind)]->Click();
        ASSERT_TRUE(GetTickets().confirmationPanel->IsOpen());
    }
    bool YesEnabled() { return GetTickets().confirmationYesButton->interactable; }
    void Yes() { GetTickets().confirmationYesButton->Click(); }

    // Every kind but the given ones unlocked.
    void LockOnly(std::set<int> locked) {
        // Both states are written for the whole range of kinds, so the result does not depend on
        // what the new game or an earlier call had unlocked.
        for (int kind = 0; kind < static_cast<int>(BallData::kKinds); ++kind) {
            Data().ballUnlocked[static_cast<std::size_t>(kind)] = !locked.contains(kind);
        }
    }
    // Sets the two offers without a draw and without touching the locks. A test that needs the
    // offered kinds to be locked has to see to that itself.
    void Offer(int first, int second) {
        Data().ballCurrentlyAvailableInt1 = first;
        Data().ballCurrentlyAvailableInt2 = second;
    }
};

// Spending one ticket of each kind: the kind's setting-up, then the shared steps (two tickets granted, the
// kind's button, yes), then what the ticket did.
struct EffectCase {
    const char* name;
    Kind kind;
    // Runs before the tickets are granted and the panel is opened, so the requirement is already
    // met when the confirmation panel appears. It takes the base fixture because the parameterized
    // class is declared after this struct and itself needs the struct.
    std::function<void(TicketsTest&, Main&)> prepare;
    std::function<void(Main&, Tickets&)> check;
};

// LockOnly and Offer are protected in TicketsTest, so the lambdas in the case table could not call
// them. The using-declarations make them public here, and the lambdas cast the fixture they
// receive to this class. The cast holds because the test body passes *this.
class TicketEffectTest : public TicketsTest, public ::testing::WithParamInterface<EffectCase> {
public:
    using TicketsTest::LockOnly;
    using TicketsTest::Offer;
};

TEST_P(TicketEffectTest, OneTicketGivesItsEffect) {
    const EffectCase& effect = GetParam();
    Main& main = GetMain();
    effect.prepare(*this, main);
    // Two tickets, so that the 1 left afterwards shows that exactly one was spent, and so that the
    // kind's button still has a ticket to stand for when the check looks at it.
    GetTickets().AddTickets(K(effect.kind), 2);
    OpenTicket(effect.kind);
    ASSERT_TRUE(YesEnabled());
    EXPECT_FALSE(GetTickets().requirementText->GetGameObject().ActiveSelf());
    Yes();
    EXPECT_EQ(GetTickets().QuantityValue[S(effect.kind)], 1);
    // Yes closes the confirmation panel alone; the tickets window behind it stays open and must
    // already show the new state, since the checks read its buttons without opening it again.
    EXPECT_FALSE(GetTickets().confirmationPanel->IsOpen());
    EXPECT_TRUE(GetTickets().ticketsPanel->IsOpen());
    effect.check(main, GetTickets());
}

// A timed kind's button is greyed and shows its time while the time runs.
void ExpectRunning(Tickets& tickets, Kind kind, const std::string& left) {
    const std::size_t k = S(kind);
    EXPECT_FALSE(tickets.ticketButton[k]->interactable);
    EXPECT_EQ(tickets.ticketNameText[k]->color, tickets.titleInactiveColor);
    EXPECT_EQ(tickets.ticketImage[k]->color, tickets.iconInactiveColor);
    EXPECT_TRUE(tickets.ticketRemainingTimeText[k]->GetGameObject().ActiveSelf());
    // The text is compared exactly, spaces included, so callers pass it just as the window writes
    // it.
    EXPECT_EQ(tickets.ticketRemainingTimeText[k]->text, left);
}

const auto kNothing = [](TicketsTest&, Main&) {};

// The lambda at the end turns the case name into the test's name. GoogleTest needs these names to
// be unique within the suite and made of letters and digits, so a new case must not have spaces or
// dashes in its name.
INSTANTIATE_TEST_SUITE_P(
    Tickets, TicketEffectTest,
    ::testing::Values(
        EffectCase{"Leadership", Kind::Leadership, kNothing,
                   [](Main& main, Tickets& tickets) {
                       // This effect lives in Boosts, which holds the active flag and the minutes
                       // left. The tickets window has to mirror that state, unlike NoShields and
                       // AdsX2, whose time is kept in Tickets itself.
                       EXPECT_TRUE(main.boosts->LeadershipActive);
                       EXPECT_EQ(main.boosts->LeadershipCooldown, 30);
                       // The time of the two boost kinds is written with a trailing space, "30m ",
                       // whereas NoShields and AdsX2 show "30m".
                       ExpectRunning(tickets, Kind::Leadership, "30m ");
                   }},
        EffectCase{"PowerHungry", Kind::PowerHungry, kNothing,
                   [](Main& main, Tickets& tickets) {
                       EXPECT_TRUE(main.boosts->boostActive[Boosts::kPowerHungry]);
                       EXPECT_EQ(main.boosts->PowerHungryCooldown, 30);
                       EXPECT_EQ(main.gems, 0) << "a ticket, not gems";
                       ExpectRunning(tickets, Kind::PowerHungry, "30m ");
                   }},
        EffectCase{"CashWindfall", Kind::CashWindfall, [](TicketsTest&, Main& main) { main.cash = 1000.0; },
                   [](Main& main, Tickets& tickets) {
                       // The expected value widens the float 0.3f to double, as the share is a
                       // float: the sum is about 1300.00001, not 1300. Writing 0.3 or 1300.0 here
                       // would miss by far more than EXPECT_DOUBLE_EQ allows.
                       EXPECT_DOUBLE_EQ(main.cash, 1000.0 + 1000.0 * static_cast<double>(0.3f));
                       // Nothing runs on after this ticket, so its button stays usable for the one
                       // that is left.
                       EXPECT_TRUE(tickets.ticketButton[S(Kind::CashWindfall)]->interactable);
                   }},
        EffectCase{"NoShields", Kind::NoShields, [](TicketsTest&, Main& main) { main.currentLevel = 600.0; },
                   [](Main&, Tickets& tickets) {
                       EXPECT_TRUE(tickets.TicketActive[S(Kind::NoShields)]);
                       // ActiveDuration counts minutes, not seconds: 30.0f is the full half hour.
                       EXPECT_EQ(tickets.ActiveDuration[S(Kind::NoShields)], 30.0f);
                       ExpectRunning(tickets, Kind::NoShields, "30m");
                   }},
        EffectCase{"UnlockBall1", Kind::UnlockBall1,
                   [](TicketsTest& test, Main&) { static_cast<TicketEffectTest&>(test).Offer(3, 5); },
                   [](Main& main, Tickets&) {
                       // With 3 and 5 on offer, the first ticket unlocks 3 and leaves 5 locked. It
                       // also puts one ball of the new kind into play, and cash stays at the 0 a
                       // new game starts with.
                       EXPECT_TRUE(main.ballData->ballUnlocked[3]);
                       EXPECT_FALSE(main.ballData->ballUnlocked[5]);
                       EXPECT_EQ(main.ballTypeCount[3], 1);
                       EXPECT_EQ(main.cash, 0.0) << "free";
                   }},
        EffectCase{"UnlockBall2", Kind::UnlockBall2,
                   [](TicketsTest& test, Main&) { static_cast<TicketEffectTest&>(test).Offer(3, 5); },
                   [](Main& main, Tickets&) {
                       // Mirror of the case above: the second ticket goes by the second offer, so
                       // 5 is unlocked and 3 stays locked.
                       EXPECT_TRUE(main.ballData->ballUnlocked[5]);
                       EXPECT_FALSE(main.ballData->ballUnlocked[3]);
                       EXPECT_EQ(main.ballTypeCount[5], 1);
                   }},
        EffectCase{"ChangeOptions", Kind::ChangeOptions,
                   [](TicketsTest& test, Main&) {
                       // Locked: 1 and 2 (on offer), 4, 6 and 9.
                       static_cast<TicketEffectTest&>(test).LockOnly({1, 2, 4, 6, 9});
                       static_cast<TicketEffectTest&>(test).Offer(1, 2);
                   },
                   [](Main& main, Tickets&) {
                       // Two of the three candidates 4, 6 and 9 are drawn at random, so the check
                       // asks for two different members of that set and not for a fixed pair.
                       const int first = main.ballData->ballCurrentlyAvailableInt1;
                       const int second = main.ballData->ballCurrentlyAvailableInt2;
                       EXPECT_NE(first, second);
                       // The extra parentheses keep the preprocessor from taking the commas inside
                       // the braces as separators between macro arguments.
                       EXPECT_TRUE((std::set<int>{4, 6, 9}.contains(first))) << first;
                       EXPECT_TRUE((std::set<int>{4, 6, 9}.contains(second))) << second;
                   }},
        EffectCase{"AdsX2", Kind::AdsX2, kNothing,
                   [](Main&, Tickets& tickets) {
                       EXPECT_TRUE(tickets.TicketActive[S(Kind::AdsX2)]);
                       EXPECT_EQ(tickets.ActiveDuration[S(Kind::AdsX2)], 30.0f);
                       ExpectRunning(tickets, Kind::AdsX2, "30m");
                   }},
        EffectCase{"ChangePerks", Kind::ChangePerks,
                   [](TicketsTest&, Main& main) {
                       // A waiting reward is what this ticket requires. The three slots start at
                       // kNoPerk, so the perk indexes of 0 or more found afterwards come from the
                       // ticket's draw and not from an earlier one.
                       main.perks->perkRewardsAvailable = 1;
                       main.perks->perksAvailableInt = {Perks::kNoPerk, Perks::kNoPerk, Perks::kNoPerk};
                   },
                   [](Main& main, Tickets&) {
                       for (const int perk : main.perks->perksAvailableInt) {
                           EXPECT_GE(perk, 0);
                       }
                       EXPECT_EQ(main.perks->perkRewardsAvailable, 1) << "the reward itself is not spent";
                   }}),
    [](const ::testing::TestParamInfo<EffectCase>& info) { return std::string(info.param.name); });

// A kind whose requirement is not met shows it and cannot be confirmed.
struct RequirementCase {
    const char* name;
    Kind kind;
    std::function<void(TicketsTest&, Main&)> prepare;
    const char* requirement;
};

// Opens up the two protected helpers in the same way as TicketEffectTest. The lambdas of the
// requirement table must cast to this class, since the fixture they are given is not a
// TicketEffectTest.
class TicketRequirementTest : public TicketsTest, public ::testing::WithParamInterface<RequirementCase> {
public:
    using TicketsTest::LockOnly;
    using TicketsTest::Offer;
};

TEST_P(TicketRequirementTest, AnUnmetRequirementCannotBeConfirmed) {
    const RequirementCase& unmet = GetParam();
    unmet.prepare(*this, GetMain());
    // One ticket is held, so a disabled yes button can be put down to the requirement and not to
    // an empty stock.
    GetTickets().AddTickets(K(unmet.kind), 1);
    OpenTicket(unmet.kind);
    EXPECT_FALSE(YesEnabled());
    EXPECT_EQ(GetTickets().confirmationYesImage->color, GetTickets().iconInactiveColor);
    ASSERT_TRUE(GetTickets().requirementText->GetGameObject().ActiveSelf());
    EXPECT_EQ(GetTickets().requirementText->text, unmet.requirement);
    // The disabled button is clicked all the same: the ticket must still be there and the panel
    // still open, which shows that the click itself has no effect and that the button is not
    // merely greyed.
    Yes();
    EXPECT_EQ(GetTickets().QuantityValue[S(unmet.kind)], 1);
    EXPECT_TRUE(GetTickets().confirmationPanel->IsOpen());
}

// The cases sit close to their limits where there is one: level 599 against the 600 that the
// effect test uses, and a cap equal to the present number of balls, which leaves room for none.
INSTANTIATE_TEST_SUITE_P(
    Tickets, TicketRequirementTest,
    ::testing::Values(RequirementCase{"NoShieldsBelowLevel600", Kind::NoShields,
                                      [](TicketsTest&, Main& main) { main.currentLevel = 599.0; },
                                      "Reach level 600 to use this ticket."},
                      RequirementCase{"UnlockBall1AtTheBallCap", Kind::UnlockBall1,
                                      [](TicketsTest&, Main& main) { main.ballCountMax = main.ballCount; },
                                      "You need a locked ball and room for one more ball."},
                      RequirementCase{"UnlockBall2WithOneKindLocked", Kind::UnlockBall2,
                                      [](TicketsTest& test, Main&) {
                                          // The ball cap is left as it is, so the single locked
                                          // kind is what fails: the second offer's ticket needs
                                          // more than one kind still locked.
                                          static_cast<TicketRequirementTest&>(test).LockOnly({7});
                                      },
                                      "You need a locked ball and room for one more ball."},
                      RequirementCase{"ChangeOptionsWithBothLockedKindsOnOffer", Kind::ChangeOptions,
                                      [](TicketsTest& test, Main&) {
                                          // Kinds 4 and 8 are the last two locked and both are
                                          // already on offer, which leaves nothing to draw. A
                                          // third locked kind is enough, as the draw case with 1,
                                          // 2 and 10 shows.
                                          static_cast<TicketRequirementTest&>(test).LockOnly({4, 8});
                                          static_cast<TicketRequirementTest&>(test).Offer(4, 8);
                                      },
                                      "At least three balls must still be locked."},
                      RequirementCase{"ChangePerksWithNoRewardWaiting", Kind::ChangePerks,
                                      [](TicketsTest&, Main& main) { main.perks->perkRewardsAvailable = 0; },
                                      "You need a perk reward waiting."}),
    [](const ::testing::TestParamInfo<RequirementCase>& info) { return std::string(info.param.name); });

// The confirmation panel is shared by the nine kinds, so its extra parts must be switched for the
// kind being confirmed. Opening it for UnlockBall2 and then for ChangePerks checks that the ball
// shown for the first is hidden again for the second.
TEST_F(TicketsTest, TheUnlockTicketsShowTheOfferedBallAndChangePerksTheChoices) {
    Offer(3, 5);
    GetTickets().AddTickets(K(Kind::UnlockBall2), 1);
    OpenTicket(Kind::UnlockBall2);
    EXPECT_FALSE(GetTickets().offerBallObject[0]->ActiveSelf());
    ASSERT_TRUE(GetTickets().offerBallObject[1]->ActiveSelf());
    // Slot 1 belongs to the second offer, here kind 5, so both the name and the sprite path have
    // to follow the 5 and not the slot number.
    EXPECT_EQ(GetTickets().offerBallNameText[1]->text, Data().ballName[5]);
    EXPECT_EQ(GetTickets().offerBallImage[1]->sprite, "ball/5/0");
    EXPECT_FALSE(GetTickets().perkChoicesObject->ActiveSelf());
    // OpenTicket closes the tickets window before opening it again but makes no call to close the
    // confirmation panel, so that is done here before another kind is picked.
    GetTickets().ActiveTicketConfirmationPanel_Close();

    GetMain().perks->perkRewardsAvailable = 1;
    // The gap in the middle checks that an empty slot hides its own image while the slot before it
    // stays visible.
    GetMain().perks->perksAvailableInt = {2, Perks::kNoPerk, 7};
    GetTickets().AddTickets(K(Kind::ChangePerks), 1);
    OpenTicket(Kind::ChangePerks);
    EXPECT_FALSE(GetTickets().offerBallObject[1]->ActiveSelf());
    ASSERT_TRUE(GetTickets().perkChoicesObject->ActiveSelf());
    EXPECT_TRUE(GetTickets().perkChoiceImage[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(GetTickets().perkChoiceImage[1]->GetGameObject().ActiveSelf());
}

// The new draw of the offered kinds: the candidates are the locked kinds on neither offer, the five lowest.
struct DrawCase {
    const char* name;
    std::set<int> locked;
    // The kinds that must turn up over the rounds, no more and no fewer. It is left empty where
    // fixed gives the outcome.
    std::set<int> drawable;
    // Set when the outcome is fixed: the two offers after the draw.
    std::array<int, 2> fixed;
};

class ChangeOptionsTest : public TicketsTest, public ::testing::WithParamInterface<DrawCase> {};

// Spends one ChangeOptions ticket a round from the same starting offers and collects what is
// drawn. Cases with a fixed outcome end after their first round; the others compare the collected
// kinds with the expected set at the end.
TEST_P(ChangeOptionsTest, DrawsAmongTheLowestFiveLockedKindsNotOnOffer) {
    const DrawCase& draw = GetParam();
    LockOnly(draw.locked);
    std::set<int> seen;
    // Enough rounds for a random draw to show every candidate. With five candidates and two
    // equally likely picks a round, a given kind is missed with a chance of 3/5, and 0.6 to the
    // power of 40 is about one in a billion.
    for (int round = 0; round < 40; ++round) {
        // The last ticket has replaced the offers, so they are put back to 1 and 2; otherwise the
        // candidates would change from round to round.
        Offer(1, 2);
        GetTickets().AddTickets(K(Kind::ChangeOptions), 1);
        OpenTicket(Kind::ChangeOptions);
        ASSERT_TRUE(YesEnabled());
        Yes();
        const int first = Data().ballCurrentlyAvailableInt1;
        const int second = Data().ballCurrentlyAvailableInt2;
        // A first value of -1 marks a random case; 0 or more means that the pair is known and one
        // round proves it.
        if (draw.fixed[0] >= 0) {
            EXPECT_EQ(first, draw.fixed[0]);
            EXPECT_EQ(second, draw.fixed[1]);
            return;
        }
        EXPECT_NE(first, second);
        seen.insert(first);
        seen.insert(second);
    }
    // Set equality works both ways: a candidate that never came up fails, and so does a kind that
    // should have been left out.
    EXPECT_EQ(seen, draw.drawable);
}

// In SixNotOnOffer, taking the offers 1 and 2 away leaves 4 to 9, and the limit of five drops 9.
// Two candidates are not shuffled but placed in ascending order, giving 4 and 9. A single
// candidate replaces the first offer and the second keeps its 2.
INSTANTIATE_TEST_SUITE_P(
    Tickets, ChangeOptionsTest,
    ::testing::Values(DrawCase{"SixNotOnOffer", {1, 2, 4, 5, 6, 7, 8, 9}, {4, 5, 6, 7, 8}, {-1, -1}},
                      DrawCase{"ThreeNotOnOffer", {1, 2, 3, 6, 11}, {3, 6, 11}, {-1, -1}},
                      DrawCase{"TwoNotOnOfferInOrder", {1, 2, 9, 4}, {}, {4, 9}},
                      DrawCase{"OneNotOnOfferKeepsTheSecond", {1, 2, 10}, {}, {10, 2}}),
    [](const ::testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

// The timed tickets: 30 minutes of game time, one minute a step; the button, the top-bar icon and the
// stage layout's flag follow.
struct TimedCase {
    const char* name;
    Kind kind;
    // Pointers to members, because the table is built when the tests are registered, before a
    // scene and its Tickets object exist. The test applies them to the live object with
    // tickets.*timed.icon.
    engine::GameObject* Tickets::*icon;
    engine::Text* Tickets::*iconText;
};

class TimedTicketTest : public TicketsTest, public ::testing::WithParamInterface<TimedCase> {};

// Follows one ticket from yes to its end and checks at chosen moments that the minutes, the active
// flag, the top-bar icon and the window's button agree. The window is left open throughout, so its
// texts have to keep up while time passes.
TEST_P(TimedTicketTest, RunsThirtyMinutesOfGameTime) {
    const TimedCase& timed = GetParam();
    Tickets& tickets = GetTickets();
    const std::size_t k = S(timed.kind);
    // Meets the level requirement of NoShields; AdsX2 works without it.
    GetMain().currentLevel = 600.0;
    // Of three tickets two remain, so the button must still be visible once the time has run out.
    tickets.AddTickets(K(timed.kind), 3);
    OpenTicket(timed.kind);
    Yes();
    EXPECT_EQ(tickets.QuantityValue[k], 2);

    // Table: game time since the ticket (s), the minutes left and the icon's text then. The icons
    // refresh every 1 s: each step looks 2 s after a minute's turn.
    struct Step {
        double at;
        float minutes;
        const char* icon;
    };
    // The table gives times since the ticket was used, but Advance takes a duration, so now holds
    // the time already passed: from 62 s to 1742 s it runs 1680 s.
    double now = 0.0;
    // After 2 s no minute has passed and 30 is still shown; at 62 s one has, giving 29; at 1742 s
    // 29 have, giving 1.
    for (const Step step :
         {Step{2.0, 30.0f, "30m"}, Step{62.0, 29.0f, "29m"}, Step{29.0 * 60.0 + 2.0, 1.0f, "1m"}}) {
        Advance(step.at - now);
        now = step.at;
        EXPECT_EQ(tickets.ActiveDuration[k], step.minutes) << step.at;
        EXPECT_TRUE(tickets.TicketActive[k]) << step.at;
        EXPECT_TRUE((tickets.*timed.icon)->ActiveSelf()) << step.at;
        EXPECT_EQ((tickets.*timed.iconText)->text, step.icon) << step.at;
        ExpectRunning(tickets, timed.kind, step.icon);
    }

    Advance(30.0 * 60.0 + 2.0 - now);
    EXPECT_FALSE(tickets.TicketActive[k]);
    // The last minute's turn clears the flag and does not count down to 0. Code that asks whether
    // a ticket is running must therefore read TicketActive, as ActiveDuration stays above 0
    // afterwards.
    EXPECT_EQ(tickets.ActiveDuration[k], 1.0f) << "the minutes stay at 1";
    EXPECT_FALSE((tickets.*timed.icon)->ActiveSelf());
    EXPECT_TRUE(tickets.ticketButton[k]->interactable);
    EXPECT_TRUE(tickets.ticketButton[k]->GetGameObject().ActiveSelf()) << "tickets of the kind remain";
    EXPECT_EQ(tickets.ticketNameText[k]->color, tickets.titleActiveColor);
    EXPECT_FALSE(tickets.ticketRemainingTimeText[k]->GetGameObject().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Tickets, TimedTicketTest,
    ::testing::Values(TimedCase{"NoShields", Kind::NoShields, &Tickets::noShieldsIconObject,
                                &Tickets::noShieldsIconText},
                      TimedCase{"AdsX2", Kind::AdsX2, &Tickets::adsX2IconObject, &Tickets::adsX2IconText}),
    [](const ::testing::TestParamInfo<TimedCase>& info) { return std::string(info.param.name); });

// Opens the window directly, without the way through the boost window, and checks its two states:
// one kind held, then none.
TEST_F(TicketsTest, TheWindowShowsTheKindsHeldAndTheEmptyLineWithoutTickets) {
    GetTickets().AddTickets(K(Kind::ChangeOptions), 4);
    GetTickets().TicketsPanelOpen();
    EXPECT_EQ(GetTickets().ticketsPanelTitleText->text, "Tickets");
    // Goes through all the kinds, so a button shown for a kind with no tickets fails too, and the
    // kind is printed with the failure.
    for (std::size_t kind = 0; kind < Tickets::kKinds; ++kind) {
        EXPECT_EQ(GetTickets().ticketButton[kind]->GetGameObject().ActiveSelf(),
                  kind == S(Kind::ChangeOptions))
            << kind;
    }
    EXPECT_EQ(GetTickets().ticketQuantityText[S(Kind::ChangeOptions)]->text, "4");
    EXPECT_EQ(GetTickets().ticketNameText[S(Kind::ChangeOptions)]->text, "Change Options");
    EXPECT_FALSE(GetTickets().emptyInventoryText->GetGameObject().ActiveSelf());

    // Writing the quantity directly does not redraw the open window, so TicketsUpdate is called to
    // bring the buttons and the empty line up to date.
    GetTickets().QuantityValue[S(Kind::ChangeOptions)] = 0;
    GetTickets().TicketsUpdate();
    EXPECT_FALSE(GetTickets().ticketButton[S(Kind::ChangeOptions)]->GetGameObject().ActiveSelf());
    ASSERT_TRUE(GetTickets().emptyInventoryText->GetGameObject().ActiveSelf());
    EXPECT_EQ(GetTickets().emptyInventoryText->text, "You have no tickets yet.");
}

}  // namespace
}  // namespace game
