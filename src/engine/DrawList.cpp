/*
 * Records drawing requests as a sequence of typed commands, without drawing anything itself. Each
 * Add method wraps its arguments in a command and appends it, so the list keeps the order of the
 * calls. PushClip and PopClip are recorded in the same sequence, with a count of the clips still
 * open.
 */
#include "engine/DrawList.h"

#include <cassert>
#include <utility>

namespace engine {

void DrawList::AddFillRect(const ScreenRect& rect, const Color& color) {
    commands_.emplace_back(FillRectCommand{rect, color});
}

void DrawList::AddRoundedRect(const ScreenRect& rect, float radius, const Color& color) {
    commands_.emplace_back(RoundedRectCommand{rect, radius, color});
}

void DrawList::AddRectOutline(const ScreenRect& rect, float width, const Color& color) {
    commands_.emplace_back(RectOutlineCommand{rect, width, color});
}

void DrawList::AddCircle(Vector2 center, float radius, const Color& color) {
    // Filled and outlined circles share one command type, told apart by the flag.
    commands_.emplace_back(CircleCommand{center, radius, color, true, 1.0f});
}

void DrawList::AddCircleOutline(Vector2 center, float radius, float width, const Color& color) {
    commands_.emplace_back(CircleCommand{center, radius, color, false, width});
}

void DrawList::AddLine(Vector2 from, Vector2 to, float width, const Color& color) {
    // A line is stored as a two-point polyline with no per-point alphas.
    commands_.emplace_back(PolylineCommand{{from, to}, {}, width, color});
}

void DrawList::AddPolyline(std::vector<Vector2> points, float width, const Color& color) {
    commands_.emplace_back(PolylineCommand{std::move(points), {}, width, color});
}

void DrawList::AddPolyline(std::vector<Vector2> points, std::vector<float> alphas, float width,
                           const Color& color) {
    // Alphas are either absent or one per point; the sizes must be compared before both vectors
    // are moved from.
    assert(alphas.empty() || alphas.size() == points.size());
    commands_.emplace_back(PolylineCommand{std::move(points), std::move(alphas), width, color});
}

void DrawList::AddSprite(SpriteCommand sprite) {
    commands_.emplace_back(std::move(sprite));
}

void DrawList::AddText(TextCommand text) {
    commands_.emplace_back(std::move(text));
}

void DrawList::PushClip(const ScreenRect& rect) {
    commands_.emplace_back(PushClipCommand{rect});
    ++openClipCount_;
}

void DrawList::PopClip() {
    assert(openClipCount_ > 0 && "PopClip without a matching PushClip");
    commands_.emplace_back(PopClipCommand{});
    --openClipCount_;
}

void DrawList::Clear() {
    commands_.clear();
    // Dropping the commands also drops any unmatched PushClip, so the count has to restart with
    // them.
    openClipCount_ = 0;
}

}  // namespace engine
