/*
 * Looks up a row's three labels by child name when the row wakes and keeps the pointers for
 * whoever fills it.
 */
#include "online/LeaderboardListing.h"

#include "engine/Text.h"
#include "online/rowlabels.h"

namespace game {

void LeaderboardListing::Awake() {
    const engine::GameObject& row = GetGameObject();
    playerNameText = row_labels::ChildPart<engine::Text>(row, kNameChild);
    playerScoreText = row_labels::ChildPart<engine::Text>(row, kScoreChild);
    playerPositionText = row_labels::ChildPart<engine::Text>(row, kPositionChild);
}

}  // namespace game
