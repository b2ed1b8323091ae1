/*
 * Keeps one store alive across scene loads; a later copy destroys its own object and returns
 * before it can replace the recorded instance.
 */
#include "services/SkillPointsStore.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace game {

void SkillPointsStore::Awake() {
    if (instance_.IsAlive() && instance_.Get() != this) {
        GetScene().Destroy(GetGameObject());
        return;
    }
    instance_ = this;
    GetScene().DontDestroyOnLoad(GetGameObject());
}

}  // namespace game
