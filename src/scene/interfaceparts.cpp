#include "scene/interfaceparts.h"

#include <utility>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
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

}  // namespace game::interface_parts
