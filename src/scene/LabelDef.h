// LabelDef: the definition of one label of the interface, as the scene's builders hand it to
// interface_parts::Label: the name of the child object made for it, where it sits in its parent's
// rectangle (anchored at one point) and how its text is drawn. Every label is bold and takes no clicks.
// Plain data, read once at the build; the scene owns what is made from it. Canvas units (anchor and pivot
// as fractions); no clock.
#pragma once

#include <optional>
#include <string>

#include "engine/Color.h"
#include "engine/Text.h"
#include "engine/Vector2.h"
#include "scene/SceneValues.h"

namespace game {

struct LabelDef {
    std::string name{};
    // The point of the parent's rectangle the label hangs from, and the label's own point that `position`
    // places there (unset: the anchor).
    engine::Vector2 anchor{0.5f, 0.5f};
    std::optional<engine::Vector2> pivot{};
    engine::Vector2 size{};
    engine::Vector2 position{};
    int fontSize = 40;  // the body text of the windows
    engine::Color color = scene_values::kLabelColor;
    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
    // For figures that grow with the game (prices, levels, balances): the text shrinks to fit its box,
    // down to half its font size, rather than overflow it.
    bool bestFit = false;
    std::string text{};
};

}  // namespace game
