// SpriteDrawer: turns a sprite command into coloured triangles. It asks its painter for the id's picture,
// stretched to the sprite's rect; an id the painter does not know draws a magenta and black checker and
// logs "Unknown sprite id: <id>" once per id. The picture is then cut to the fill amount, turned about the
// rect's centre and tinted. One instance is owned by the renderer; the painter is shared with whoever made
// it. Screen pixels (origin top-left, y down); no clock.
#pragma once

#include <memory>
#include <string>
#include <unordered_set>

#include "engine/DrawList.h"
#include "engine/Mesh.h"
#include "engine/SpritePainter.h"

namespace engine {

class SpriteDrawer {
public:
    // No painter given: the plain painter.
    explicit SpriteDrawer(std::shared_ptr<const SpritePainter> painter = nullptr);

    // Appends the sprite's drawing to out: stretched to its rect, cut to its fill amount, turned and tinted.
    // Returns false (and draws the checker) for an id the painter does not know.
    bool Draw(const SpriteCommand& sprite, Mesh& out);

    // Unknown ids warned about so far.
    const std::unordered_set<std::string>& WarnedIds() const { return warnedIds_; }

private:
    static void DrawChecker(const ScreenRect& rect, Mesh& mesh);
    static void ApplyFill(const SpriteCommand& sprite, Mesh& mesh, Mesh& scratch);

    std::shared_ptr<const SpritePainter> painter_;
    std::unordered_set<std::string> warnedIds_;
    Mesh picture_;
    Mesh fillScratch_;
};

}  // namespace engine
