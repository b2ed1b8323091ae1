/*
 * Builds interface objects in layers, each helper calling a simpler one and adding components to
 * what it gets back. Child makes a bare object, Rectangle places it, and Label, ButtonAt and the
 * dialog pieces put text, images and clicks on that rectangle. CanvasRoot and WindowRoot start a
 * separate tree, which the panel and dialog helpers then fill. The functions keep no state between
 * calls; they hand back a reference to the object or component a caller is most likely to adjust
 * or build on.
 */
#include "scene/interfaceparts.h"

#include <utility>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "scene/SceneValues.h"
#include "ui/Window.h"

namespace game::interface_parts {

engine::GameObject& Child(engine::Scene& scene, engine::GameObject& parent, std::string name) {
    return scene.CreateObject(std::move(name), &parent);
}

// Adds a new Image on each call, so it is called once per object; the reference lets the caller
// change the image afterwards.
engine::Image& Fill(engine::GameObject& object, const char* sprite, engine::Color color) {
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    return image;
}

engine::GameObject& CanvasRoot(engine::Scene& scene, std::string name, int sortingOrder) {
    engine::GameObject& root = scene.CreateObject(std::move(name));
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.referenceResolution = {scene_values::kCanvasReferenceWidth, scene_values::kCanvasReferenceHeight};
    canvas.sortingOrder = sortingOrder;
    root.AddComponent<engine::RectTransform>().Stretch();
    return root;
}

engine::GameObject& WindowRoot(engine::Scene& scene, std::string name, int sortingOrder, Window*& field) {
    // The root is switched off only after the canvas, rectangle and Window are in place and
    // `field` is set. Whatever the caller adds afterwards hangs under an inactive root, so a
    // half-built window does not show.
    engine::GameObject& root = CanvasRoot(scene, std::move(name), sortingOrder);
    field = &root.AddComponent<Window>();
    root.SetActive(false);
    return root;
}

engine::GameObject& Rectangle(engine::Scene& scene, engine::GameObject& parent, const RectDef& def) {
    engine::GameObject& object = Child(scene, parent, def.name);
    auto& rect = object.AddComponent<engine::RectTransform>();
    // Without `anchorMax` both anchors meet in one point, and `size` is then the rectangle's real
    // size. With it the anchors can span part of the parent, and `size` is added to that span.
    rect.SetAnchors(def.anchor, def.anchorMax.value_or(def.anchor));
    // The pivot falls back to the anchor, so an edge-anchored piece lies inside its parent: anchor
    // {1, 1} with position {-20, -20} puts the top-right corner 20 units in from both edges.
    rect.pivot = def.pivot.value_or(def.anchor);
    rect.anchoredPosition = def.position;
    rect.sizeDelta = def.size;
    return object;
}

engine::Text& Label(engine::Scene& scene, engine::GameObject& parent, const LabelDef& def) {
    engine::GameObject& object = Rectangle(scene, parent,
                                           {.name = def.name,
                                            .anchor = def.anchor,
                                            .pivot = def.pivot,
                                            .size = def.size,
                                            .position = def.position});
    auto& text = object.AddComponent<engine::Text>();
    text.text = def.text;
    text.alignment = def.alignment;
    text.fontSize = def.fontSize;
    text.color = def.color;
    text.bold = true;
    // Text lets clicks through, so a caption covering a button does not take the click from the
    // button's own image.
    text.raycastTarget = false;
    // Shrinking stops at half the requested size: a label of 40 may go down to 20. Text that still
    // does not fit needs a larger rectangle.
    if (def.bestFit) {
        text.bestFit = true;
        text.resizeTextMinSize = def.fontSize / 2;
    }
    return text;
}

engine::Button& ButtonAt(engine::Scene& scene, engine::GameObject& parent, const RectDef& def,
                         const char* sprite, engine::Color color, std::function<void()> onClick) {
    engine::GameObject& object = Rectangle(scene, parent, def);
    Fill(object, sprite, color);
    auto& button = object.AddComponent<engine::Button>();
    // Calling an empty std::function throws, so no listener is added for one.
    if (onClick) {
        button.AddListener(std::move(onClick));
    }
    return button;
}

// No pivot is given, so Rectangle uses the top centre. Y grows upwards: y = -40 puts the line's
// top edge 40 units below the parent's.
engine::Text& TopLine(engine::Scene& scene, engine::GameObject& parent, std::string name, float y,
                      engine::Vector2 size, std::string text, engine::Color color, int fontSize) {
    return Label(scene, parent,
                 {.name = std::move(name),
                  .anchor = {0.5f, 1.0f},
                  .size = size,
                  .position = {0.0f, y},
                  .fontSize = fontSize,
                  .color = color,
                  .bestFit = true,
                  .text = std::move(text)});
}

engine::Button& CaptionedButton(engine::Scene& scene, engine::GameObject& parent, const RectDef& def,
                                const char* caption, engine::Color color, int fontSize,
                                std::function<void()> onClick) {
    engine::Button& button = ButtonAt(scene, parent, def, "ui/button", color, std::move(onClick));
    // The caption takes `def.size` as its own full size, so `def` should describe a fixed
    // rectangle; with stretched anchors that value would be only an offset and the caption would
    // not match the face.
    Label(scene, button.GetGameObject(),
          {.name = "Caption", .size = def.size, .fontSize = fontSize, .bestFit = true, .text = caption});
    return button;
}

engine::Button& BottomButton(engine::Scene& scene, engine::GameObject& parent, std::string name,
                             const char* caption, engine::Vector2 position, engine::Vector2 size,
                             engine::Color color, int fontSize, std::function<void()> onClick) {
    return CaptionedButton(scene, parent,
                           {.name = std::move(name),
                            .anchor = {0.5f, 0.0f},
                            .pivot = engine::Vector2{0.5f, 0.0f},
                            .size = size,
                            .position = position},
                           caption, color, fontSize, std::move(onClick));
}

engine::Button& DialogCloseButton(engine::Scene& scene, engine::GameObject& frame,
                                  std::function<void()> onClose) {
    const float inset = scene_values::kDialogCloseInset;
    engine::GameObject& close =
        Rectangle(scene, frame,
                  {.name = "CloseButton",
                   .anchor = {1.0f, 1.0f},
                   .size = {scene_values::kDialogCloseSize, scene_values::kDialogCloseSize},
                   .position = {-inset, -inset}});
    Fill(close, "icon/close", engine::Color::White());
    auto& button = close.AddComponent<engine::Button>();
    button.AddListener(std::move(onClose));
    return button;
}

engine::GameObject& MainPanelBackground(engine::Scene& scene, engine::GameObject& root) {
    const float top = scene_values::kTopBarHeight;
    const float bottom = scene_values::kBottomBarHeight;
    engine::GameObject& panel = Child(scene, root, "Background");
    auto& rect = panel.AddComponent<engine::RectTransform>();
    rect.Stretch();
    // On stretched anchors the size is relative to the parent, and the shift makes up for bars of
    // unequal height. With a top bar of 200, a bottom bar of 100 and a central pivot, the panel is
    // 300 shorter than the root and its centre moves down 50, which leaves exactly 200 above and
    // 100 below.
    rect.sizeDelta = {0.0f, -(top + bottom)};
    rect.anchoredPosition = {0.0f, (bottom - top) * 0.5f};
    Fill(panel, "white", scene_values::kPanelColor);
    return panel;
}

engine::Text& MainPanelHeader(engine::Scene& scene, engine::GameObject& panel, float headerHeight,
                              int fontSize, std::string title, std::function<void()> onClose) {
    // Anchor and pivot are both top-left, so the title starts one margin in from the left, flush
    // with the panel's top, and is centred vertically within `headerHeight`.
    engine::Text& text = Label(scene, panel,
                               {.name = "Title",
                                .anchor = {0.0f, 1.0f},
                                .size = {scene_values::kMainPanelTitleWidth, headerHeight},
                                .position = {scene_values::kMainPanelMargin, 0.0f},
                                .fontSize = fontSize,
                                .alignment = engine::TextAnchor::MiddleLeft,
                                .text = std::move(title)});
    DialogCloseButton(scene, panel, std::move(onClose));
    return text;
}

engine::GameObject& DialogFrame(engine::Scene& scene, engine::GameObject& root, engine::Vector2 size) {
    // The backdrop is made before the frame so that it comes first among the root's children and
    // lies beneath the panel; the other way round it would dim the panel too.
    engine::GameObject& dim = Child(scene, root, "Dim");
    dim.AddComponent<engine::RectTransform>().Stretch();
    Fill(dim, "white", scene_values::kDimColor);
    engine::GameObject& frame = Rectangle(scene, root, {.name = "Panel", .size = size});
    Fill(frame, "white", scene_values::kPanelColor);
    return frame;
}

}  // namespace game::interface_parts
