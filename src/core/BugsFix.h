// BugsFix: the two after-load repairs that start-up runs (Main::Initialization calls BugsFixFunction).
// IOS_2_1_13 brings purchased skill levels back within their skills' levels and negative skill points to
// 0; FixSameBallsSlot makes the two offered ball kinds differ again, granting a ChangeOptions ticket for
// the trouble. A scene component without state of its own: the scene owns it and gives it its
// references. No clock.
#pragma once

#include "engine/Component.h"

namespace game {

class BallData;
class Main;
class Missions;
class Prestige;
class SkillsManager;
class Tickets;

class BugsFix : public engine::ComponentOf<BugsFix> {
public:
    // The ticket kind FixSameBallsSlot grants (ChangeOptions).
    static constexpr int kChangeOptionsTicket = 6;

    // IOS_2_1_13, then FixSameBallsSlot.
    void BugsFixFunction();
    // Every purchased skill whose stored level is above its last level (GetMaxLevel() - 1) goes back to
    // that level; then SkillPointsDouble below 0 becomes 0.
    void IOS_2_1_13();
    // With more than one kind locked and both offers naming the same kind: one ChangeOptions ticket, and
    // the second offer becomes the lowest locked kind other than the first offer.
    void FixSameBallsSlot();

    // Scene references.
    SkillsManager* skillsManager = nullptr;
    Main* main = nullptr;
    Missions* missions = nullptr;
    Prestige* prestige = nullptr;
    BallData* ballData = nullptr;
    Tickets* tickets = nullptr;
};

}  // namespace game
