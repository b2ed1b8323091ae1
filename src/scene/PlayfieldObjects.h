// PlayfieldObjects: the playfield's fixed objects as playfield_area::BuildPlayfield makes them: the wall
// pieces, the two gradients over the walls, the laser shooter and the spawn point. The managers wiring
// hands them to the game core and the effects builder mounts the laser on them. The scene owns the
// objects; the struct only refers to them and lives for one build. No clock, no units.
#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

struct PlayfieldObjects {
    engine::GameObject* laserShooter = nullptr;
    engine::GameObject* topGradient = nullptr;
    engine::GameObject* bottomGradient = nullptr;
    engine::GameObject* topWall = nullptr;
    engine::GameObject* bottomWall = nullptr;
    engine::GameObject* wallLeft = nullptr;
    engine::GameObject* wallRight = nullptr;
    engine::GameObject* lowerLeftCorner = nullptr;
    engine::GameObject* lowerRightCorner = nullptr;
    engine::GameObject* spawnPoint = nullptr;
};

}  // namespace game
