/*
 * Works out a canvas's scale, size and visibility by walking up the transform parents. Scale and
 * size come from the outermost canvas, so nested canvases share its units. Nothing is cached, so a
 * change of parent or screen size shows in the next call.
 */
#include "engine/Canvas.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

namespace {

const Canvas* ParentCanvas(const Canvas& canvas) {
    // Starts at the parent, so a canvas never finds itself, and skips ancestors without a canvas.
    for (const Transform* parent = canvas.GetTransform().Parent(); parent != nullptr;
         parent = parent->Parent()) {
        if (const Canvas* found = parent->GetGameObject().GetComponent<Canvas>()) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

float Canvas::ScaleFactorFor(int screenWidth, int screenHeight) const {
    // Guards the divisions and logarithms below; a size of zero or less gives scale 1.
    if (screenWidth <= 0 || screenHeight <= 0 || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    const float match = std::fmin(std::fmax(matchWidthOrHeight, 0.0f), 1.0f);
    const float logWidth = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
    // For a 2160 x 1920 screen and the default reference, the logs are 1 and 0: match 0 gives 2,
    // match 1 gives 1, and 0.5 gives 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float Canvas::ScaleFactor() const {
    const Canvas& root = RootCanvas();
    const Camera& camera = root.GetEngine().GetCamera();
    return root.ScaleFactorFor(camera.PixelWidth(), camera.PixelHeight());
}

// A 540 x 1170 screen at the default settings has scale 0.5, so the size is 1080 x 2340 units.
Vector2 Canvas::CanvasSize() const {
    const Camera& camera = GetEngine().GetCamera();
    const float scale = ScaleFactor();
    return {static_cast<float>(camera.PixelWidth()) / scale,
            static_cast<float>(camera.PixelHeight()) / scale};
}

bool Canvas::IsRootCanvas() const {
    return ParentCanvas(*this) == nullptr;
}

const Canvas& Canvas::RootCanvas() const {
    const Canvas* root = this;
    while (const Canvas* parent = ParentCanvas(*root)) {
        root = parent;
    }
    return *root;
}

bool Canvas::IsVisible() const {
    if (!Enabled() || !GetGameObject().ActiveInHierarchy()) {
        return false;
    }
    // Every enclosing canvas counts, even for a nested one with overrideSorting set.
    for (const Canvas* parent = ParentCanvas(*this); parent != nullptr; parent = ParentCanvas(*parent)) {
        if (!parent->Enabled()) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
