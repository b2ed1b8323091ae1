// DrawList: one frame's drawing as plain data, filled by the scene drawer and handed to a Renderer. Every
// coordinate is in screen pixels with the origin at the top-left and y pointing down; commands are drawn in
// the order they were added, later ones on top. The list owns its commands; it knows nothing of objects,
// cameras or SDL, so tests read it directly.
#pragma once

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "engine/Color.h"
#include "engine/Vector2.h"

namespace engine {

// An axis-aligned rectangle in screen pixels: top-left corner and size.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr float Right() const { return x + width; }
    constexpr float Bottom() const { return y + height; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool operator==(const ScreenRect& other) const = default;
};

// How an interface image shows a fill amount below 1: Horizontal fills from the left edge, Vertical from the
// bottom edge, Radial360 clockwise from the top (12 o'clock) around the centre.
enum class FillMethod { Horizontal, Vertical, Radial360 };

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Center, Top };

// Commands.
struct FillRectCommand {
    ScreenRect rect;
    Color color;
};

struct RoundedRectCommand {
    ScreenRect rect;
    float radius = 0.0f;  // pixels, limited to half the shorter side when drawn
    Color color;
};

struct RectOutlineCommand {
    ScreenRect rect;
    float width = 1.0f;  // pixels, drawn inside the rect
    Color color;
};

struct CircleCommand {
    Vector2 center;
    float radius = 0.0f;
    Color color;
    bool filled = true;
    float width = 1.0f;  // outline width in pixels when not filled
};

// An open line through the points. When alphas is not empty it holds one alpha factor per point, multiplied
// into color.a and blended along each segment (a fading trail); otherwise the whole line has color.
struct PolylineCommand {
    std::vector<Vector2> points;
    std::vector<float> alphas;
    float width = 1.0f;
    Color color;
};

// A sprite drawn procedurally from its id (the renderer's painter gives each id its picture), stretched to
// rect, turned by rotationDegrees about the rect's centre (positive turns counter-clockwise on screen, as a z
// rotation does in the world), its colours multiplied by tint, and cut to fillAmount (0..1) by fillMethod.
struct SpriteCommand {
    std::string spriteId;
    ScreenRect rect;
    float rotationDegrees = 0.0f;
    Color tint;
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
};

// A UTF-8 label laid out in rect: lines break at '\n' and where a line is wider than rect; it may overflow
// the rect vertically. fontSize is the em size in pixels. With best fit (minFontSize above 0) the renderer
// draws it at the largest size from fontSize down to minFontSize at which every '\n' line fits the rect's
// width and the lines its height, else at minFontSize.
struct TextCommand {
    std::string text;
    float fontSize = 14.0f;
    float minFontSize = 0.0f;  // 0: no best fit
    Color color;
    ScreenRect rect;
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Center;
    bool bold = false;
};

// Limits everything up to the matching PopClipCommand to rect (intersected with any outer clip).
struct PushClipCommand {
    ScreenRect rect;
};

struct PopClipCommand {};

using DrawCommand =
    std::variant<FillRectCommand, RoundedRectCommand, RectOutlineCommand, CircleCommand, PolylineCommand,
                 SpriteCommand, TextCommand, PushClipCommand, PopClipCommand>;

class DrawList {
public:
    // Building.
    void AddFillRect(const ScreenRect& rect, const Color& color);
    void AddRoundedRect(const ScreenRect& rect, float radius, const Color& color);
    void AddRectOutline(const ScreenRect& rect, float width, const Color& color);
    void AddCircle(Vector2 center, float radius, const Color& color);
    void AddCircleOutline(Vector2 center, float radius, float width, const Color& color);
    void AddLine(Vector2 from, Vector2 to, float width, const Color& color);
    void AddPolyline(std::vector<Vector2> points, float width, const Color& color);
    // alphas must be empty or hold one entry per point.
    void AddPolyline(std::vector<Vector2> points, std::vector<float> alphas, float width, const Color& color);
    void AddSprite(SpriteCommand sprite);
    void AddText(TextCommand text);
    void PushClip(const ScreenRect& rect);
    // Must match an earlier PushClip.
    void PopClip();

    void Clear();

    // Reading.
    const std::vector<DrawCommand>& Commands() const { return commands_; }
    std::size_t Size() const { return commands_.size(); }
    bool Empty() const { return commands_.empty(); }
    // Clips pushed and not yet popped.
    int OpenClipCount() const { return openClipCount_; }

private:
    std::vector<DrawCommand> commands_;
    int openClipCount_ = 0;
};

}  // namespace engine
