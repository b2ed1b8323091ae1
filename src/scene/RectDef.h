// RectDef: the definition of one rectangle of the interface, as the scene's builders hand it to
// interface_parts::Rectangle: the name of the child object made for it and where it sits in its parent's
// rectangle. Plain data, read once at the build; the scene owns what is made from it. Canvas units
// (anchors and pivot as fractions); no clock.
#pragma once

#include <optional>
#include <string>

#include "engine/Vector2.h"

namespace game {

struct RectDef {
    std::string name{};
    // The point of the parent's rectangle the rectangle hangs from; with anchorMax set, the corner of the
    // span it stretches over from here to anchorMax.
    engine::Vector2 anchor{0.5f, 0.5f};
    std::optional<engine::Vector2> anchorMax{};
    // The rectangle's own point that `position` places; unset: the anchor.
    std::optional<engine::Vector2> pivot{};
    // How much larger than the anchors' span the rectangle is (its size when anchored at one point).
    engine::Vector2 size{};
    engine::Vector2 position{};
};

}  // namespace game
