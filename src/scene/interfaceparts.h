// The smallest pieces the scene's interface builders share: a child object, a filled image, a root
// object with a canvas of its own at the portrait reference resolution, stretched over the screen, a
// rectangle or a label made from its definition, and a dialog's close cross. The scene owns what they make.
// Canvas units; no clock.
#pragma once

#include <functional>
#include <string>

#include "engine/Color.h"
#include "scene/LabelDef.h"
#include "scene/RectDef.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace engine

namespace game::interface_parts {

engine::GameObject& Child(engine::Scene& scene, engine::GameObject& parent, std::string name);
engine::Image& Fill(engine::GameObject& object, const char* sprite, engine::Color color);
// A new root object drawn in `sortingOrder` (higher draws over lower).
engine::GameObject& CanvasRoot(engine::Scene& scene, std::string name, int sortingOrder);
// A child of `parent` with the rectangle `def` places.
engine::GameObject& Rectangle(engine::Scene& scene, engine::GameObject& parent, const RectDef& def);
// A child of `parent` with the rectangle and the text `def` gives.
engine::Text& Label(engine::Scene& scene, engine::GameObject& parent, const LabelDef& def);
// The close cross in the top-right corner of a dialog's `frame`; a click calls `onClose`.
engine::Button& DialogCloseButton(engine::Scene& scene, engine::GameObject& frame,
                                  std::function<void()> onClose);

}  // namespace game::interface_parts
