/*
 * Pins down how amounts are written as text: plain grouped digits below 1000, then either letter
 * suffixes or scientific notation. UIManager's sciNotationBool picks the style and is read at
 * formatting time, so tests flip it between calls on the same converter. The suffix table ends
 * below 1e101, after which both styles give scientific text. The last test covers which Converter
 * the static accessor returns.
 */
#include "core/Converter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CoreTestScene.h"
#include "ui/UIManager.h"

namespace game {
namespace {

class ConverterTest : public testing::CoreTestScene {
protected:
    void SetUp() override {
        // Runs again on a reload and reassigns both pointers, so they refer to the rebuilt objects
        // afterwards.
        build = [this](engine::Scene& scene) {
            uiManager = &scene.CreateObject("UIManager").AddComponent<UIManager>();
            converter = &scene.CreateObject("Converter").AddComponent<Converter>();
            converter->uiManager = uiManager;
        };
        Load();
    }

    std::string Text(double value, bool twoDecimals = false) const {
        return converter->GetNumberIntoString(value, twoDecimals, false);
    }

    UIManager* uiManager = nullptr;
    Converter* converter = nullptr;
};

struct Case {
    double value;
    const char* text;
};

TEST_F(ConverterTest, SuffixesBelow1e101) {
    uiManager->sciNotationBool = false;
    // Negative values stay below the first threshold whatever their size, so -1234567 gets grouped
    // digits and no suffix. At the top, 9.99e100 is still counted in units of 1e99 and reads
    // 99.90av.
    const Case cases[] = {
        {0.0, "0"},
        {0.4, "0"},
        {999.0, "999"},
        {999.7, "1,000"},  // below 1000: the whole-number format, not "K"
        {-5.0, "-5"},
        {-1234.0, "-1,234"},
        {-1234567.0, "-1,234,567"},
        {1000.0, "1.00K"},
        {1234.0, "1.23K"},
        {999999.0, "1000.00K"},  // just below a threshold keeps the lower suffix
        {1e6, "1.00M"},
        {1.5e9, "1.50B"},
        {1e12, "1.00T"},
        {1e15, "1.00q"},
        {1e18, "1.00Q"},
        {1e21, "1.00s"},
        {1e24, "1.00S"},
        {1e27, "1.00O"},
        {2e30, "2.00N"},
        {1e33, "1.00D"},
        {2.5e36, "2.50aa"},
        {1e39, "1.00ab"},
        {4.2e60, "4.20ai"},
        {1e96, "1.00au"},
        {1e99, "1.00av"},
        {9.99e100, "99.90av"},
        {1e101, "1E+101"},
        {1.5e101, "1.5E+101"},
        {9.99e307, "9.99E+307"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(c.value), c.text) << c.value;
    }
}

TEST_F(ConverterTest, ScientificNotationWhenTheSettingAsks) {
    uiManager->sciNotationBool = true;
    // The switch to exponents also happens at 1000. The mantissa keeps up to two decimals without
    // trailing zeros, and the exponent has at least two digits, so 1000 gives 1E+03 and 1234 gives
    // 1.23E+03.
    const Case cases[] = {
        {0.0, "0"},        {999.0, "999"},       {999.7, "1,000"},        {-1234.0, "-1,234"},
        {1000.0, "1E+03"}, {1234.0, "1.23E+03"}, {123456.0, "1.23E+05"},  {12345678.0, "1.23E+07"},
        {2e30, "2E+30"},   {1e101, "1E+101"},    {9.99e307, "9.99E+307"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(c.value), c.text) << c.value;
    }
}

TEST_F(ConverterTest, TwoDecimalsOnlyChangeValuesBelow1000) {
    for (bool scientific : {false, true}) {
        uiManager->sciNotationBool = scientific;
        EXPECT_EQ(Text(5.0, true), "5.00");
        EXPECT_EQ(Text(1.234, true), "1.23");
        EXPECT_EQ(Text(-5.0, true), "-5.00");
    }
    uiManager->sciNotationBool = false;
    // From 1000 upwards the suffix format already has two decimals, so the flag makes no
    // difference.
    EXPECT_EQ(Text(1234.0, true), "1.23K");
}

TEST_F(ConverterTest, TheFirstConverterWinsUntilAReloadDestroysIt) {
    Converter* first = Converter::Instance();
    EXPECT_EQ(first, converter);
    // A later Converter must not take over the accessor while the first is alive.
    GetScene().CreateObject("Second").AddComponent<Converter>();
    EXPECT_EQ(Converter::Instance(), first);

    ReloadScene();
    EXPECT_EQ(Converter::Instance(), converter);  // the rebuilt scene's formatter registered again
    EXPECT_NE(Converter::Instance(), nullptr);
}

}  // namespace
}  // namespace game
