// WindowPlacement: where the game's window opens. The first start fits the default portrait size into the
// primary display's usable area (the desktop without task bars), shrunk to fit, shape kept, centred; the
// window's rectangle at exit is kept in the settings ("WindowX", "WindowY", "WindowWidth", "WindowHeight",
// the window's inside in screen coordinates) and restored at the next start, pulled back onto the display
// it overlaps most (or the primary one) and shrunk to that display when the screens have changed. Saved
// values that make no window (a side under kMinimumSide or beyond kMaximumSide) are logged and ignored.
// GameApp owns it for the run; it holds the engine's settings by reference. No clock.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/Letterbox.h"

namespace engine {
class Settings;
}

namespace game {

class WindowPlacement {
public:
    static constexpr std::string_view kXKey = "WindowX";
    static constexpr std::string_view kYKey = "WindowY";
    static constexpr std::string_view kWidthKey = "WindowWidth";
    static constexpr std::string_view kHeightKey = "WindowHeight";
    static constexpr int kMinimumSide = 120;
    static constexpr int kMaximumSide = 16384;

    explicit WindowPlacement(engine::Settings& settings) : settings_(settings) {}

    // The window's first rectangle on these usable areas (primary display first; none: the saved or
    // default rectangle as it is).
    engine::PixelRect Choose(const std::vector<engine::PixelRect>& usableAreas,
                             engine::PixelSize defaultSize) const;
    // Keeps the window's rectangle for the next start (written with the settings).
    void Store(const engine::PixelRect& window);

private:
    std::optional<engine::PixelRect> Saved() const;

    engine::Settings& settings_;
};

}  // namespace game
