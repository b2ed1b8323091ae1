// Making a plain interface image for tests that press, hit-test or type into the interface. Header-only.
#pragma once

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Rect.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"

namespace testsupport {

// An image under `parent` whose rect is given in canvas units from the parent's bottom-left corner.
inline engine::GameObject& MakeImage(engine::Scene& scene, engine::GameObject& parent, const char* name,
                                     const engine::Rect& rect) {
    engine::GameObject& object = scene.CreateObject(name, &parent);
    auto& transform = object.AddComponent<engine::RectTransform>();
    transform.SetAnchors({0, 0}, {0, 0});
    transform.pivot = {0, 0};
    transform.anchoredPosition = {rect.x, rect.y};
    transform.sizeDelta = {rect.width, rect.height};
    object.AddComponent<engine::Image>();
    return object;
}

}  // namespace testsupport
