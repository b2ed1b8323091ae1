// BrickAnimation: plays a brick's hit animation when a hit leaves it standing. Each pooled brick has an
// animator (same index as Main's brickObject), switched off except during its hit: the animation switches it
// on for kHitSeconds and then puts the brick back at its kind's scale. While an animator is on, this
// manager plays the hit clip on its brick's picture: a quick squash and spring back of the drawn size (the
// brick is drawn at its collider's size). The clip leaves the transform, and so the collider, alone: a
// visual option must not change how balls bounce. One scene object; Instance() is the first one created.
// Seconds of scaled game time.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
}

namespace game {

class Main;
class Stages;

class BrickAnimation : public engine::ComponentOf<BrickAnimation> {
public:
    // How long a hit animation runs.
    static constexpr double kHitSeconds = 0.167;
    // The clip: the brick shrinks by up to this share of its kind's scale and springs back.
    static constexpr float kHitSquash = 0.12f;
    // The animator state the hit plays.
    static constexpr const char* kHitState = "Hit";

    // The first BrickAnimation created; null before.
    static BrickAnimation* Instance() { return instance_.Get(); }

    void Awake() override;
    // Every brick animator starts switched off.
    void Start() override;
    // Plays the hit clip on the pictures of the bricks whose animators are on.
    void Update() override;

    // Plays brickInt's hit animation, unless the option is off or its animation is already playing (a
    // playing animation is not restarted).
    void BrickHitAnimation(int brickInt);

    // The clip's scale factor at this many seconds into the hit: 1 at both ends, 1 - kHitSquash midway.
    static float HitClipScale(double seconds);

    // Scene references (scene-supplied).
    Stages* stages = nullptr;
    Main* main = nullptr;
    std::vector<engine::Animator*> brickAnimation;  // one per brick index

private:
    engine::Routine BrickHitAnimationFunction(int brickInt);

    inline static engine::Ref<BrickAnimation> instance_;
};

}  // namespace game
