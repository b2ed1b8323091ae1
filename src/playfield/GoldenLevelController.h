// GoldenLevelController: the moving grid-line effect of a golden level. One scene object; the stage builder
// (Stages) holds a reference and turns the effect on for a golden stage and off for any other. For now the
// two calls are all there is: the grid lines and their scrolling follow with the stage overlays.
#pragma once

#include "engine/Component.h"

namespace game {

class GoldenLevelController : public engine::ComponentOf<GoldenLevelController> {
public:
    // Turns the golden grid effect on (completed with the stage overlays).
    void Play();
    // Turns the golden grid effect off (completed with the stage overlays).
    void Stop();
};

}  // namespace game
