// SpriteArt: the game's sprite painter: turns a sprite id into a procedural drawing (a Mesh of coloured
// triangles), since the game has no artwork. Stateless; the application makes one and hands it to the
// renderer, which cuts, turns and tints what it paints. Coordinates are screen pixels (origin top-left,
// y down).
//
// Sprite ids (the scene and the game set exactly these):
//   "white"                       plain white rect; the tint gives its colour
//   "brick/<i>"                   i 0-77, the brick sprite table: golden look g = i / 39, state
//                                 s = (i % 39) / 3, brick kind k = i % 3 (0 green, 1 blue, 2 pink).
//                                 States: 0 plain, 1 gem,
//                                 2 poisoned, 3 cash, 4 cash+poisoned, 5 bomb, 6 bomb+poisoned, 7 burning,
//                                 8 burning+poisoned, 9 cash+burning, 10 cash+burning+poisoned, 11
//                                 bomb+burning, 12 bomb+burning+poisoned. A golden look has a gold frame.
//   "brick/treasure/<k>/<g>/<c>/<e>"
//                                 treasure brick: k kind 0-2, g golden 0|1, c "plain", "cash" or "bomb",
//                                 e 0 plain, 1 poisoned, 2 burning, 3 both
//   "brick/cash", "brick/bomb", "brick/gem", "brick/shield"
//                                 the single brick marks as pictures
//   "ball/<kind>/<skin>"          kind 0-11, 17, 18 or 19 (colours in BallKindColors.h); skin 0 or more picks
//                                 the pattern by skin % 5: plain, ring, stripe, dot, star
//   "icon/<name>"                 cash, gem, level, skill, card, prestige, settings, close, arrow, lock,
//                                 star, tick, league-copper, league-silver, league-gold, league-platinum
//   "ui/panel", "ui/button", "ui/slot", "ui/bar"
//                                 interface frames in light greys, meant to be tinted by the image colour
//   "effect/arrow", "effect/timebomb", "effect/ember", "effect/friendmark", "effect/enrage"
//                                 skill effects (sniper arrow, time-bomb area, ember, friend-bonus mark,
//                                 enrage halo), light, meant to be tinted by the sprite colour
//   "effect/splash", "effect/blast"
//                                 the splash and bomb-blast areas, light and see-through, tinted likewise
//   "effect/gridlines"            the golden level's grid lines, light, tinted likewise
//   "effect/blackhole"            the stage-warp overlay, in its own violet colours (tint white)
// Any other id is unknown: Paint draws nothing and returns false (the renderer then draws its checker).
#pragma once

#include <string_view>

#include "engine/DrawList.h"
#include "engine/Mesh.h"
#include "engine/SpritePainter.h"

namespace game {

class SpriteArt : public engine::SpritePainter {
public:
    // engine::SpritePainter: the id's picture into mesh, filling rect; false for an unknown id (mesh
    // untouched).
    bool Paint(std::string_view spriteId, const engine::ScreenRect& rect, engine::Mesh& mesh) const override;

    // Whether the id names a drawing.
    static bool IsKnown(std::string_view spriteId);

private:
    static bool Build(std::string_view spriteId, const engine::ScreenRect& rect, engine::Mesh& mesh);
};

}  // namespace game
