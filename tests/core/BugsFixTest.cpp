/*
 * Puts a running game into states it should not be in and checks that BugsFix repairs them: two
 * equal ball offers, skill levels above the last one and a negative number of skill points. The
 * values are written straight into the scene's own objects, the repair is called, and the same
 * objects are read back. Entries that are already valid are mixed in to show that they stay as
 * they were.
 */
#include "core/BugsFix.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "collection/Tickets.h"
#include "core/Main.h"
#include "playfield/BallData.h"
#include "progression/PurchasedSkills.h"
#include "progression/SkillData.h"
#include "progression/SkillsManager.h"
#include "support/GameSceneFixture.h"

namespace {

class BugsFixTest : public testsupport::GameSceneFixture {
protected:
    game::BugsFix& Fix() { return *GetMain().bugsFix; }
    game::BallData& Kinds() { return *GetMain().ballData; }
    int ChangeOptionsTickets() { return Fix().tickets->QuantityValue[game::BugsFix::kChangeOptionsTicket]; }

    // Every kind unlocked but the given ones.
    void LockOnly(std::initializer_list<int> locked) {
        Kinds().ballUnlocked.fill(true);
        for (int kind : locked) {
            Kinds().ballUnlocked[static_cast<std::size_t>(kind)] = false;
        }
    }

    static std::shared_ptr<game::SkillData> Skill(std::string name, int levels) {
        auto skill = std::make_shared<game::SkillData>();
        skill->Name = std::move(name);
        // The length of DamageMultiplier sets the number of levels: 3 entries make 2 the highest
        // level, so a 7 is brought down to 2.
        skill->DamageMultiplier.assign(static_cast<std::size_t>(levels), 1.5);
        return skill;
    }
};

TEST_F(BugsFixTest, SameOffersAreSeparated) {
    struct Case {
        std::initializer_list<int> locked;
        int offer1;
        int offer2;
        int expectedOffer2;
        int expectedTickets;
    };
    const Case cases[] = {
        {{2, 4, 7}, 4, 4, 2, 1},  // the lowest locked kind other than the first offer
        {{2, 4, 7}, 2, 2, 4, 1},
        {{4}, 4, 4, 4, 0},        // one locked kind: nothing to offer instead
        {{2, 4, 7}, 4, 7, 7, 0},  // offers differ
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.offer1) + "/" + std::to_string(c.offer2));
        LockOnly(c.locked);
        Kinds().ballCurrentlyAvailableInt1 = c.offer1;
        Kinds().ballCurrentlyAvailableInt2 = c.offer2;
        // The cases share one scene, so the tickets are cleared to count just what this repair
        // grants: one when the second offer was changed, none otherwise.
        Fix().tickets->QuantityValue.fill(0);

        Fix().FixSameBallsSlot();

        EXPECT_EQ(Kinds().ballCurrentlyAvailableInt1, c.offer1);
        EXPECT_EQ(Kinds().ballCurrentlyAvailableInt2, c.expectedOffer2);
        EXPECT_EQ(ChangeOptionsTickets(), c.expectedTickets);
    }
}

TEST_F(BugsFixTest, SkillLevelsAboveTheLastAndNegativePointsAreRepaired) {
    game::PurchasedSkills& purchased = *Fix().skillsManager->PurchasedSkills;
    // The lists run in parallel, so the null skill belongs to the level 9.
    purchased.List = {Skill("Too high", 3), Skill("In range", 3), nullptr};
    purchased.LevelsList = {7, 1, 9};
    GetMain().SkillPointsDouble = -4.0;

    Fix().BugsFixFunction();

    EXPECT_EQ(purchased.LevelsList[0], 2);
    EXPECT_EQ(purchased.LevelsList[1], 1);
    EXPECT_EQ(purchased.LevelsList[2], 9) << "an entry the tree no longer defines is left alone";
    EXPECT_EQ(GetMain().SkillPointsDouble, 0.0);
}

}  // namespace
