/*
 * Turns a scene into the DrawList for one frame: the playfield seen through the camera, then the
 * canvas interface. Playfield commands go out by kind, sorted sprites first, then trails, lines
 * and particles, inside a clip. The interface is walked as a tree from each canvas layer in
 * sorting order, parents before children. Camera and interface coordinates have y growing upwards,
 * so positions are flipped by ToPixels or ToScreenRect on the way. The scene is only read;
 * sprites_ and layers_ are working lists refilled on each call.
 */
#include "engine/SceneDrawer.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/TrailRenderer.h"

namespace engine {
namespace {

// World point to the draw list's top-left pixel space.
Vector2 ToPixels(const Camera& camera, const Vector3& world) {
    const Vector3 screen = camera.WorldToScreenPoint(world);
    // Flips y: on a screen 1080 pixels high, a point 1000 above the bottom lands 80 below the top.
    return {screen.x, static_cast<float>(camera.PixelHeight()) - screen.y};
}

ScreenRect ToScreenRect(const Rect& rect, int screenHeight) {
    // The upper edge becomes the new y. A rectangle at y = 100 with height 50, on a screen of
    // 1080, has its top at 150 and so starts at 930; its size is unchanged.
    return {rect.x, static_cast<float>(screenHeight) - rect.YMax(), rect.width, rect.height};
}

bool IsDrawn(const Component& component) {
    return component.Enabled() && component.GetGameObject().ActiveInHierarchy() &&
           !component.GetGameObject().DestroyRequested();
}

FillMethod ToDrawFill(Image::FillMethod method) {
    switch (method) {
        case Image::FillMethod::Vertical:
            return FillMethod::Vertical;
        case Image::FillMethod::Radial360:
            return FillMethod::Radial360;
        // None has no counterpart in the draw list. Falling to Horizontal changes nothing, because
        // the caller sends a fill amount of 1 with it.
        case Image::FillMethod::None:
        case Image::FillMethod::Horizontal:
            break;
    }
    return FillMethod::Horizontal;
}

TextAlign HorizontalOf(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return TextAlign::Center;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return TextAlign::Right;
        default:
            return TextAlign::Left;
    }
}

TextVerticalAlign VerticalOf(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight:
            return TextVerticalAlign::Top;
        default:
            return TextVerticalAlign::Center;
    }
}

void DrawTrail(const TrailRenderer& trail, const Camera& camera, DrawList& out) {
    const auto& points = trail.Points();
    // A single point makes no segment, and would also make the divisor below zero.
    if (points.size() < 2) {
        return;
    }
    std::vector<Vector2> pixels;
    std::vector<float> alphas;
    pixels.reserve(points.size());
    alphas.reserve(points.size());
    const float count = static_cast<float>(points.size() - 1);
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Oldest point first: the tail has the end colour, the head the start colour.
        const float towardsHead = static_cast<float>(i) / count;
        pixels.push_back(ToPixels(camera, points[i].position.ToVector3()));
        // With end alpha 0, start alpha 1 and five points, count is 4 and the alphas run 0, 0.25,
        // 0.5, 0.75, 1.
        alphas.push_back(trail.endColor.a + (trail.startColor.a - trail.endColor.a) * towardsHead);
    }
    // World width turned into pixels, with a floor of one pixel so that a thin trail does not
    // vanish when the camera is zoomed out.
    const float width = std::max(1.0f, trail.startWidth * camera.PixelsPerUnit());
    // The colour goes in opaque because the alphas list already carries the opacity of each point.
    out.AddPolyline(std::move(pixels), std::move(alphas), width, trail.startColor.WithAlpha(1.0f));
}

void DrawLine(const LineRenderer& line, const Camera& camera, DrawList& out) {
    const std::vector<Vector3> world = line.WorldPositions();
    if (world.size() < 2) {
        return;
    }
    std::vector<Vector2> pixels;
    pixels.reserve(world.size());
    for (const Vector3& point : world) {
        pixels.push_back(ToPixels(camera, point));
    }
    const float width = std::max(1.0f, line.startWidth * camera.PixelsPerUnit());
    // Unlike a trail, a line has one colour throughout, so its alpha stays in the colour.
    out.AddPolyline(std::move(pixels), width, line.startColor);
}

void DrawParticles(const ParticleSystem& particles, const Camera& camera, DrawList& out) {
    // startSize is a diameter, hence the half. The one-pixel floor applies before the shrinking
    // below, so an old particle can still become smaller than a pixel.
    const float radius = std::max(1.0f, particles.startSize * 0.5f * camera.PixelsPerUnit());
    for (const ParticleSystem::Particle& particle : particles.Particles()) {
        // Falls from 1 at birth to 0 at the end of the lifetime, which must not be zero. At age
        // 0.5 of 2 it is 0.75, so a radius of 8 is drawn as 6 with three quarters of the starting
        // alpha.
        const float life = 1.0f - particle.age / particle.lifetime;
        out.AddCircle(ToPixels(camera, particle.position.ToVector3()), radius * life,
                      particles.startColor.WithAlpha(particles.startColor.a * life));
    }
}

}  // namespace

void SceneDrawer::Draw(const Scene& scene, const Camera& camera, DrawList& out) {
    out.Clear();
    DrawPlayfield(scene, camera, out);
    // Comes after the playfield has popped its clip, so the interface may cover the whole screen
    // and not just the camera's part.
    DrawInterface(scene, camera.PixelHeight(), out);
}

void SceneDrawer::DrawPlayfield(const Scene& scene, const Camera& camera, DrawList& out) {
    sprites_.clear();
    for (SpriteRenderer* sprite : scene.FindObjectsOfType<SpriteRenderer>()) {
        // The query already leaves out inactive objects and those being destroyed, but not
        // disabled components, so that is tested here.
        if (sprite->Enabled() && !sprite->sprite.empty()) {
            sprites_.push_back(sprite);
        }
    }
    // Stable, so sprites with equal sortingOrder keep creation order and do not swap places
    // between frames.
    std::stable_sort(sprites_.begin(), sprites_.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    const float pixelsPerUnit = camera.PixelsPerUnit();
    // The playfield shows only inside the camera's part of the screen.
    out.PushClip(ToScreenRect(camera.PixelRect(), camera.PixelHeight()));
    for (const SpriteRenderer* sprite : sprites_) {
        const Transform& transform = sprite->GetTransform();
        const Vector3 scale = transform.LossyScale();
        const float width = sprite->size.x * scale.x * pixelsPerUnit;
        const float height = sprite->size.y * scale.y * pixelsPerUnit;
        const Vector2 center = ToPixels(camera, transform.Position());
        SpriteCommand command;
        command.spriteId = sprite->sprite;
        // The rectangle is placed around the centre: a size of 2 at scale 0.5 and 100 pixels per
        // unit is 100 wide, so a centre at x = 400 gives a left edge of 350. Rotation is sent
        // separately.
        command.rect = {center.x - width * 0.5f, center.y - height * 0.5f, width, height};
        command.rotationDegrees = transform.RotationZ();
        command.tint = sprite->color;
        out.AddSprite(std::move(command));
    }
    for (TrailRenderer* trail : scene.FindObjectsOfType<TrailRenderer>()) {
        if (trail->Enabled()) {
            DrawTrail(*trail, camera, out);
        }
    }
    for (LineRenderer* line : scene.FindObjectsOfType<LineRenderer>()) {
        if (line->Enabled()) {
            DrawLine(*line, camera, out);
        }
    }
    for (ParticleSystem* particles : scene.FindObjectsOfType<ParticleSystem>()) {
        if (particles->Enabled()) {
            DrawParticles(*particles, camera, out);
        }
    }
    out.PopClip();
}

void SceneDrawer::DrawInterface(const Scene& scene, int screenHeight, DrawList& out) {
    layers_.clear();
    for (const Canvas* canvas : scene.FindObjectsOfType<Canvas>()) {
        // Canvases that are not layers are reached through the tree walk of the layer above them.
        if (canvas->IsLayer() && canvas->IsVisible()) {
            layers_.push_back(canvas);
        }
    }
    std::stable_sort(layers_.begin(), layers_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (const Canvas* layer : layers_) {
        // The true marks the starting object, whose own canvas is a layer and would otherwise be
        // skipped as a nested one.
        DrawInterfaceObject(layer->GetGameObject(), screenHeight, true, out);
    }
}

void SceneDrawer::DrawInterfaceObject(const GameObject& object, int screenHeight, bool isLayerRoot,
                                      DrawList& out) {
    // The object's own switch is enough: the layer root was found active in the hierarchy, and the
    // walk stops at any inactive ancestor below it.
    if (!object.ActiveSelf() || object.DestroyRequested()) {
        return;
    }
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        // A nested canvas that is a layer of its own is drawn in its own turn; a disabled one hides its tree.
        if ((!isLayerRoot && canvas->IsLayer()) || !canvas->Enabled()) {
            return;
        }
    }
    const RectTransform* rect = object.GetComponent<RectTransform>();
    // An object without a RectTransform draws nothing itself, but its children are still visited.
    if (rect != nullptr) {
        const ScreenRect screen = ToScreenRect(rect->ScreenRect(), screenHeight);
        if (const Image* image = object.GetComponent<Image>();
            image && IsDrawn(*image) && !image->sprite.empty()) {
            SpriteCommand command;
            command.spriteId = image->sprite;
            command.rect = screen;
            command.tint = image->color.WithAlpha(image->ShownAlpha());
            // Without a fill method the image is shown whole, whatever FillAmount says.
            command.fillAmount = image->fillMethod == Image::FillMethod::None ? 1.0f : image->FillAmount();
            command.fillMethod = ToDrawFill(image->fillMethod);
            out.AddSprite(std::move(command));
        }
        if (const Text* text = object.GetComponent<Text>(); text && IsDrawn(*text) && !text->text.empty()) {
            const Canvas* canvas = rect->GetCanvas();
            // Font sizes are in canvas units and are scaled to pixels here, while the rectangle is
            // already in screen pixels.
            const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
            TextCommand command;
            command.text = text->text;
            command.fontSize = static_cast<float>(text->fontSize) * scale;
            if (text->bestFit) {
                // The inner max keeps the upper bound at 1 or more, as std::clamp requires bounds
                // in order. With font size 20, minimum 40 and scale 2, the minimum is cut to 20
                // and sent as 40 pixels.
                command.minFontSize =
                    static_cast<float>(std::clamp(text->resizeTextMinSize, 1, std::max(text->fontSize, 1))) *
                    scale;
            }
            command.color = text->color.WithAlpha(text->ShownAlpha());
            command.rect = screen;
            command.align = HorizontalOf(text->alignment);
            command.verticalAlign = VerticalOf(text->alignment);
            command.bold = text->bold;
            out.AddText(std::move(command));
        }
    }
    const ScrollRect* scroll = object.GetComponent<ScrollRect>();
    // The object's own image and text are already out by now, so the clip affects just the
    // children.
    const bool clips = scroll != nullptr && scroll->Enabled() && rect != nullptr;
    if (clips) {
        // An unset viewport falls back to the object's own rectangle, which is why clipping
        // requires rect.
        const RectTransform* viewport = scroll->viewport ? scroll->viewport.Get() : rect;
        out.PushClip(ToScreenRect(viewport->ScreenRect(), screenHeight));
    }
    for (const Transform* child : object.GetTransform().Children()) {
        DrawInterfaceObject(child->GetGameObject(), screenHeight, false, out);
    }
    if (clips) {
        // The early returns all come before the push, so pushes and pops stay balanced through
        // nested scroll areas.
        out.PopClip();
    }
}

}  // namespace engine
