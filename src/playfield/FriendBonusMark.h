// FriendBonusMark: the visual mark on a friend-bonus marked ball (a child of the ball, or of a Pierce
// ball's trigger child), made by ShowFriendBonusMark from the ball's friendBonusMark template and removed
// by HideFriendBonusMark or StopAllProcess. At creation it sits on its parent, upright, and at the ball's
// own scale on every ball but a Sword ball (whose template scale stays, as on a Pierce child). World units.
#pragma once

#include "engine/Component.h"

namespace game {

class FriendBonusMark : public engine::ComponentOf<FriendBonusMark> {
public:
    void Awake() override;
};

}  // namespace game
