/*
 * Places a new mark on its parent once, at creation, and leaves it untouched when there is no
 * parent.
 */
#include "playfield/FriendBonusMark.h"

#include "core/BallTypes.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "playfield/Ball.h"

namespace game {

void FriendBonusMark::Awake() {
    engine::GameObject* parent = GetGameObject().Parent();
    if (parent == nullptr) {
        return;
    }
    GetTransform().SetPosition(parent->GetTransform().Position());
    GetTransform().SetRotationZ(0.0f);
    const Ball* ball = parent->GetComponent<Ball>();
    // A parent without a Ball component also keeps the template's scale.
    if (ball != nullptr && ball->ballType != static_cast<int>(BallTypes::Sword)) {
        GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

}  // namespace game
