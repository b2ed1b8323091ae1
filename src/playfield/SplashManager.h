// SplashManager: shows the pooled splash, poison-splash and bomb-splash sprites for half a second where a
// splash, a poison splash or a bomb blast happens. The damage of these areas is dealt by the ball contact
// rules and the game core; the sprites only show it, and only while Main's splash-visuals option is on.
// One scene object; Instance() is the first one created. The pools are the same scene objects, in the same
// order, as Main's, whose cursors the game core reads before it advances them. Seconds of scaled game time.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class BallData;
class Bomb;
class Main;
class Splash;

class SplashManager : public engine::ComponentOf<SplashManager> {
public:
    // How long a sprite stays shown.
    static constexpr double kShowSeconds = 0.5;

    // The first SplashManager created; null before.
    static SplashManager* Instance() { return instance_.Get(); }

    void Awake() override;

    // Shows the splash sprite at Main's splash cursor over ballInt's ball, tinted for its kind. Main has
    // written ballInt into the cursor's record and advances the cursor after the call.
    void SplashStart(int ballInt);
    // Shows the poison-splash sprite at Main's poison-splash cursor over ballInt's ball (colour kept).
    void PoisonStart(int ballInt);
    // Shows the bomb-splash sprite at Main's bomb cursor over brickInt's brick.
    void BombStart(int brickInt);

    // Scene references and pools (scene-supplied).
    Main* main = nullptr;
    std::vector<engine::GameObject*> splashObject;
    std::vector<Splash*> splash;  // same order as splashObject
    std::vector<engine::GameObject*> poisonSplashObject;
    std::vector<Bomb*> bombSplash;  // each record's object is the sprite
    BallData* ballData = nullptr;

private:
    // Each routine shows its sprite at once and hides that same sprite kShowSeconds later, even when the
    // cursor has moved on, and even when a later routine has shown it again meanwhile.
    engine::Routine SplashFunction(int ballInt);
    engine::Routine PoisonFunction(int ballInt);
    engine::Routine BombFunction(int brickInt);

    inline static engine::Ref<SplashManager> instance_;
};

}  // namespace game
