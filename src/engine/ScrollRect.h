// ScrollRect: a scroll view. Its content RectTransform moves inside a viewport (the viewport rect, or the
// scroll rect's own rect when none is set) when the player drags it or turns the wheel over it, along the
// enabled axes, and is kept clamped: content larger than the viewport cannot leave a gap at either edge;
// content smaller than the viewport rests at the side its pivot names. Elements under the viewport are hit
// only inside the viewport (InterfaceHitTester clips them). No inertia: content stops where the pointer
// leaves it. Canvas units; drags arrive in screen pixels. Owned by its GameObject; main thread.
//
// normalizedPosition: 0..1 on each axis, (0, 0) showing the content's bottom-left, (1, 1) its top-right; for
// a vertical list, 1 is the top.
#pragma once

#include "engine/Component.h"
#include "engine/PointerHandler.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"

namespace engine {

class ScrollRect : public ComponentOf<ScrollRect>, public PointerHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // optional: the scroll rect's own rect when empty
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 60.0f;  // canvas units per wheel notch

    // The rect everything inside is clipped to.
    const RectTransform* ViewRect() const;

    Vector2 NormalizedPosition() const {
        return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const;
    float VerticalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float position);
    void SetVerticalNormalizedPosition(float position);

    // Moves the content by a distance in screen pixels along the enabled axes, then clamps.
    void ScrollBy(Vector2 screenDelta);
    // Moves the content back inside the viewport if it has left it (also done every frame).
    void Clamp();

    void Update() override { Clamp(); }

    unsigned HandledPointerEvents() const override { return kDrag | kScroll; }
    void OnDrag(const PointerEventData& data) override { ScrollBy(data.delta); }
    // Wheel up (positive y) shows what lies above.
    void OnScroll(const PointerEventData& data) override;

private:
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(int axis, float position);
    // Moves the content so that its shown rect moves by this much (canvas units).
    void MoveContent(Vector2 shownDelta);
};

}  // namespace engine
