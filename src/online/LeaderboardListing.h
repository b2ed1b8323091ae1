// LeaderboardListing: one row of a standings list: the player's name, score and position. Each row finds
// its three labels among its children by name ("PlayerName", "PlayerScore", "PlayerPosition") when it
// wakes, so a copy made from the row template fills its own labels. Owned by its GameObject.
#pragma once

#include "engine/Component.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class LeaderboardListing : public engine::ComponentOf<LeaderboardListing> {
public:
    static constexpr const char* kNameChild = "PlayerName";
    static constexpr const char* kScoreChild = "PlayerScore";
    static constexpr const char* kPositionChild = "PlayerPosition";

    void Awake() override;

    engine::Text* playerNameText = nullptr;
    engine::Text* playerScoreText = nullptr;
    engine::Text* playerPositionText = nullptr;
};

}  // namespace game
