/*
 * Checks the table that maps term numbers to texts: loading it from JSON, looking terms up, and
 * filling numbered placeholders. Bad data never stops a lookup, since a term without a usable text
 * shows its own number and the problem goes to the log. Tests that check the log create the
 * capture before the table, because the messages are written while the table loads.
 */
#include "engine/Localization.h"

#include <gtest/gtest.h>

#include "engine/LogCapture.h"

namespace engine {
namespace {

TEST(LocalizationTest, TheShippedEnglishTable) {
    const LogCapture capture;
    const Localization localization;
    EXPECT_EQ(localization.Get(155), "Connected");
    EXPECT_EQ(localization.Get(156), "Not connected");
    EXPECT_EQ(localization.CurrentLanguage(), "English");
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(LocalizationTest, UnknownTermsShowTheirNumber) {
    const Localization localization = Localization::FromJson(R"({"1": "One"})", "test");
    EXPECT_EQ(localization.Get(1), "One");
    EXPECT_EQ(localization.Get(999999), "999999");
    EXPECT_EQ(localization.Get(-3), "-3");
    // With no pattern to fill, the argument is dropped and only the number is shown.
    EXPECT_EQ(localization.Format(42, "x"), "42");
}

TEST(LocalizationTest, BadEntriesAreSkippedWithAWarning) {
    const LogCapture capture;
    // Only terms 1 and 5 survive. Keys must be plain whole numbers, so " 3" with its leading space
    // and "4.0" are refused like "x", while term 2 fails because of its value. That makes four
    // warnings.
    const Localization localization = Localization::FromJson(
        R"({"1": "One", "x": "no number", "2": 5, " 3": "spaced", "4.0": "fraction", "5": "Five"})", "test");
    EXPECT_EQ(localization.TermCount(), 2u);
    EXPECT_EQ(localization.Get(2), "2");
    EXPECT_EQ(localization.Get(5), "Five");
    EXPECT_EQ(capture.Count(LogLevel::Warning,
                            "Localization table test: skipped the entry \"x\" (not a term number)"),
              1);
    EXPECT_EQ(capture.Count(LogLevel::Warning,
                            "Localization table test: skipped term 2 (its text is not a string)"),
              1);
    EXPECT_EQ(capture.Lines().size(), 4u);
}

TEST(LocalizationTest, ACorruptTableLeavesEveryTermAsItsNumber) {
    const LogCapture capture;
    // The JSON breaks off after the key, so nothing is kept from it, not even term 1.
    const Localization localization = Localization::FromJson("{\"1\": ", "test");
    EXPECT_EQ(localization.Get(1), "1");
    EXPECT_EQ(capture.Count(LogLevel::Error,
                            "Localization table test could not be read; every term shows its number"),
              1);
}

TEST(LocalizationTest, FormatFillsTheArguments) {
    // Term 7 uses an argument twice and out of order. In term 8 the doubled braces stand for
    // literal ones, so {{0}} becomes {0} and is not filled. Term 9 has an index with no argument,
    // a name in place of an index, and a brace that is never closed.
    const Localization localization = Localization::FromJson(
        R"({"532": "Reach {0} levels", "7": "{1} of {0}, {1}!", "8": "{{0}} is {0}", "9": "{2} {x} {0"})",
        "test");
    EXPECT_EQ(localization.Format(532, "100"), "Reach 100 levels");
    EXPECT_EQ(localization.Format(7, std::string("ten"), "three"), "three of ten, three!");
    EXPECT_EQ(localization.Format(8, "zero"), "{0} is zero");
    // Arguments that were not given, and broken placeholders, stay as written.
    EXPECT_EQ(localization.Format(9, "a"), "{2} {x} {0");
    EXPECT_EQ(localization.Format(532), "Reach {0} levels");
}

TEST(LocalizationTest, SubstituteServesAnyCompositePattern) {
    // Substitute needs no table, only a pattern and its arguments, with {0} taking the first.
    const std::string_view args[] = {"26", "30", "5"};
    EXPECT_EQ(Localization::Substitute("{0}h {1}m {2}s", args), "26h 30m 5s");
    EXPECT_EQ(Localization::Substitute("}} {{", args), "} {");
    EXPECT_EQ(Localization::Substitute("", args), "");
}

}  // namespace
}  // namespace engine
