/*
 * Checks where the game window opens and how its last place is remembered. Each test passes plain
 * rectangles for the displays' usable areas, so no real screen is needed. Store and Choose share
 * no state but the four integer keys in the settings: Choose uses a stored window if it can, moved
 * and shrunk to fit, and otherwise works out a first-start window from the default size.
 */
#include "app/WindowPlacement.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/LogCapture.h"
#include "engine/Settings.h"

namespace game {
namespace {

using engine::PixelRect;

constexpr engine::PixelSize kDefault{540, 1170};
// A 1280 x 900 desktop with a 32-pixel panel along its top.
const std::vector<PixelRect> kDesktop{{0, 32, 1280, 868}};

// Writes the four keys directly rather than through Store, so that sizes Store may refuse, such as
// a zero width, still reach Choose.
void Save(engine::Settings& settings, const PixelRect& window) {
    settings.SetInt(WindowPlacement::kXKey, window.x);
    settings.SetInt(WindowPlacement::kYKey, window.y);
    settings.SetInt(WindowPlacement::kWidthKey, window.width);
    settings.SetInt(WindowPlacement::kHeightKey, window.height);
}

TEST(WindowPlacementTest, TheFirstWindowFitsTheUsableAreaInPortraitShape) {
    engine::Settings settings;
    const WindowPlacement placement(settings);
    struct Case {
        const char* name;
        std::vector<PixelRect> areas;
        PixelRect expected;
    };
    // On the desktop the height limits: 868 / 1170 is about 0.742, so the width is 540 * 0.742 =
    // 400 rounded down, and x is (1280 - 400) / 2 = 440. The primary display is the first in the
    // list, wherever it lies: 1920 + (1920 - 540) / 2 = 2610.
    const Case cases[] = {
        {"shrunk to the area under the panel, shape kept, centred", kDesktop, {440, 32, 400, 868}},
        {"a big screen keeps the default size", {{0, 0, 2560, 1440}}, {1010, 135, 540, 1170}},
        {"the primary display is used", {{1920, 0, 1920, 1200}, {0, 0, 1280, 900}}, {2610, 15, 540, 1170}},
        {"a narrow screen limits the width", {{0, 0, 400, 2000}}, {0, 567, 400, 866}},
        {"no display known: the default size", {}, {0, 0, 540, 1170}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(placement.Choose(c.areas, kDefault), c.expected);
    }
}

TEST(WindowPlacementTest, TheStoredWindowComesBackAndIsPulledOntoAChangedScreen) {
    struct Case {
        const char* name;
        PixelRect stored;
        std::vector<PixelRect> areas;
        PixelRect expected;
    };
    // Unlike the first start, a stored window does not keep its shape when shrunk: only the side
    // that is too long is cut, so 540 x 1170 becomes 540 x 868. A window past the right edge moves
    // just far enough to fit, 1280 - 400 = 880.
    const Case cases[] = {
        {"restored as it was, any shape", {100, 60, 900, 500}, kDesktop, {100, 60, 900, 500}},
        {"off the right of a smaller screen: moved back",
         {1500, 100, 400, 800},
         kDesktop,
         {880, 100, 400, 800}},
        {"taller than the new screen: shrunk to it", {200, 0, 540, 1170}, kDesktop, {200, 32, 540, 868}},
        {"on the second display, which is still there",
         {2000, 100, 540, 1000},
         {{0, 0, 1280, 900}, {1280, 0, 1920, 1200}},
         {2000, 100, 540, 1000}},
        {"on a display that is gone: the primary one",
         {2000, 100, 540, 1000},
         {{0, 0, 1280, 900}},
         {740, 0, 540, 900}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Settings settings;
        // Separate objects store and choose, as in two runs of the game, so the window can only
        // travel through the settings.
        WindowPlacement(settings).Store(c.stored);
        EXPECT_EQ(WindowPlacement(settings).Choose(c.areas, kDefault), c.expected);
    }
}

TEST(WindowPlacementTest, SavedValuesThatMakeNoWindowAreIgnoredWithAWarning) {
    // The same result as an empty store gives on this desktop: bad values are dropped whole, not
    // repaired side by side.
    const PixelRect firstStart{440, 32, 400, 868};
    struct Case {
        const char* name;
        PixelRect saved;
        bool complete;
    };
    const Case cases[] = {
        {"a zero width", {10, 10, 0, 800}, true},
        {"a negative height", {10, 10, 500, -3}, true},
        {"a side beyond any screen", {10, 10, 500, 1000000}, true},
        {"a missing key", {10, 10, 500, 800}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Settings settings;
        Save(settings, c.saved);
        if (!c.complete) {
            // Three good values remain, yet a window without its y counts as no window.
            settings.DeleteKey(WindowPlacement::kYKey);
        }
        engine::LogCapture log;
        EXPECT_EQ(WindowPlacement(settings).Choose(kDesktop, kDefault), firstStart);
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "Window placement: the saved window"), 1);
    }
}

TEST(WindowPlacementTest, StoresTheWindowUnderItsKeysAndSkipsAMinimisedOne) {
    engine::Settings settings;
    WindowPlacement placement(settings);
    // The negative x is kept as it is: fitting to the screen is left to Choose.
    placement.Store({-40, 25, 700, 880});
    EXPECT_EQ(settings.GetInt(WindowPlacement::kXKey), -40);
    EXPECT_EQ(settings.GetInt(WindowPlacement::kYKey), 25);
    EXPECT_EQ(settings.GetInt(WindowPlacement::kWidthKey), 700);
    EXPECT_EQ(settings.GetInt(WindowPlacement::kHeightKey), 880);
    // A window shrunk to nothing (as some desktops report a minimised one) leaves the last good one.
    placement.Store({0, 0, 0, 0});
    EXPECT_EQ(settings.GetInt(WindowPlacement::kWidthKey), 700);
}

}  // namespace
}  // namespace game
