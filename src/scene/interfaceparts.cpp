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

namespace game::interface_parts {

engine::GameObject& Child(engine::Scene& scene, engine::GameObject& parent, std::string name) {
    return scene.CreateObject(std::move(name), &parent);
}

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

engine::GameObject& Rectangle(engine::Scene& scene, engine::GameObject& parent, const RectDef& def) {
    engine::GameObject& object = Child(scene, parent, def.name);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors(def.anchor, def.anchorMax.value_or(def.anchor));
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
    text.raycastTarget = false;
    if (def.bestFit) {
        text.bestFit = true;
        text.resizeTextMinSize = def.fontSize / 2;
    }
    return text;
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

}  // namespace game::interface_parts
