// GoldenLevelController: the moving grid-line effect of a golden level. One scene object; the stage builder
// (Stages) turns the effect on for a golden stage and off for any other. Two grid-line objects, at the top
// and at the bottom of the playfield, share one material whose float "_Verticalmovementoffset" scrolls them:
// the lines stand at their authored places at offset 0 and are pushed outwards (the top lines up, the bottom
// lines down) by kScrollPerOffset world units per unit of offset, either sign. Play scrolls them in from
// -0.6 to 0 in 0.6 s; Stop scrolls them out from 0 to 2 in about 1 s and then hides them. Seconds of scaled
// game time; the scene owns the objects.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"

namespace engine {
class GameObject;
}

namespace game {

class GoldenLevelController : public engine::ComponentOf<GoldenLevelController> {
public:
    // The grid lines' material: named float properties that their placement reads.
    struct Material {
        std::map<std::string, float, std::less<>> floats;

        void SetFloat(std::string_view name, float value) {
            floats.insert_or_assign(std::string(name), value);
        }
        float GetFloat(std::string_view name) const {
            const auto found = floats.find(name);
            return found != floats.end() ? found->second : 0.0f;
        }
    };

    static constexpr const char* kOffsetProperty = "_Verticalmovementoffset";
    // Offset where the lines start scrolling in; rate of the scroll in and out (offset per second).
    static constexpr float kShowStartOffset = -0.6f;
    static constexpr float kShowRate = 1.0f;
    static constexpr float kHideRate = 2.0f;
    // Offset at which the scrolled-out lines are hidden.
    static constexpr float kHideEndOffset = 2.0f;
    // World units the lines move per unit of offset.
    static constexpr float kScrollPerOffset = 4.0f;

    // Not playing, both grid-line objects hidden; remembers where the lines stand.
    void Awake() override;

    // Turns the effect on: nothing while it plays already.
    void Play();
    // Turns the effect off: nothing while it is not playing.
    void Stop();

    // Sets the material's offset and places the lines by it.
    void SetOffset(float offset);

    // Scene references (scene-supplied) and state.
    engine::GameObject* gridLinesTop = nullptr;
    engine::GameObject* gridLinesBottom = nullptr;
    Material gridLinesMaterial;
    bool playing = false;

private:
    engine::Routine Show();
    engine::Routine Hide();

    engine::Vector3 topRestPosition_;
    engine::Vector3 bottomRestPosition_;
};

}  // namespace game
