#include "collection/Perks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/GameObject.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

class PerksTest : public testsupport::EngineFixture {
protected:
    PerksTest() {
        LoadScene(
            [this](engine::Scene& scene) { perks = &scene.CreateObject("Perks").AddComponent<Perks>(); });
    }

    void MaxOutAllBut(std::set<int> open) {
        for (int perk = 0; perk < static_cast<int>(Perks::kPerkCount); ++perk) {
            const auto index = static_cast<std::size_t>(perk);
            perks->perkCount[index] = open.contains(perk) ? 0 : perks->perkMaxPickCount[index];
        }
    }

    Perks* perks = nullptr;
};

TEST_F(PerksTest, OffersThreeDifferentEligiblePerks) {
    perks->perkCount[2] = 3;  // at its most picks
    for (int draw = 0; draw < 50; ++draw) {
        perks->GeneratePerkChoices();
        const auto& choices = perks->perksAvailableInt;
        const std::set<int> distinct(choices.begin(), choices.end());
        EXPECT_EQ(distinct.size(), 3u);
        for (const int perk : choices) {
            ASSERT_GE(perk, 0);
            EXPECT_NE(perk, 2);
        }
    }
}

TEST_F(PerksTest, FewerThanThreeEligibleOffersThoseAndNoMore) {
    MaxOutAllBut({4, 9});
    perks->GeneratePerkChoices();
    std::array<int, 3> choices = perks->perksAvailableInt;
    std::sort(choices.begin(), choices.end());
    EXPECT_EQ(choices, (std::array<int, 3>{Perks::kNoPerk, 4, 9}));

    MaxOutAllBut({});
    perks->GeneratePerkChoices();
    EXPECT_EQ(perks->perksAvailableInt, (std::array<int, 3>{Perks::kNoPerk, Perks::kNoPerk, Perks::kNoPerk}));
}

}  // namespace
}  // namespace game
