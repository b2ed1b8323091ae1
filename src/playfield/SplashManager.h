// SplashManager: shows the pooled splash, poison-splash and bomb sprites for a moment where a splash, a
// poison splash or a bomb blast happens; the damage of these areas is dealt by the game core, the sprites
// only show it. One scene object; Instance() is the first one created. Scaled game time.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace game {

class SplashManager : public engine::ComponentOf<SplashManager> {
public:
    // The first SplashManager created; null before.
    static SplashManager* Instance() { return instance_.Get(); }

    void Awake() override {
        if (!instance_) {
            instance_ = this;
        }
    }

    // The splash of ballInt's hit at Main's splash cursor. Completed with the splash visuals.
    void SplashStart(int /*ballInt*/) {}
    // The poison splash of ballInt at Main's poison-splash cursor. Completed with the splash visuals.
    void PoisonStart(int /*ballInt*/) {}
    // The bomb blast at brickInt, at Main's bomb cursor. Completed with the splash visuals.
    void BombStart(int /*brickInt*/) {}

private:
    inline static engine::Ref<SplashManager> instance_;
};

}  // namespace game
