// BallPanels: builds the ball panels of the interface and hands them to the interface manager: the ball
// upgrade panel (one row per ball kind with its buy, speed and power buttons, the ball-prestige button and
// the locked row that opens the choice of a new kind; a long press on a row opens its kind's detail), the
// ball detail window, the choose-ball panel (the bottom tab bar opens the upgrade panel) and the skins
// window, whose tabs and skin buttons it hands to the skin selection. Each panel is a Window on a canvas
// of its own, closed after the build. The scene owns every object made here; the builder keeps nothing.
// Layout in canvas units of the portrait reference (1080 units wide); no clock.
#pragma once

#include "engine/Color.h"
#include "scene/SceneValues.h"

namespace engine {
class Scene;
}  // namespace engine

namespace game {

struct SceneManagers;

class BallPanels {
public:
    // Background colour of the upgrade panel (and the frame of the other two).
    static constexpr engine::Color kPanelColor = scene_values::kPanelColor;
    // Drawing order of the three panels' canvases (the heads-up display draws at 10).
    static constexpr int kUpgradePanelSortingOrder = 20;
    static constexpr int kChooseBallPanelSortingOrder = 30;
    static constexpr int kDetailPanelSortingOrder = 40;
    static constexpr int kSkinsPanelSortingOrder = 45;

    // Builds the panels and wires them into the interface manager; their buttons call Main's ball
    // operations.
    static void Build(engine::Scene& scene, const SceneManagers& managers);
};

}  // namespace game
