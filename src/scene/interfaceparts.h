// The pieces the scene's interface builders share: a child object, a filled image, a root object with a
// canvas of its own at the portrait reference resolution, stretched over the screen (bare or with a closed
// window on it), a rectangle, a label or a button made from its definition, a dialog's close cross, a main
// panel's background between the top bar and the bottom tab bar with its title and close cross, and a
// dialog's dimmed backdrop and frame. The scene owns what they make. Canvas units; no clock.
#pragma once

#include <functional>
#include <string>

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "scene/LabelDef.h"
#include "scene/RectDef.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace engine

namespace game {
class Window;
}  // namespace game

namespace game::interface_parts {

engine::GameObject& Child(engine::Scene& scene, engine::GameObject& parent, std::string name);
engine::Image& Fill(engine::GameObject& object, const char* sprite, engine::Color color);
// A new root object drawn in `sortingOrder` (higher draws over lower).
engine::GameObject& CanvasRoot(engine::Scene& scene, std::string name, int sortingOrder);
// A root object made as CanvasRoot makes it, with a Window on it that `field` takes; the root is left
// inactive, the window closed.
engine::GameObject& WindowRoot(engine::Scene& scene, std::string name, int sortingOrder, Window*& field);
// A child of `parent` with the rectangle `def` places.
engine::GameObject& Rectangle(engine::Scene& scene, engine::GameObject& parent, const RectDef& def);
// A child of `parent` with the rectangle and the text `def` gives.
engine::Text& Label(engine::Scene& scene, engine::GameObject& parent, const LabelDef& def);
// A button on the rectangle `def` places, its image `sprite` tinted `color`; a click calls `onClick` (an
// empty one: nothing).
engine::Button& ButtonAt(engine::Scene& scene, engine::GameObject& parent, const RectDef& def,
                         const char* sprite, engine::Color color, std::function<void()> onClick);
// A line of text of `size` hanging from the top of `parent`, `y` from its top centre to the line's, shrunk
// to fit.
engine::Text& TopLine(engine::Scene& scene, engine::GameObject& parent, std::string name, float y,
                      engine::Vector2 size, std::string text, engine::Color color, int fontSize);
// A "ui/button" tinted `color` on the rectangle `def` places, with `caption` over its whole face at
// `fontSize`, shrunk to fit; a click calls `onClick`.
engine::Button& CaptionedButton(engine::Scene& scene, engine::GameObject& parent, const RectDef& def,
                                const char* caption, engine::Color color, int fontSize,
                                std::function<void()> onClick);
// A captioned button hanging from the bottom of `parent`, `position` from its bottom centre to the
// button's.
engine::Button& BottomButton(engine::Scene& scene, engine::GameObject& parent, std::string name,
                             const char* caption, engine::Vector2 position, engine::Vector2 size,
                             engine::Color color, int fontSize, std::function<void()> onClick);
// The close cross in the top-right corner of a dialog's `frame`; a click calls `onClose`.
engine::Button& DialogCloseButton(engine::Scene& scene, engine::GameObject& frame,
                                  std::function<void()> onClose);

// A main panel's background: a child of the window `root` filling the screen between the top bar and the
// bottom tab bar, in the window palette's panel colour.
engine::GameObject& MainPanelBackground(engine::Scene& scene, engine::GameObject& root);
// A main panel's header: the title at the top-left, in a line `headerHeight` tall, and the close cross in
// the top-right corner, whose click calls `onClose`. Returns the title.
engine::Text& MainPanelHeader(engine::Scene& scene, engine::GameObject& panel, float headerHeight,
                              int fontSize, std::string title, std::function<void()> onClose);
// A dialog's body on the window `root`: a dimmed backdrop over the whole screen (it takes the clicks meant
// for what lies behind) and a centred frame of `size` in the panel colour. Returns the frame.
engine::GameObject& DialogFrame(engine::Scene& scene, engine::GameObject& root, engine::Vector2 size);

}  // namespace game::interface_parts
