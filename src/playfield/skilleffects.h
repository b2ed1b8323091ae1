// What the skill effect objects (arrows, time bombs, embers, friend-bonus marks) share: how they hide
// their sprite or show the one-time hint, and how they read a brick's number. No state,
// no clock.
#pragma once

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Main;
class UIManager;

namespace skilleffects {

// While Main's SkillsEffectsActive is off the sprite is removed (switched off; null is returned) and the
// object works unseen; while it is on the hint that these effects can be switched off is shown and the
// sprite is returned as it is.
engine::SpriteRenderer* HideOrHint(Main* main, UIManager* uiManager, engine::SpriteRenderer* sprite);

// The brick number of an object tagged "brick" (its IntSelect), or -1 with a warning when it has none
// that names one of Main's bricks.
int BrickNumber(const Main& main, const engine::GameObject& brick);

}  // namespace skilleffects
}  // namespace game
