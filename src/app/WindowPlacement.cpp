/*
 * Chooses the window's opening rectangle and records the closing one through the settings. Choose
 * asks Saved for a usable stored rectangle; if there is one, AreaFor picks a display and Inside
 * pulls the window onto it, otherwise Fitted scales and centres the default size on the first
 * area. Store only sets values, so the caller must save the settings afterwards.
 */
#include "app/WindowPlacement.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/Log.h"
#include "engine/Settings.h"

namespace game {
namespace {

using engine::PixelRect;
using engine::PixelSize;

// The product is taken in 64 bits, since two large sides can exceed an int. Rectangles that are
// apart or only touch give 0: spans 100 to 500 and 0 to 400 share 300, while spans 0 to 400 and
// 400 to 800 share none.
std::int64_t OverlapArea(const PixelRect& a, const PixelRect& b) {
    const std::int64_t width =
        std::min<std::int64_t>(a.x + a.width, b.x + b.width) - std::max<std::int64_t>(a.x, b.x);
    const std::int64_t height =
        std::min<std::int64_t>(a.y + a.height, b.y + b.height) - std::max<std::int64_t>(a.y, b.y);
    return width > 0 && height > 0 ? width * height : 0;
}

// The area the window overlaps most; the primary one when it overlaps none.
const PixelRect& AreaFor(const PixelRect& window, const std::vector<PixelRect>& areas) {
    // Needs at least one area; Choose handles the empty list before it calls this.
    const PixelRect* best = &areas.front();
    std::int64_t bestOverlap = 0;
    for (const PixelRect& area : areas) {
        const std::int64_t overlap = OverlapArea(window, area);
        // Strictly greater, so the earlier area wins a tie.
        if (overlap > bestOverlap) {
            best = &area;
            bestOverlap = overlap;
        }
    }
    return *best;
}

// The window moved (and shrunk where it must be) so that it lies wholly inside the area.
PixelRect Inside(PixelRect window, const PixelRect& area) {
    // The sides are clamped before the position, because the rightmost allowed x depends on the
    // final width. In an area from 0 to 1920, a window 400 wide at x 1800 moves to 1520.
    window.width = std::clamp(window.width, 1, std::max(area.width, 1));
    window.height = std::clamp(window.height, 1, std::max(area.height, 1));
    window.x = std::clamp(window.x, area.x, area.x + area.width - window.width);
    window.y = std::clamp(window.y, area.y, area.y + area.height - window.height);
    return window;
}

// The default size scaled down (never up) to fit the area, shape kept, centred on it.
PixelRect Fitted(PixelSize size, const PixelRect& area) {
    PixelSize fitted = size;
    if (size.width > area.width || size.height > area.height) {
        const std::int64_t widthBound = static_cast<std::int64_t>(size.width) * area.height;
        const std::int64_t heightBound = static_cast<std::int64_t>(area.width) * size.height;
        // Compares the two aspect ratios by cross multiplication, without fractions. For 1080 x
        // 1920 in an area of 1920 x 1080 the bounds are 1166400 and 3686400, so height is the
        // limit and the result is 607 x 1080.
        if (widthBound > heightBound) {
            fitted = {area.width,
                      static_cast<int>(static_cast<std::int64_t>(size.height) * area.width / size.width)};
        } else {
            fitted = {static_cast<int>(static_cast<std::int64_t>(size.width) * area.height / size.height),
                      area.height};
        }
    }
    return Inside({area.x + (area.width - fitted.width) / 2, area.y + (area.height - fitted.height) / 2,
                   std::max(fitted.width, 1), std::max(fitted.height, 1)},
                  area);
}

bool IsSide(int side) {
    return side >= WindowPlacement::kMinimumSide && side <= WindowPlacement::kMaximumSide;
}

}  // namespace

std::optional<PixelRect> WindowPlacement::Saved() const {
    // No key at all is a normal first start and stays silent; an incomplete set is logged below.
    const bool any = settings_.HasKey(kXKey) || settings_.HasKey(kYKey) || settings_.HasKey(kWidthKey) ||
                     settings_.HasKey(kHeightKey);
    if (!any) {
        return std::nullopt;
    }
    const PixelRect saved{settings_.GetInt(kXKey, 0), settings_.GetInt(kYKey, 0),
                          settings_.GetInt(kWidthKey, 0), settings_.GetInt(kHeightKey, 0)};
    const bool complete = settings_.HasKey(kXKey) && settings_.HasKey(kYKey) && settings_.HasKey(kWidthKey) &&
                          settings_.HasKey(kHeightKey);
    if (!complete || !IsSide(saved.width) || !IsSide(saved.height)) {
        engine::Log::Warning("Window placement: the saved window (" + std::to_string(saved.width) + " x " +
                             std::to_string(saved.height) + " at " + std::to_string(saved.x) + ", " +
                             std::to_string(saved.y) + ") is not usable; the default placement is used.");
        return std::nullopt;
    }
    return saved;
}

PixelRect WindowPlacement::Choose(const std::vector<PixelRect>& usableAreas, PixelSize defaultSize) const {
    const std::optional<PixelRect> saved = Saved();
    if (usableAreas.empty()) {
        return saved.value_or(PixelRect{0, 0, defaultSize.width, defaultSize.height});
    }
    if (saved) {
        return Inside(*saved, AreaFor(*saved, usableAreas));
    }
    return Fitted(defaultSize, usableAreas.front());
}

void WindowPlacement::Store(const PixelRect& window) {
    // A window with an unusable side, such as a tiny one, leaves the previously stored rectangle
    // in place.
    if (!IsSide(window.width) || !IsSide(window.height)) {
        return;
    }
    settings_.SetInt(kXKey, window.x);
    settings_.SetInt(kYKey, window.y);
    settings_.SetInt(kWidthKey, window.width);
    settings_.SetInt(kHeightKey, window.height);
}

}  // namespace game
