// SceneDrawer: turns the scene into one frame's DrawList. First the playfield, seen through the main
// camera and clipped to the camera's part of the screen: sprite renderers by sorting order (ties in creation
// order), then trails, lines and particles; then the interface, one canvas layer after another by sorting
// order, each tree depth-first in hierarchy order so that later siblings draw on top, with scroll views
// clipping their content. Only objects active in the hierarchy and enabled components are drawn. The drawer
// keeps its scratch lists between frames, so a steady frame allocates nothing new. Pixels in the list are
// top-left origin, y down.
#pragma once

#include <vector>

#include "engine/DrawList.h"

namespace engine {

class Camera;
class Canvas;
class GameObject;
class Scene;
class SpriteRenderer;

class SceneDrawer {
public:
    void Draw(const Scene& scene, const Camera& camera, DrawList& out);

private:
    void DrawPlayfield(const Scene& scene, const Camera& camera, DrawList& out);
    void DrawInterface(const Scene& scene, int screenHeight, DrawList& out);
    void DrawInterfaceObject(const GameObject& object, int screenHeight, bool isLayerRoot, DrawList& out);

    std::vector<const SpriteRenderer*> sprites_;
    std::vector<const Canvas*> layers_;
};

}  // namespace engine
