// What the skill effect objects (arrows, time bombs, embers, friend-bonus marks) share: how they hide
// their sprite or show the one-time hint, how they read a brick's number and a skill's value. No state,
// no clock.
#pragma once

#include <string_view>

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Main;
class SkillsManager;
class UIManager;

namespace skilleffects {

// While Main's SkillsEffectsActive is off the sprite is removed (switched off; null is returned) and the
// object works unseen; while it is on the hint that these effects can be switched off is shown and the
// sprite is returned as it is.
engine::SpriteRenderer* HideOrHint(Main* main, UIManager* uiManager, engine::SpriteRenderer* sprite);

// The brick number of an object tagged "brick" (its IntSelect), or -1 with a warning when it has none
// that names one of Main's bricks.
int BrickNumber(const Main& main, const engine::GameObject& brick);

// The value of a skill at its owned level; 0 when it is not owned.
double SkillValue(const SkillsManager& skills, std::string_view name);

}  // namespace skilleffects
}  // namespace game
