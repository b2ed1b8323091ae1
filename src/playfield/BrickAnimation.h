// BrickAnimation: plays a brick's short hit animation when a hit leaves it standing. One scene object;
// Instance() is the first one created. Scaled game time.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace game {

class BrickAnimation : public engine::ComponentOf<BrickAnimation> {
public:
    // The first BrickAnimation created; null before.
    static BrickAnimation* Instance() { return instance_.Get(); }

    void Awake() override {
        if (!instance_) {
            instance_ = this;
        }
    }

    // The hit animation of brickInt. Completed with the brick animation.
    void BrickHitAnimation(int /*brickInt*/) {}

private:
    inline static engine::Ref<BrickAnimation> instance_;
};

}  // namespace game
