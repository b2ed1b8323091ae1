/*
 * Finds the topmost interface element under a point by walking the scene's canvas layers from the
 * top down. Raycast gathers the visible layers and the screen rectangles of the enabled scroll
 * viewports, then hands each layer to Search. Search goes depth first with the last child first,
 * carrying the placement and the clip rectangle down, and the first hit ends the walk. Nothing is
 * kept between calls, so each raycast pays for the scene lookups again.
 */
#include "engine/InterfaceHitTester.h"

#include <algorithm>
#include <utility>

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"

namespace engine {

namespace {

struct Clip {
    bool active = false;
    Rect rect;

    bool Allows(Vector2 point) const { return !active || rect.Contains(point); }
    // The first viewport on the way down becomes the clip as it is; a nested one can only shrink
    // it, so a point must lie inside them all.
    Clip Narrowed(const Rect& by) const { return {true, active ? rect.Intersect(by) : by}; }
};

using Viewports = std::vector<std::pair<const GameObject*, Rect>>;

// One enabled group that lets raycasts through is enough to drop the object, whatever its other
// groups say.
bool BlocksNothing(const GameObject& object) {
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (group->Enabled() && !group->blocksRaycasts) {
            return true;
        }
    }
    return false;
}

class Search {
public:
    Search(Vector2 point, const Viewports& viewports) : point_(point), viewports_(viewports) {}

    GameObject* VisitLayer(const Canvas& layer) const {
        GameObject& object = layer.GetGameObject();
        // A layer's root is not reached through VisitChild, so its groups are asked about here; a
        // refusal drops the whole layer.
        if (!CanvasGroup::GroupsBlockRaycasts(object)) {
            return nullptr;
        }
        const RectTransform* rect = object.GetComponent<RectTransform>();
        const RectTransform::Placement placement =
            rect != nullptr ? rect->ComputePlacement() : RectTransform::CanvasPlacement(layer.RootCanvas());
        return VisitNode(object, placement, Clip{});
    }

private:
    GameObject* VisitChild(GameObject& object, const RectTransform::Placement& parent,
                           const Clip& clip) const {
        if (!object.ActiveSelf() || BlocksNothing(object)) {
            return nullptr;
        }
        if (const Canvas* canvas = object.GetComponent<Canvas>()) {
            // A canvas that overrides sorting must not be walked under its parent, or its elements
            // would be tested at the parent's depth instead of their own.
            if (!canvas->Enabled() || canvas->overrideSorting) {
                return nullptr;  // hidden, or a layer of its own
            }
        }
        const RectTransform* rect = object.GetComponent<RectTransform>();
        // An object without a RectTransform passes its parent's placement on unchanged, so its
        // children are still laid out.
        return VisitNode(object, rect != nullptr ? rect->PlaceIn(parent) : parent, clip);
    }

    GameObject* VisitNode(GameObject& object, const RectTransform::Placement& placement, Clip clip) const {
        // The clip is narrowed before the children and the object's own graphic are tested, so
        // both obey it. It is a by-value copy, which leaves siblings outside the viewport
        // unaffected.
        for (const auto& [viewportObject, viewportRect] : viewports_) {
            if (viewportObject == &object) {
                clip = clip.Narrowed(viewportRect);
            }
        }
        const std::vector<Transform*>& children = object.GetTransform().Children();
        // Children are searched even when the point is outside this object's rectangle, because a
        // child may reach beyond its parent.
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            if (GameObject* hit = VisitChild((*child)->GetGameObject(), placement, clip)) {
                return hit;
            }
        }
        const Graphic* graphic = object.GetComponent<Graphic>();
        if (graphic != nullptr && graphic->Enabled() && graphic->raycastTarget &&
            placement.Screen().Contains(point_) && clip.Allows(point_)) {
            return &object;
        }
        return nullptr;
    }

    Vector2 point_;
    // Held by reference: the list must outlive the Search, as the local in Raycast does.
    const Viewports& viewports_;
};

}  // namespace

std::vector<Canvas*> InterfaceHitTester::LayersInDrawOrder() const {
    std::vector<Canvas*> layers;
    for (Canvas* canvas : scene_->FindObjectsOfType<Canvas>()) {
        if (canvas->IsLayer() && canvas->IsVisible()) {
            layers.push_back(canvas);
        }
    }
    // FindObjectsOfType lists in creation order, so a stable sort keeps later canvases above equal orders.
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return layers;
}

GameObject* InterfaceHitTester::Raycast(Vector2 screenPoint) const {
    const std::vector<Canvas*> layers = LayersInDrawOrder();
    if (layers.empty()) {
        return nullptr;
    }
    Viewports viewports;
    for (const ScrollRect* scroll : scene_->FindObjectsOfType<ScrollRect>()) {
        if (!scroll->Enabled()) {
            continue;
        }
        if (const RectTransform* view = scroll->ViewRect()) {
            viewports.emplace_back(&view->GetGameObject(), view->ScreenRect());
        }
    }
    const Search search(screenPoint, viewports);
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        if (GameObject* hit = search.VisitLayer(**layer)) {
            return hit;
        }
    }
    return nullptr;
}

}  // namespace engine
