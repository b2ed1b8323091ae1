/*
 * Turns a sprite id such as "ball/4/2" into coloured shapes appended to a mesh. Build splits the
 * id at its slashes and hands the parts to the builder for that family, which checks them and then
 * calls drawing functions. Those work in a Frame, which maps 0..1 coordinates onto the target rect
 * with v growing downwards, so a picture scales with its rect. Shapes are painted in the order
 * they are added, so later ones cover earlier ones. Nothing is kept between calls, and an id that
 * is refused has added nothing to the mesh.
 */
#include "art/SpriteArt.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>
#include <vector>

#include "art/BallKindColors.h"

namespace game {

namespace {

using engine::Color;
using engine::Mesh;
using engine::ScreenRect;
using engine::Vector2;

// Brick sprite table layout: 2 looks x 13 states x 3 kinds.
constexpr int kBrickKinds = 3;
// Must match the highest case in BrickStateMarks plus one, because the table index is split by
// this number.
constexpr int kBrickStates = 13;
// 2 x 13 x 3 = 78, so the valid table indices are 0 to 77.
constexpr int kBrickSpriteCount = 2 * kBrickStates * kBrickKinds;
// The entries are 0 unmarked, 1 poisoned, 2 burning and 3 both, as BuildBrick decodes them.
constexpr int kTreasureEntries = 4;
// Pattern 0 is the plain ball; 1 to 4 are the cases in DrawBall.
constexpr int kSkinPatterns = 5;

// Brick kind colours: 0 green, 1 blue, 2 pink.
constexpr std::array<Color, kBrickKinds> kBrickKindColors{
    Color::FromBytes(80, 200, 110), Color::FromBytes(70, 140, 235), Color::FromBytes(240, 110, 180)};
constexpr Color kGold = Color::FromBytes(255, 205, 50);
constexpr Color kDarkGold = Color::FromBytes(170, 120, 10);
constexpr Color kPoisonGreen = Color::FromBytes(130, 240, 60);
constexpr Color kFlameOrange = Color::FromBytes(255, 130, 20);
constexpr Color kFlameYellow = Color::FromBytes(255, 225, 70);
constexpr Color kGemCyan = Color::FromBytes(90, 230, 255);
constexpr Color kGemLight = Color::FromBytes(210, 250, 255);
constexpr Color kBombBlack = Color::FromBytes(35, 35, 45);
constexpr Color kFuseBrown = Color::FromBytes(140, 95, 50);
constexpr Color kSteel = Color::FromBytes(120, 150, 190);
constexpr Color kSteelLight = Color::FromBytes(190, 210, 235);
constexpr Color kChestBrown = Color::FromBytes(150, 90, 40);
constexpr Color kTickGreen = Color::FromBytes(70, 210, 90);
constexpr Color kCloseRed = Color::FromBytes(230, 70, 70);
constexpr Color kCopper = Color::FromBytes(196, 112, 60);
constexpr Color kSilver = Color::FromBytes(176, 184, 196);
constexpr Color kPlatinum = Color::FromBytes(150, 215, 225);
constexpr Color kIconBlue = Color::FromBytes(70, 140, 235);
constexpr Color kIconGrey = Color::FromBytes(200, 205, 215);
constexpr Color kCardPurple = Color::FromBytes(150, 100, 230);
// See-through white laid over a finished body, so one value serves bodies of different colours.
// The shade below does the same with black.
constexpr Color kHighlight = Color(1.0f, 1.0f, 1.0f, 0.35f);
constexpr Color kShade = Color(0.0f, 0.0f, 0.0f, 0.25f);

// Maps the unit square onto a rect, so pictures are written in 0..1 coordinates.
struct Frame {
    // The target area in the mesh's own coordinates; u runs along its width and v down its height.
    ScreenRect rect;

    Vector2 P(float u, float v) const { return {rect.x + u * rect.width, rect.y + v * rect.height}; }
    // Line widths and radii are shares of the shorter side, so circles stay round and strokes keep
    // one thickness in a rect that is not square.
    float Size() const { return std::min(rect.width, rect.height); }
    // A centred square of the given share of the shorter side.
    Frame Square(float share) const {
        // For a rect of 100 x 40 at the origin, Square(0.72) has a side of 28.8 and starts at
        // (35.6, 5.6). Glyphs drawn in it are not stretched by a wide brick.
        const float side = Size() * share;
        const Vector2 c = rect.Center();
        return {{c.x - side * 0.5f, c.y - side * 0.5f, side, side}};
    }
    // Unlike Square, this takes each share from its own side, so a part of a wide frame stays
    // wide. A glyph that must keep its shape needs Square on the result.
    Frame Sub(float u, float v, float w, float h) const {
        return {{rect.x + u * rect.width, rect.y + v * rect.height, w * rect.width, h * rect.height}};
    }
};

using UnitPoints = std::initializer_list<std::pair<float, float>>;

// Converts the points in their given order, which the stroke and polygon helpers rely on to follow
// the outline.
std::vector<Vector2> Points(const Frame& f, UnitPoints points) {
    std::vector<Vector2> out;
    out.reserve(points.size());
    for (const auto& [u, v] : points) {
        out.push_back(f.P(u, v));
    }
    return out;
}

// The width is a share of the frame's shorter side, not a length in pixels. With closed set, the
// last point is joined back to the first.
void Stroke(const Frame& f, UnitPoints points, float width, const Color& color, Mesh& m,
            bool closed = false) {
    const std::vector<Vector2> path = Points(f, points);
    m.AddPolyline(path, f.Size() * width, color, {}, closed);
}

// The points must form a convex outline. Shapes with notches, such as the crown, are put together
// from several calls.
void Polygon(const Frame& f, UnitPoints points, const Color& color, Mesh& m) {
    const std::vector<Vector2> polygon = Points(f, points);
    m.AddConvexPolygon(polygon, color);
}

void Disc(const Frame& f, float u, float v, float radius, const Color& color, Mesh& m) {
    m.AddCircle(f.P(u, v), f.Size() * radius, color);
}

// A star-shaped outline drawn as triangles from its centre, points alternating outer and inner radius.
void Star(Vector2 center, float outer, float inner, int tips, float startDegrees, const Color& color,
          Mesh& m) {
    // Each tip needs an outer and an inner point, so five tips give 10 rim points 36 degrees
    // apart. A start of -90 degrees puts the first tip straight up, because y grows downwards.
    const int count = tips * 2;
    std::vector<Vector2> rim;
    rim.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float angle = (startDegrees + 180.0f * static_cast<float>(i) / static_cast<float>(tips)) *
                            std::numbers::pi_v<float> / 180.0f;
        const float radius = i % 2 == 0 ? outer : inner;
        rim.push_back({center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)});
    }
    // The fan from the centre fills the notched outline correctly, since each rim point can be
    // reached from the centre in a straight line. The modulo joins the last rim point to the
    // first.
    for (int i = 0; i < count; ++i) {
        m.AddTriangle(center, rim[i], rim[(i + 1) % count], color);
    }
}

// Blends towards white, where t = 0 leaves the colour as it is and t = 1 gives white. The original
// alpha is put back, so a see-through colour stays just as see-through. Darker works the same way
// towards black.
Color Lighter(const Color& c, float t) {
    return c.Lerp(Color::White(), t).WithAlpha(c.a);
}
Color Darker(const Color& c, float t) {
    return c.Lerp(Color::Black(), t).WithAlpha(c.a);
}

// Glyphs, each filling the frame it is given.
void DollarGlyph(const Frame& f, const Color& color, Mesh& m) {
    // The S is one open line of short segments, from its upper right end to its lower left end;
    // the upright bar is then laid across it.
    Stroke(f,
           {{0.70f, 0.28f},
            {0.62f, 0.20f},
            {0.50f, 0.18f},
            {0.37f, 0.20f},
            {0.30f, 0.29f},
            {0.33f, 0.39f},
            {0.45f, 0.46f},
            {0.57f, 0.51f},
            {0.68f, 0.58f},
            {0.70f, 0.69f},
            {0.63f, 0.79f},
            {0.50f, 0.82f},
            {0.37f, 0.79f},
            {0.29f, 0.70f}},
           0.11f, color, m);
    Stroke(f, {{0.50f, 0.08f}, {0.50f, 0.92f}}, 0.09f, color, m);
}

void GemGlyph(const Frame& f, Mesh& m) {
    // The whole outline comes first in the deeper colour, then the lighter top facet over its
    // upper part, and last a thin glint along the left edge of the lower facet.
    Polygon(f, {{0.30f, 0.22f}, {0.70f, 0.22f}, {0.90f, 0.42f}, {0.50f, 0.88f}, {0.10f, 0.42f}}, kGemCyan, m);
    Polygon(f, {{0.30f, 0.22f}, {0.70f, 0.22f}, {0.78f, 0.42f}, {0.22f, 0.42f}}, kGemLight, m);
    Stroke(f, {{0.22f, 0.42f}, {0.50f, 0.84f}}, 0.03f, Color(1.0f, 1.0f, 1.0f, 0.6f), m);
}

void BombGlyph(const Frame& f, Mesh& m) {
    // The fuse is drawn before the body, which hides its lower end: that end lies about 0.28 from
    // the body's centre, inside the radius of 0.32. The spark comes last, at the fuse's free end.
    Stroke(f, {{0.60f, 0.36f}, {0.68f, 0.22f}, {0.80f, 0.15f}}, 0.07f, kFuseBrown, m);
    Disc(f, 0.46f, 0.60f, 0.32f, kBombBlack, m);
    Disc(f, 0.36f, 0.50f, 0.08f, Color(1.0f, 1.0f, 1.0f, 0.45f), m);
    Star(f.P(0.82f, 0.14f), f.Size() * 0.12f, f.Size() * 0.05f, 5, -90.0f, kFlameYellow, m);
}

void ShieldGlyph(const Frame& f, Mesh& m) {
    // Two nested outlines leave a darker border, and the middle line repeats the border's colour.
    Polygon(f, {{0.18f, 0.12f}, {0.82f, 0.12f}, {0.82f, 0.50f}, {0.50f, 0.92f}, {0.18f, 0.50f}}, kSteel, m);
    Polygon(f, {{0.28f, 0.21f}, {0.72f, 0.21f}, {0.72f, 0.48f}, {0.50f, 0.79f}, {0.28f, 0.48f}}, kSteelLight,
            m);
    Stroke(f, {{0.50f, 0.24f}, {0.50f, 0.74f}}, 0.07f, kSteel, m);
}

void ChestGlyph(const Frame& f, Mesh& m) {
    // The band and the clasp follow the body, since both lie on top of it. The clasp starts above
    // the band and ends below it.
    m.AddRoundedRect(f.Sub(0.12f, 0.30f, 0.76f, 0.58f).rect, f.Size() * 0.08f, kChestBrown);
    m.AddRect(f.Sub(0.12f, 0.46f, 0.76f, 0.08f).rect, kDarkGold);
    m.AddRect(f.Sub(0.44f, 0.40f, 0.12f, 0.22f).rect, kGold);
}

void FlameGlyph(const Frame& f, Mesh& m) {
    // The inner tongue ends on the same base line as the outer one, at v = 0.85, so the flame
    // looks hottest at its foot.
    Polygon(f, {{0.50f, 0.05f}, {0.78f, 0.50f}, {0.70f, 0.85f}, {0.30f, 0.85f}, {0.22f, 0.50f}}, kFlameOrange,
            m);
    Polygon(f, {{0.50f, 0.40f}, {0.64f, 0.64f}, {0.58f, 0.85f}, {0.42f, 0.85f}, {0.36f, 0.64f}}, kFlameYellow,
            m);
}

void TickGlyph(const Frame& f, const Color& color, Mesh& m) {
    Stroke(f, {{0.16f, 0.52f}, {0.40f, 0.76f}, {0.86f, 0.24f}}, 0.16f, color, m);
}

void CloseGlyph(const Frame& f, Mesh& m) {
    Stroke(f, {{0.20f, 0.20f}, {0.80f, 0.80f}}, 0.16f, kCloseRed, m);
    Stroke(f, {{0.80f, 0.20f}, {0.20f, 0.80f}}, 0.16f, kCloseRed, m);
}

void ArrowGlyph(const Frame& f, Mesh& m) {
    // The shaft runs to u = 0.58 while the head begins at 0.52, so the overlap leaves no gap
    // between them.
    m.AddRect(f.Sub(0.12f, 0.42f, 0.46f, 0.16f).rect, Color::White());
    Polygon(f, {{0.52f, 0.20f}, {0.90f, 0.50f}, {0.52f, 0.80f}}, Color::White(), m);
}

void LockGlyph(const Frame& f, Mesh& m) {
    std::vector<Vector2> shackle;
    const Vector2 center = f.P(0.50f, 0.44f);
    const float radius = f.Size() * 0.20f;
    // The shackle is a short left leg, a half circle and a right leg in one line. The extra point
    // at each end carries it down behind the body.
    shackle.push_back({center.x - radius, center.y + f.Size() * 0.08f});
    for (int i = 0; i <= 12; ++i) {
        // The angle runs from pi to 2 pi, which is the upper half of the circle because y grows
        // downwards.
        const float angle = std::numbers::pi_v<float> * (1.0f + static_cast<float>(i) / 12.0f);
        shackle.push_back({center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)});
    }
    shackle.push_back({center.x + radius, center.y + f.Size() * 0.08f});
    m.AddPolyline(shackle, f.Size() * 0.09f, kIconGrey);
    // Drawn over the shackle's legs, so their open ends do not show.
    m.AddRoundedRect(f.Sub(0.20f, 0.46f, 0.60f, 0.44f).rect, f.Size() * 0.08f, kGold);
    Disc(f, 0.50f, 0.63f, 0.06f, kBombBlack, m);
    m.AddRect(f.Sub(0.47f, 0.64f, 0.06f, 0.14f).rect, kBombBlack);
}

void GearGlyph(const Frame& f, Mesh& m) {
    const Vector2 center = f.P(0.5f, 0.5f);
    const float size = f.Size();
    constexpr int kTeeth = 8;
    for (int i = 0; i < kTeeth; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kTeeth;
        // "out" points from the centre along the tooth and "side" across it, so one set of four
        // corners serves the eight directions, 45 degrees apart. A tooth narrows from 0.16 wide at
        // its foot to 0.12 at its tip.
        const Vector2 out{std::cos(angle), std::sin(angle)};
        const Vector2 side{-out.y, out.x};
        const std::array<Vector2, 4> tooth{center + out * (size * 0.28f) + side * (size * 0.08f),
                                           center + out * (size * 0.45f) + side * (size * 0.06f),
                                           center + out * (size * 0.45f) - side * (size * 0.06f),
                                           center + out * (size * 0.28f) - side * (size * 0.08f)};
        m.AddConvexPolygon(tooth, kIconGrey);
    }
    m.AddRing(center, size * 0.33f, size * 0.16f, kIconGrey);
}

void StarGlyph(const Frame& f, const Color& color, Mesh& m) {
    // The centre sits a little below the middle because a star with five tips reaches less far
    // down than up. The points run from v = 0.54 - 0.46 = 0.08 to about 0.54 + 0.37 = 0.91, which
    // looks centred.
    Star(f.P(0.5f, 0.54f), f.Size() * 0.46f, f.Size() * 0.19f, 5, -90.0f, color, m);
}

void LevelGlyph(const Frame& f, Mesh& m) {
    Disc(f, 0.5f, 0.5f, 0.46f, kIconBlue, m);
    // Two chevrons of the same shape, the second one 0.22 lower, point upwards on the disc.
    Stroke(f, {{0.28f, 0.50f}, {0.50f, 0.28f}, {0.72f, 0.50f}}, 0.10f, Color::White(), m);
    Stroke(f, {{0.28f, 0.72f}, {0.50f, 0.50f}, {0.72f, 0.72f}}, 0.10f, Color::White(), m);
}

void SkillGlyph(const Frame& f, Mesh& m) {
    // The joining lines come first, so the three discs cover their ends and the bend.
    Stroke(f, {{0.25f, 0.75f}, {0.50f, 0.25f}, {0.75f, 0.75f}}, 0.07f, kIconGrey, m);
    Disc(f, 0.50f, 0.25f, 0.15f, kGold, m);
    Disc(f, 0.25f, 0.75f, 0.13f, kIconBlue, m);
    Disc(f, 0.75f, 0.75f, 0.13f, kIconBlue, m);
}

void CardGlyph(const Frame& f, Mesh& m) {
    // The card is a frame of its own, so its border and star are placed relative to the card,
    // while corner radii and line widths still follow the whole icon's size.
    const Frame card = f.Sub(0.20f, 0.08f, 0.60f, 0.84f);
    m.AddRoundedRect(card.rect, f.Size() * 0.08f, kCardPurple);
    m.AddRoundedRectOutline(card.Sub(0.10f, 0.07f, 0.80f, 0.86f).rect, f.Size() * 0.05f, f.Size() * 0.03f,
                            Lighter(kCardPurple, 0.5f));
    Star(card.P(0.5f, 0.5f), f.Size() * 0.18f, f.Size() * 0.08f, 5, -90.0f, kGold, m);
}

void CrownGlyph(const Frame& f, Mesh& m) {
    m.AddRect(f.Sub(0.14f, 0.56f, 0.72f, 0.26f).rect, kGold);
    // The zigzag top is not convex, so it is built from three triangles. They reach down to v =
    // 0.60, past the band's upper edge at 0.56, and so merge with it.
    Polygon(f, {{0.14f, 0.60f}, {0.14f, 0.26f}, {0.40f, 0.60f}}, kGold, m);
    Polygon(f, {{0.32f, 0.60f}, {0.50f, 0.16f}, {0.68f, 0.60f}}, kGold, m);
    Polygon(f, {{0.60f, 0.60f}, {0.86f, 0.26f}, {0.86f, 0.60f}}, kGold, m);
    Disc(f, 0.30f, 0.69f, 0.05f, kCloseRed, m);
    Disc(f, 0.50f, 0.69f, 0.05f, kGemCyan, m);
    Disc(f, 0.70f, 0.69f, 0.05f, kCloseRed, m);
}

// A league's medal: a ribbon above a disc of the league's metal with a lighter rim and star.
void LeagueGlyph(const Frame& f, const Color& metal, Mesh& m) {
    // The two ribbon halves are drawn first. The disc's upper edge is at v = 0.31 in a square
    // frame, above the ribbon ends at 0.46 to 0.50, so it hides them.
    Polygon(f, {{0.26f, 0.04f}, {0.44f, 0.04f}, {0.56f, 0.46f}, {0.40f, 0.50f}}, kIconBlue, m);
    Polygon(f, {{0.56f, 0.04f}, {0.74f, 0.04f}, {0.60f, 0.50f}, {0.44f, 0.46f}}, kCloseRed, m);
    Disc(f, 0.5f, 0.64f, 0.33f, metal, m);
    m.AddRing(f.P(0.5f, 0.64f), f.Size() * 0.33f, f.Size() * 0.05f, Lighter(metal, 0.45f));
    Star(f.P(0.5f, 0.655f), f.Size() * 0.17f, f.Size() * 0.07f, 5, -90.0f, Lighter(metal, 0.6f), m);
}

void CoinGlyph(const Frame& f, Mesh& m) {
    Disc(f, 0.5f, 0.5f, 0.46f, kGold, m);
    m.AddRing(f.P(0.5f, 0.5f), f.Size() * 0.46f, f.Size() * 0.06f, kDarkGold);
    // The sign is kept to 62 percent of the coin's size, which leaves room for the rim.
    DollarGlyph(f.Square(0.62f), kDarkGold, m);
}

// Bricks.
struct BrickMarks {
    // The marks are independent flags, and DrawBrick decides what happens when several are set.
    // Golden, poisoned and burning can be combined with a centre picture.
    bool golden = false;
    // Wins over cash and bomb when more than one is set, and is not drawn on a treasure brick.
    bool gem = false;
    bool cash = false;
    bool bomb = false;
    bool poisoned = false;
    bool burning = false;
    // Puts a chest in the centre and moves the cash or bomb sign to a small corner picture.
    bool treasure = false;
};

// Works from back to front: body, gloss, poison, flames, golden border, then the centre picture,
// which therefore stays readable on a marked brick. The kind indexes the colour table without a
// check, so callers must pass 0 to 2; BuildBrick makes sure of it by a limit or a modulo.
void DrawBrick(const ScreenRect& rect, int kind, const BrickMarks& marks, Mesh& m) {
    const Frame f{rect};
    const float size = f.Size();
    const float radius = size * 0.18f;
    const Color body = kBrickKindColors[static_cast<std::size_t>(kind)];
    m.AddRoundedRect(rect, radius, Darker(body, 0.35f));
    // The body covers only the upper 88 percent of the darker shape beneath. On a brick 50 high, a
    // lip of 6 stays visible along the bottom and makes it look raised.
    m.AddRoundedRect({rect.x, rect.y, rect.width, rect.height * 0.88f}, radius, body);
    m.AddRoundedRect(f.Sub(0.08f, 0.08f, 0.84f, 0.18f).rect, size * 0.08f, kHighlight);
    if (marks.poisoned) {
        // A see-through layer tints the body and leaves the brick's own colour recognisable; the
        // solid drops follow on top of it.
        m.AddRoundedRect(rect, radius, kPoisonGreen.WithAlpha(0.30f));
        Disc(f, 0.16f, 0.74f, 0.10f, kPoisonGreen, m);
        Disc(f, 0.28f, 0.60f, 0.07f, kPoisonGreen, m);
        Disc(f, 0.84f, 0.70f, 0.08f, kPoisonGreen, m);
    }
    if (marks.burning) {
        m.AddRoundedRect(rect, radius, kFlameOrange.WithAlpha(0.25f));
        const float flameWidth = 0.22f;
        for (int i = 0; i < 4; ++i) {
            // The flames start at 0.04, 0.28, 0.52 and 0.76. The last one ends at 0.98, so the row
            // stays within the brick.
            const float u = 0.04f + static_cast<float>(i) * 0.24f;
            FlameGlyph(f.Sub(u, 0.52f, flameWidth, 0.46f), m);
        }
    }
    if (marks.golden) {
        // The border is at least 1 wide, so a very small brick still shows that it is golden.
        m.AddRoundedRectOutline(rect, radius, std::max(1.0f, size * 0.09f), kGold);
        Star(f.P(0.88f, 0.18f), size * 0.12f, size * 0.04f, 4, -90.0f, Color::White(), m);
    }
    const Frame glyph = f.Square(0.72f);
    if (marks.treasure) {
        ChestGlyph(glyph, m);
        // The corner area of a wide brick is wide as well, so Square(1.0) cuts the largest centred
        // square from it and keeps the sign in proportion.
        const Frame corner = f.Sub(0.62f, 0.10f, 0.30f, 0.30f).Square(1.0f);
        if (marks.cash) {
            DollarGlyph(corner, kGold, m);
        } else if (marks.bomb) {
            BombGlyph(corner, m);
        }
        // Returns before the centre pictures, which would otherwise be drawn over the chest.
        return;
    }
    if (marks.gem) {
        GemGlyph(glyph, m);
    } else if (marks.cash) {
        DollarGlyph(glyph, kGold, m);
    } else if (marks.bomb) {
        BombGlyph(glyph, m);
    }
}

// The marks of state s of the brick sprite table.
BrickMarks BrickStateMarks(int state) {
    // Starts with no marks set, which is what state 0 and numbers outside the table give. From
    // state 3 on, each odd state is followed by the same marks with poison added: 9 is cash and
    // burning, 10 is cash, burning and poisoned. The golden and treasure marks are not part of the
    // state and are set by the caller.
    BrickMarks marks;
    switch (state) {
        case 1:
            marks.gem = true;
            break;
        case 2:
            marks.poisoned = true;
            break;
        case 3:
            marks.cash = true;
            break;
        case 4:
            marks.cash = marks.poisoned = true;
            break;
        case 5:
            marks.bomb = true;
            break;
        case 6:
            marks.bomb = marks.poisoned = true;
            break;
        case 7:
            marks.burning = true;
            break;
        case 8:
            marks.burning = marks.poisoned = true;
            break;
        case 9:
            marks.cash = marks.burning = true;
            break;
        case 10:
            marks.cash = marks.burning = marks.poisoned = true;
            break;
        case 11:
            marks.bomb = marks.burning = true;
            break;
        case 12:
            marks.bomb = marks.burning = marks.poisoned = true;
            break;
        default:
            break;
    }
    return marks;
}

// Balls.
void DrawBall(const ScreenRect& rect, const BallKindColor& look, int skin, Mesh& m) {
    const Vector2 center = rect.Center();
    // The ball is the largest circle that fits the rect, so a rect that is not square leaves space
    // on two sides.
    const float radius = std::min(rect.width, rect.height) * 0.5f;
    m.AddCircle(center, radius, look.base);
    // Skin numbers repeat the patterns in steps of five, so skin 7 gets pattern 2, the stripe.
    // BuildBall admits no negative number, which would give a negative remainder.
    switch (skin % kSkinPatterns) {
        case 1:
            m.AddRing(center, radius * 0.72f, radius * 0.22f, look.accent);
            break;
        case 2: {
            // The stripe is a full disc cut down to a band half a radius high, so its ends follow
            // the ball's edge. It needs its own mesh because clipping would also cut the shapes
            // already in m.
            Mesh stripe;
            stripe.AddCircle(center, radius, look.accent);
            stripe.ClipToHalfPlane({0.0f, 1.0f}, center.y + radius * 0.25f);
            stripe.ClipToHalfPlane({0.0f, -1.0f}, -(center.y - radius * 0.25f));
            m.Append(stripe);
            break;
        }
        case 3:
            m.AddCircle(center, radius * 0.38f, look.accent);
            break;
        case 4:
            Star(center, radius * 0.72f, radius * 0.30f, 5, -90.0f, look.accent, m);
            break;
        default:
            break;
    }
    // Added on top of the skin pattern, so this kind keeps its sign with any skin.
    if (look.kind == kMegaCashBall) {
        DollarGlyph(Frame{rect}.Square(0.7f), look.accent, m);
    }
    // The gloss and the dark rim come last and lie over the pattern, which makes the differently
    // patterned balls look equally round.
    m.AddCircle({center.x - radius * 0.35f, center.y - radius * 0.35f}, radius * 0.22f, kHighlight);
    m.AddRing(center, radius, std::max(1.0f, radius * 0.08f), kShade);
}

// Interface frames, light so that the image colour tints them.
void DrawPanel(const ScreenRect& rect, Mesh& m) {
    // The corner radius grows with the panel up to a cap of 16: a panel of 200 x 40 gets 10, and
    // one of 200 x 100 would get 25 but is held at 16. The cap keeps large panels from having
    // overly round corners.
    const float radius = std::min(16.0f, std::min(rect.width, rect.height) * 0.25f);
    m.AddRoundedRect(rect, radius, Color::FromBytes(235, 237, 242));
    m.AddRoundedRectOutline(rect, radius, std::min(3.0f, std::min(rect.width, rect.height) * 0.1f),
                            Color::FromBytes(170, 175, 190));
}

void DrawButton(const ScreenRect& rect, Mesh& m) {
    const float radius = std::min(14.0f, std::min(rect.width, rect.height) * 0.3f);
    m.AddRoundedRect(rect, radius, Color::FromBytes(185, 188, 198));
    // The white face stops at 88 percent of the height, so the grey shape behind it shows as a
    // lower edge, as on the bricks.
    m.AddRoundedRect({rect.x, rect.y, rect.width, rect.height * 0.88f}, radius, Color::White());
    m.AddRoundedRect(
        {rect.x + radius * 0.5f, rect.y + rect.height * 0.08f, rect.width - radius, rect.height * 0.2f},
        radius * 0.5f, Color(1.0f, 1.0f, 1.0f, 0.5f));
}

void DrawSlot(const ScreenRect& rect, Mesh& m) {
    const float radius = std::min(12.0f, std::min(rect.width, rect.height) * 0.2f);
    const float inset = std::min(4.0f, std::min(rect.width, rect.height) * 0.1f);
    m.AddRoundedRect(rect, radius, Color::FromBytes(215, 218, 226));
    // The inner radius is smaller by the inset, so the two corners stay parallel. A slot of 100 x
    // 40 has radius 8 and inset 4, which leaves an inner radius of 4.
    m.AddRoundedRect({rect.x + inset, rect.y + inset, rect.width - 2.0f * inset, rect.height - 2.0f * inset},
                     std::max(0.0f, radius - inset), Color::FromBytes(160, 165, 178));
}

void DrawBar(const ScreenRect& rect, Mesh& m) {
    // A radius of half the shorter side gives the bar fully rounded ends.
    m.AddRoundedRect(rect, std::min(rect.width, rect.height) * 0.5f, Color::White());
}

// Parsing.
bool ParseIndex(std::string_view text, int limit, int& out) {
    // At most six characters are read, which is enough for the largest limit in use here and can
    // never overflow an int.
    if (text.empty() || text.size() > 6) {
        return false;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Demands that the whole text is a number from 0 to limit - 1: "3x" fails because characters
    // are left over, and "-1" parses but is below 0. On failure "out" keeps its old value.
    if (error != std::errc{} || end != text.data() + text.size() || value < 0 || value >= limit) {
        return false;
    }
    out = value;
    return true;
}

std::vector<std::string_view> SplitPath(std::string_view id) {
    // The parts are views into the id's own memory, so they must not be used after that text is
    // gone.
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = id.find('/', start);
        // Empty parts are kept: "brick/" gives "brick" and an empty text, and an empty id gives
        // one empty part. So the result has at least one element, which Build relies on when it
        // reads parts[0].
        parts.push_back(
            id.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) {
            return parts;
        }
        start = slash + 1;
    }
}

bool BuildBrick(const std::vector<std::string_view>& parts, const ScreenRect& rect, Mesh& m) {
    // Two parts mean either a named picture or a number in the brick table; the names are tried
    // first. Longer ids can only be treasure bricks.
    if (parts.size() == 2) {
        const Frame f{rect};
        if (parts[1] == "cash") {
            m.AddRoundedRect(rect, f.Size() * 0.18f, Color::FromBytes(70, 170, 90));
            DollarGlyph(f.Square(0.8f), kGold, m);
            return true;
        }
        if (parts[1] == "bomb") {
            BombGlyph(f, m);
            return true;
        }
        if (parts[1] == "gem") {
            GemGlyph(f, m);
            return true;
        }
        if (parts[1] == "shield") {
            ShieldGlyph(f, m);
            return true;
        }
        int index = 0;
        if (!ParseIndex(parts[1], kBrickSpriteCount, index)) {
            return false;
        }
        // The index counts kinds fastest, then states, then looks. Index 52 gives look 52 / 39 =
        // 1, state 13 / 3 = 4 and kind 52 % 3 = 1: a golden blue brick with cash and poison.
        const int look = index / (kBrickStates * kBrickKinds);
        const int state = (index % (kBrickStates * kBrickKinds)) / kBrickKinds;
        BrickMarks marks = BrickStateMarks(state);
        marks.golden = look == 1;
        DrawBrick(rect, index % kBrickKinds, marks, m);
        return true;
    }
    int kind = 0;
    int golden = 0;
    int entry = 0;
    // The form is brick/treasure/kind/golden/content/entry. For example,
    // "brick/treasure/2/1/cash/3" is a golden pink brick with a chest and a cash sign, both
    // poisoned and burning. The part count is tested first, so the later parts are read only when
    // they exist.
    if (parts.size() != 6 || parts[1] != "treasure" || !ParseIndex(parts[2], kBrickKinds, kind) ||
        !ParseIndex(parts[3], 2, golden) || !ParseIndex(parts[5], kTreasureEntries, entry)) {
        return false;
    }
    BrickMarks marks;
    if (parts[4] == "cash") {
        marks.cash = true;
    } else if (parts[4] == "bomb") {
        marks.bomb = true;
    } else if (parts[4] != "plain") {
        // The content is checked before anything is drawn, so a misspelt word leaves the mesh as
        // it was.
        return false;
    }
    marks.treasure = true;
    marks.golden = golden == 1;
    // The entry works as two bits: the value 1 stands for poison and the value 2 for fire, so 3
    // sets both.
    marks.poisoned = entry == 1 || entry == 3;
    marks.burning = entry == 2 || entry == 3;
    DrawBrick(rect, kind, marks, m);
    return true;
}

bool BuildBall(const std::vector<std::string_view>& parts, const ScreenRect& rect, Mesh& m) {
    int kind = 0;
    int skin = 0;
    // The limit of 100 only bounds the number; the colour table below decides which kinds exist.
    // The skin may be as high as 999999, since DrawBall reduces it to a pattern.
    if (parts.size() != 3 || !ParseIndex(parts[1], 100, kind) || !ParseIndex(parts[2], 1000000, skin)) {
        return false;
    }
    const BallKindColor* look = FindBallKindColor(kind);
    // The kinds in the table have gaps, so a number such as 12 passes the parse and is refused
    // here.
    if (look == nullptr) {
        return false;
    }
    DrawBall(rect, *look, skin, m);
    return true;
}

bool BuildIcon(std::string_view name, const ScreenRect& rect, Mesh& m) {
    // The names are matched exactly, including case. An unknown one falls through to false with
    // nothing drawn, so a new icon needs a branch here as well as its glyph.
    const Frame f{rect};
    if (name == "cash") {
        CoinGlyph(f, m);
    } else if (name == "gem") {
        GemGlyph(f, m);
    } else if (name == "level") {
        LevelGlyph(f, m);
    } else if (name == "skill") {
        SkillGlyph(f, m);
    } else if (name == "card") {
        CardGlyph(f, m);
    } else if (name == "prestige") {
        CrownGlyph(f, m);
    } else if (name == "settings") {
        GearGlyph(f, m);
    } else if (name == "close") {
        CloseGlyph(f, m);
    } else if (name == "arrow") {
        ArrowGlyph(f, m);
    } else if (name == "lock") {
        LockGlyph(f, m);
    } else if (name == "star") {
        StarGlyph(f, kGold, m);
    } else if (name == "tick") {
        TickGlyph(f, kTickGreen, m);
    } else if (name == "league-copper") {
        LeagueGlyph(f, kCopper, m);
    } else if (name == "league-silver") {
        LeagueGlyph(f, kSilver, m);
    } else if (name == "league-gold") {
        LeagueGlyph(f, kGold, m);
    } else if (name == "league-platinum") {
        LeagueGlyph(f, kPlatinum, m);
    } else {
        return false;
    }
    return true;
}

bool BuildInterface(std::string_view name, const ScreenRect& rect, Mesh& m) {
    // These four shapes take the rect directly instead of a Frame, because their corner radii are
    // capped at fixed sizes rather than scaled without end.
    if (name == "panel") {
        DrawPanel(rect, m);
    } else if (name == "button") {
        DrawButton(rect, m);
    } else if (name == "slot") {
        DrawSlot(rect, m);
    } else if (name == "bar") {
        DrawBar(rect, m);
    } else {
        return false;
    }
    return true;
}

// The stage-warp overlay, in its own colours: deep violet space over the whole rect with a vortex of four
// glowing arms round a black core in its middle, reaching out to about a fifth of the shorter side (the rect
// is meant to be larger than the view).
void DrawBlackHole(const Frame& f, Mesh& m) {
    constexpr Color kSpace = Color::FromBytes(22, 8, 44);
    constexpr Color kHalo = Color::FromBytes(48, 16, 90);
    constexpr Color kArm = Color::FromBytes(190, 110, 255, 220);
    constexpr Color kRim = Color::FromBytes(235, 190, 255);
    constexpr int kArms = 4;
    constexpr int kArmPoints = 32;
    const Vector2 center = f.rect.Center();
    const float size = f.Size();
    // The background comes first, then the halo, the arms over it, and the core and its rim on
    // top.
    m.AddRect(f.rect, kSpace);
    m.AddCircle(center, size * 0.2f, kHalo);
    for (int arm = 0; arm < kArms; ++arm) {
        std::vector<Vector2> path;
        path.reserve(kArmPoints);
        for (int i = 0; i < kArmPoints; ++i) {
            // Runs from 0 at the arm's inner end to exactly 1 at its last point, hence the
            // division by one less than the number of points.
            const float t = static_cast<float>(i) / (kArmPoints - 1);
            const float radius = size * (0.025f + 0.2f * t);
            // The arms start a quarter turn apart and each winds through 1.8 pi, or 324 degrees,
            // while its radius grows from 0.025 to 0.225 of the size.
            const float angle = std::numbers::pi_v<float> * (0.5f * static_cast<float>(arm) + 1.8f * t);
            path.push_back({center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)});
        }
        m.AddPolyline(path, size * 0.008f, kArm);
    }
    // The core's radius of 0.03 is larger than the arms' starting radius of 0.025, so it covers
    // their inner ends.
    m.AddCircle(center, size * 0.03f, Color::Black());
    m.AddRing(center, size * 0.03f, size * 0.005f, kRim);
}

// The golden level's grid lines, light so that the tint gives their colour: a faint glow, cross lines
// closing up towards the bottom edge and lines that meet towards it, as a floor seen in perspective.
void DrawGridLines(const Frame& f, Mesh& m) {
    constexpr Color kGlow = Color(1.0f, 1.0f, 1.0f, 0.12f);
    constexpr Color kLine = Color(1.0f, 1.0f, 1.0f, 0.9f);
    constexpr int kRunningLines = 9;
    constexpr float kNarrowing = 0.55f;  // width of the bottom edge's span, as a share of the top edge's
    // Taken from the height and never below 2, so the lines stay visible in a very low rect.
    const float width = std::max(2.0f, f.rect.height * 0.04f);
    m.AddRect(f.rect, kGlow);
    // The gaps shrink from 0.28 to 0.25, 0.20 and 0.15, which gives the impression of depth.
    for (const float v : {0.02f, 0.3f, 0.55f, 0.75f, 0.9f}) {
        // Shortens each cross line so that it ends on the outermost running lines. At the bottom
        // edge the inset would be 0.5 x 0.45 = 0.225, which is where the line from the left corner
        // arrives.
        const float inset = 0.5f * (1.0f - kNarrowing) * v;
        const std::vector<Vector2> line{f.P(inset, v), f.P(1.0f - inset, v)};
        m.AddPolyline(line, width, kLine);
    }
    for (int i = 0; i < kRunningLines; ++i) {
        const float u = static_cast<float>(i) / (kRunningLines - 1);
        // The ends at the bottom are drawn towards the middle: u = 0 goes to 0.225, u = 1 goes to
        // 0.775, and the middle line at 0.5 stays upright.
        const std::vector<Vector2> line{f.P(u, 0.0f), f.P(0.5f + (u - 0.5f) * kNarrowing, 1.0f)};
        m.AddPolyline(line, width, kLine);
    }
}

// The skill effects, drawn light so that the renderer's tint gives their colour.
bool BuildEffect(std::string_view name, const ScreenRect& rect, Mesh& m) {
    const Frame f{rect};
    const Vector2 center = rect.Center();
    if (name == "arrow") {
        // Pointing up the rect: head, shaft and fletching.
        Polygon(f, {{0.50f, 0.0f}, {0.95f, 0.28f}, {0.05f, 0.28f}}, Color::White(), m);
        // Begins at v = 0.26, slightly inside the head, whose base is at 0.28, so no gap opens
        // between the two.
        m.AddRect(f.Sub(0.40f, 0.26f, 0.20f, 0.60f).rect, Color::White());
        Polygon(f, {{0.40f, 0.78f}, {0.40f, 1.0f}, {0.05f, 1.0f}}, Color::White(), m);
        Polygon(f, {{0.60f, 0.78f}, {0.95f, 1.0f}, {0.60f, 1.0f}}, Color::White(), m);
    } else if (name == "timebomb") {
        // A blast disc with a bright rim.
        m.AddCircle(center, f.Size() * 0.5f, Color(1.0f, 1.0f, 1.0f, 0.35f));
        m.AddRing(center, f.Size() * 0.48f, f.Size() * 0.04f, Color::White());
    } else if (name == "ember") {
        // Glowing floor with three flame tongues.
        m.AddRoundedRect(rect, f.Size() * 0.2f, Color(1.0f, 1.0f, 1.0f, 0.45f));
        for (const float u : {0.25f, 0.5f, 0.75f}) {
            Polygon(f, {{u, 0.15f}, {u + 0.12f, 0.85f}, {u - 0.12f, 0.85f}}, kFlameYellow, m);
        }
    } else if (name == "friendmark") {
        // A ring around the ball with four small hearts of light.
        m.AddRing(center, f.Size() * 0.46f, f.Size() * 0.06f, Color::White());
        // The marks sit at the top, right, bottom and left, 0.46 from the centre, which puts them
        // on the ring in a square rect.
        for (const auto& [u, v] : {std::pair{0.5f, 0.04f}, {0.96f, 0.5f}, {0.5f, 0.96f}, {0.04f, 0.5f}}) {
            Disc(f, u, v, 0.06f, Color::White(), m);
        }
    } else if (name == "enrage") {
        // A spiked halo.
        Star(center, f.Size() * 0.5f, f.Size() * 0.36f, 12, 0.0f, Color(1.0f, 1.0f, 1.0f, 0.6f), m);
    } else if (name == "splash") {
        // A see-through splash disc with a bright rim and droplets thrown round it.
        m.AddCircle(center, f.Size() * 0.42f, Color(1.0f, 1.0f, 1.0f, 0.35f));
        m.AddRing(center, f.Size() * 0.42f, f.Size() * 0.05f, Color(1.0f, 1.0f, 1.0f, 0.9f));
        constexpr int kDroplets = 8;
        for (int i = 0; i < kDroplets; ++i) {
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kDroplets;
            // In a square rect the droplets' outer edges reach 0.46 + 0.04 = 0.50 from the centre,
            // so they just touch the border without leaving it.
            Disc(f, 0.5f + 0.46f * std::cos(angle), 0.5f + 0.46f * std::sin(angle), 0.04f,
                 Color(1.0f, 1.0f, 1.0f, 0.8f), m);
        }
    } else if (name == "blast") {
        // A bomb blast: a spiked burst round a hot core.
        Star(center, f.Size() * 0.5f, f.Size() * 0.3f, 10, -90.0f, Color(1.0f, 1.0f, 1.0f, 0.55f), m);
        m.AddCircle(center, f.Size() * 0.24f, Color(1.0f, 1.0f, 1.0f, 0.85f));
    } else if (name == "blackhole") {
        DrawBlackHole(f, m);
    } else if (name == "gridlines") {
        DrawGridLines(f, m);
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool SpriteArt::Paint(std::string_view spriteId, const ScreenRect& rect, Mesh& mesh) const {
    return Build(spriteId, rect, mesh);
}

bool SpriteArt::IsKnown(std::string_view spriteId) {
    // Builds the sprite into a mesh that is thrown away, so this answer cannot differ from what
    // Paint accepts. It costs as much as a real build, and the size of 16 plays no part in the
    // result.
    Mesh probe;
    return Build(spriteId, {0.0f, 0.0f, 16.0f, 16.0f}, probe);
}

bool SpriteArt::Build(std::string_view spriteId, const ScreenRect& rect, Mesh& mesh) {
    // The plain white rect is an id without parts, so it is answered before the id is split.
    if (spriteId == "white") {
        mesh.AddRect(rect, Color::White());
        return true;
    }
    const std::vector<std::string_view> parts = SplitPath(spriteId);
    // The brick and ball builders check the number of parts themselves, because their ids have
    // more than one length or more than two parts. The families below take exactly one name, so
    // their count is tested here.
    if (parts[0] == "brick") {
        return BuildBrick(parts, rect, mesh);
    }
    if (parts[0] == "ball") {
        return BuildBall(parts, rect, mesh);
    }
    if (parts.size() == 2 && parts[0] == "icon") {
        return BuildIcon(parts[1], rect, mesh);
    }
    if (parts.size() == 2 && parts[0] == "ui") {
        return BuildInterface(parts[1], rect, mesh);
    }
    if (parts.size() == 2 && parts[0] == "effect") {
        return BuildEffect(parts[1], rect, mesh);
    }
    // Reached for an unknown family and for an icon, ui or effect id with the wrong number of
    // parts; the mesh is unchanged.
    return false;
}

}  // namespace game
