/*
 * Checks how damage dealt in the current world is turned into a percentage per ball kind. Tests
 * write raw damage into Main, call CalculatePercentageTotal to refresh the stored shares, and then
 * read them as text through GetPercentageDamage. The order matters, because the getter reports the
 * last computed shares and not Main's current numbers. The component is also a single instance
 * that outlives a scene reload.
 */
#include "core/CalculatePercentageDamage.h"

#include <gtest/gtest.h>

#include "CoreTestScene.h"
#include "core/BallTypes.h"
#include "core/Main.h"
#include "persistence/SaveLoad.h"

namespace game {
namespace {

class CalculatePercentageDamageTest : public testing::CoreTestScene {
protected:
    void SetUp() override {
        build = [](engine::Scene& scene) {
            scene.CreateObject("SaveLoad").AddComponent<SaveLoad>();
            scene.CreateObject("Main").AddComponent<Main>();
            scene.CreateObject("CalculatePercentageDamage").AddComponent<CalculatePercentageDamage>();
        };
        Load();
        shares = CalculatePercentageDamage::CalculatePercentageDamageInstance();
        ASSERT_NE(shares, nullptr);
    }

    // Returns a reference into Main's array, so a test can assign to the call itself.
    static double& Damage(BallTypes kind) {
        return Main::Instance()->ballDamageDealtThisWorld[static_cast<int>(kind)];
    }

    CalculatePercentageDamage* shares = nullptr;
};

TEST_F(CalculatePercentageDamageTest, SharesOfThisWorldsDamage) {
    Damage(BallTypes::Basic) = 300.0;
    Damage(BallTypes::Splash) = 100.0;
    // The counted total is 300 + 100 + 100 = 500, giving 60%, 20% and 20%. Poison's share at index
    // 3 comes from this decay figure, not from its entry in the damage array.
    Main::Instance()->damageCausedByPoisonDecayThisWorld = 100.0;
    // The Poison kind's and the Cash kind's own hits are not counted.
    Damage(BallTypes::Poison) = 5000.0;
    Damage(BallTypes::Cash) = 5000.0;
    shares->CalculatePercentageTotal();

    EXPECT_EQ(shares->GetPercentageDamage(0), "60.00%");
    EXPECT_EQ(shares->GetPercentageDamage(1), "20.00%");
    EXPECT_EQ(shares->GetPercentageDamage(3), "20.00%");
    for (int kind : {2, 4, 5, 7, 8, 9, 10, 11}) {
        EXPECT_EQ(shares->GetPercentageDamage(kind), "0.00%") << kind;
    }
    EXPECT_EQ(shares->GetPercentageDamage(6), "None");
}

TEST_F(CalculatePercentageDamageTest, SharesAreSinglePrecisionAndRoundedToTwoDecimals) {
    Damage(BallTypes::Basic) = 1.0;
    Damage(BallTypes::Lightning) = 2.0;
    shares->CalculatePercentageTotal();
    // The expected value is worked out in double and then narrowed to float, because the stored
    // share is a float and an exact comparison with the double would fail.
    EXPECT_EQ(shares->TotalStageDamageBalls[0], static_cast<float>(100.0 / 3.0));
    EXPECT_EQ(shares->GetPercentageDamage(0), "33.33%");
    EXPECT_EQ(shares->GetPercentageDamage(10), "66.67%");
}

TEST_F(CalculatePercentageDamageTest, NoDamageYetGivesZeroSharesNotNaN) {
    // Starts with a non-zero share, so the zeros checked later must come from the second
    // computation and not from the initial state.
    Damage(BallTypes::Basic) = 300.0;
    shares->CalculatePercentageTotal();
    EXPECT_EQ(shares->GetPercentageDamage(0), "100.00%");

    // A prestige zeroes this world's damage; the next recomputation must not divide 0 by 0.
    Damage(BallTypes::Basic) = 0.0;
    shares->CalculatePercentageTotal();
    for (int kind = 0; kind < 12; ++kind) {
        EXPECT_EQ(shares->TotalStageDamageBalls[kind], 0.0f) << kind;
        EXPECT_EQ(shares->GetPercentageDamage(kind), kind == 6 ? "None" : "0.00%") << kind;
    }
}

TEST_F(CalculatePercentageDamageTest, NumbersThatAreNoKindGiveNone) {
    // 6 lies inside the 0 to 11 range yet is no kind, so a plain bounds check would not be enough.
    for (int number : {6, 12, 19, -1, -2}) {
        EXPECT_EQ(shares->GetPercentageDamage(number), "None") << number;
    }
}

TEST_F(CalculatePercentageDamageTest, TheFirstInstanceSurvivesReloadsWithItsShares) {
    Damage(BallTypes::Basic) = 100.0;
    // The shares are computed before the reload and not again after it, so the final check reads
    // values the surviving object kept.
    shares->CalculatePercentageTotal();

    ReloadScene();
    Frame();  // the rebuilt scene's copy destroyed itself

    EXPECT_EQ(CalculatePercentageDamage::CalculatePercentageDamageInstance(), shares);
    EXPECT_EQ(GetScene().FindObjectsOfType<CalculatePercentageDamage>().size(), 1u);
    EXPECT_EQ(shares->GetPercentageDamage(0), "100.00%");
}

}  // namespace
}  // namespace game
