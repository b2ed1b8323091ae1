// The smallest pieces the scene's interface builders share: a child object, a filled image, and a root
// object with a canvas of its own at the portrait reference resolution, stretched over the screen. The
// scene owns what they make. Canvas units; no clock.
#pragma once

#include <string>

#include "engine/Color.h"

namespace engine {
class GameObject;
class Image;
class Scene;
}  // namespace engine

namespace game::interface_parts {

engine::GameObject& Child(engine::Scene& scene, engine::GameObject& parent, std::string name);
engine::Image& Fill(engine::GameObject& object, const char* sprite, engine::Color color);
// A new root object drawn in `sortingOrder` (higher draws over lower).
engine::GameObject& CanvasRoot(engine::Scene& scene, std::string name, int sortingOrder);

}  // namespace game::interface_parts
