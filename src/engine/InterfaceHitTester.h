// InterfaceHitTester: finds the interface element under a screen point (pixels, bottom-left origin). Looks
// at the visible canvas layers (see Canvas) from the top: higher sortingOrder first, and inside a layer later
// siblings and children (drawn on top) before earlier ones and before their parent. Hits only enabled
// Graphics with raycastTarget set whose shown rect (scales applied) holds the point; skips objects inactive
// in the hierarchy, disabled nested canvases, and subtrees under an enabled CanvasGroup that does not block
// raycasts; elements under a ScrollRect's viewport count only inside the viewport. A control that is not
// interactable is still hit (it blocks what lies behind it); Input then leaves it alone. Stateless: it reads
// the scene at each call. Main thread.
#pragma once

#include <vector>

#include "engine/Vector2.h"

namespace engine {

class Canvas;
class GameObject;
class Scene;

class InterfaceHitTester {
public:
    explicit InterfaceHitTester(const Scene& scene) : scene_(&scene) {}

    // The topmost raycast target under the point, or nullptr when the point is over no interface element.
    GameObject* Raycast(Vector2 screenPoint) const;

    // The visible canvas layers in drawing order, bottom first (for the renderer and for Raycast).
    std::vector<Canvas*> LayersInDrawOrder() const;

private:
    const Scene* scene_;
};

}  // namespace engine
