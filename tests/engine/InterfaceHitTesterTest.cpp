/*
 * Checks which object a screen point lands on when canvases, images, text and scroll views
 * overlap. Each test builds a small scene through the fixture, asks for the hit at a chosen pixel,
 * then often changes one property and asks again. Rectangles are given in canvas units relative to
 * the parent, while hit points are in screen pixels, so a point's coordinates must be doubled
 * before comparing them with a rectangle. Results are compared by object address, and no frames
 * are run between a change and the next query.
 */
#include "engine/InterfaceHitTester.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "support/EngineFixture.h"
#include "support/interfaceimages.h"

namespace {

using engine::Canvas;
using engine::GameObject;
using engine::Image;
using engine::InterfaceHitTester;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

// Screen 540 x 1170 pixels; canvases are 1080 x 2340 units, so a unit is half a pixel.
class InterfaceHitTesterTest : public testsupport::EngineFixture {
protected:
    // The object is created without a parent, so it starts as a separate layer. A test that wants
    // a nested canvas has to reparent it afterwards.
    GameObject& MakeCanvas(const char* name, int sortingOrder) {
        GameObject& object = GetScene().CreateObject(name);
        object.AddComponent<Canvas>().sortingOrder = sortingOrder;
        object.AddComponent<RectTransform>();
        return object;
    }

    GameObject& MakeImage(GameObject& parent, const char* name, const Rect& rect) {
        return testsupport::MakeImage(GetScene(), parent, name, rect);
    }

    // A new tester is built for each query, so the answer reflects the scene as it is at that
    // moment. The result is null when nothing catches the point.
    GameObject* HitAt(Vector2 screenPoint) { return InterfaceHitTester(GetScene()).Raycast(screenPoint); }
};

TEST_F(InterfaceHitTesterTest, HigherSortOrderThenLaterCanvasWins) {
    GameObject& top = MakeCanvas("Top", 5);
    GameObject& bottom = MakeCanvas("Bottom", 0);
    // 400 units end at pixel 200 and 800 units at pixel 400. Pixel (100, 100) is therefore inside
    // both images, and pixel (300, 300), which is unit (600, 600), only inside the lower one.
    GameObject& topImage = MakeImage(top, "TopImage", {0, 0, 400, 400});
    GameObject& bottomImage = MakeImage(bottom, "BottomImage", {0, 0, 800, 800});

    EXPECT_EQ(HitAt({100, 100}), &topImage);     // over both: the higher order wins though made first
    EXPECT_EQ(HitAt({300, 300}), &bottomImage);  // only under the lower canvas
    EXPECT_EQ(HitAt({500, 1000}), nullptr);      // over nothing

    // Same order as Top but created later, which leaves creation order as the only tie-breaker.
    GameObject& sameOrder = MakeCanvas("SameOrder", 5);
    GameObject& sameOrderImage = MakeImage(sameOrder, "SameOrderImage", {0, 0, 400, 400});
    EXPECT_EQ(HitAt({100, 100}), &sameOrderImage);  // equal orders: the later canvas is on top

    sameOrder.GetComponent<Canvas>()->SetEnabled(false);
    top.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(HitAt({100, 100}), &bottomImage);  // disabled canvases are not there

    // Two of the three canvases are disabled by now, so the layer list must leave them out as well
    // as the raycast does. The size is asserted first because reading order[0] needs an element.
    std::vector<Canvas*> order = InterfaceHitTester(GetScene()).LayersInDrawOrder();
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0], bottom.GetComponent<Canvas>());
}

TEST_F(InterfaceHitTesterTest, LaterSiblingsAndChildrenAreOnTop) {
    GameObject& canvas = MakeCanvas("Canvas", 0);
    GameObject& panel = MakeImage(canvas, "Panel", {0, 0, 1000, 1000});
    GameObject& first = MakeImage(panel, "First", {0, 0, 300, 300});
    // Second spans units 200 to 500 on both axes and First 0 to 300, so they share 200 to 300.
    // Pixel 125 is unit 250, inside that overlap.
    GameObject& second = MakeImage(panel, "Second", {200, 200, 300, 300});
    GameObject& label = GetScene().CreateObject("Label", &second);
    // Stretching makes the label fill Second, so the text graphic covers the whole of its parent
    // and is hit ahead of it.
    label.AddComponent<RectTransform>().Stretch();
    label.AddComponent<engine::Text>().text = "Go";

    EXPECT_EQ(HitAt({50, 50}), &first);
    EXPECT_EQ(HitAt({125, 125}), &label);  // overlap: second's child, drawn last
    EXPECT_EQ(HitAt({400, 400}), &panel);  // inside the panel only

    // A nested canvas without its own order is part of its parent's tree, drawn in place.
    GameObject& nested = MakeCanvas("Nested", -100);
    // Order -100 would put this canvas beneath the panel if it were sorted as a layer of its own.
    // Once parented it counts as the panel's last child, so its image wins over First, which also
    // covers pixel 25.
    nested.GetTransform().SetParent(&panel.GetTransform(), false);
    nested.GetComponent<RectTransform>()->Stretch();
    GameObject& nestedImage = MakeImage(nested, "NestedImage", {0, 0, 100, 100});
    EXPECT_EQ(HitAt({25, 25}), &nestedImage);
    // Disabling a nested canvas takes the graphics below it out of the test, and the hit falls
    // through to the earlier sibling.
    nested.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(HitAt({25, 25}), &first);
}

TEST_F(InterfaceHitTesterTest, SkipsWhatCannotCatchThePointer) {
    GameObject& canvas = MakeCanvas("Canvas", 0);
    GameObject& back = MakeImage(canvas, "Back", {0, 0, 1000, 1000});
    GameObject& front = MakeImage(canvas, "Front", {0, 0, 1000, 1000});
    GameObject& frontChild = MakeImage(front, "FrontChild", {0, 0, 100, 100});
    // Unit (50, 50) lies inside Back, Front and FrontChild alike, so the object returned shows
    // exactly how much of the stack a change removed.
    const Vector2 point{25, 25};

    // One change to the shared scene and the object then expected under the point. Cases run in
    // order on the same objects, so undo must restore everything that change touched.
    struct Case {
        const char* name;
        std::function<void()> change;
        std::function<void()> undo;
        GameObject* expected;
    };
    Image& frontImage = *front.GetComponent<Image>();
    Image& childImage = *frontChild.GetComponent<Image>();
    // The group sits on Front and also governs FrontChild. Turning its blocking off therefore
    // exposes Back, not Front.
    auto& group = front.AddComponent<engine::CanvasGroup>();
    const Case cases[] = {
        {"nothing changed", [] {}, [] {}, &frontChild},
        {"child inactive", [&] { frontChild.SetActive(false); }, [&] { frontChild.SetActive(true); }, &front},
        {"child not a raycast target", [&] { childImage.raycastTarget = false; },
         [&] { childImage.raycastTarget = true; }, &front},
        {"child image disabled", [&] { childImage.SetEnabled(false); }, [&] { childImage.SetEnabled(true); },
         &front},
        {"front subtree inactive", [&] { front.SetActive(false); }, [&] { front.SetActive(true); }, &back},
        {"group blocks nothing", [&] { group.blocksRaycasts = false; }, [&] { group.blocksRaycasts = true; },
         &back},
        {"group disabled",
         [&] {
             // A disabled group has no say. Its blocksRaycasts is false here, yet the child is
             // still hit, unlike in the previous case.
             group.blocksRaycasts = false;
             group.SetEnabled(false);
         },
         [&] {
             group.blocksRaycasts = true;
             group.SetEnabled(true);
         },
         &frontChild},
        {"front and child not targets",
         [&] {
             // Switching off the child alone would expose Front, as an earlier case shows. Both
             // must be off for the point to reach Back.
             childImage.raycastTarget = false;
             frontImage.raycastTarget = false;
         },
         [&] {
             childImage.raycastTarget = true;
             frontImage.raycastTarget = true;
         },
         &back},
    };
    for (const Case& c : cases) {
        c.change();
        // A failed EXPECT lets the loop go on, so undo still runs and the next case starts from
        // the normal scene.
        EXPECT_EQ(HitAt(point), c.expected) << c.name;
        c.undo();
    }
}

TEST_F(InterfaceHitTesterTest, NonInteractableButtonStillBlocks) {
    GameObject& canvas = MakeCanvas("Canvas", 0);
    MakeImage(canvas, "Back", {0, 0, 1000, 1000});
    GameObject& button = MakeImage(canvas, "Button", {0, 0, 200, 200});
    // Being interactable decides whether a button reacts, not whether its graphic catches the
    // pointer. Back covers the same point and would be returned if the button were skipped.
    button.AddComponent<engine::Button>().interactable = false;
    EXPECT_EQ(HitAt({50, 50}), &button);
}

TEST_F(InterfaceHitTesterTest, ScrollViewClipsItsContentToTheViewport) {
    GameObject& canvas = MakeCanvas("Canvas", 0);
    GameObject& background = MakeImage(canvas, "Background", {0, 0, 1080, 2340});
    // Viewport from y 200 to 600 units (100 to 300 pixels); the list runs far above it.
    GameObject& view = MakeImage(canvas, "ScrollView", {0, 200, 1000, 400});
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    GameObject& content = MakeImage(view, "Content", {0, 0, 1000, 1200});
    // The content spans units 200 to 1400 and is drawn over the view. As a raycast target it would
    // take the hit at pixel 150 that the last check expects from the view itself.
    content.GetComponent<Image>()->raycastTarget = false;
    // The item's y adds up through its parents: 200 for the view, 0 for the content and 300 of its
    // own make 500. The viewport ends at 600.
    GameObject& item = MakeImage(content, "Item", {0, 300, 1000, 200});  // 500..700 units: half outside
    scroll.content = content.GetComponent<RectTransform>();

    EXPECT_EQ(HitAt({100, 275}), &item);        // 550 units: inside the viewport
    EXPECT_EQ(HitAt({100, 325}), &background);  // 650 units: the item is clipped there
    EXPECT_EQ(HitAt({100, 150}), &view);        // the viewport's own graphic below the item
}

}  // namespace
