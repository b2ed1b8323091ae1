/*
 * Fits a layout into a drawing surface without changing its shape, and maps surface points into
 * that fitted rectangle. Fit chooses the limiting side and leaves the offset to Centre; ToLayout
 * and OnLayout then work from the resulting rectangle.
 */
#include "engine/Letterbox.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

PixelRect Letterbox::Fit(PixelSize output, PixelSize layout) {
    if (output.width < 1 || output.height < 1 || layout.width < 1 || layout.height < 1) {
        return {0, 0, std::max(output.width, 0), std::max(output.height, 0)};
    }
    // Comparing cross products avoids rounding, and 64 bits keep them from overflowing. A 1080 x
    // 1920 layout on a 1920 x 1080 surface gives 3686400 against 1166400, so height limits: the
    // width is 607.5, rounded to 608, and Centre puts x at 656.
    const std::int64_t wide = static_cast<std::int64_t>(output.width) * layout.height;
    const std::int64_t tall = static_cast<std::int64_t>(output.height) * layout.width;
    PixelSize inner = output;
    if (wide > tall) {
        const double width = static_cast<double>(output.height) * layout.width / layout.height;
        inner.width = std::clamp(static_cast<int>(std::lround(width)), 1, output.width);
    } else if (tall > wide) {
        const double height = static_cast<double>(output.width) * layout.height / layout.width;
        inner.height = std::clamp(static_cast<int>(std::lround(height)), 1, output.height);
    }
    return Centre(output, inner);
}

PixelRect Letterbox::Centre(PixelSize output, PixelSize inner) {
    // With an odd remainder the spare pixel falls to the right or bottom.
    return {(output.width - inner.width) / 2, (output.height - inner.height) / 2, inner.width, inner.height};
}

Vector2 Letterbox::ToLayout(const PixelRect& layout, Vector2 surfacePoint) {
    return {surfacePoint.x - static_cast<float>(layout.x),
            static_cast<float>(layout.height) - (surfacePoint.y - static_cast<float>(layout.y))};
}

bool Letterbox::OnLayout(const PixelRect& layout, Vector2 layoutPoint) {
    return layoutPoint.x >= 0.0f && layoutPoint.y >= 0.0f &&
           layoutPoint.x <= static_cast<float>(layout.width) &&
           layoutPoint.y <= static_cast<float>(layout.height);
}

}  // namespace engine
