// BrickType: the brick classes that damage multipliers (cards, badges, skills) are aimed at.
#pragma once

namespace game {

enum class BrickType : int {
    None = -1,
    All = 0,
    Cash = 1,
    Shield = 2,
};

}  // namespace game
