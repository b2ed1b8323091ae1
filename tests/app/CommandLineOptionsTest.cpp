#include "app/CommandLineOptions.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(CommandLineOptionsTest, ParsesEveryOption) {
    const auto result = CommandLineOptions::Parse({"--headless", "--seconds", "12.5", "--data-dir", "/tmp/q",
                                                   "--seed", "42", "--screenshot", "out.png"});
    ASSERT_TRUE(result.options) << result.error;
    EXPECT_TRUE(result.options->headless);
    EXPECT_DOUBLE_EQ(*result.options->seconds, 12.5);
    EXPECT_EQ(*result.options->dataDir, "/tmp/q");
    EXPECT_EQ(*result.options->seed, 42u);
    EXPECT_EQ(*result.options->screenshotPath, "out.png");
}

TEST(CommandLineOptionsTest, NoArgumentsMeansAWindowedGame) {
    const auto result = CommandLineOptions::Parse({});
    ASSERT_TRUE(result.options);
    EXPECT_FALSE(result.options->headless);
    EXPECT_FALSE(result.options->seconds);
}

TEST(CommandLineOptionsTest, RejectsBadInput) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--seconds"},
        {"--headless", "--seconds", "-1"},
        {"--headless", "--seconds", "ten"},
        {"--seed", "4294967296"},
        {"--seed", "1x"},
        {"--data-dir"},
        {"--data-dir", ""},
        {"--seconds", "5"},
    };
    for (const auto& arguments : bad) {
        const auto result = CommandLineOptions::Parse(arguments);
        EXPECT_FALSE(result.options) << arguments.front();
        EXPECT_FALSE(result.error.empty());
    }
}

}  // namespace
}  // namespace game
