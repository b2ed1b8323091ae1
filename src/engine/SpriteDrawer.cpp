/*
 * Builds each sprite in a reusable member mesh before appending it to the caller's, so cutting,
 * turning and tinting touch that sprite alone. Draw gets the picture or the checker, then
 * ApplyFill trims it with half-plane cuts. Because the working meshes are members, one drawer
 * cannot run two Draw calls at once.
 */
#include "engine/SpriteDrawer.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/Log.h"
#include "engine/PlainSpritePainter.h"

namespace engine {

namespace {

constexpr int kCheckerCells = 4;

// Direction at a clockwise angle from 12 o'clock, on screen (y down).
Vector2 ClockDirection(float radians) {
    return {std::sin(radians), -std::cos(radians)};
}

// Keeps the part of mesh inside the wedge swept clockwise from angle `from` to angle `to` (at most half a
// turn) around center.
void ClipToWedge(Mesh& mesh, Vector2 center, float from, float to) {
    // Each cut keeps points whose dot product with the normal is at most the offset. From 0 to a
    // quarter turn the normals are (-1, 0) and (0, 1), which leaves the part right of and above
    // the centre.
    const Vector2 start = ClockDirection(from);
    const Vector2 end = ClockDirection(to);
    const Vector2 startNormal{start.y, -start.x};
    const Vector2 endNormal{-end.y, end.x};
    mesh.ClipToHalfPlane(startNormal, Vector2::Dot(startNormal, center));
    mesh.ClipToHalfPlane(endNormal, Vector2::Dot(endNormal, center));
}

}  // namespace

// A null argument is replaced here, so Draw can use painter_ without a check.
SpriteDrawer::SpriteDrawer(std::shared_ptr<const SpritePainter> painter)
    : painter_(painter ? std::move(painter) : std::make_shared<PlainSpritePainter>()) {}

void SpriteDrawer::DrawChecker(const ScreenRect& rect, Mesh& mesh) {
    const float cellWidth = rect.width / kCheckerCells;
    const float cellHeight = rect.height / kCheckerCells;
    for (int row = 0; row < kCheckerCells; ++row) {
        for (int column = 0; column < kCheckerCells; ++column) {
            const Color color = (row + column) % 2 == 0 ? Color::Magenta() : Color::Black();
            mesh.AddRect({rect.x + cellWidth * static_cast<float>(column),
                          rect.y + cellHeight * static_cast<float>(row), cellWidth, cellHeight},
                         color);
        }
    }
}

void SpriteDrawer::ApplyFill(const SpriteCommand& sprite, Mesh& mesh, Mesh& scratch) {
    const float amount = sprite.fillAmount;
    if (!(amount < 1.0f)) {
        return;  // full, or not a number: show the whole picture
    }
    if (amount <= 0.0f) {
        mesh.Clear();
        return;
    }
    const ScreenRect& rect = sprite.rect;
    switch (sprite.fillMethod) {
        case FillMethod::Horizontal:
            mesh.ClipToHalfPlane({1.0f, 0.0f}, rect.x + amount * rect.width);
            return;
        case FillMethod::Vertical:
            // Fills from the bottom up: with y from 0 to 100 and amount 0.25, points with y of 75
            // or more stay.
            mesh.ClipToHalfPlane({0.0f, -1.0f}, -(rect.Bottom() - amount * rect.height));
            return;
        case FillMethod::Radial360: {
            const Vector2 center = rect.Center();
            const float sweep = amount * 2.0f * std::numbers::pi_v<float>;
            const float half = std::numbers::pi_v<float>;
            if (sweep <= half) {
                ClipToWedge(mesh, center, 0.0f, sweep);
                return;
            }
            // Two half-planes cannot bound a wedge wider than half a turn, so the sweep is split.
            // At 0.75, mesh keeps the right half and scratch the lower left quarter. The copy must
            // be taken before mesh is cut.
            scratch.Clear();
            scratch.Append(mesh);
            ClipToWedge(scratch, center, half, sweep);
            ClipToWedge(mesh, center, 0.0f, half);
            mesh.Append(scratch);
            return;
        }
    }
}

bool SpriteDrawer::Draw(const SpriteCommand& sprite, Mesh& out) {
    picture_.Clear();
    const bool known = painter_->Paint(sprite.spriteId, sprite.rect, picture_);
    if (!known) {
        picture_.Clear();
        DrawChecker(sprite.rect, picture_);
        if (warnedIds_.insert(sprite.spriteId).second) {
            Log::Warning("Unknown sprite id: " + sprite.spriteId);
        }
    }
    // The fill comes before the rotation because its cuts follow the unturned rect.
    ApplyFill(sprite, picture_, fillScratch_);
    picture_.Rotate(sprite.rect.Center(), sprite.rotationDegrees);
    picture_.Tint(sprite.tint);
    out.Append(picture_);
    return known;
}

}  // namespace engine
